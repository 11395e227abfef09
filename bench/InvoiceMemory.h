#pragma once

#include <QString>

class HomeFolder;
class TDataMod;
struct ProgramGlobals;

// Peak memory of the invoice window showing a stored invoice of MaxInvoiceLines lines, measured in
// a process of its own so that nothing else the benchmark did weighs on it.
namespace InvoiceMemory {

// Stores a sale of `lineCount` lines for the measuring run to open; returns its key.
QString storeSale(const TDataMod& data, const QString& user, int lineCount);

// In the measuring process: what the process's peak resident memory grew by, in KiB, while the
// window opened the invoice (or, with `bare`, while the bare SQL read the same lines).
qint64 measure(TDataMod& data, const HomeFolder& home, ProgramGlobals& globals,
               const QString& invoiceGuid, bool bare);

// Runs this program again with "--memory GUID" (and "--bare") and reads its figure; -1 on failure.
qint64 runSeparately(const QString& home, const QString& invoiceGuid, bool bare);

} // namespace InvoiceMemory
