#pragma once

#include "ui/kit/PeriodReportForm.h"

// "حركة الصندوق": what the cash documents of a period brought in and paid out, and the period's
// adjustments of the cash box, printed.
class TBoxForm : public PeriodReportForm
{
    Q_OBJECT

public:
    explicit TBoxForm(TDataMod& dataModule, QWidget* parent = nullptr);
};
