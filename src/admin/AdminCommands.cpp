#include "AdminCommands.h"

#include "app/HomeFolder.h"
#include "DocumentCommands.h"
#include "app/Startup.h"
#include "data/DbError.h"
#include "data/TDataMod.h"
#include "invoicing/StockQuantity.h"
#include "items/PriceListReport.h"
#include "reports/ReportPdf.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <exception>
#include <functional>
#include <map>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace AdminCommands {

namespace {

constexpr int UsageExit = 2;
constexpr int FailureExit = 3;

void printJson(const QJsonObject& object)
{
    QTextStream(stdout) << QJsonDocument(object).toJson(QJsonDocument::Compact) << Qt::endl;
}

void printError(const QString& message)
{
    QTextStream(stderr) << "vantorixa-admin: " << message << Qt::endl;
}

int usageError()
{
    printError(u"usage: vantorixa-admin [--home DIR] init | check | report --list"
               u" | report NAME [options] --out FILE.pdf | document save FILE|-"
               u" | document delete GUID | stock [--item GUID] [--store GUID]"_s);
    return UsageExit;
}

using DatabaseWork = std::function<int(TDataMod&, const ProgramGlobals&)>;

// Connects and provisions as the program does, then runs `work`; a failure becomes one line on
// standard error.
int withDatabase(const HomeFolder& home, const DatabaseWork& work)
{
    try {
        TDataMod data;
        Startup::connect(data, home);
        const ProgramGlobals globals = Startup::provision(data, home);
        return work(data, globals);
    } catch (const DbError& e) {
        printError(e.message());
    } catch (const std::exception& e) {
        printError(QString::fromLocal8Bit(e.what()));
    }
    return FailureExit;
}

int init(TDataMod& data, const ProgramGlobals&)
{
    printJson({{u"engine"_s, data.dialect().engineName()}, {u"database"_s, data.location()}});
    return 0;
}

int check(TDataMod& data, const ProgramGlobals&)
{
    const auto mismatches = StockMismatches(data);
    for (const auto& m : mismatches)
        printJson({{u"item"_s, m.key.matguid},
                   {u"store"_s, m.key.depotguid},
                   {u"posted"_s, m.posted},
                   {u"computed"_s, m.computed}});
    return mismatches.isEmpty() ? 0 : 1;
}

// Option values by name without the dashes ("out" for "--out").
using ReportOptions = QHash<QString, QString>;

// "--name VALUE" on the command line.
struct ReportOption
{
    QString name;
    QString value;

    QString usage() const { return u"--"_s + name + u' ' + value; }
};

const ReportOption OutOption{u"out"_s, u"FILE.pdf"_s};

struct ReportEntry
{
    QString name;
    QString title;
    // Beyond --out.
    QList<ReportOption> options;
    std::function<ReportDefinition(const TDataMod&, const ReportOptions&)> build;
};

// Every report the program prints, one row each.
const QList<ReportEntry>& reports()
{
    static const QList<ReportEntry> table{
        {u"price-list"_s,
         PriceListReport::title(),
         {},
         [](const TDataMod& data, const ReportOptions&) { return PriceListReport::build(data); }},
    };
    return table;
}

const ReportEntry* findReport(const QString& name)
{
    for (const ReportEntry& entry : reports())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

int listReports()
{
    for (const ReportEntry& entry : reports()) {
        QJsonArray options;
        for (const ReportOption& option : entry.options + QList<ReportOption>{OutOption})
            options.append(option.usage());
        printJson({{u"report"_s, entry.name}, {u"title"_s, entry.title}, {u"options"_s, options}});
    }
    return 0;
}

std::optional<ReportOptions> parseOptions(const ReportEntry& entry, const QStringList& arguments)
{
    QStringList known{OutOption.name};
    for (const ReportOption& option : entry.options)
        known.append(option.name);
    ReportOptions options;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString name = arguments.at(i).mid(2);
        if (!arguments.at(i).startsWith(u"--"_s) || !known.contains(name) ||
            i + 1 >= arguments.size()) {
            printError(
                u"report %1: bad option %2; see report --list"_s.arg(entry.name, arguments.at(i)));
            return std::nullopt;
        }
        options.insert(name, arguments.at(i + 1));
    }
    if (!options.value(OutOption.name).endsWith(u".pdf"_s, Qt::CaseInsensitive)) {
        printError(u"report %1: --out FILE.pdf is required"_s.arg(entry.name));
        return std::nullopt;
    }
    return options;
}

int report(const QStringList& arguments, const HomeFolder& home)
{
    if (arguments == QStringList{u"--list"_s})
        return listReports();
    if (arguments.isEmpty())
        return usageError();
    const ReportEntry* entry = findReport(arguments.first());
    if (!entry) {
        printError(u"no report named %1; see report --list"_s.arg(arguments.first()));
        return UsageExit;
    }
    const auto options = parseOptions(*entry, arguments.mid(1));
    if (!options)
        return UsageExit;
    return withDatabase(home, [&](TDataMod& data, const ProgramGlobals&) {
        const QString file = QFileInfo(options->value(OutOption.name)).absoluteFilePath();
        const int pages = ReportPdf::write(entry->build(data, *options), file);
        printJson({{u"report"_s, entry->name}, {u"file"_s, file}, {u"pages"_s, pages}});
        return 0;
    });
}

// A command checks its own arguments before it touches the database.
using Command = std::function<int(const QStringList& arguments, const HomeFolder& home)>;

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
    return [work](const QStringList& arguments, const HomeFolder& home) {
        return withDatabase(home, [&](TDataMod& data, const ProgramGlobals& globals) {
            return work(data, globals, arguments);
        });
    };
}

int document(const QStringList& arguments, const HomeFolder& home)
{
    static const std::map<QString, DocumentWork> actions{
        {u"save"_s, DocumentCommands::documentSave},
        {u"delete"_s, DocumentCommands::documentDelete}};
    const auto action = arguments.isEmpty() ? actions.end() : actions.find(arguments.first());
    if (action == actions.end())
        return usageError();
    return argumentsCommand(action->second)(arguments.mid(1), home);
}

const std::map<QString, Command>& commands()
{
    static const std::map<QString, Command> table{
        {u"init"_s, databaseCommand(init)},
        {u"check"_s, databaseCommand(check)},
        {u"report"_s, report},
        {u"document"_s, document},
        {u"stock"_s, argumentsCommand(DocumentCommands::stockReport)},
    };
    return table;
}

} // namespace

int run(QStringList arguments)
{
    const HomeFolder home = HomeFolder::fromArguments(arguments);
    if (arguments.isEmpty() || !commands().contains(arguments.first()))
        return usageError();
    const QString command = arguments.takeFirst();
    return commands().at(command)(arguments, home);
}

} // namespace AdminCommands
