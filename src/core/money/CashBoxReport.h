#pragma once

#include "core/db/Period.h"
#include "core/reports/ReportDefinition.h"

class TDataMod;

// "حركة الصندوق": the seven figures of the period under their captions, what was received and
// paid, and the line on the cash box's capital (the period's adjustments, which enter neither).
namespace CashBoxReport {

QString title();
ReportDefinition build(const TDataMod& data, const Period& period);

} // namespace CashBoxReport
