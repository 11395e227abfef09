/*
 * Builds the export window from the shared quantity grid form, handing it its object name, the
 * export title, the grid builder and the workbook file name from QuantityReports.
 */
#include "UExcelAmount.h"

#include "core/stock/QuantityReports.h"

using namespace Qt::Literals::StringLiterals;

TExcelAmount_Form::TExcelAmount_Form(TDataMod& dataModule, const HomeFolder& home, QWidget* parent)
    : QuantityGridForm(dataModule, home,
                       {u"ExcelAmount_Form"_s, QuantityReports::exportTitle(),
                        QuantityReports::exportGrid, QuantityReports::exportFile()},
                       parent)
{
}
