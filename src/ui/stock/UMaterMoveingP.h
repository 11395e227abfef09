#pragma once

#include "ui/kit/PeriodReportForm.h"

// "حركة المواد": the stock card of every item over a period, printed.
class TMaterMoveingP : public PeriodReportForm
{
    Q_OBJECT

public:
    explicit TMaterMoveingP(TDataMod& dataModule, QWidget* parent = nullptr);
};
