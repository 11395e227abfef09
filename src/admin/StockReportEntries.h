#pragma once

#include "ReportEntry.h"

// The stock reports of `vantorixa-admin report`: quantities, item-movement, damaged,
// negative-quantities, export-quantities, yearly-sales and most-sold.
namespace StockReportEntries {

QList<ReportEntry> entries();

} // namespace StockReportEntries
