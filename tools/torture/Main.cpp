// vantorixa-torture: the reliability run of the program's writers. `kills` kills the admin tool
// while it writes and checks what the database holds afterwards; `workstations` lets several
// workers write to one shop at once and checks that nothing was lost. scripts/torture.sh runs both
// on both engines.
#include "KillRun.h"
#include "RunOptions.h"
#include "Worker.h"
#include "Workstations.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QTextStream>
#include <exception>
#include <limits>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Exit status for a command line that cannot be read; usage() prints the problem and the usage
// text, then returns it.
constexpr int ExitUsage = 2;
// Returned when a mode throws a std::exception, so a caller can tell it apart from a mode's own 0
// or 1.
constexpr int ExitBroken = 3; // the run could not be done: no verdict

const QString Usage =
    u"usage: vantorixa-torture kills --engine sqlite|postgresql --home DIR --kills N [--seed S]"
    u" [--admin PATH]\n"
    u"       vantorixa-torture workstations --engine sqlite|postgresql --home DIR --processes P"
    u" --operations N [--seed S] [--admin PATH]\n"
    u"       vantorixa-torture worker --home DIR --operations N --seed S"_s;

// A mode is chosen by the first argument: the option names it must be given, those it may be
// given, and the function that runs it with the parsed options.
struct Mode
{
    QString name;
    QStringList required;
    QStringList optional;
    int (*run)(const RunOptions&);
};

// The table is a function-local static built on the first call, so the pointers findMode returns
// into it stay valid for the rest of the program.
const QList<Mode>& modes()
{
    static const QList<Mode> table{
        {u"kills"_s, {u"engine"_s, u"home"_s, u"kills"_s}, {u"seed"_s, u"admin"_s}, KillRun::run},
        {u"workstations"_s,
         {u"engine"_s, u"home"_s, u"processes"_s, u"operations"_s},
         {u"seed"_s, u"admin"_s},
         Workstations::run},
        {u"worker"_s, {u"home"_s, u"operations"_s, u"seed"_s}, {}, Worker::run},
    };
    return table;
}

int usage(const QString& problem)
{
    QTextStream(stderr) << u"vantorixa-torture: "_s << problem << u'\n' << Usage << u'\n';
    return ExitUsage;
}

// Exact name match in table order; nullptr for an unknown name makes run() answer "name a mode".
const Mode* findMode(const QString& name)
{
    for (const Mode& mode : modes())
        if (mode.name == name)
            return &mode;
    return nullptr;
}

// "--name value" pairs, each a name the mode knows, given once.
std::optional<QHash<QString, QString>> readPairs(const Mode& mode, const QStringList& arguments,
                                                 QString& problem)
{
    QHash<QString, QString> values;
    // Steps two arguments at a time and rejects a name without "--", a name the mode does not
    // list, a name already given, or a last name with no value; e.g. in kills mode "--kills 5
    // --kills 6" stops at the second "--kills" with "unexpected --kills".
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString name = arguments.at(i).mid(2);
        const bool known = mode.required.contains(name) || mode.optional.contains(name);
        if (!arguments.at(i).startsWith(u"--"_s) || !known || values.contains(name) ||
            i + 1 >= arguments.size()) {
            problem = u"unexpected %1"_s.arg(arguments.at(i));
            return std::nullopt;
        }
        values.insert(name, arguments.at(i + 1));
    }
    // Checked only after every pair is read, so a bad pair is reported before a missing one.
    for (const QString& name : mode.required) {
        if (!values.contains(name)) {
            problem = u"--%1 is required"_s.arg(name);
            return std::nullopt;
        }
    }
    return values;
}

// A whole number of at least `least`, or nothing.
std::optional<qint64> wholeNumber(const QString& text, qint64 least, qint64 most)
{
    // Text that is not an integer fails toLongLong, and a value outside [least, most] also gives
    // nothing; e.g. "0" with least 1.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < least || value > most)
        return std::nullopt;
    return value;
}

// An option that was not given leaves count at its default and succeeds, because each mode
// requires only its own counts; e.g. kills mode never gets --processes, so options.processes stays
// 0. A bad value sets count to 0, sets the problem and returns false.
bool readCount(const QHash<QString, QString>& values, const QString& name, int& count,
               QString& problem)
{
    if (!values.contains(name))
        return true;
    const auto value = wholeNumber(values.value(name), 1, std::numeric_limits<int>::max());
    if (!value)
        problem = u"--%1 must be a whole number of at least 1"_s.arg(name);
    count = int(value.value_or(0));
    return value.has_value();
}

bool readEngine(const QHash<QString, QString>& values, RunOptions& options, QString& problem)
{
    // Without --engine the engine is sqlite; worker is the only mode that does not require it.
    const QString engine = values.value(u"engine"_s, u"sqlite"_s);
    if (engine != u"sqlite"_s && engine != u"postgresql"_s) {
        problem = u"--engine must be sqlite or postgresql"_s;
        return false;
    }
    options.engine = engine == u"sqlite"_s ? Dialect::Engine::SQLite : Dialect::Engine::PostgreSQL;
    return true;
}

bool readSeed(const QHash<QString, QString>& values, RunOptions& options, QString& problem)
{
    // Defaults to 1; any quint32 is allowed, 0 included.
    const auto seed =
        wholeNumber(values.value(u"seed"_s, u"1"_s), 0, std::numeric_limits<quint32>::max());
    if (!seed)
        problem = u"--seed must be a whole number from 0 to 4294967295"_s;
    options.seed = quint32(seed.value_or(0));
    return seed.has_value();
}

std::optional<RunOptions> readOptions(const QHash<QString, QString>& values, QString& problem)
{
    RunOptions options;
    // QDir::absolutePath resolves a relative --home against the current directory.
    options.home = QDir(values.value(u"home"_s)).absolutePath();
    // Without --admin the admin tool is looked for in this program's own folder.
    options.admin =
        values.value(u"admin"_s, QCoreApplication::applicationDirPath() + u"/vantorixa-admin"_s);
    // The && chain stops at the first reader that fails, so problem holds that reader's message
    // only.
    const bool read = readEngine(values, options, problem) && readSeed(values, options, problem) &&
                      readCount(values, u"kills"_s, options.kills, problem) &&
                      readCount(values, u"processes"_s, options.processes, problem) &&
                      readCount(values, u"operations"_s, options.operations, problem);
    return read ? std::optional<RunOptions>(options) : std::nullopt;
}

int run(const QStringList& arguments)
{
    // The program path is already gone: the first argument names the mode and the rest are its
    // pairs.
    const Mode* mode = arguments.isEmpty() ? nullptr : findMode(arguments.first());
    if (!mode)
        return usage(u"name a mode"_s);
    QString problem;
    const auto values = readPairs(*mode, arguments.mid(1), problem);
    // readOptions runs only when the pairs were read; either failure leaves problem set for
    // usage().
    const auto options = values ? readOptions(*values, problem) : std::nullopt;
    if (!options)
        return usage(problem);
    // A mode's return value is the exit status. Anything it throws means no verdict: the mode name
    // and message go to standard error and the status is ExitBroken.
    try {
        return mode->run(*options);
    } catch (const std::exception& e) {
        QTextStream(stderr) << u"vantorixa-torture "_s << mode->name << u": "_s
                            << QString::fromLocal8Bit(e.what()) << u'\n';
        return ExitBroken;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The application object has to exist before arguments() here and applicationDirPath() in
    // readOptions are called.
    QCoreApplication app(argc, argv);
    // mid(1) drops the program's own path.
    return run(QCoreApplication::arguments().mid(1));
}
