/*
 * Parses the money commands' options through withOptions and prints cash box figures, party
 * statements, sundry bills and profit as JSON lines, with a save path for sundry bills read from
 * JSON. The subcommands cash-box adjust and sundries save are picked out by their first argument
 * before any option parsing. Refusals found here are thrown as CommandRefused, and core results
 * that come as a variant of value or refusal text are unwrapped through accepted, which throws the
 * same way. The option lists and period defaults are shared with the report builders at the end,
 * so a command and its report read the same line the same way.
 */
#include "MoneyCommands.h"

#include "AdminInput.h"
#include "AdminOutput.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Refusal.h"
#include "core/money/CashBox.h"
#include "core/money/CashBoxReport.h"
#include "core/money/PartyStatement.h"
#include "core/money/Profit.h"
#include "core/money/ProfitReport.h"
#include "core/money/Sundries.h"
#include "core/parties/PartyStore.h"
#include "core/reports/ReportDefinition.h"
#include "core/setup/ProgramGlobals.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace MoneyCommands {

namespace {

using namespace AdminOutput;
using AdminOptions::keyOption;
using AdminOptions::Option;
using AdminOptions::Values;

// The three tick options a statement knows, passed to AdminOptions::ticked together with the one
// being asked about.
const QStringList StatementTicks{u"cash"_s, u"deferred"_s, u"payments"_s};

// What the command line asked for that the rules refuse: one line and exit 1.
class CommandRefused : public Refusal
{
public:
    using Refusal::Refusal;
};

QString isoDate(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

// --from and --to, each today when not given, as the windows open.
Period periodOf(const Values& options, const Period& otherwise)
{
    // Each bound falls back on its own, so --from alone keeps `otherwise.to` as the end.
    return {AdminOptions::dateValue(options, u"from"_s, otherwise.from),
            AdminOptions::dateValue(options, u"to"_s, otherwise.to)};
}

Period todayOr(const Values& options)
{
    // With no options both bounds are today, so the period is the single current day.
    const QDate today = QDate::currentDate();
    return periodOf(options, {today, today});
}

QList<Option> periodOptions()
{
    return {AdminOptions::dateOption(u"from"_s), AdminOptions::dateOption(u"to"_s)};
}

QJsonObject cashBoxJson(const CashBoxFigures& f)
{
    // received, paid and balance come from CashBoxFigures' own methods, not summed here.
    return {{u"cashSales"_s, f.cashSales},
            {u"cashPurchases"_s, f.cashPurchases},
            {u"saleReturns"_s, f.saleReturns},
            {u"purchaseReturns"_s, f.purchaseReturns},
            {u"customerCollections"_s, f.customerCollections},
            {u"supplierPayments"_s, f.supplierPayments},
            {u"sundryExpenses"_s, f.sundryExpenses},
            {u"received"_s, f.received()},
            {u"paid"_s, f.paid()},
            {u"balance"_s, f.balance()}};
}

int cashBoxAdjust(const TDataMod& data, const QStringList& args)
{
    const QList<Option> known{{u"increase"_s, u"AMOUNT"_s},
                              {u"decrease"_s, u"AMOUNT"_s},
                              AdminOptions::dateOption(u"date"_s),
                              {u"notes"_s, u"TEXT"_s}};
    const QString usage =
        u"usage: vantorixa-admin cash-box adjust --increase|--decrease AMOUNT [--date D]"
        u" [--notes T]"_s;
    return withOptions(u"cash-box adjust"_s, known, args, usage, [&](const Values& options) {
        const bool increase = options.contains(u"increase"_s);
        // Exactly one of --increase and --decrease must be given; both or neither is a usage
        // error.
        if (increase == options.contains(u"decrease"_s))
            return int(fail(usage, ExitUsage));
        const QDate today = QDate::currentDate();
        // The amount goes on as the option's text; today is passed both as the default date and as
        // its own argument.
        const CashBoxAdjustment row = CashBox::adjust(
            data, increase, options.value(increase ? u"increase"_s : u"decrease"_s),
            AdminOptions::dateValue(options, u"date"_s, today), options.value(u"notes"_s), today);
        printJson({{u"guid"_s, row.guid},
                   {u"decOrInc"_s, row.increase ? 1 : 0},
                   {u"amount"_s, row.amount},
                   {u"nowAmount"_s, row.shownBalance},
                   {u"date"_s, isoDate(row.date)},
                   {u"notes"_s, row.notes}});
        return int(ExitDone);
    });
}

PartyStatement::Request statementRequest(const TDataMod& data, const Values& options)
{
    // The party is looked up only when the normalized text is a valid GUID; otherwise, or when no
    // party has it, the refusal quotes the argument as typed.
    const QString guid = Guid::normalize(options.value(u"party"_s));
    const std::optional<Party> party =
        Guid::isValid(guid) ? PartyStore::byGuid(data, guid) : std::nullopt;
    if (!party)
        throw CommandRefused(u"statement: no party %1"_s.arg(options.value(u"party"_s)));
    // The name joins number and name, so party 12 named Kiosk gives "12 - Kiosk"; with no dates
    // the period is Period::always().
    return {.party = party->guid,
            .partyName = u"%1 - %2"_s.arg(party->number).arg(party->name),
            .kind = party->kind,
            .period = periodOf(options, Period::always()),
            .cash = AdminOptions::ticked(options, StatementTicks, u"cash"_s),
            .deferred = AdminOptions::ticked(options, StatementTicks, u"deferred"_s),
            .payments = AdminOptions::ticked(options, StatementTicks, u"payments"_s)};
}

template <typename Result> Result accepted(std::variant<Result, QString> result)
{
    // A QString alternative is refusal text and is thrown; otherwise the result is moved out of
    // the variant.
    if (const auto* refusal = std::get_if<QString>(&result))
        throw CommandRefused(*refusal);
    return std::get<Result>(std::move(result));
}

} // namespace

int cashBox(TDataMod& data, const ProgramGlobals&, QStringList args)
{
    // "adjust" as the first word is a subcommand with its own options, and only the words after it
    // are passed on.
    if (!args.isEmpty() && args.first() == u"adjust"_s)
        return cashBoxAdjust(data, args.mid(1));
    return withOptions(u"cash-box"_s, cashBoxOptions(), args,
                       u"usage: vantorixa-admin cash-box [--from D] [--to D]"_s,
                       [&](const Values& options) {
                           // today is read once so currentBalance and the printed today agree,
                           // whatever period was asked for.
                           const QDate today = QDate::currentDate();
                           const Period period = todayOr(options);
                           QJsonObject json = cashBoxJson(CashBox::figures(data, period));
                           json.insert(u"from"_s, isoDate(period.from));
                           json.insert(u"to"_s, isoDate(period.to));
                           // The period's adjustments are printed as their net figure.
                           json.insert(u"adjustments"_s, CashBox::adjustments(data, period).net());
                           json.insert(u"currentBalance"_s, CashBox::currentBalance(data, today));
                           json.insert(u"today"_s, isoDate(today));
                           printJson(json);
                           return int(ExitDone);
                       });
}

int statement(TDataMod& data, const ProgramGlobals&, QStringList args)
{
    const QString usage = u"usage: vantorixa-admin statement --party G [--from D --to D] [--cash]"
                          u" [--deferred] [--payments]"_s;
    return withOptions(u"statement"_s, statementOptions(), args, usage, [&](const Values& options) {
        // statementRequest throws for an unknown party before the statement is read.
        const PartyStatement::Request request = statementRequest(data, options);
        const PartyStatement::Statement statement = accepted(PartyStatement::read(data, request));
        // Documents print first, then payments marked by "payment": true, then one closing line
        // with party and balance.
        for (const PartyStatement::Document& d : statement.documents)
            printJson({{u"guid"_s, d.guid},
                       {u"number"_s, d.number},
                       {u"date"_s, isoDate(d.date)},
                       {u"sale"_s, d.sale},
                       {u"deferred"_s, d.deferred},
                       {u"value"_s, d.value}});
        for (const PartyStatement::Payment& p : statement.payments)
            printJson(
                {{u"payment"_s, true}, {u"amount"_s, p.amount}, {u"date"_s, isoDate(p.date)}});
        printJson({{u"party"_s, request.party}, {u"balance"_s, statement.balance}});
        return int(ExitDone);
    });
}

namespace {

// {"bills": [{"kind": NAME, "amount": N, "date": "YYYY-MM-DD", "notes": T}, ...]}: the bills as
// the grid's rows, numbered from 1; an absent date is today, absent notes none.
QList<ExpenseBill> expenseBillsFromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Anything but an object holding a "bills" array is refused before any bill is looked at.
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !document.object().value(u"bills"_s).isArray())
        throw CommandRefused(u"sundries save: the input is not {\"bills\": [...]}"_s);
    QList<ExpenseBill> bills;
    for (const QJsonValue& value : document.object().value(u"bills"_s).toArray()) {
        const QJsonObject bill = value.toObject();
        const QJsonValue amount = bill.value(u"amount"_s);
        // Each bill needs an object with a string kind and a JSON number amount; the error counts
        // bills from 1, so the third bill failing names bill 3.
        if (!value.isObject() || !bill.value(u"kind"_s).isString() || !amount.isDouble())
            throw CommandRefused(
                u"sundries save: bill %1 needs a kind name and a numeric amount"_s.arg(
                    bills.size() + 1));
        ExpenseBill row;
        // Numbers run 1, 2, 3 in input order, as the grid's rows.
        row.number = int(bills.size()) + 1;
        row.kindName = bill.value(u"kind"_s).toString();
        // The amount goes on as text with 17 significant digits, enough to carry a double
        // unchanged; 12.5 becomes "12.5".
        row.amount = QString::number(amount.toDouble(), 'g', 17);
        // A missing date or notes field becomes an empty string here.
        row.date = bill.value(u"date"_s).toString();
        row.notes = bill.value(u"notes"_s).toString();
        bills.append(row);
    }
    return bills;
}

int sundriesSave(const TDataMod& data, const ProgramGlobals& globals, const QStringList& args)
{
    if (args.size() != 1)
        return fail(u"usage: vantorixa-admin sundries save FILE|-"_s, ExitUsage);
    // Every bill is parsed and checked before saveBills is called, so one bad bill refuses the
    // whole input with nothing saved.
    const QList<ExpenseBill> bills = expenseBillsFromJson(AdminInput::read(args.first()));
    Sundries::saveBills(data, bills, globals.currentUserGuid, QDate::currentDate());
    printJson({{u"saved"_s, int(bills.size())}});
    return ExitDone;
}

} // namespace

int sundries(TDataMod& data, const ProgramGlobals& globals, QStringList args)
{
    // "save" as the first word takes one file argument; anything else is parsed as the listing's
    // options.
    if (!args.isEmpty() && args.first() == u"save"_s)
        return sundriesSave(data, globals, args.mid(1));
    return withOptions(
        u"sundries"_s, periodOptions(), args,
        u"usage: vantorixa-admin sundries [--from D --to D]"_s, [&](const Values& options) {
            double total = 0;
            // Without --from/--to the listing covers Period::always(), unlike cash-box and profit,
            // which default to today.
            for (const ExpenseBill& bill :
                 Sundries::bills(data, periodOf(options, Period::always()))) {
                // An amount that does not parse counts as 0 both in its line and in the total.
                const double amount = DisplayFormat::parseNumberOrZero(bill.amount).value_or(0);
                total += amount;
                printJson({{u"guid"_s, bill.guid},
                           {u"kind"_s, bill.kindGuid},
                           {u"kindName"_s, bill.kindName},
                           {u"amount"_s, amount},
                           {u"date"_s, isoDate(DisplayFormat::parseDate(bill.date))},
                           {u"notes"_s, bill.notes},
                           {u"number"_s, bill.number}});
            }
            printJson({{u"total"_s, total}});
            return int(ExitDone);
        });
}

int profit(TDataMod& data, const ProgramGlobals&, QStringList args)
{
    return withOptions(
        u"profit"_s, profitOptions() + QList<Option>{AdminOptions::tickOption(u"items"_s)}, args,
        u"usage: vantorixa-admin profit --from D --to D [--items]"_s, [&](const Values& options) {
            // With no dates the profit covers today only.
            const Profit::Figures figures = Profit::read(data, todayOr(options));
            // --items adds one line per item, all before the totals line.
            if (options.contains(u"items"_s))
                for (const Profit::ItemLine& line : figures.items)
                    printJson({{u"item"_s, line.item},
                               {u"quantitySold"_s, line.quantitySold},
                               {u"quantityReturned"_s, line.quantityReturned},
                               {u"averageCost"_s, line.averageCost},
                               {u"costSold"_s, line.costSold},
                               {u"costReturned"_s, line.costReturned}});
            printJson({{u"salesValue"_s, figures.salesValue},
                       {u"saleReturnsValue"_s, figures.saleReturnsValue},
                       {u"costOfSales"_s, figures.costOfSales},
                       {u"costOfReturns"_s, figures.costOfReturns},
                       {u"expenses"_s, figures.expenses},
                       {u"profit"_s, figures.profit()}});
            return int(ExitDone);
        });
}

// The reports take the same options as their commands, so a line valid for one is valid for the
// other.
QList<Option> cashBoxOptions()
{
    return periodOptions();
}

ReportDefinition cashBoxReport(const TDataMod& data, const Values& options)
{
    // With no dates the cash box report covers today, as the command does.
    return CashBoxReport::build(data, todayOr(options));
}

QList<Option> statementOptions()
{
    // --party comes first as a key option, then the period and the three ticks.
    return QList<Option>{keyOption(u"party"_s, true)} + periodOptions() +
           QList<Option>{AdminOptions::tickOption(u"cash"_s),
                         AdminOptions::tickOption(u"deferred"_s),
                         AdminOptions::tickOption(u"payments"_s)};
}

ReportDefinition statementReport(const TDataMod& data, const Values& options)
{
    // A refusal from prepare is thrown as CommandRefused, as the statement command does with read.
    return accepted(PartyStatement::prepare(data, statementRequest(data, options)));
}

QList<Option> profitOptions()
{
    return periodOptions();
}

ReportDefinition profitReport(const TDataMod& data, const Values& options)
{
    return ProfitReport::build(data, todayOr(options));
}

} // namespace MoneyCommands
