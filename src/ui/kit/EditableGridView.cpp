/*
 * Sets up a KeyboardGridView for an EditableGridModel. Enter walks the enter path and moveTo opens
 * the editor of the target cell. Numeric columns take decimal digits, and column visibility and
 * sizing follow the model's column descriptions.
 */
#include "EditableGridView.h"

#include "EditableGridModel.h"

#include <QHeaderView>

EditableGridView::EditableGridView(EditableGridModel* model, QWidget* parent)
    : KeyboardGridView(parent)
{
    setModel(model);
    setEnterMode(EnterMode::WalkPath);
    setMoveOpensEditor(true);
    // The lambda keeps the raw model pointer, so the model must outlive the view.
    setDigits([model](const QModelIndex& index) {
        return model->column(index.column()).numeric ? EnterCommitsDelegate::Digits::Decimal
                                                     : EnterCommitsDelegate::Digits::Any;
    });
    // Clicking a cell that is already selected also opens its editor.
    setEditTriggers(editTriggers() | QAbstractItemView::SelectedClicked);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    fitColumns(*model);
}

void EditableGridView::fitColumns(const EditableGridModel& model)
{
    for (int c = 0; c < model.columnCount(); ++c) {
        const EditableGridModel::Column& column = model.column(c);
        setColumnHidden(c, column.hidden);
        QHeaderView::ResizeMode mode = QHeaderView::ResizeToContents;
        // Read-only columns fit their contents, editable text columns share the spare width, and
        // numeric columns start at 140 px and can be resized by the user.
        if (column.editable)
            mode = column.numeric ? QHeaderView::Interactive : QHeaderView::Stretch;
        horizontalHeader()->setSectionResizeMode(c, mode);
        if (column.numeric)
            setColumnWidth(c, 140);
    }
}
