#pragma once

#include "ui/kit/KeyboardGridView.h"

class InvoiceLinesModel;

// The line grid of the invoice and order windows: typing edits the current cell (numeric cells
// take digits only), and each change of the cell's text while its editor is open is reported
// (cellTyped), so that the figures can follow every key; Enter is reported once the edit is
// committed, so that the window can look the text up or move on; Delete asks for the line to go
// (deleteRowRequested), Backspace on a cell that is not being edited is reported. The grid takes
// these keys only without modifiers and while no editor is open.
class InvoiceGridView : public KeyboardGridView
{
    Q_OBJECT

public:
    explicit InvoiceGridView(InvoiceLinesModel* model, QWidget* parent = nullptr);

    using KeyboardGridView::edit;

signals:
    void cellTyped(const QModelIndex& index, const QString& text);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void reportTyping(const QModelIndex& index, QWidget* editor);
};
