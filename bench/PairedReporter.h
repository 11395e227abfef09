#pragma once

#include "Operations.h"

#include <QMap>
#include <benchmark/benchmark.h>
#include <optional>

// Shows the usual console lines while the benchmarks run, keeps the median of each, and prints
// the table of the program's figure beside the bare SQL's.
class PairedReporter : public benchmark::ConsoleReporter
{
public:
    explicit PairedReporter(const QList<Operation>& operations) : m_operations(operations) {}

    void ReportRuns(const std::vector<Run>& runs) override;

    // Extra rows measured elsewhere (the memory run), as already formatted cells.
    void addRow(const QString& name, const QString& program, const QString& bare,
                const QString& ratio);

    // A Markdown table: operation, program, bare SQL, ratio.
    QString table() const;

private:
    struct Medians
    {
        std::optional<double> program; // nanoseconds
        std::optional<double> bare;
    };

    QList<Operation> m_operations;
    QMap<QString, Medians> m_medians;
    QStringList m_extraRows;
};

// "850 µs", "12.3 ms", "4.1 s".
QString formatDuration(double nanoseconds);
