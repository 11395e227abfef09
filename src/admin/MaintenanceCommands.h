#pragma once

#include <QStringList>

class TDataMod;
struct ProgramGlobals;

// Backup, restore and database maintenance for scripts, through the rules the windows use. Each
// prints one JSON object; a refusal is one line on standard error with exit 1 and nothing
// changed; a wrong command line, or a missing --yes where data is replaced, exits 2.
namespace MaintenanceCommands {

// backup FILE : {"file", "tables": {table: rows, ...}}
int backup(TDataMod& data, const ProgramGlobals& globals, QStringList args);
// restore FILE --yes : {"file", "tables": {table: rows, ...}}
int restore(TDataMod& data, const ProgramGlobals& globals, QStringList args);
// upgrade : {"applied": [step, ...]}, empty when there was nothing to do
int upgrade(TDataMod& data, const ProgramGlobals& globals, QStringList args);
// match-numbers --yes : {"changed": N}
int matchNumbers(TDataMod& data, const ProgramGlobals& globals, QStringList args);
// fingerprint : {"table", "rows", "sums": {column: sum, ...}} for every table, in name order
int fingerprint(TDataMod& data, const ProgramGlobals& globals, QStringList args);
int matchNumbers(TDataMod& data, const ProgramGlobals& globals, QStringList args);

} // namespace MaintenanceCommands
