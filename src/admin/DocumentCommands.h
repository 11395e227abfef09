#pragma once

#include <QStringList>

class TDataMod;
struct ProgramGlobals;

// Goods documents and stock for scripts, through the same rules the invoice window uses. Each
// prints its data as JSON on standard output (one object per line), an error as one line on
// standard error, and returns the exit code: 0 done, 1 refused (nothing written), 2 bad command
// line.
namespace DocumentCommands {

// document save FILE|-  : saves the JSON document (an invoice or an open order); prints
// {"guid": "...", "number": N}.
int documentSave(TDataMod& data, const ProgramGlobals& globals, QStringList args);
// document delete GUID  : deletes a stored invoice, giving its stock back.
int documentDelete(TDataMod& data, const ProgramGlobals& globals, QStringList args);
// document execute GUID : executes the open order; prints {"guid", "number", "kind"}, the kind
// being the invoice it became ("purchase" or "sale").
int documentExecute(TDataMod& data, const ProgramGlobals& globals, QStringList args);
// orders [--side purchase|sale] : the open orders, one {"guid", "kind", "number", "party",
// "partyName", "date", "total"} per line, in number order.
int openOrders(TDataMod& data, const ProgramGlobals& globals, QStringList args);
// transfer save FILE|- : saves the JSON transfer with its mirrored documents; prints
// {"guid", "num"}.
int transferSave(TDataMod& data, const ProgramGlobals& globals, QStringList args);
// transfer show GUID : the stored transfer as JSON, with its names.
int transferShow(TDataMod& data, const ProgramGlobals& globals, QStringList args);
// stock [--item GUID] [--store GUID] : {"item", "store", "posted", "computed"} for every pair
// that either the posted stock or the documents know.
int stockReport(TDataMod& data, const ProgramGlobals& globals, QStringList args);

} // namespace DocumentCommands
