// vantorixa-bench --home DIR [--table FILE] [benchmark options]: times what a user waits for on
// the database of that home folder, each beside the bare SQL doing the same work, and prints the
// table (appended to FILE as well).
// vantorixa-bench --home DIR --memory GUID [--bare] is the separate memory run.
#include "AdminStartup.h"
#include "BenchSamples.h"
#include "InvoiceMemory.h"
#include "MaintenanceOperations.h"
#include "Operations.h"
#include "PairedReporter.h"
#include "ScanOperations.h"
#include "core/db/DbError.h"
#include "core/db/DbQuery.h"
#include "core/db/TDataMod.h"
#include "core/documents/InvoiceDocument.h"
#include "core/setup/HomeFolder.h"
#include "core/setup/Startup.h"

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace {

// Quick operations run for at least 0.2 s per repetition, 9 repetitions in all; whole operations
// run once per repetition, 3 repetitions in all.
constexpr int QuickRepetitions = 9;
constexpr double QuickSeconds = 0.2;
constexpr int WholeRepetitions = 3;

QTextStream& out()
{
    // One static stream over stdout, so the size line and the final table go out through the same
    // buffer.
    static QTextStream stream(stdout);
    return stream;
}

int count(const TDataMod& data, const QString& table)
{
    return scalar(data.db(), u"select count(*) from "_s + table).toInt();
}

QString engineVersion(const TDataMod& data)
{
    // SQLite answers sqlite_version(), the other engine SHOW server_version; section keeps only
    // the text before the first space.
    const QString statement =
        data.dialect().isSQLite() ? u"select sqlite_version()"_s : u"show server_version"_s;
    return scalar(data.db(), statement).toString().section(u' ', 0, 0);
}

QString dataLine(const TDataMod& data)
{
    return u"%1 %2: %3 items, %4 extra barcodes, %5 parties, %6 stores, %7 documents, %8 lines"_s
        .arg(data.dialect().engineName(), engineVersion(data))
        .arg(count(data, u"mat00"_s))
        .arg(count(data, u"Barcode00"_s))
        .arg(count(data, u"Customer00"_s))
        .arg(count(data, u"Depot00"_s))
        .arg(count(data, u"au00"_s))
        .arg(count(data, u"pu00"_s));
}

void registerOperation(const Operation& operation)
{
    // Registers one benchmark named key/side, for example "scan-code/program", whose loop calls
    // the work once per iteration.
    const auto add = [&](const QString& side, std::function<void()> work) {
        auto* benchmark = benchmark::RegisterBenchmark(
            (operation.key + u'/' + side).toStdString().c_str(), [work](benchmark::State& state) {
                for (auto _ : state)
                    work();
            });
        // Timings use wall-clock time in milliseconds, and only the aggregates of the repetitions
        // are reported, which is what the reporter receives.
        benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->ReportAggregatesOnly(true);
        if (operation.weight == Operation::Weight::Whole)
            benchmark->Iterations(1)->Repetitions(WholeRepetitions);
        else
            benchmark->MinTime(QuickSeconds)->Repetitions(QuickRepetitions);
    };
    add(u"program"_s, operation.program);
    // The bare side is optional; the scan operations pass none, so they get only a program
    // benchmark.
    if (operation.bare)
        add(u"bare"_s, operation.bare);
}

struct PeakMemory
{
    qint64 window = -1; // KiB; -1: the run failed
    qint64 bare = -1;
};

PeakMemory measureMemory(const TDataMod& data, const BenchSetup& setup, int lineCount)
{
    // The same stored invoice is measured twice in separate runs: once in the window, once bare.
    const QString invoice = InvoiceMemory::storeSale(data, setup.user, lineCount);
    return {InvoiceMemory::runSeparately(setup.home, invoice, false),
            InvoiceMemory::runSeparately(setup.home, invoice, true)};
}

QString mebibytes(qint64 kib)
{
    // A negative value marks a failed run; for example 524288 KiB is shown as "512.0 MiB".
    return kib < 0 ? u"failed"_s : u"%1 MiB"_s.arg(kib / 1024.0, 0, 'f', 1);
}

void addMemoryRow(PairedReporter& reporter, const QString& name, qint64 window, qint64 bare)
{
    // The ratio is given only when both peaks are positive: 600 and 200 KiB give "3.0×", and
    // anything else gives a dash.
    reporter.addRow(name, mebibytes(window), mebibytes(bare),
                    window > 0 && bare > 0 ? u"%1×"_s.arg(double(window) / bare, 0, 'f', 1)
                                           : u"–"_s);
}

// The whole window's peak, then what the lines add to a window that shows one: the window's own
// widgets and fonts weigh the same whatever it shows.
void addMemoryRows(const TDataMod& data, const BenchSetup& setup, PairedReporter& reporter)
{
    const PeakMemory full = measureMemory(data, setup, MaxInvoiceLines);
    const PeakMemory one = measureMemory(data, setup, 1);
    addMemoryRow(reporter, u"Invoice window with 7,999 lines: peak memory (separate run)"_s,
                 full.window, full.bare);
    // The difference is computed only when all four runs succeeded; otherwise -1 makes both cells
    // read "failed".
    const bool measured = full.window >= 0 && full.bare >= 0 && one.window >= 0 && one.bare >= 0;
    addMemoryRow(reporter, u"… of it, what the lines add to a window showing one line"_s,
                 measured ? full.window - one.window : -1, measured ? full.bare - one.bare : -1);
}

void appendTo(const QString& file, const QString& text)
{
    QFile table(file);
    // An empty name means no --table was given; a file that cannot be opened is skipped without an
    // error.
    if (!file.isEmpty() && table.open(QIODevice::Append | QIODevice::Text))
        QTextStream(&table) << text << Qt::endl;
}

int runBenchmarks(TDataMod& data, const HomeFolder& home, const QString& tableFile,
                  std::vector<char*> arguments)
{
    QTemporaryDir emptyHome;
    // The first user by num, the admin program beside this executable, the home folder and a
    // temporary empty home that is removed when this function returns.
    BenchSetup setup{scalar(data.db(), u"select guid from users order by num"_s).toString(),
                     QCoreApplication::applicationDirPath() + u"/vantorixa-admin"_s, home.path(),
                     emptyHome.path(), emptyHome.filePath(u"price-list.pdf"_s)};
    AdminStartup::prepareEmptyHome(data, home.path(), emptyHome.path());
    AdminStartup::init(setup.adminProgram, setup.emptyHome); // created once, before the timing

    const QString sizes = dataLine(data);
    out() << sizes << Qt::endl;
    const BenchSamples samples = BenchSamples::read(data);
    const QList<Operation> list =
        operations(data, samples, setup) + scanOperations(data, samples, setup);
    PairedReporter reporter(list);
    // The memory rows are measured and added before any timed benchmark runs.
    addMemoryRows(data, setup, reporter);

    int argc = int(arguments.size());
    // Initialize removes the benchmark's own options from the arguments; the filter it reads also
    // decides below which of the once-only steps run.
    benchmark::Initialize(&argc, arguments.data());
    for (const Operation& operation : list)
        registerOperation(operation);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The work below changes the data every benchmark above reads: last, once each.
    const std::string filter = benchmark::GetBenchmarkFilter();
    if (onceWanted(filter, u"backup"_s))
        addBackupRows(data, setup, reporter);
    if (onceWanted(filter, u"import"_s))
        addImportRow(data, setup, reporter);
    if (onceWanted(filter, u"carry-over"_s))
        addCarryOverRows(data, home, samples, setup, reporter);
    benchmark::Shutdown();
    // The registered operations hold windows: they go while the application still runs.
    benchmark::ClearRegisteredBenchmarks();
    // The same text is printed and appended to the table file.
    const QString summary = sizes + u"\n\n"_s + reporter.table();
    out() << Qt::endl << summary << Qt::endl;
    appendTo(tableFile, summary);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, so windows open without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Warnings from the default logging category are silenced.
    QLoggingCategory::setFilterRules(u"default.warning=false"_s);
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Vantorixa"_s);
    QStringList arguments = QApplication::arguments().mid(1);
    const HomeFolder home = HomeFolder::fromArguments(arguments);
    try {
        TDataMod data;
        Startup::connect(data, home);
        ProgramGlobals globals = Startup::provision(data, home);
        // The memory run prints its measure and returns before any benchmark is set up.
        if (arguments.value(0) == u"--memory"_s) {
            out() << InvoiceMemory::measure(data, home, globals, arguments.value(1),
                                            arguments.contains(u"--bare"_s))
                  << Qt::endl;
            return 0;
        }
        QString tableFile;
        // --table and its value are removed so the benchmark library never sees them; a trailing
        // --table with no value is left in the arguments.
        if (const qsizetype at = arguments.indexOf(u"--table"_s);
            at >= 0 && at + 1 < arguments.size()) {
            tableFile = arguments.at(at + 1);
            arguments.remove(at, 2);
        }
        // Google Benchmark reads its own options; the home folder has been taken out.
        std::vector<QByteArray> kept{QByteArray(argv[0])};
        for (const QString& argument : arguments)
            kept.push_back(argument.toLocal8Bit());
        // The pointers point into kept's byte arrays, which stay alive until runBenchmarks
        // returns.
        std::vector<char*> pointers;
        for (QByteArray& argument : kept)
            pointers.push_back(argument.data());
        return runBenchmarks(data, home, tableFile, pointers);
    } catch (const DbError& e) {
        QTextStream(stderr) << "vantorixa-bench: " << e.message() << Qt::endl;
    } catch (const std::exception& e) {
        QTextStream(stderr) << "vantorixa-bench: " << e.what() << Qt::endl;
    }
    return 1;
}
