#include "EditableGridView.h"

#include "EditableGridModel.h"
#include "EnterCommitsDelegate.h"

#include <QHeaderView>
#include <QKeyEvent>

using namespace Qt::Literals::StringLiterals;

EditableGridView::EditableGridView(EditableGridModel* model, QWidget* parent)
    : QTableView(parent), m_model(model)
{
    setModel(model);
    setItemDelegate(new EnterCommitsDelegate([this] { moveOnEnter(); }, this,
                                             [model](const QModelIndex& index) {
                                                 return model->column(index.column()).numeric
                                                            ? EnterCommitsDelegate::Digits::Decimal
                                                            : EnterCommitsDelegate::Digits::Any;
                                             }));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    fitColumns();
}

void EditableGridView::fitColumns()
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const EditableGridModel::Column& column = m_model->column(c);
        setColumnHidden(c, column.hidden);
        QHeaderView::ResizeMode mode = QHeaderView::ResizeToContents;
        if (column.editable)
            mode = column.numeric ? QHeaderView::Interactive : QHeaderView::Stretch;
        horizontalHeader()->setSectionResizeMode(c, mode);
        if (column.numeric)
            setColumnWidth(c, 140);
    }
}

void EditableGridView::goTo(int row, int column)
{
    const QModelIndex target = m_model->index(row, column);
    if (!target.isValid())
        return;
    setCurrentIndex(target);
    scrollTo(target);
    if (m_model->flags(target).testFlag(Qt::ItemIsEditable))
        edit(target);
}

void EditableGridView::commitOpenEditor()
{
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void EditableGridView::moveOnEnter()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || m_enterPath.isEmpty())
        return;
    const qsizetype step = m_enterPath.indexOf(current.column());
    if (step >= 0 && step + 1 < m_enterPath.size())
        goTo(current.row(), m_enterPath.at(step + 1));
    else if (step >= 0)
        goTo(current.row() + 1, m_enterPath.first());
    else
        goTo(current.row(), m_enterPath.first());
}

void EditableGridView::keyPressEvent(QKeyEvent* event)
{
    if (EnterCommitsDelegate::isEnter(event) && state() != QAbstractItemView::EditingState) {
        moveOnEnter();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
