#pragma once

#include "EnterCommitsDelegate.h"

#include <QList>
#include <QTableView>
#include <functional>

// A grid worked from the keyboard. Typing edits the current cell through an EnterCommitsDelegate
// (which characters each cell takes is set with setDigits); Enter in an open editor writes its
// text back, closes it and then does what the enter mode says, as Enter on the grid does. Delete
// and Backspace, the context menu and moveTo are set up with the setters below. The windows' grids
// are configurations of it: InvoiceGridView, EditableGridView, ItemCardGrid.
class KeyboardGridView : public QTableView
{
    Q_OBJECT

public:
    // What Enter does.
    enum class EnterMode
    {
        // enterPressed with the current cell, once the event loop is back: the editor has closed
        // by then, and the window may open a dialog (default).
        Report,
        // As Report after an edit; Enter on the grid itself is reported before the key returns.
        ReportKeyAtOnce,
        // Moves along the enter path (after its last column, to its first column on the next
        // row; from a column off the path, to its first column) and opens the editor there,
        // before the key returns.
        WalkPath,
    };
    // What Delete and Backspace do on the grid.
    enum class EraseKeys
    {
        // Whatever the table does (default).
        Table,
        // Delete asks for the row to go (deleteRowRequested), Backspace is reported
        // (backspacePressed).
        RowAndCell,
        // Either key on a cell that cannot be edited is reported (erasePressed); on other cells
        // the table has it.
        ReadOnlyCell,
    };
    // When the grid takes Enter and the erase keys itself instead of handing them to the table.
    enum class OwnKeys
    {
        NotEditing,      // while no editor is open, whatever the modifiers (default)
        NotEditingPlain, // while no editor is open, without Ctrl, Shift, Alt or Meta
        Always,          // whatever the state and the modifiers
    };

    explicit KeyboardGridView(QWidget* parent = nullptr);

    void setEnterMode(EnterMode mode) { m_enterMode = mode; }
    // The columns Enter walks in EnterMode::WalkPath.
    void setEnterPath(QList<int> columns) { m_enterPath = std::move(columns); }
    void setEraseKeys(EraseKeys keys) { m_eraseKeys = keys; }
    void setOwnKeys(OwnKeys keys) { m_ownKeys = keys; }
    // Which characters the editor of each cell takes; any, when not set.
    void setDigits(EnterCommitsDelegate::DigitsOf digits) { m_digits = std::move(digits); }
    // Whether moveTo opens the editor of an editable cell (off by default).
    void setMoveOpensEditor(bool opens) { m_moveOpensEditor = opens; }
    // Whether the context menu offers "حذف سطر", which emits deleteRowRequested (off by default).
    void setRowDeletionMenu(bool offered) { m_rowDeletionMenu = offered; }
    // The rows that menu is offered on; every row, when not set.
    void setRowDeletable(std::function<bool(int row)> test) { m_rowDeletable = std::move(test); }

    // Makes the cell current, when it exists, and opens its editor when set to.
    void moveTo(int row, int column);
    // Writes the text of an open editor into the model and closes the editor.
    void commitOpenEditor();

signals:
    void enterPressed(const QModelIndex& index);
    void deleteRowRequested(int row);
    void backspacePressed(const QModelIndex& index);
    void erasePressed(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool takesOwnKeys(const QKeyEvent* event) const;
    // Acts on Enter or an erase key as set up; false when the table is to have the key.
    bool ownKey(const QKeyEvent* event);
    void enterAfterEdit();
    void reportEnterLater();
    void walkEnterPath();
    void go(int row, int column, bool openEditor);

    EnterMode m_enterMode = EnterMode::Report;
    QList<int> m_enterPath;
    EraseKeys m_eraseKeys = EraseKeys::Table;
    OwnKeys m_ownKeys = OwnKeys::NotEditing;
    EnterCommitsDelegate::DigitsOf m_digits;
    bool m_moveOpensEditor = false;
    bool m_rowDeletionMenu = false;
    std::function<bool(int)> m_rowDeletable;
};
