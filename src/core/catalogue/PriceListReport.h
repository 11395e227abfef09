#pragma once

#include "core/reports/ReportDefinition.h"

class TDataMod;

// The printed price list ("اسعار المواد"): one group per category in category-number order, its
// items in sort-key order with the net (purchase) and public (retail) price of each of the three
// units.
namespace PriceListReport {

QString title();
ReportDefinition build(const TDataMod& dataModule);

} // namespace PriceListReport
