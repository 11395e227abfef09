#pragma once

#include "QuantityGridForm.h"

// "تصدير كميات المواد إلى اكسل": the stock of every item in every store, to be written as the
// workbook "Amount Materials.xlsx".
class TExcelAmount_Form : public QuantityGridForm
{
    Q_OBJECT

public:
    TExcelAmount_Form(TDataMod& dataModule, const HomeFolder& home, QWidget* parent = nullptr);
};
