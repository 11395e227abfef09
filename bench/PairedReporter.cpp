/*
 * Collects the Google Benchmark median runs into pairs keyed by benchmark name, with the program
 * figure beside the bare SQL figure. It then prints them as a Markdown table with the extra
 * one-off rows appended after them. Console output still goes through ConsoleReporter.
 */
#include "PairedReporter.h"

using namespace Qt::Literals::StringLiterals;

QString formatDuration(double nanoseconds)
{
    // Examples: 2.5e9 gives "2.50 s", 1.5e8 gives "150 ms", 2.35e6 gives "2.4 ms" and 850000 gives
    // "850 µs".
    if (nanoseconds >= 1e9)
        return u"%1 s"_s.arg(nanoseconds / 1e9, 0, 'f', 2);
    if (nanoseconds >= 1e6)
        return u"%1 ms"_s.arg(nanoseconds / 1e6, 0, 'f', nanoseconds >= 1e8 ? 0 : 1);
    return u"%1 µs"_s.arg(nanoseconds / 1e3, 0, 'f', 0);
}

void PairedReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // Only median aggregates are kept; the single repetitions and other aggregates reach only
        // the console.
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;
        const QString name = QString::fromStdString(run.run_name.function_name);
        // Example: "save-new/bare" gives the key "save-new" and fills the bare median. Any other
        // suffix fills the program median. A name without a slash gives lastIndexOf -1, so the
        // whole name is both the key and the suffix, and it counts as program.
        const qsizetype slash = name.lastIndexOf(u'/');
        Medians& medians = m_medians[name.left(slash)];
        const double nanoseconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        (name.mid(slash + 1) == u"bare"_s ? medians.bare : medians.program) = nanoseconds;
    }
    ConsoleReporter::ReportRuns(runs);
}

void PairedReporter::addRow(const QString& name, const QString& program, const QString& bare,
                            const QString& ratio)
{
    m_extraRows << u"| %1 | %2 | %3 | %4 |"_s.arg(name, program, bare, ratio);
}

QString PairedReporter::table() const
{
    QStringList rows{u"| Operation | Vantorixa | Bare SQL | Ratio |"_s, u"|---|--:|--:|--:|"_s};
    for (const Operation& operation : m_operations) {
        const Medians medians = m_medians.value(operation.key);
        // Operations without a program median are left out, for instance those the filter skipped;
        // rows follow the order of m_operations.
        if (!medians.program)
            continue;
        const QString bare = medians.bare ? formatDuration(*medians.bare) : u"–"_s;
        const QString ratio =
            medians.bare ? u"%1×"_s.arg(*medians.program / *medians.bare, 0, 'f', 2) : u"–"_s;
        rows << u"| %1 | %2 | %3 | %4 |"_s.arg(operation.name, formatDuration(*medians.program),
                                               bare, ratio);
    }
    return (rows + m_extraRows).join(u'\n');
}
