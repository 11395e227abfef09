/*
 * Sets up the line grid over an InvoiceLinesModel and reports what is typed into it. The
 * constructor picks each column's digit filter from the model's input kinds and hides the key
 * columns. The edit override hooks each newly opened line editor, so every change of its text
 * reaches cellTyped.
 */
#include "InvoiceGridView.h"

#include "InvoiceLinesModel.h"

#include <QHeaderView>
#include <QLineEdit>

InvoiceGridView::InvoiceGridView(InvoiceLinesModel* model, QWidget* parent)
    : KeyboardGridView(parent)
{
    setModel(model);
    setEnterMode(EnterMode::Report);
    setEraseKeys(EraseKeys::RowAndCell);
    setOwnKeys(OwnKeys::NotEditingPlain);
    // Whole also covers Input::None columns, but the model never makes those editable.
    setDigits([](const QModelIndex& index) {
        switch (InvoiceLinesModel::input(index.column())) {
        case InvoiceLinesModel::Input::Text:
            return EnterCommitsDelegate::Digits::Any;
        case InvoiceLinesModel::Input::Number:
            return EnterCommitsDelegate::Digits::Decimal;
        default:
            return EnterCommitsDelegate::Digits::Whole;
        }
    });
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    for (int column = 0; column < model->columnCount(); ++column)
        setColumnHidden(column, InvoiceLinesModel::isKeyColumn(column));
}

bool InvoiceGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Checked before the base call so that an editor that is already open is not connected a
    // second time, which would report each key twice.
    const bool alreadyOpen = indexWidget(index) != nullptr;
    if (!KeyboardGridView::edit(index, trigger, event))
        return false;
    if (!alreadyOpen)
        reportTyping(index, indexWidget(index));
    return true;
}

// The key that opened the editor has already reached it: its text is reported at once.
void InvoiceGridView::reportTyping(const QModelIndex& index, QWidget* editor)
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    // A persistent index goes invalid if the model resets while the editor is open, and the stale
    // cell is then not reported.
    const QPersistentModelIndex cell = index;
    connect(line, &QLineEdit::textEdited, this, [this, cell](const QString& text) {
        if (cell.isValid())
            emit cellTyped(cell, text);
    });
    // textEdited fires only for later keys, so the opening key's text is reported here when it
    // differs from the model's value.
    if (line->text() != index.data(Qt::EditRole).toString())
        emit cellTyped(index, line->text());
}
