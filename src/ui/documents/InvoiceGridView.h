#pragma once

#include "ui/kit/KeyboardGridView.h"

class InvoiceLinesModel;

// The invoice window's line grid: typing edits the current cell (numeric cells take digits only),
// Enter is reported once the edit is committed, so that the window can look the text up or move
// on; Delete asks for the line to go (deleteRowRequested), Backspace on a cell that is not being
// edited is reported. The grid takes these keys only without modifiers and while no editor is open.
class InvoiceGridView : public KeyboardGridView
{
    Q_OBJECT

public:
    explicit InvoiceGridView(InvoiceLinesModel* model, QWidget* parent = nullptr);
};
