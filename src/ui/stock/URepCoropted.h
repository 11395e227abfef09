#pragma once

#include "MovementReportForm.h"

// "تقارير  بالمواد التالفة": the written-off sales of a period per store, for an item and a store
// when chosen.
class TRep_Coropted : public MovementReportForm
{
    Q_OBJECT

public:
    explicit TRep_Coropted(TDataMod& dataModule, QWidget* parent = nullptr);
};
