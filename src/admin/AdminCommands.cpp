/*
 * Dispatches one admin command line: run reads the home folder, looks the first argument up in a
 * static table of commands and passes the remaining arguments to that command. Some commands check
 * their arguments before connecting, and others leave that to their worker. All database work goes
 * through withDatabase, which connects, provisions the program globals and turns a Refusal into
 * exit 1 and a DbError or other std::exception into exit 3, each as one line on standard error.
 * The report command finds a name in a second static table, checks that entry's options, then
 * writes a PDF, a workbook or JSON rows.
 */
#include "AdminCommands.h"

#include "AdminOptions.h"
#include "AdminOutput.h"
#include "CarryOverCommand.h"
#include "DocumentCommands.h"
#include "ImportCommand.h"
#include "MaintenanceCommands.h"
#include "MoneyCommands.h"
#include "PriceCommands.h"
#include "RepairCommands.h"
#include "ReportEntry.h"
#include "StockReportEntries.h"
#include "core/catalogue/PriceListReport.h"
#include "core/db/DbError.h"
#include "core/db/Guid.h"
#include "core/db/Refusal.h"
#include "core/db/TDataMod.h"
#include "core/demo/DemoData.h"
#include "core/documents/InvoicePrint.h"
#include "core/money/CashBoxReport.h"
#include "core/money/InsurerAmountsReport.h"
#include "core/money/PartyBalance.h"
#include "core/money/PartyStatement.h"
#include "core/money/PaymentReports.h"
#include "core/money/Payments.h"
#include "core/money/ProfitReport.h"
#include "core/money/SupplierCustomerReport.h"
#include "core/parties/PartyStore.h"
#include "core/reports/ReportPdf.h"
#include "core/setup/HomeFolder.h"
#include "core/setup/Startup.h"
#include "core/stock/StockQuantity.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace AdminCommands {

namespace {

using namespace AdminOutput;

// Prints the whole command summary on standard error and returns ExitUsage (2); fail simplifies
// the text, so the summary comes out as one line.
int usageError()
{
    return fail(
        u"usage: vantorixa-admin [--home DIR] init | check | report --list"
        u" | report NAME [options] --out FILE.pdf | document save FILE|-"
        u" | document delete GUID | document execute GUID | orders [--side purchase|sale]"
        u" | transfer save FILE|- | transfer show GUID | stock [--item GUID] [--store GUID]"
        u" | demo --items N --parties N --invoices N [--seed S]"
        u" | balance [--party GUID]"
        u" | cash-box [--from D --to D] | cash-box adjust --increase|--decrease AMOUNT"
        u" | statement --party GUID | sundries [save FILE|-] | profit [--from D --to D] [--items]"
        u" | prices change --increase|--decrease --percent P|--amount A --kinds K,..."
        u" | prices rescale --old O --new N"
        u" | backup FILE | restore FILE --yes | upgrade | match-numbers --yes | fingerprint"
        u" | repair card save FILE|- | repair card show --num N"
        u" | repair cards [--customer G] [--state S] [--from D --to D] [--num N]"
        u" | carry-over --date D --yes"
        u" | import [--items F.xlsx] [--customers F.xlsx] [--suppliers F.xlsx] --yes"_s,
        ExitUsage);
}

using DatabaseWork = std::function<int(TDataMod&, const ProgramGlobals&)>;

// Connects and provisions as the program does, then runs `work`; a failure becomes one line on
// standard error.
int withDatabase(const HomeFolder& home, const DatabaseWork& work)
{
    // Connecting, provisioning and the work all run inside the try, so a failure in any of them is
    // reported here instead of escaping run.
    try {
        TDataMod data;
        Startup::connect(data, home);
        const ProgramGlobals globals = Startup::provision(data, home);
        return work(data, globals);
    } catch (const Refusal& e) {
        return fail(e.message(), ExitRefused);
    } catch (const DbError& e) {
        return fail(e.message(), ExitFailure);
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()), ExitFailure);
    }
}

// Reaching this line means connect and provision both succeeded; the object names the engine and
// where the database is.
int init(TDataMod& data, const ProgramGlobals&)
{
    printJson({{u"engine"_s, data.dialect().engineName()}, {u"database"_s, data.location()}});
    return ExitDone;
}

int check(TDataMod& data, const ProgramGlobals&)
{
    // Each mismatch is an item and store pair whose posted quantity differs from the computed one.
    // Any finding makes the exit 1 (ExitFindings, the same value as ExitRefused), and none makes
    // it 0.
    const auto mismatches = StockMismatches(data);
    for (const auto& m : mismatches)
        printJson({{u"item"_s, m.key.matguid},
                   {u"store"_s, m.key.depotguid},
                   {u"posted"_s, m.posted},
                   {u"computed"_s, m.computed}});
    return mismatches.isEmpty() ? ExitDone : ExitFindings;
}

using AdminOptions::dateOption;
using AdminOptions::keyOption;
using AdminOptions::Option;
using AdminOptions::tickOption;
using ReportOptions = AdminOptions::Values;

// Required as declared; parseOptions works on a copy with the flag cleared, because a report may
// print JSON rows instead of writing a file.
const Option OutOption{u"out"_s, u"FILE.pdf"_s, Option::Kind::Text, true};

// A date option's value; today when it was not given, as the windows open.
QDate dateValue(const ReportOptions& options, const QString& name)
{
    return AdminOptions::dateValue(options, name, QDate::currentDate());
}

// The three flags follow AdminOptions::ticked. With none of --cash, --deferred or --payments
// given, all three are true; with only --cash given, cash is true and the other two are false.
SupplierCustomerReport::Request supplierCustomerRequest(const ReportOptions& options)
{
    const QStringList ticks{u"cash"_s, u"deferred"_s, u"payments"_s};
    return {.supplierGuid = options.value(u"supplier"_s),
            .from = dateValue(options, u"from"_s),
            .to = dateValue(options, u"to"_s),
            .cash = AdminOptions::ticked(options, ticks, u"cash"_s),
            .deferred = AdminOptions::ticked(options, ticks, u"deferred"_s),
            .payments = AdminOptions::ticked(options, ticks, u"payments"_s)};
}

// The report, or the message of the window when there is nothing to print, as an error.
ReportDefinition printable(std::variant<ReportDefinition, QString> report)
{
    // The QString alternative is the window's reason for having nothing to print. Throwing it as
    // runtime_error lets withDatabase print that reason and exit 3.
    if (const auto* refusal = std::get_if<QString>(&report))
        throw std::runtime_error(refusal->toStdString());
    return std::get<ReportDefinition>(std::move(report));
}

// Every report the program prints, one row each.
const QList<ReportEntry>& reports()
{
    // Built once, on first use, and kept for the rest of the run, so findReport can return
    // pointers into it. The stock entries are appended after these rows.
    static const QList<ReportEntry> table =
        QList<ReportEntry>{
            {u"price-list"_s,
             PriceListReport::title(),
             {},
             [](const TDataMod& data, const ReportOptions&) {
                 return PriceListReport::build(data);
             }},
            {u"insurers"_s,
             InsurerAmountsReport::title(),
             {keyOption(u"insurer"_s), dateOption(u"from"_s, true), dateOption(u"to"_s, true)},
             [](const TDataMod& data, const ReportOptions& options) {
                 // Both dates are required options for this report, so dateValue's fallback to
                 // today does not come into play here.
                 const InsurerAmountsReport::Request request{.insurerGuid =
                                                                 options.value(u"insurer"_s),
                                                             .from = dateValue(options, u"from"_s),
                                                             .to = dateValue(options, u"to"_s)};
                 return printable(InsurerAmountsReport::prepare(data, request));
             }},
            {u"supplier-customer"_s,
             SupplierCustomerReport::title(),
             {keyOption(u"supplier"_s, true), dateOption(u"from"_s, false),
              dateOption(u"to"_s, false), tickOption(u"cash"_s), tickOption(u"deferred"_s),
              tickOption(u"payments"_s)},
             [](const TDataMod& data, const ReportOptions& options) {
                 // Here the dates are optional, so a missing --from or --to becomes today, the
                 // same range the window opens with.
                 return printable(
                     SupplierCustomerReport::prepare(data, supplierCustomerRequest(options)));
             }},
            {u"invoice"_s,
             u"طباعة فاتورة"_s,
             {keyOption(u"guid"_s, true)},
             {},
             [](const TDataMod& data, const HomeFolder& home, const ProgramGlobals& globals,
                const ReportOptions& options) {
                 // This entry leaves the plain builder empty and fills the workstation builder,
                 // which also needs the home folder and the globals for the printed header. report
                 // uses that builder whenever it is set.
                 return printable(InvoicePrint::prepare(data, home, InvoicePrint::headerOf(globals),
                                                        options.value(u"guid"_s)));
             }},
            {u"cash-box"_s, CashBoxReport::title(), MoneyCommands::cashBoxOptions(),
             MoneyCommands::cashBoxReport},
            {u"statement"_s, PartyStatement::title(), MoneyCommands::statementOptions(),
             MoneyCommands::statementReport},
            {u"profit"_s, ProfitReport::title(), MoneyCommands::profitOptions(),
             MoneyCommands::profitReport},
            {u"deferred-invoices"_s,
             PaymentReports::deferredTitle(),
             {},
             [](const TDataMod& data, const ReportOptions&) {
                 return PaymentReports::deferredInvoices(data);
             }},
        } +
        StockReportEntries::entries();
    return table;
}

const ReportEntry* findReport(const QString& name)
{
    // Exact, case-sensitive name match in table order; the first matching entry wins, and nullptr
    // means none matched.
    for (const ReportEntry& entry : reports())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

int listReports()
{
    // One object per report: each option's usage text, then the output choices. The choices are
    // --out with .pdf, also .xlsx when the entry has a workbook builder, and --json when it has a
    // row builder.
    for (const ReportEntry& entry : reports()) {
        QJsonArray options;
        for (const Option& option : entry.options)
            options.append(option.usage());
        options.append(entry.workbook ? u"--out FILE.pdf|FILE.xlsx"_s : u"--out FILE.pdf"_s);
        if (entry.json)
            options.append(u"--json"_s);
        printJson({{u"report"_s, entry.name}, {u"title"_s, entry.title}, {u"options"_s, options}});
    }
    return ExitDone;
}

const Option JsonOption = tickOption(u"json"_s);

// --out FILE.pdf (or FILE.xlsx for a report with a workbook), or --json for one that has rows.
std::optional<ReportOptions> parseOptions(const ReportEntry& entry, const QStringList& arguments)
{
    Option out = OutOption;
    out.required = false;
    const auto options = AdminOptions::parse(u"report "_s + entry.name,
                                             entry.options + QList<Option>{out, JsonOption},
                                             arguments, u"see report --list"_s);
    if (!options)
        return std::nullopt;
    const QString file = options->value(OutOption.name);
    // A --json tick counts only for an entry with a row builder, and an .xlsx name only for one
    // with a workbook builder; otherwise each is treated as absent.
    const bool json = options->contains(JsonOption.name) && entry.json;
    const bool pdf = file.endsWith(u".pdf"_s, Qt::CaseInsensitive);
    const bool xlsx = file.endsWith(u".xlsx"_s, Qt::CaseInsensitive) && entry.workbook;
    // Exactly one output must be chosen, so giving neither or both is refused. For example, --out
    // a.xlsx on a report without a workbook leaves json, pdf and xlsx all false and is refused;
    // --json --out a.pdf on a report with rows is true on both sides and is refused too.
    if (json == (pdf || xlsx)) {
        fail(u"report %1: %2 is required; see report --list"_s.arg(
                 entry.name, entry.workbook ? u"--out FILE.pdf|FILE.xlsx"_s : u"--out FILE.pdf"_s),
             ExitUsage);
        return std::nullopt;
    }
    return options;
}

int report(const QStringList& arguments, const HomeFolder& home)
{
    // --list is taken as the listing only when it is the sole argument; followed by anything, it
    // is looked up as a report name.
    if (arguments == QStringList{u"--list"_s})
        return listReports();
    if (arguments.isEmpty())
        return usageError();
    const ReportEntry* entry = findReport(arguments.first());
    if (!entry) {
        return fail(u"no report named %1; see report --list"_s.arg(arguments.first()), ExitUsage);
    }
    // Options are checked before withDatabase, so a wrong command line exits 2 without opening the
    // database.
    const auto options = parseOptions(*entry, arguments.mid(1));
    if (!options)
        return ExitUsage;
    return withDatabase(home, [&](TDataMod& data, const ProgramGlobals& globals) {
        if (options->contains(JsonOption.name)) {
            for (const QJsonObject& row : entry->json(data, *options))
                printJson(row);
            return ExitDone;
        }
        // The path is made absolute so the printed file name does not depend on the working
        // directory. The extension, compared case-insensitively, chooses between workbook and PDF.
        const QString file = QFileInfo(options->value(OutOption.name)).absoluteFilePath();
        if (file.endsWith(u".xlsx"_s, Qt::CaseInsensitive)) {
            entry->workbook(data, *options).save(file);
            printJson({{u"report"_s, entry->name}, {u"file"_s, file}});
            return ExitDone;
        }
        // ReportPdf::write returns the number of pages written, which is printed with the file
        // name.
        const int pages = ReportPdf::write(
            entry->buildForWorkstation ? entry->buildForWorkstation(data, home, globals, *options)
                                       : entry->build(data, *options),
            file);
        printJson({{u"report"_s, entry->name}, {u"file"_s, file}, {u"pages"_s, pages}});
        return ExitDone;
    });
}

// A command checks its own arguments before it touches the database.
using Command = std::function<int(const QStringList& arguments, const HomeFolder& home)>;

// For workers that take no arguments: any argument at all gives the usage line, and the database
// is not opened.
Command databaseCommand(int (*work)(TDataMod&, const ProgramGlobals&))
{
    return [work](const QStringList& arguments, const HomeFolder& home) {
        return arguments.isEmpty() ? withDatabase(home, work) : usageError();
    };
}

using DocumentWork = int (*)(TDataMod&, const ProgramGlobals&, QStringList);

// A command whose own arguments are read by `work` once the database is open.
Command argumentsCommand(DocumentWork work)
{
    // withDatabase calls this lambda before it returns, so the captured references are still alive
    // while the worker runs.
    return [work](const QStringList& arguments, const HomeFolder& home) {
        return withDatabase(home, [&](TDataMod& data, const ProgramGlobals& globals) {
            return work(data, globals, arguments);
        });
    };
}

// A command of several actions, named by its first argument.
Command actionsCommand(const std::map<QString, DocumentWork>& actions)
{
    // The action table is copied into the lambda. An empty list or an unknown first word gives the
    // usage line; otherwise the rest goes to the chosen worker, so "document delete G" runs
    // documentDelete with just G.
    return [actions](const QStringList& arguments, const HomeFolder& home) {
        const auto action = arguments.isEmpty() ? actions.end() : actions.find(arguments.first());
        if (action == actions.end())
            return usageError();
        return argumentsCommand(action->second)(arguments.mid(1), home);
    };
}

// balance [--party GUID]: {"party", "balance"} of the party, or of every supplier and then
// every customer in number order.
int balance(const QStringList& arguments, const HomeFolder& home)
{
    // The key is read only when there are exactly two arguments. A non-empty list is refused
    // before the database opens when its first word is not --party or its normalised key is not a
    // valid GUID.
    const QString party = arguments.size() == 2 ? Guid::normalize(arguments.at(1)) : QString();
    if (!arguments.isEmpty() && (arguments.first() != u"--party"_s || !Guid::isValid(party)))
        return usageError();
    return withDatabase(home, [&party](TDataMod& data, const ProgramGlobals&) {
        const auto print = [](const QString& guid, double value) {
            printJson({{u"party"_s, guid}, {u"balance"_s, value}});
        };
        // Without a party, every supplier is printed before every customer, each group in the
        // order Payments::balances returns it.
        if (party.isEmpty()) {
            for (const PartyKind kind : {PartyKind::Supplier, PartyKind::Customer})
                for (const PartyBalanceRow& row : Payments::balances(data, kind))
                    print(row.guid, row.balance);
            return ExitDone;
        }
        const std::optional<Party> found = PartyStore::byGuid(data, party);
        // An unknown key exits 3, not 1. A found party's kind from the store is passed on to
        // PartyBalance.
        if (!found) {
            return fail(u"balance: no party %1"_s.arg(party), ExitFailure);
        }
        print(party, PartyBalance(data, party, found->kind));
        return ExitDone;
    });
}

// prices change|rescale: the command line is checked before the database is opened.
int prices(const QStringList& arguments, const HomeFolder& home)
{
    const std::optional<PriceCommands::Request> request = PriceCommands::parse(arguments);
    if (!request)
        return ExitUsage;
    return withDatabase(home, [&](TDataMod& data, const ProgramGlobals&) {
        return PriceCommands::run(data, home, *request);
    });
}

// carry-over --date D --yes: the command line is checked before the database is opened.
int carryOver(const QStringList& arguments, const HomeFolder& home)
{
    const std::optional<CarryOver::Request> request = CarryOverCommand::parse(arguments);
    if (!request)
        return ExitUsage;
    return withDatabase(home, [&](TDataMod& data, const ProgramGlobals& globals) {
        return CarryOverCommand::run(data, home, globals, *request);
    });
}

// import: the command line is checked before the database is opened.
int importData(const QStringList& arguments, const HomeFolder& home)
{
    const std::optional<ImportCommand::Files> files = ImportCommand::parse(arguments);
    if (!files)
        return ExitUsage;
    return withDatabase(home, [&](TDataMod& data, const ProgramGlobals& globals) {
        return ImportCommand::run(data, globals, *files);
    });
}

// Fills an empty database with the sample shop; its progress goes to standard error.
int demo(const QStringList& arguments, const HomeFolder& home)
{
    QString error;
    // fromArguments leaves its problem in error, which fail prints as one line before the command
    // exits 2.
    const auto request = DemoData::Request::fromArguments(arguments, error);
    if (!request) {
        return fail(error, ExitUsage);
    }
    return withDatabase(home, [&](TDataMod& data, const ProgramGlobals&) {
        // The progress lines go to standard error; the summary of what was added is the one object
        // on standard output.
        printJson(DemoData::fill(data, *request, DemoData::progressLine()).toJson());
        return ExitDone;
    });
}

const std::map<QString, Command>& commands()
{
    // Static and ordered by name. Commands that check their own arguments first are plain
    // functions; the rest are wrapped so their workers read arguments once connected.
    static const std::map<QString, Command> table{
        {u"init"_s, databaseCommand(init)},
        {u"check"_s, databaseCommand(check)},
        {u"report"_s, report},
        {u"document"_s, actionsCommand({{u"save"_s, DocumentCommands::documentSave},
                                        {u"delete"_s, DocumentCommands::documentDelete},
                                        {u"execute"_s, DocumentCommands::documentExecute}})},
        {u"stock"_s, argumentsCommand(DocumentCommands::stockReport)},
        {u"orders"_s, argumentsCommand(DocumentCommands::openOrders)},
        {u"transfer"_s, actionsCommand({{u"save"_s, DocumentCommands::transferSave},
                                        {u"show"_s, DocumentCommands::transferShow}})},
        {u"demo"_s, demo},
        {u"balance"_s, balance},
        {u"cash-box"_s, argumentsCommand(MoneyCommands::cashBox)},
        {u"statement"_s, argumentsCommand(MoneyCommands::statement)},
        {u"sundries"_s, argumentsCommand(MoneyCommands::sundries)},
        {u"profit"_s, argumentsCommand(MoneyCommands::profit)},
        {u"prices"_s, prices},
        {u"import"_s, importData},
        {u"backup"_s, argumentsCommand(MaintenanceCommands::backup)},
        {u"restore"_s, argumentsCommand(MaintenanceCommands::restore)},
        {u"fingerprint"_s, argumentsCommand(MaintenanceCommands::fingerprint)},
        {u"upgrade"_s, argumentsCommand(MaintenanceCommands::upgrade)},
        {u"match-numbers"_s, argumentsCommand(MaintenanceCommands::matchNumbers)},
        {u"carry-over"_s, carryOver},
        {u"repair"_s,
         actionsCommand({{u"card"_s, RepairCommands::card}, {u"cards"_s, RepairCommands::cards}})},
    };
    return table;
}

} // namespace

int run(QStringList arguments)
{
    // The home folder is read from the arguments before the command name is checked.
    const HomeFolder home = HomeFolder::fromArguments(arguments);
    if (arguments.isEmpty() || !commands().contains(arguments.first()))
        return usageError();
    // The command name is taken off, so each command sees only its own arguments.
    const QString command = arguments.takeFirst();
    return commands().at(command)(arguments, home);
}

} // namespace AdminCommands
