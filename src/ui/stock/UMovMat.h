#pragma once

#include "MovementReportForm.h"

// "حركة المادة": the executed document lines of a period per store, written-off sales left out;
// an item, a store and (behind Ctrl+Alt+M) a user narrow it down.
class TMovMat_Form : public MovementReportForm
{
    Q_OBJECT

public:
    explicit TMovMat_Form(TDataMod& dataModule, QWidget* parent = nullptr);
};
