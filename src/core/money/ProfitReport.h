#pragma once

#include "Profit.h"
#include "core/db/Period.h"
#include "core/reports/ReportDefinition.h"

class TDataMod;

// "تقرير بالارباح": net sales, net cost of sales, expenses and, in red, the profit of the period.
namespace ProfitReport {

QString title();
ReportDefinition build(const Profit::Figures& figures, const Period& period);
ReportDefinition build(const TDataMod& data, const Period& period);

} // namespace ProfitReport
