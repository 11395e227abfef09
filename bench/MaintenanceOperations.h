#pragma once

#include "BenchSamples.h"
#include "Operations.h"

#include <string>

class HomeFolder;
class PairedReporter;
class TDataMod;

// The year-end carry-over deletes the documents it carries, so it cannot be repeated on the same
// data: it runs once, after every other benchmark, on the benchmark's own copy of the database
// (scripts/bench.sh copies or restores it for each run), and is timed with a plain clock. No bare
// SQL stands beside it: a second run would find nothing left to carry.

// Whether the benchmark filter (Google Benchmark's --benchmark_filter) asks for the work named
// `name` ("backup", "import", "carry-over"): no filter, or one that names it.
bool onceWanted(const std::string& filter, const QString& name);

// Backs the whole database up into a file and restores it from that file (the same data again),
// each once, and adds their rows.
void addBackupRows(TDataMod& data, const BenchSetup& setup, PairedReporter& reporter);

// Imports a workbook of 50,000 new items with opening quantities once (read and written), and
// adds its row.
void addImportRow(const TDataMod& data, const BenchSetup& setup, PairedReporter& reporter);

// Carries the balances over at the last day of the stored documents and adds its rows: the whole
// carry-over, and the backup it starts with.
void addCarryOverRows(const TDataMod& data, const HomeFolder& home, const BenchSamples& samples,
                      const BenchSetup& setup, PairedReporter& reporter);
