/*
 * Drives a QTableView from the keyboard. Its EnterCommitsDelegate calls enterAfterEdit when Enter
 * is pressed in an editor. keyPressEvent hands Enter, Delete and Backspace to ownKey only when
 * takesOwnKeys allows it for the current editing state and modifiers. Enter is then reported at
 * once or later through a queued call, or walked along the enter path by go, which sets the
 * current cell, scrolls to it and opens an editor on editable cells. The context menu can offer
 * row deletion, filtered by the deletable test.
 */
#include "KeyboardGridView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;

KeyboardGridView::KeyboardGridView(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new EnterCommitsDelegate([this] { enterAfterEdit(); }, this,
                                             [this](const QModelIndex& index) {
                                                 // m_digits is read at each call, so setDigits can be
                                                 // used after construction.
                                                 return m_digits
                                                            ? m_digits(index)
                                                            : EnterCommitsDelegate::Digits::Any;
                                             }));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid rather than moving between cells.
    setTabKeyNavigation(false);
}

void KeyboardGridView::moveTo(int row, int column)
{
    go(row, column, m_moveOpensEditor);
}

void KeyboardGridView::go(int row, int column, bool openEditor)
{
    if (!model())
        return;
    const QModelIndex target = model()->index(row, column);
    // Targets past the last row or column are ignored, so walking beyond the end leaves the cursor
    // where it is.
    if (!target.isValid())
        return;
    setCurrentIndex(target);
    scrollTo(target);
    if (openEditor && target.flags().testFlag(Qt::ItemIsEditable))
        edit(target);
}

void KeyboardGridView::commitOpenEditor()
{
    // Does nothing unless an editor is open, and only the editor of the current cell is committed.
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// The delegate has written the text back and is closing the editor.
void KeyboardGridView::enterAfterEdit()
{
    if (m_enterMode == EnterMode::WalkPath)
        walkEnterPath();
    else
        reportEnterLater();
}

void KeyboardGridView::reportEnterLater()
{
    // A persistent index becomes invalid if its row is removed before the queued call runs, and
    // then nothing is emitted.
    const QPersistentModelIndex index = currentIndex();
    QMetaObject::invokeMethod(
        this,
        [this, index] {
            if (index.isValid())
                emit enterPressed(index);
        },
        Qt::QueuedConnection);
}

void KeyboardGridView::walkEnterPath()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || m_enterPath.isEmpty())
        return;
    // Example with path {1, 3, 4}: from column 3 it goes to column 4 on the same row; from column
    // 4 to column 1 on the next row; from column 2, which is off the path, to column 1 on the same
    // row.
    const qsizetype step = m_enterPath.indexOf(current.column());
    if (step >= 0 && step + 1 < m_enterPath.size())
        go(current.row(), m_enterPath.at(step + 1), true);
    else if (step >= 0)
        go(current.row() + 1, m_enterPath.first(), true);
    else
        go(current.row(), m_enterPath.first(), true);
}

bool KeyboardGridView::takesOwnKeys(const QKeyEvent* event) const
{
    const bool editing = state() == QAbstractItemView::EditingState;
    switch (m_ownKeys) {
    case OwnKeys::NotEditing:
        return !editing;
    case OwnKeys::NotEditingPlain:
        // The keypad flag is masked out so that Enter on the numeric keypad still counts as plain.
        return !editing && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    case OwnKeys::Always:
        return true;
    }
    return false;
}

bool KeyboardGridView::ownKey(const QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    if (EnterCommitsDelegate::isEnter(event)) {
        switch (m_enterMode) {
        case EnterMode::Report:
            reportEnterLater();
            break;
        case EnterMode::ReportKeyAtOnce:
            if (current.isValid())
                emit enterPressed(current);
            break;
        case EnterMode::WalkPath:
            walkEnterPath();
            break;
        }
        return true;
    }
    const bool isDelete = event->key() == Qt::Key_Delete;
    // Any key other than Enter, Delete or Backspace goes to the table.
    if (!isDelete && event->key() != Qt::Key_Backspace)
        return false;
    switch (m_eraseKeys) {
    case EraseKeys::Table:
        return false;
    case EraseKeys::RowAndCell:
        if (isDelete)
            emit deleteRowRequested(current.row());
        else
            emit backspacePressed(current);
        return true;
    case EraseKeys::ReadOnlyCell:
        // Editable cells keep the table's normal handling of these keys.
        if (!current.isValid() || current.flags().testFlag(Qt::ItemIsEditable))
            return false;
        emit erasePressed(current);
        return true;
    }
    return false;
}

void KeyboardGridView::keyPressEvent(QKeyEvent* event)
{
    // Keys the grid does not claim, or that ownKey declines, fall through to the table.
    if (takesOwnKeys(event) && ownKey(event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void KeyboardGridView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_rowDeletionMenu) {
        QTableView::contextMenuEvent(event);
        return;
    }
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    // A keyboard request uses the current row; a mouse request uses the row under the pointer,
    // which is -1 below the last row, so no menu is shown there.
    const int row = byKeyboard ? currentIndex().row() : rowAt(event->pos().y());
    if (row < 0 || (m_rowDeletable && !m_rowDeletable(row)))
        return;
    QMenu menu(this);
    const QAction* remove = menu.addAction(u"حذف سطر"_s);
    // For a keyboard request the menu opens at the centre of the current cell, mapped from
    // viewport to screen coordinates.
    const QPoint at = byKeyboard ? viewport()->mapToGlobal(visualRect(currentIndex()).center())
                                 : event->globalPos();
    if (menu.exec(at) == remove)
        emit deleteRowRequested(row);
}
