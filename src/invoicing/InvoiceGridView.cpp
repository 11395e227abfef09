/*
 * Shows invoice lines in a table that starts editing on typing, hides the key columns, and reports
 * Enter, Delete and Backspace to its window as signals. The cell delegate puts a digit validator
 * on numeric editors. On Enter, the delegate writes back and closes the editor before asking the
 * view to report the key. Both Enter paths go through a queued call, so the window hears of the
 * key only after the editor has closed.
 */
#include "InvoiceGridView.h"

#include "InvoiceLinesModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// Numeric cells refuse other keys; Enter commits the text and hands the key to the grid.
class InvoiceCellDelegate : public QStyledItemDelegate
{
public:
    explicit InvoiceCellDelegate(InvoiceGridView* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* line = qobject_cast<QLineEdit*>(editor);
        // Text columns get an unrestricted editor. Number columns also accept decimal points, and
        // the other numeric inputs accept digits only.
        const InvoiceLinesModel::Input input = InvoiceLinesModel::input(index.column());
        if (line && input != InvoiceLinesModel::Input::Text)
            line->setValidator(new QRegularExpressionValidator(
                InvoiceGridView::digitsPattern(input == InvoiceLinesModel::Input::Number), line));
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
            m_grid->reportEnterAfterEdit();
            // Returning true keeps the Enter from reaching the editor or the view, so the key is
            // handled only once.
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    InvoiceGridView* m_grid;
};

QRegularExpression InvoiceGridView::digitsPattern(bool point)
{
    // Accepts Latin digits and both Arabic-Indic digit ranges. With point set, it also accepts
    // ".", the Arabic decimal separator and the locale's decimal point. The star lets an empty
    // cell pass.
    QString allowed = u"0-9\\x{0660}-\\x{0669}\\x{06F0}-\\x{06F9}"_s;
    if (point)
        allowed += u".\\x{066B}"_s + QRegularExpression::escape(QLocale().decimalPoint());
    return QRegularExpression(u"["_s + allowed + u"]*"_s);
}

InvoiceGridView::InvoiceGridView(InvoiceLinesModel* model, QWidget* parent)
    : QTableView(parent), m_model(model)
{
    setModel(model);
    setItemDelegate(new InvoiceCellDelegate(this));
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
    // Only an editor that is open right now is written back; otherwise nothing happens.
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
            // The row may be removed before the queued call runs. The persistent index then turns
            // invalid, and nothing is emitted.
            if (index.isValid())
                emit enterPressed(index);
        },
        Qt::QueuedConnection);
}

void InvoiceGridView::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is dropped, so Enter on the number pad counts as an unmodified key.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // While a cell is being edited, or when any other modifier is held, the keys go to the normal
    // table handling.
    if (state() != QAbstractItemView::EditingState && modifiers == Qt::NoModifier) {
        if (isEnter(event)) {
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
