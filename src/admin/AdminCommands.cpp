#include "AdminCommands.h"

#include "app/HomeFolder.h"
#include "app/Startup.h"
#include "data/DbError.h"
#include "data/TDataMod.h"
#include "invoicing/StockQuantity.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <exception>
#include <functional>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace AdminCommands {

namespace {

void printJson(const QJsonObject& object)
{
    QTextStream(stdout) << QJsonDocument(object).toJson(QJsonDocument::Compact) << Qt::endl;
}

void printError(const QString& message)
{
    QTextStream(stderr) << "vantorixa-admin: " << message << Qt::endl;
}

int init(TDataMod& data, const HomeFolder&)
{
    printJson({{u"engine"_s, data.dialect().engineName()}, {u"database"_s, data.location()}});
    return 0;
}

int check(TDataMod& data, const HomeFolder&)
{
    const auto mismatches = StockMismatches(data);
    for (const auto& m : mismatches)
        printJson({{u"item"_s, m.key.matguid},
                   {u"store"_s, m.key.depotguid},
                   {u"posted"_s, m.posted},
                   {u"computed"_s, m.computed}});
    return mismatches.isEmpty() ? 0 : 1;
}

using Command = std::function<int(TDataMod&, const HomeFolder&)>;

const std::map<QString, Command>& commands()
{
    static const std::map<QString, Command> table{{u"init"_s, init}, {u"check"_s, check}};
    return table;
}

QString usage()
{
    return u"usage: vantorixa-admin [--home DIR] init|check"_s;
}

} // namespace

int run(QStringList arguments)
{
    const HomeFolder home = HomeFolder::fromArguments(arguments);
    if (arguments.size() != 1 || !commands().contains(arguments.first())) {
        printError(usage());
        return 2;
    }
    try {
        TDataMod data;
        Startup::connect(data, home);
        Startup::provision(data, home);
        return commands().at(arguments.first())(data, home);
    } catch (const DbError& e) {
        printError(e.message());
    } catch (const std::exception& e) {
        printError(QString::fromLocal8Bit(e.what()));
    }
    return 3;
}

} // namespace AdminCommands
