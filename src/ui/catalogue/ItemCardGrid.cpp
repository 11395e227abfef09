#include "ItemCardGrid.h"

#include "ui/kit/EnterCommitsDelegate.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;

ItemCardGrid::ItemCardGrid(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new EnterCommitsDelegate([this] { reportEnterAfterEdit(); }, this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

void ItemCardGrid::moveTo(int row, int column)
{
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
    if (EnterCommitsDelegate::isEnter(event)) {
        if (current.isValid())
            emit enterPressed(current);
        event->accept();
        return;
    }
    const bool erase = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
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
    if (row < 0 || (m_rowDeletable && !m_rowDeletable(row)))
        return;
    QMenu menu(this);
    const QAction* remove = menu.addAction(u"حذف سطر"_s);
    const QPoint at = byKeyboard ? viewport()->mapToGlobal(visualRect(currentIndex()).center())
                                 : event->globalPos();
    if (menu.exec(at) == remove)
        emit deleteRowRequested(row);
}
