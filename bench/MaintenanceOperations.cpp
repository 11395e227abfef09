/*
 * Runs the once-only maintenance benchmarks: backup and restore, workbook import, and the year-end
 * carry-over. Each is timed with a plain clock and added to PairedReporter as an extra row, with
 * dashes in the bare and ratio columns. onceWanted decides from the benchmark filter which of them
 * run. timed wraps a job so that a thrown std::exception becomes a "failed" cell instead of ending
 * the run. Temporary files go into the folder of the PDF file and are removed afterwards.
 */
#include "MaintenanceOperations.h"

#include "PairedReporter.h"
#include "core/db/Refusal.h"
#include "core/maintenance/Backup.h"
#include "core/maintenance/CarryOver.h"
#include "core/maintenance/DataImport.h"
#include "core/reports/Workbook.h"
#include "core/reports/WorkbookReader.h"
#include "core/setup/HomeFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The share of the carry-over's progress that its backup takes.
constexpr int BackupPercent = 10;

} // namespace

bool onceWanted(const std::string& filter, const QString& name)
{
    const QString pattern = QString::fromStdString(filter);
    // An empty filter, "." or "all" selects everything without building a pattern.
    if (pattern.isEmpty() || pattern == u"."_s || pattern == u"all"_s)
        return true;
    // A leading "-" asks for every benchmark the rest does not match.
    const bool negative = pattern.startsWith(u'-');
    const bool matches =
        QRegularExpression(negative ? pattern.mid(1) : pattern).match(name).hasMatch();
    // Examples: "backup" against "back" gives true; against "-back" it gives false; "import"
    // against "-back" gives true.
    return matches != negative;
}

namespace {

// Runs `work` once and gives its time, or nothing (after a line on standard error) when it failed.
std::optional<qint64> timed(const QString& what, const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    try {
        work();
        // The time is read only when work returns normally; a throw skips it.
        return clock.nsecsElapsed();
    } catch (const std::exception& e) {
        QTextStream(stderr) << "vantorixa-bench: " << what << ": " << e.what() << Qt::endl;
        return std::nullopt;
    }
}

QString duration(const std::optional<qint64>& nanoseconds)
{
    // The optional is empty exactly when the work threw, which shows as "failed".
    return nanoseconds ? formatDuration(double(*nanoseconds)) : u"failed"_s;
}

constexpr int ImportedItems = 50000;

// New items: code, name, first unit with its prices, a box of 10 with its prices, an opening
// quantity. Rows and columns as the sheet counts them, the heading first.
void writeItemsWorkbook(const QString& path)
{
    // Row 1 holds headings in columns 2 and 3 only; item rows start at row 2.
    Workbook book;
    book.setText(1, 2, u"code"_s);
    book.setText(1, 3, u"name"_s);
    for (int item = 1; item <= ImportedItems; ++item) {
        const int row = item + 1;
        book.setText(row, 1, u"1"_s);
        // Codes are zero-padded to six digits, so item 7 becomes IMP000007 and the codes sort the
        // same as text and as numbers.
        book.setText(row, 2, u"IMP%1"_s.arg(item, 6, 10, QLatin1Char('0')));
        book.setText(row, 3, u"مادة مستوردة %1"_s.arg(item));
        book.setText(row, 5, u"حبة"_s);
        // The item % 50 terms vary the prices in a cycle of 50. Example: item 51 gets first-unit
        // prices 2 and 3, the same as item 1.
        book.setNumber(row, 6, 1 + item % 50);
        book.setNumber(row, 7, 2 + item % 50);
        book.setText(row, 8, u"علبة"_s);
        book.setNumber(row, 9, 10 + item % 50);
        book.setNumber(row, 10, 20 + item % 50);
        // The box's factor to the first unit.
        book.setNumber(row, 11, 10);
        // The opening quantity runs through 0–39, so every 40th item starts at zero.
        book.setNumber(row, 16, item % 40);
    }
    book.save(path);
}

} // namespace

void addBackupRows(TDataMod& data, const BenchSetup& setup, PairedReporter& reporter)
{
    const QString file = QFileInfo(setup.pdfFile).dir().filePath(u"bench-backup.db"_s);
    QList<Backup::TableRows> tables;
    // tables is filled inside the lambda; if the backup throws it stays empty and the row count
    // reads 0.
    const auto written = timed(u"backup"_s, [&] { tables = Backup::write(data, file); });
    qint64 rows = 0;
    for (const Backup::TableRows& table : tables)
        rows += table.rows;
    reporter.addRow(u"Backup of the whole database (%1 rows, run once)"_s.arg(rows),
                    duration(written), u"–"_s, u"–"_s);
    const auto restored = timed(u"restore"_s, [&] { Backup::restore(data, file); });
    reporter.addRow(u"Restore of that backup (run once)"_s, duration(restored), u"–"_s, u"–"_s);
    // The file is removed only after the restore has read it.
    QFile::remove(file);
}

void addImportRow(const TDataMod& data, const BenchSetup& setup, PairedReporter& reporter)
{
    const QString file = QFileInfo(setup.pdfFile).dir().filePath(u"bench-items.xlsx"_s);
    // The workbook is written before the clock starts, so only reading and importing are timed.
    writeItemsWorkbook(file);
    DataImport::Written written;
    const auto imported = timed(u"import"_s, [&] {
        DataImport::Request request;
        request.items = WorkbookReader::firstSheet(file);
        request.userGuid = setup.user;
        written = DataImport::run(data, request);
    });
    reporter.addRow(
        u"Import of %1 new items with opening quantities from a workbook (run once)"_s.arg(
            written.newItems),
        duration(imported), u"–"_s, u"–"_s);
    QFile::remove(file);
}

void addCarryOverRows(const TDataMod& data, const HomeFolder& home, const BenchSamples& samples,
                      const BenchSetup& setup, PairedReporter& reporter)
{
    QElapsedTimer clock;
    // Stays -1 until a progress report at or under BackupPercent arrives.
    qint64 backup = -1;
    clock.start();
    try {
        const CarryOver::Summary summary =
            CarryOver::run(data, home, {samples.lastDay, setup.user}, [&](int percent) {
                // The last report within the backup's share is the backup done.
                if (percent <= BackupPercent)
                    backup = clock.nsecsElapsed();
                // Returning true on every report lets the carry-over go on to the end.
                return true;
            });
        const qint64 whole = clock.nsecsElapsed();
        reporter.addRow(u"Carry-over: backup, %1 opening lines, %2 documents and %3 lines deleted"
                        u" (run once, last)"_s.arg(summary.openingLines)
                            .arg(summary.documents)
                            .arg(summary.lines),
                        formatDuration(double(whole)), u"–"_s, u"–"_s);
        reporter.addRow(u"… of it, the backup"_s, formatDuration(double(backup)), u"–"_s, u"–"_s);
    } catch (const Refusal& refusal) {
        QTextStream(stderr) << "vantorixa-bench: carry-over: " << refusal.what() << Qt::endl;
        reporter.addRow(u"Carry-over (run once, last)"_s, u"failed"_s, u"–"_s, u"–"_s);
    }
}
