/*
 * Sets up the currency list on the shared reference grid: number, currency name, a numeric value
 * and a hidden key, in that column order. The list is read and written through ReferenceLists,
 * with a note shown above the grid.
 */
#include "UCurrency.h"

using namespace Qt::Literals::StringLiterals;

namespace {

ReferenceGridForm::Design currencyDesign()
{
    return {
        u"العملة"_s,
        u"STRGuidCurr"_s,
        {{.header = u"الرقم"_s},
         {.header = u"العملة"_s, .editable = true},
         {.header = u"القيمة"_s, .editable = true, .numeric = true},
         {.header = u"guid"_s, .hidden = true}},
        {.number = 0, .name = 1, .value = 2, .guid = 3},
        &ReferenceLists::currencyGrid,
        &ReferenceLists::saveCurrencies,
    };
}

} // namespace

TCurrForm::TCurrForm(TDataMod& dataModule, QWidget* parent)
    : ReferenceGridForm(dataModule, currencyDesign(), parent)
{
    addNote(u"العملة رقم 1 هي عملة الأساس: أدخلها في السطر الأول، وقيمتها هي سعر الصرف الذي "
            u"تقترحه الفاتورة."_s);
}
