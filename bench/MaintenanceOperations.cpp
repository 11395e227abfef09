#include "MaintenanceOperations.h"

#include "PairedReporter.h"
#include "core/db/Refusal.h"
#include "core/maintenance/CarryOver.h"
#include "core/setup/HomeFolder.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Name = u"carry-over"_s;
// The share of the carry-over's progress that its backup takes.
constexpr int BackupPercent = 10;

} // namespace

bool carryOverWanted(const std::string& filter)
{
    const QString pattern = QString::fromStdString(filter);
    if (pattern.isEmpty() || pattern == u"."_s || pattern == u"all"_s)
        return true;
    // A leading "-" asks for every benchmark the rest does not match.
    const bool negative = pattern.startsWith(u'-');
    const bool matches =
        QRegularExpression(negative ? pattern.mid(1) : pattern).match(Name).hasMatch();
    return matches != negative;
}

void addCarryOverRows(const TDataMod& data, const HomeFolder& home, const BenchSamples& samples,
                      const BenchSetup& setup, PairedReporter& reporter)
{
    QElapsedTimer clock;
    qint64 backup = -1;
    clock.start();
    try {
        const CarryOver::Summary summary =
            CarryOver::run(data, home, {samples.lastDay, setup.user}, [&](int percent) {
                // The last report within the backup's share is the backup done.
                if (percent <= BackupPercent)
                    backup = clock.nsecsElapsed();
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
