#pragma once

#include "ReferenceGridForm.h"

// The insurer window ("شركات التأمين"): each insurer with the opening balance it owes.
class TTaameen_Form : public ReferenceGridForm
{
    Q_OBJECT

public:
    explicit TTaameen_Form(TDataMod& dataModule, QWidget* parent = nullptr);
};
