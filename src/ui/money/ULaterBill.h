#pragma once

#include "core/db/Numbering.h"
#include "core/setup/HomeFolder.h"

#include <QDialog>

class QModelIndex;
class QTableView;
class TDataMod;
class TextTableModel;
struct ProgramGlobals;

// "الفواتير الاجلة": every supplier and every customer whose balance is open, one tab each,
// rebuilt each time the window is shown; a row opens the payments window on its party.
class TLaterBill_Form : public QDialog
{
    Q_OBJECT

public:
    TLaterBill_Form(TDataMod& dataModule, const HomeFolder& home, ProgramGlobals& globals,
                    QWidget* parent = nullptr);

    // Reads both lists again.
    void refresh();

    QTableView* grid(PartyKind kind) const;
    const TextTableModel& model(PartyKind kind) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Tab
    {
        TextTableModel* model = nullptr;
        QTableView* view = nullptr;
    };

    Tab createTab(PartyKind kind);
    const Tab& tab(PartyKind kind) const;
    void openPayments(PartyKind kind, int row);

    TDataMod& m_data;
    HomeFolder m_home;
    ProgramGlobals& m_globals;
    Tab m_suppliers;
    Tab m_customers;
};
