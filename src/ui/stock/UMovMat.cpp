/*
 * Sets up the shared movement report form for plain movement, with its window name, its caption
 * and the pick modes of the item, store and user lookups.
 */
#include "UMovMat.h"

using namespace Qt::Literals::StringLiterals;

TMovMat_Form::TMovMat_Form(TDataMod& dataModule, QWidget* parent)
    : MovementReportForm(dataModule,
                         {.kind = MovementReports::Kind::Movement,
                          .name = u"MovMat_Form"_s,
                          .caption = u"حركة المادة"_s,
                          .itemPickMode = 16,
                          .storePickMode = 17,
                          .userPickMode = 77},
                         parent)
{
}
