/*
 * Passes the cash box report's title and builder to the shared period report form.
 */
#include "UBox.h"

#include "core/money/CashBoxReport.h"

using namespace Qt::Literals::StringLiterals;

TBoxForm::TBoxForm(TDataMod& dataModule, QWidget* parent)
    : PeriodReportForm(dataModule, CashBoxReport::title(), &CashBoxReport::build, parent)
{
    setObjectName(u"BoxForm"_s);
}
