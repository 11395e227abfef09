#pragma once

#include <QTableView>
#include <functional>

// A grid of the item card, worked from the keyboard: typing edits the current cell, Enter is
// reported once the edit is committed (so that the card can move on or look the text up),
// Backspace or Delete on a cell that cannot be edited are reported, and the context menu offers
// "حذف سطر" on rows the card allows.
class ItemCardGrid : public QTableView
{
    Q_OBJECT

public:
    explicit ItemCardGrid(QWidget* parent = nullptr);

    void setRowDeletable(std::function<bool(int row)> test) { m_rowDeletable = std::move(test); }
    // Makes the cell current, when it exists.
    void moveTo(int row, int column);

signals:
    void enterPressed(const QModelIndex& index);
    void erasePressed(const QModelIndex& index);
    void deleteRowRequested(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void reportEnterAfterEdit();

    std::function<bool(int)> m_rowDeletable;
};
