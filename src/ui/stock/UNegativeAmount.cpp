/*
 * Builds the negative-stock window from the shared quantity grid form, passing its object name,
 * title, grid builder and workbook file name from QuantityReports.
 */
#include "UNegativeAmount.h"

#include "core/stock/QuantityReports.h"

using namespace Qt::Literals::StringLiterals;

TNegativeAmount_Form::TNegativeAmount_Form(TDataMod& dataModule, const HomeFolder& home,
                                           QWidget* parent)
    : QuantityGridForm(dataModule, home,
                       {u"NegativeAmount_Form"_s, QuantityReports::negativeTitle(),
                        QuantityReports::negativeGrid, QuantityReports::negativeFile()},
                       parent)
{
}
