/*
 * Sets up the insurer list on the shared reference grid, read and written through ReferenceLists.
 */
#include "UTaameen.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The hidden key sits in column 2 and the opening balance in column 3, so the places map value to
// 3 and guid to 2.
ReferenceGridForm::Design insurerDesign()
{
    return {
        u"شركات التأمين"_s,
        u"STRGLab"_s,
        {{.header = u"الرقم"_s},
         {.header = u"شركة التأمين"_s, .editable = true},
         {.header = u"Guid"_s, .hidden = true},
         {.header = u"رصيد افتتاحي"_s, .editable = true, .numeric = true}},
        {.number = 0, .name = 1, .value = 3, .guid = 2},
        &ReferenceLists::insurerGrid,
        &ReferenceLists::saveInsurers,
    };
}

} // namespace

TTaameen_Form::TTaameen_Form(TDataMod& dataModule, QWidget* parent)
    : ReferenceGridForm(dataModule, insurerDesign(), parent)
{
}
