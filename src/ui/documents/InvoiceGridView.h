#pragma once

#include <QTableView>

class InvoiceLinesModel;

// The invoice window's line grid, worked from the keyboard: typing edits the current cell (numeric
// cells take digits only), Enter is reported once the edit is committed, so that the window can
// look the text up or move on; Delete asks for the line to go, Backspace on a cell that is not
// being edited is reported.
class InvoiceGridView : public QTableView
{
    Q_OBJECT

public:
    explicit InvoiceGridView(InvoiceLinesModel* model, QWidget* parent = nullptr);

    // Makes the cell current, when it exists.
    void moveTo(int row, int column);
    // Writes the text of an open editor into the model and closes it.
    void commitOpenEditor();

signals:
    void enterPressed(const QModelIndex& index);
    void backspacePressed(const QModelIndex& index);
    void deleteLineRequested(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reportEnterAfterEdit();

    InvoiceLinesModel* m_model;
};
