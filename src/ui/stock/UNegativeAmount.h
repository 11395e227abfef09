#pragma once

#include "QuantityGridForm.h"

// "المواد ذات الكميات السالبة": every item and store whose stock is below zero, with its workbook
// "Negative Amount Materials.xlsx".
class TNegativeAmount_Form : public QuantityGridForm
{
    Q_OBJECT

public:
    TNegativeAmount_Form(TDataMod& dataModule, const HomeFolder& home, QWidget* parent = nullptr);
};
