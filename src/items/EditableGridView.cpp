/*
 * Shows an EditableGridModel in a table whose columns take their visibility, sizing and number
 * validation from the model's column descriptions. Enter moves along m_enterPath, a list of column
 * numbers, whether it is pressed in an open editor or on a cell. The move opens the next cell's
 * editor when that cell is editable. The delegate reaches the view only through the callback it is
 * given.
 */
#include "EditableGridView.h"

#include "EditableGridModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Latin and Arabic-Indic digits, ".", the Arabic decimal separator and the locale's one.
QRegularExpression numberPattern()
{
    // The locale's decimal point is escaped before it goes into the character class, so a
    // character that is special there stays literal.
    return QRegularExpression(
        u"[0-9٠-٩۰-۹.٫%1]*"_s.arg(QRegularExpression::escape(QLocale().decimalPoint())));
}

// Enter in an editor writes it back and hands the move to the view.
class GridDelegate : public QStyledItemDelegate
{
public:
    GridDelegate(const EditableGridModel* model, std::function<void()> onEnter, QObject* parent)
        : QStyledItemDelegate(parent), m_model(model), m_onEnter(std::move(onEnter))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && m_model->column(index.column()).numeric)
            line->setValidator(new QRegularExpressionValidator(numberPattern(), line));
        return editor;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress &&
            isEnter(static_cast<QKeyEvent*>(event))) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            // The move runs straight away, right after the editor has been written back and
            // closed.
            m_onEnter();
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    const EditableGridModel* m_model;
    std::function<void()> m_onEnter;
};

} // namespace

EditableGridView::EditableGridView(EditableGridModel* model, QWidget* parent)
    : QTableView(parent), m_model(model)
{
    setModel(model);
    setItemDelegate(new GridDelegate(
        model, [this] { moveOnEnter(); }, this));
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
        // Read-only columns fit their contents. Editable numeric columns can be resized by the
        // user, and editable text columns share the remaining width.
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
    // Moving to an editable cell opens its editor at once, so typing continues without another
    // key.
    if (m_model->flags(target).testFlag(Qt::ItemIsEditable))
        edit(target);
}

void EditableGridView::commitOpenEditor()
{
    // Writes back whatever editor is open on the current cell; with none open, it does nothing.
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
    // For example, take the path {2, 4, 5}. Enter in column 2 goes to column 4 of the same row.
    // Enter in column 5 goes to column 2 of the next row. Enter in column 3, which is not on the
    // path, goes to column 2 of the same row. Past the last row, goTo finds no cell and nothing
    // moves.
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
    // This applies only when no editor is open, because the delegate's filter catches an open
    // editor's Enter first.
    if (isEnter(event) && state() != QAbstractItemView::EditingState) {
        moveOnEnter();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
