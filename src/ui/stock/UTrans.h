#pragma once

#include "core/db/CardWalk.h"
#include "core/documents/Transfers.h"

#include <QDialog>
#include <QString>

class KeyboardGridView;
class LookupBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class TDataMod;
class TransferLinesModel;
struct EntryItem;
struct ProgramGlobals;

// "مناقلة": moves items from one store to another. A transfer is typed in a grid of lines (item
// by code or name, quantity, unit, notes), saved as one piece with the stock it moves, walked by
// number and changed later; each line shown keeps the key of its stored line, so that an edit
// never takes one stored line for another and a line taken off the grid is deleted by the save.
class TTrans_Form : public QDialog
{
    Q_OBJECT

public:
    TTrans_Form(TDataMod& dataModule, const ProgramGlobals& globals, QWidget* parent = nullptr);

    // "جديد": an empty transfer dated today.
    void newTransfer();
    // Shows the stored transfer; false when there is none or it cannot be read.
    bool loadTransfer(const QString& guid);

    QString transferGuid() const { return m_guid; }
    QString readOnlyReason() const { return m_readOnlyReason; }
    const TransferLinesModel& lines() const { return *m_lines; }
    KeyboardGridView* grid() const { return m_grid; }

private:
    QLayout* createNavigation();
    QWidget* createHeader();
    KeyboardGridView* createGrid();

    void stepTo(CardStep step);
    void goToNumber();
    void saveClick();
    TransferDocument documentOnScreen() const;
    void showReadOnly(const QString& reason);

    void gridEnter(const QModelIndex& index);
    void itemEnter(int row);
    void placeItem(int row, const EntryItem& item);
    void unitEnter(int row);
    void deleteLine(int row);
    void moveTo(int row, int column);

    TDataMod& m_data;
    const ProgramGlobals& m_globals;
    TransferLinesModel* m_lines = nullptr;
    KeyboardGridView* m_grid = nullptr;
    QWidget* m_header = nullptr;
    LookupBox* m_fromStoreBox = nullptr;
    LookupBox* m_toStoreBox = nullptr;
    QDateEdit* m_transferDate = nullptr;
    QLineEdit* m_notesBox = nullptr;
    QLineEdit* m_searchNumberBox = nullptr;
    QLabel* m_readOnlyLabel = nullptr;
    QPushButton* m_save = nullptr;
    QString m_guid;
    int m_number = 0;
    QString m_readOnlyReason;
};
