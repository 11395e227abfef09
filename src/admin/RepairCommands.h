#pragma once

#include <QStringList>

class TDataMod;
struct ProgramGlobals;

// The repair counter for scripts, through the rules the card window uses. Data goes to standard
// output as JSON (one object per line); a refusal is one line on standard error with exit 1 and
// nothing written; a wrong command line exits 2.
namespace RepairCommands {

// card save FILE|- : the card as RepairCardFromJson reads it; prints {"guid", "num", "total",
// "bill"} (bill empty unless the card was closed and posted).
// card show --num N : the card as RepairCardToJson writes it.
int card(TDataMod& data, const ProgramGlobals& globals, QStringList args);
// cards [--customer G] [--state S] [--from D --to D] [--num N] : one object per card
// ({"guid", "num", "customerName", "received", "state", "closed", "total"}), in number order.
int cards(TDataMod& data, const ProgramGlobals& globals, QStringList args);

} // namespace RepairCommands
