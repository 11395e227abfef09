/*
 * Runs the repair card commands for scripts: `card` takes the action word off the arguments and
 * hands the rest to saving a card from JSON or showing one by number, and `cards` prints every
 * card that matches a filter. Option parsing, usage lines and JSON output go through the shared
 * AdminOptions and AdminOutput helpers, and each path ends in one of their exit codes.
 */
#include "RepairCommands.h"

#include "AdminInput.h"
#include "AdminOutput.h"
#include "core/db/Guid.h"
#include "core/documents/InvoiceJson.h"
#include "core/repair/RepairCardJson.h"
#include "core/repair/RepairCards.h"
#include "core/setup/ProgramGlobals.h"

using namespace Qt::Literals::StringLiterals;

namespace RepairCommands {

namespace {

using namespace AdminOutput;
using AdminOptions::Option;
using AdminOptions::Values;

const QString CardUsage =
    u"usage: vantorixa-admin repair card save FILE|- | repair card show --num N"_s;

int saveCard(const TDataMod& data, const ProgramGlobals& globals, const QStringList& args)
{
    // Exactly one argument, the file or - as the usage line reads; none, or two or more, give the
    // usage line with the usage exit code.
    if (args.size() != 1)
        return fail(CardUsage, ExitUsage);
    try {
        const RepairCard card = RepairCardFromJson(AdminInput::read(args.first()));
        const RepairCards::Saved saved =
            RepairCards::save(data, card, InvoiceSaver::Options::fromGlobals(globals));
        printJson({{u"guid"_s, saved.guid},
                   {u"num"_s, saved.number},
                   {u"total"_s, saved.total},
                   {u"bill"_s, saved.bill}});
        return ExitDone;
    } catch (const RepairCards::Refused& e) {
        // A refusal with a detail prints both on the one line, e.g. message X and detail Y become
        // "X (Y)"; without a detail only the message is printed.
        return fail(e.detail().isEmpty() ? e.message() : e.message() + u" ("_s + e.detail() + u')',
                    ExitRefused);
    } catch (const InvoiceJsonError& e) {
        return fail(e.message(), ExitRefused);
    } catch (const std::runtime_error& e) {
        return fail(QString::fromLocal8Bit(e.what()), ExitRefused);
    }
}

int showCard(const TDataMod& data, const QStringList& args)
{
    const QList<Option> known{{u"num"_s, u"N"_s, Option::Kind::Number, true}};
    return withOptions(u"repair card show"_s, known, args, CardUsage, [&](const Values& options) {
        const QString guid = RepairCards::guidOfNumber(data, options.value(u"num"_s).toInt());
        const std::optional<LoadedRepairCard> loaded =
            guid.isEmpty() ? std::nullopt : RepairCards::load(data, guid);
        // A number with no card gives an empty guid and loading is skipped; that and a failed load
        // both refuse with the number as typed. Both returns are cast to int so the lambda has a
        // single return type.
        if (!loaded)
            return int(
                fail(u"repair card show: no card %1"_s.arg(options.value(u"num"_s)), ExitRefused));
        printJson(RepairCardToJson(*loaded));
        return int(ExitDone);
    });
}

} // namespace

int card(TDataMod& data, const ProgramGlobals& globals, QStringList args)
{
    // The action word is removed from the arguments before dispatch; with no arguments it is empty
    // and falls through to the usage line.
    const QString action = args.isEmpty() ? QString() : args.takeFirst();
    if (action == u"save"_s)
        return saveCard(data, globals, args);
    if (action == u"show"_s)
        return showCard(data, args);
    return fail(CardUsage, ExitUsage);
}

int cards(TDataMod& data, const ProgramGlobals&, QStringList args)
{
    const QList<Option> known{AdminOptions::keyOption(u"customer"_s),
                              {u"state"_s, u"S"_s, Option::Kind::Number},
                              AdminOptions::dateOption(u"from"_s),
                              AdminOptions::dateOption(u"to"_s),
                              {u"num"_s, u"N"_s, Option::Kind::Number}};
    const QString usage = u"usage: vantorixa-admin repair cards [--customer G] [--state S]"
                          u" [--from D --to D] [--num N]"_s;
    return withOptions(u"repair cards"_s, known, args, usage, [&](const Values& options) {
        // Each filter field other than the customer is set only when its option was given, so an
        // absent option leaves that field at the filter's default; the customer value is copied as
        // read.
        RepairCardFilter filter;
        filter.customer = options.value(u"customer"_s);
        if (options.contains(u"state"_s))
            filter.state = options.value(u"state"_s).toInt();
        if (options.contains(u"from"_s))
            filter.from = AdminOptions::dateValue(options, u"from"_s, {});
        if (options.contains(u"to"_s))
            filter.to = AdminOptions::dateValue(options, u"to"_s, {});
        if (options.contains(u"num"_s))
            filter.number = options.value(u"num"_s).toInt();
        // Each matching row is printed as its own JSON line, with the received date written as ISO
        // text.
        for (const RepairCardRow& row : RepairCards::find(data, filter))
            printJson({{u"guid"_s, row.guid},
                       {u"num"_s, row.number},
                       {u"customerName"_s, row.customerName},
                       {u"received"_s, row.received.toString(Qt::ISODate)},
                       {u"state"_s, row.state},
                       {u"closed"_s, row.closed},
                       {u"total"_s, row.total}});
        return int(ExitDone);
    });
}

} // namespace RepairCommands
