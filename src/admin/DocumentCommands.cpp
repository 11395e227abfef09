#include "DocumentCommands.h"

#include "core/db/Guid.h"
#include "core/db/TDataMod.h"
#include "core/documents/InvoiceJson.h"
#include "core/documents/InvoiceSaver.h"
#include "core/setup/ProgramGlobals.h"
#include "core/stock/StockQuantity.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace DocumentCommands {

namespace {

enum ExitCode
{
    ExitDone = 0,
    ExitRefused = 1,
    ExitUsage = 2
};

void printJson(const QJsonObject& object)
{
    QTextStream(stdout) << QJsonDocument(object).toJson(QJsonDocument::Compact) << Qt::endl;
}

int fail(const QString& message, int code)
{
    QString line = message;
    line.replace(u'\n', u' ');
    QTextStream(stderr) << "vantorixa-admin: " << line << Qt::endl;
    return code;
}

int refused(const InvoiceSaver::Refused& e)
{
    return fail(e.detail().isEmpty() ? e.message() : e.message() + u" ("_s + e.detail() + u')',
                ExitRefused);
}

// The whole of FILE, or of standard input for "-".
QByteArray readInput(const QString& name)
{
    QFile file;
    const bool opened = name == u"-"_s ? file.open(stdin, QIODevice::ReadOnly)
                                       : (file.setFileName(name), file.open(QIODevice::ReadOnly));
    if (!opened)
        throw std::runtime_error(
            u"cannot read %1: %2"_s.arg(name, file.errorString()).toStdString());
    return file.readAll();
}

// "--item GUID --store GUID" into a map; false for anything else.
bool readOptions(const QStringList& args, const QStringList& names, QMap<QString, QString>& values)
{
    for (qsizetype i = 0; i < args.size(); i += 2) {
        const QString& name = args.at(i);
        if (!names.contains(name) || i + 1 >= args.size() || values.contains(name))
            return false;
        const QString key = Guid::normalize(args.at(i + 1));
        if (!Guid::isValid(key))
            return false;
        values.insert(name, key);
    }
    return true;
}

QHash<StockKey, double> postedStock(const TDataMod& data)
{
    QHash<StockKey, double> posted;
    DbQuery query = data.query(u"select matguid,depotguid,sum(amount) from MaterialAmounts00 "
                               u"group by matguid,depotguid"_s);
    query.exec();
    while (query.next())
        posted.insert({query.guid(0), query.guid(1)}, query.number(2));
    return posted;
}

} // namespace

int documentSave(TDataMod& data, const ProgramGlobals& globals, QStringList args)
{
    if (args.size() != 1)
        return fail(u"usage: vantorixa-admin document save FILE|-"_s, ExitUsage);
    try {
        const InvoiceDocument document = InvoiceFromJson(readInput(args.first()));
        const InvoiceSaver::Saved saved =
            InvoiceSaver::save(data, document, InvoiceSaver::Options::fromGlobals(globals));
        printJson({{u"guid"_s, saved.guid}, {u"number"_s, saved.number}});
        return ExitDone;
    } catch (const InvoiceSaver::Refused& e) {
        return refused(e);
    } catch (const InvoiceJsonError& e) {
        return fail(e.message(), ExitRefused);
    } catch (const std::runtime_error& e) {
        return fail(QString::fromLocal8Bit(e.what()), ExitRefused);
    }
}

int documentDelete(TDataMod& data, const ProgramGlobals&, QStringList args)
{
    if (args.size() != 1 || !Guid::isValid(Guid::normalize(args.first())))
        return fail(u"usage: vantorixa-admin document delete GUID"_s, ExitUsage);
    try {
        InvoiceSaver::remove(data, args.first());
        return ExitDone;
    } catch (const InvoiceSaver::Refused& e) {
        return refused(e);
    }
}

int stockReport(TDataMod& data, const ProgramGlobals&, QStringList args)
{
    QMap<QString, QString> options;
    if (!readOptions(args, {u"--item"_s, u"--store"_s}, options))
        return fail(u"usage: vantorixa-admin stock [--item GUID] [--store GUID]"_s, ExitUsage);
    const QString item = options.value(u"--item"_s);
    const QString store = options.value(u"--store"_s);
    const QHash<StockKey, double> posted = postedStock(data);
    const QHash<StockKey, double> computed = InvoiceStockQuantities(data);

    QMap<std::pair<QString, QString>, StockKey> pairs; // ordered by item, then store
    for (const auto* figures : {&posted, &computed}) {
        for (auto it = figures->cbegin(); it != figures->cend(); ++it) {
            if ((item.isEmpty() || it.key().matguid == item) &&
                (store.isEmpty() || it.key().depotguid == store))
                pairs.insert({it.key().matguid, it.key().depotguid}, it.key());
        }
    }
    for (const StockKey& key : pairs)
        printJson({{u"item"_s, key.matguid},
                   {u"store"_s, key.depotguid},
                   {u"posted"_s, posted.value(key)},
                   {u"computed"_s, computed.value(key)}});
    return ExitDone;
}

} // namespace DocumentCommands
