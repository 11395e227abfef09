/*
 * A keyboard-driven table view for the item card: typing or double-clicking opens a cell editor,
 * Enter and erase keys on the grid become signals, and a right-click or the menu key offers row
 * deletion. The EnterCommitsEdit delegate catches Enter inside an editor, commits and closes it,
 * then asks the grid to report Enter through a queued call, so the signal arrives after the editor
 * is gone. Backspace or Delete raise erasePressed only on cells the model marks read-only. The
 * optional m_rowDeletable callback decides which rows get the menu.
 */
#include "ItemCardGrid.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyledItemDelegate>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both the main Return key and the keypad Enter key count.
bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// Enter in a cell editor commits the text and hands the key to the grid, instead of leaving the
// cursor where it was.
class EnterCommitsEdit : public QStyledItemDelegate
{
public:
    explicit EnterCommitsEdit(ItemCardGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress &&
            isEnter(static_cast<QKeyEvent*>(event))) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            m_grid->reportEnterAfterEdit();
            // Consuming the key keeps the base filter from acting on it a second time.
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    ItemCardGrid* m_grid;
};

ItemCardGrid::ItemCardGrid(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new EnterCommitsEdit(this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves focus to the next widget instead of walking the grid's cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

void ItemCardGrid::moveTo(int row, int column)
{
    // Without a model there is nothing to index; an out-of-range row or column gives an invalid
    // index and is ignored.
    if (!model())
        return;
    const QModelIndex target = model()->index(row, column);
    if (target.isValid()) {
        setCurrentIndex(target);
        scrollTo(target);
    }
}

// The editor is still being closed; the card hears of the key once that is done.
void ItemCardGrid::reportEnterAfterEdit()
{
    // A persistent index follows the row if the model changes before the queued call runs, and
    // becomes invalid if the row is removed.
    const QPersistentModelIndex index = currentIndex();
    QMetaObject::invokeMethod(
        this,
        [this, index] {
            if (index.isValid())
                emit enterPressed(index);
        },
        Qt::QueuedConnection);
}

void ItemCardGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    if (isEnter(event)) {
        if (current.isValid())
            emit enterPressed(current);
        event->accept();
        return;
    }
    const bool erase = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    // Erase on an editable cell is left to QTableView.
    if (erase && current.isValid() && !(current.flags() & Qt::ItemIsEditable)) {
        emit erasePressed(current);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ItemCardGrid::contextMenuEvent(QContextMenuEvent* event)
{
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    const int row = byKeyboard ? currentIndex().row() : rowAt(event->pos().y());
    // A click below the last row gives -1 from rowAt; with no callback set, every row may be
    // deleted.
    if (row < 0 || (m_rowDeletable && !m_rowDeletable(row)))
        return;
    QMenu menu(this);
    const QAction* remove = menu.addAction(u"حذف سطر"_s);
    const QPoint at = byKeyboard ? viewport()->mapToGlobal(visualRect(currentIndex()).center())
                                 : event->globalPos();
    if (menu.exec(at) == remove)
        emit deleteRowRequested(row);
}
