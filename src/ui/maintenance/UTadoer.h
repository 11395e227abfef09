#pragma once

#include "core/maintenance/CarryOver.h"
#include "core/setup/HomeFolder.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class TDataMod;
struct ProgramGlobals;

// "تدوير الارصدة": after a backup, the period's documents become opening values (stock, party
// balances, insurer claims, cash) and are deleted. The confirmation names the open orders and the
// documents dated after the carry-over date that go with them.
class TTadoer_Form : public QDialog
{
    Q_OBJECT

public:
    TTadoer_Form(TDataMod& dataModule, const HomeFolder& home, const ProgramGlobals& globals,
                 QWidget* parent = nullptr);

    // What the confirmation asks before a carry-over on `date`.
    static QString confirmationText(const CarryOver::Preview& preview, const QDate& date);

    // "تدوير"
    void carryOverClick();

private:
    QLayout* createNoteBox();
    void showSummary(const CarryOver::Summary& summary);

    TDataMod& m_data;
    HomeFolder m_home;
    const ProgramGlobals& m_globals;
    QDateEdit* m_date = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_result = nullptr;
    QPushButton* m_carryOver = nullptr;
};
