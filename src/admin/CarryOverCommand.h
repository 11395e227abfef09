#pragma once

#include "core/maintenance/CarryOver.h"

#include <QJsonObject>
#include <QStringList>
#include <optional>

class HomeFolder;
class TDataMod;
struct ProgramGlobals;

// The year-end carry-over for scripts, through the rule the carry-over window uses:
//   carry-over --date D --yes
// takes the backup into the home folder's BackUp folder, carries the balances over and deletes
// the period's documents, then prints one object with the carried figures. Without --yes, or with
// a wrong command line, it exits 2 before the database is opened; a refusal (no store, the backup
// failed) exits 1 with nothing changed.
namespace CarryOverCommand {

// The request, or nothing after a usage line on standard error.
std::optional<CarryOver::Request> parse(const QStringList& args);

int run(TDataMod& data, const HomeFolder& home, const ProgramGlobals& globals,
        CarryOver::Request request);

QJsonObject toJson(const CarryOver::Summary& summary, const QDate& date);

} // namespace CarryOverCommand
