#pragma once

#include "core/catalogue/PriceChanges.h"

#include <QStringList>
#include <optional>
#include <variant>

class HomeFolder;
class TDataMod;

// Price changes for scripts, through the rules the price windows use. Each prints {"changed": N},
// the number of items whose prices changed; a refusal is one line on standard error with exit 1
// and nothing written; a wrong command line exits 2 before the database is opened.
namespace PriceCommands {

using Request = std::variant<PriceChanges::ChangeRequest, PriceChanges::RescaleRequest>;

// prices change --increase|--decrease --percent P|--amount A
//               --kinds wholesale,retail,half-wholesale [--item G | --category G]
// prices rescale --old O --new N [--except-category G]
// The request, or nothing after a usage line on standard error.
std::optional<Request> parse(const QStringList& args);

int run(TDataMod& data, const HomeFolder& home, const Request& request);

} // namespace PriceCommands
