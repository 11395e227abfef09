/*
 * Turns the goods commands' arguments into calls on the document, order, transfer and stock code,
 * and prints the results as JSON lines. Each command checks its own argument list first and
 * answers a bad one with a usage line and ExitUsage. Commands that write run their work inside
 * writing, which turns the refusals and input errors it throws into one error line and
 * ExitRefused. Output is printed inside that work, after the call it reports on has returned, so a
 * thrown refusal prints no JSON.
 */
#include "DocumentCommands.h"

#include "AdminInput.h"
#include "AdminOutput.h"
#include "core/db/Guid.h"
#include "core/db/TDataMod.h"
#include "core/documents/InvoiceJson.h"
#include "core/documents/InvoiceSaver.h"
#include "core/documents/Orders.h"
#include "core/documents/TransferJson.h"
#include "core/setup/ProgramGlobals.h"
#include "core/stock/StockQuantity.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTextStream>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace DocumentCommands {

namespace {

using namespace AdminOutput;

// The refusal line is the message alone, or the message with the detail in brackets when there is
// one: message A with detail B prints "A (B)".
int refused(const InvoiceSaver::Refused& e)
{
    return fail(e.detail().isEmpty() ? e.message() : e.message() + u" ("_s + e.detail() + u')',
                ExitRefused);
}

// "--item GUID --store GUID" into a map; false for anything else.
bool readOptions(const QStringList& args, const QStringList& names, QMap<QString, QString>& values)
{
    // Options come as name/value pairs, so the index steps by two; an empty list returns true with
    // an empty map, which the caller takes as no filter.
    for (qsizetype i = 0; i < args.size(); i += 2) {
        const QString& name = args.at(i);
        // Refuses a name outside `names`, a name with no value after it, and a name given twice,
        // so "--item G --item H" is a usage error rather than an overwrite.
        if (!names.contains(name) || i + 1 >= args.size() || values.contains(name))
            return false;
        // The value is normalized before it is checked and stored, so the map holds the normalized
        // form.
        const QString key = Guid::normalize(args.at(i + 1));
        if (!Guid::isValid(key))
            return false;
        values.insert(name, key);
    }
    return true;
}

// Runs a command that writes; a refusal, input that cannot be read or is not a document of its
// form exit 1 with their message, nothing written.
int writing(const std::function<void()>& work)
{
    try {
        work();
        return ExitDone;
    } catch (const InvoiceSaver::Refused& e) {
        return refused(e);
    } catch (const InvoiceJsonError& e) {
        return fail(e.message(), ExitRefused);
    } catch (const std::runtime_error& e) {
        return fail(QString::fromLocal8Bit(e.what()), ExitRefused);
    }
}

} // namespace

int documentSave(TDataMod& data, const ProgramGlobals& globals, QStringList args)
{
    if (args.size() != 1)
        return fail(u"usage: vantorixa-admin document save FILE|-"_s, ExitUsage);
    return writing([&] {
        const InvoiceDocument document = InvoiceFromJson(AdminInput::read(args.first()));
        const auto options = InvoiceSaver::Options::fromGlobals(globals);
        // A document whose mode is executed goes through the invoice saver; any other is stored by
        // Orders as an open order, both giving back a guid and number.
        const InvoiceSaver::Saved saved = document.mode.executed
                                              ? InvoiceSaver::save(data, document, options)
                                              : Orders::save(data, document, options);
        printJson({{u"guid"_s, saved.guid}, {u"number"_s, saved.number}});
    });
}

int documentDelete(TDataMod& data, const ProgramGlobals&, QStringList args)
{
    // A missing, extra or malformed GUID is a usage error before any delete is attempted.
    if (args.size() != 1 || !Guid::isValid(Guid::normalize(args.first())))
        return fail(u"usage: vantorixa-admin document delete GUID"_s, ExitUsage);
    return writing([&] { InvoiceSaver::remove(data, args.first()); });
}

int documentExecute(TDataMod& data, const ProgramGlobals& globals, QStringList args)
{
    if (args.size() != 1 || !Guid::isValid(Guid::normalize(args.first())))
        return fail(u"usage: vantorixa-admin document execute GUID"_s, ExitUsage);
    return writing([&] {
        const QString guid = Guid::normalize(args.first());
        // The side is read before the order is executed; side 0 reports the invoice as a purchase,
        // and any other value, or none at all, as a sale.
        const std::optional<int> side = Orders::openOrderSide(data, guid);
        const InvoiceSaver::Saved saved =
            Orders::execute(data, guid, InvoiceSaver::Options::fromGlobals(globals));
        const InvoiceMode kind = side == 0 ? InvoiceMode::purchase() : InvoiceMode::sale();
        printJson({{u"guid"_s, saved.guid},
                   {u"number"_s, saved.number},
                   {u"kind"_s, InvoiceKindName(kind)}});
    });
}

int openOrders(TDataMod& data, const ProgramGlobals&, QStringList args)
{
    std::optional<int> side;
    // No arguments leave `side` empty so every open order is listed; "--side purchase" gives 0,
    // "--side sale" gives 1, and any other list is a usage error.
    if (args.size() == 2 && args.first() == u"--side"_s && args.last() == u"purchase"_s)
        side = 0;
    else if (args.size() == 2 && args.first() == u"--side"_s && args.last() == u"sale"_s)
        side = 1;
    else if (!args.isEmpty())
        return fail(u"usage: vantorixa-admin orders [--side purchase|sale]"_s, ExitUsage);
    for (const Orders::OpenOrder& order : Orders::openOrders(data, side)) {
        // saleSide 0 is named as a purchase order, anything else as a sale order.
        const InvoiceMode kind =
            order.saleSide == 0 ? InvoiceMode::purchaseOrder() : InvoiceMode::saleOrder();
        printJson({{u"guid"_s, order.guid},
                   {u"kind"_s, InvoiceKindName(kind)},
                   {u"number"_s, order.number},
                   {u"party"_s, order.party},
                   {u"partyName"_s, order.partyName},
                   {u"date"_s, order.date.toString(Qt::ISODate)},
                   {u"total"_s, order.total}});
    }
    return ExitDone;
}

int transferSave(TDataMod& data, const ProgramGlobals& globals, QStringList args)
{
    if (args.size() != 1)
        return fail(u"usage: vantorixa-admin transfer save FILE|-"_s, ExitUsage);
    return writing([&] {
        const TransferDocument document = TransferFromJson(AdminInput::read(args.first()));
        const Transfers::Saved saved =
            Transfers::save(data, document, InvoiceSaver::Options::fromGlobals(globals));
        printJson({{u"guid"_s, saved.guid}, {u"num"_s, saved.number}});
    });
}

int transferShow(TDataMod& data, const ProgramGlobals&, QStringList args)
{
    if (args.size() != 1 || !Guid::isValid(Guid::normalize(args.first())))
        return fail(u"usage: vantorixa-admin transfer show GUID"_s, ExitUsage);
    // An unknown GUID is a refusal (exit 1), not a usage error, since the argument itself was well
    // formed.
    const std::optional<LoadedTransfer> loaded = Transfers::load(data, args.first());
    if (!loaded)
        return fail(u"transfer show: no transfer %1"_s.arg(Guid::normalize(args.first())),
                    ExitRefused);
    printJson(TransferToJson(*loaded));
    return ExitDone;
}

int stockReport(TDataMod& data, const ProgramGlobals&, QStringList args)
{
    QMap<QString, QString> options;
    if (!readOptions(args, {u"--item"_s, u"--store"_s}, options))
        return fail(u"usage: vantorixa-admin stock [--item GUID] [--store GUID]"_s, ExitUsage);
    const QString item = options.value(u"--item"_s);
    const QString store = options.value(u"--store"_s);
    for (const StockMismatch& pair : ComparedStocks(data)) {
        // An empty filter matches every pair, so --item alone prints that item in every store, and
        // both filters print only pairs matching both.
        if ((item.isEmpty() || pair.key.matguid == item) &&
            (store.isEmpty() || pair.key.depotguid == store))
            printJson({{u"item"_s, pair.key.matguid},
                       {u"store"_s, pair.key.depotguid},
                       {u"posted"_s, pair.posted},
                       {u"computed"_s, pair.computed}});
    }
    return ExitDone;
}

} // namespace DocumentCommands
