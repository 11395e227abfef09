/*
 * Shows the profit report for a period through PeriodReportForm; the cast picks the build overload
 * that takes the data module and a Period.
 */
#include "Uwininngs.h"

#include "core/money/ProfitReport.h"

using namespace Qt::Literals::StringLiterals;

TWininngs_Form::TWininngs_Form(TDataMod& dataModule, QWidget* parent)
    : PeriodReportForm(
          dataModule, ProfitReport::title(),
          static_cast<ReportDefinition (*)(const TDataMod&, const Period&)>(&ProfitReport::build),
          parent)
{
    setObjectName(u"Wininngs_Form"_s);
}
