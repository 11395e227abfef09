/*
 * Period report of every item's movement: the shared PeriodReportForm with its caption and
 * InventoryReports::itemsMovementReport as the report builder.
 */
#include "UMaterMoveingP.h"

#include "core/stock/InventoryReports.h"

using namespace Qt::Literals::StringLiterals;

TMaterMoveingP::TMaterMoveingP(TDataMod& dataModule, QWidget* parent)
    : PeriodReportForm(dataModule, u"حركة المواد"_s, &InventoryReports::itemsMovementReport, parent)
{
    setObjectName(u"MaterMoveingP"_s);
}
