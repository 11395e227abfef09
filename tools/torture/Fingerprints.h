#pragma once

#include "core/maintenance/Fingerprint.h"

#include <QJsonArray>
#include <QList>

struct Site;

// Fingerprints of whole databases, compared table by table.
namespace Fingerprints {

using Tables = QList<Fingerprint::Table>;

// Opens the site's database in this process, reads its fingerprint and closes it again.
Tables read(const Site& site);

// The same tables with the same rows and sums. Sums are rounded to thousandths, and the same
// numbers added in another row order may round the other way, so sums a thousandth apart match.
bool same(const Tables& found, const Tables& expected);

// Each table that differs: {"table", "rows": [found, expected], "sums": {column: [found,
// expected], ...}}, with only the sums that differ.
QJsonArray differences(const Tables& found, const Tables& expected);

} // namespace Fingerprints
