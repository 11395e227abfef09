#pragma once

#include "ReferenceGridForm.h"

// The currency window ("العملة"): each currency with its value in the local currency. Number 1 is
// the reference currency, whose value the invoice window offers as the day's rate.
class TCurrForm : public ReferenceGridForm
{
    Q_OBJECT

public:
    explicit TCurrForm(TDataMod& dataModule, QWidget* parent = nullptr);
};
