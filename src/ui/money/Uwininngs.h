#pragma once

#include "ui/kit/PeriodReportForm.h"

// "تقرير بالارباح": net sales, the cost of the goods sold, the sundry expenses and the profit of a
// period, printed.
class TWininngs_Form : public PeriodReportForm
{
    Q_OBJECT

public:
    explicit TWininngs_Form(TDataMod& dataModule, QWidget* parent = nullptr);
};
