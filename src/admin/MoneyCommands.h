#pragma once

#include "AdminOptions.h"
#include "core/reports/ReportDefinition.h"

#include <QStringList>

class TDataMod;
struct ProgramGlobals;

// The cash box, statements, sundry bills and profit for scripts, through the rules the windows
// use. Data goes to standard output as JSON (one object per line); a refusal is one line on
// standard error with exit 1 and nothing written; a wrong command line exits 2.
namespace MoneyCommands {

// cash-box [--from D] [--to D] : the seven figures, received, paid, balance, currentBalance,
// today. cash-box adjust --increase|--decrease AMOUNT [--date D] [--notes T] : the row written.
int cashBox(TDataMod& data, const ProgramGlobals& globals, QStringList args);
// statement --party G [--from D --to D] [--cash] [--deferred] [--payments] : one object per
// document, one per payment, then {"party", "balance"}.
int statement(TDataMod& data, const ProgramGlobals& globals, QStringList args);
// sundries [--from D --to D] : one object per bill, then {"total"}. sundries save FILE|- :
// {"bills": [{"kind": NAME, "amount": N, "date": "YYYY-MM-DD", "notes": T}]} saved as the grid
// saves its new rows, all or none; prints {"saved"}.
int sundries(TDataMod& data, const ProgramGlobals& globals, QStringList args);
// profit [--from D] [--to D] [--items] : with --items one object per item; then the totals.
int profit(TDataMod& data, const ProgramGlobals& globals, QStringList args);

// The reports of the same commands, from the same options.
QList<AdminOptions::Option> cashBoxOptions();
ReportDefinition cashBoxReport(const TDataMod& data, const AdminOptions::Values& options);
QList<AdminOptions::Option> statementOptions();
ReportDefinition statementReport(const TDataMod& data, const AdminOptions::Values& options);
QList<AdminOptions::Option> profitOptions();
ReportDefinition profitReport(const TDataMod& data, const AdminOptions::Values& options);

} // namespace MoneyCommands
