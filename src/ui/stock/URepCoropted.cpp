/*
 * Sets up the shared movement report form for damaged goods, with its window name, its caption and
 * the item and store pick modes, and no user pick mode.
 */
#include "URepCoropted.h"

using namespace Qt::Literals::StringLiterals;

TRep_Coropted::TRep_Coropted(TDataMod& dataModule, QWidget* parent)
    : MovementReportForm(dataModule,
                         {.kind = MovementReports::Kind::Damaged,
                          .name = u"Rep_Coropted"_s,
                          .caption = u"تقارير  بالمواد التالفة"_s,
                          .itemPickMode = 75,
                          .storePickMode = 76,
                          .userPickMode = std::nullopt},
                         parent)
{
}
