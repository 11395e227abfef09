#include "InvoiceGridView.h"

#include "InvoiceLinesModel.h"
#include "ui/kit/EnterCommitsDelegate.h"

#include <QHeaderView>
#include <QKeyEvent>

using namespace Qt::Literals::StringLiterals;

InvoiceGridView::InvoiceGridView(InvoiceLinesModel* model, QWidget* parent)
    : QTableView(parent), m_model(model)
{
    setModel(model);
    setItemDelegate(new EnterCommitsDelegate([this] { reportEnterAfterEdit(); }, this,
                                             [](const QModelIndex& index) {
                                                 switch (InvoiceLinesModel::input(index.column())) {
                                                 case InvoiceLinesModel::Input::Text:
                                                     return EnterCommitsDelegate::Digits::Any;
                                                 case InvoiceLinesModel::Input::Number:
                                                     return EnterCommitsDelegate::Digits::Decimal;
                                                 default:
                                                     return EnterCommitsDelegate::Digits::Whole;
                                                 }
                                             }));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    for (int column = 0; column < InvoiceLinesModel::ColumnCount; ++column)
        setColumnHidden(column, InvoiceLinesModel::isKeyColumn(column));
}

void InvoiceGridView::moveTo(int row, int column)
{
    const QModelIndex target = m_model->index(row, column);
    if (!target.isValid())
        return;
    setCurrentIndex(target);
    scrollTo(target);
}

void InvoiceGridView::commitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// The editor is still being closed; the window hears of the key once that is done, as it may
// open a dialog.
void InvoiceGridView::reportEnterAfterEdit()
{
    const QPersistentModelIndex index = currentIndex();
    QMetaObject::invokeMethod(
        this,
        [this, index] {
            if (index.isValid())
                emit enterPressed(index);
        },
        Qt::QueuedConnection);
}

void InvoiceGridView::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (state() != QAbstractItemView::EditingState && modifiers == Qt::NoModifier) {
        if (EnterCommitsDelegate::isEnter(event)) {
            reportEnterAfterEdit();
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            emit deleteLineRequested(currentIndex().row());
            return;
        }
        if (event->key() == Qt::Key_Backspace) {
            emit backspacePressed(currentIndex());
            return;
        }
    }
    QTableView::keyPressEvent(event);
}
