#pragma once

#include "core/db/Numbering.h"

#include <QDialog>

class EditableGridModel;
class EditableGridView;
class HomeFolder;
class LookupBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class TDataMod;
struct ProgramGlobals;

// "تسديد دفعات": records, corrects, deletes and prints the installments of a supplier or a
// customer, with what the party owes, has paid and still owes.
class TPayForm : public QDialog
{
    Q_OBJECT

public:
    TPayForm(TDataMod& dataModule, const HomeFolder& home, ProgramGlobals& globals,
             QWidget* parent = nullptr);

    // Shows a party chosen elsewhere (the deferred list): its kind, name, payments and totals.
    void openOn(PartyKind kind, const QString& partyGuid, const QString& partyName);

    PartyKind kind() const;
    QString partyGuid() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createPartyRow();
    QWidget* createPaymentRow();
    QWidget* createButtons();
    QWidget* createTotals();
    void createGrid();

    void clearParty();
    void clearList();
    void showParty();
    void showTotals();
    void payClick();
    void changeClick();
    void deleteClick();
    void printClick();
    void showHint(QWidget* box, const QString& text);

    TDataMod& m_data;
    ProgramGlobals& m_globals;
    QComboBox* m_partyKindCombo = nullptr;
    LookupBox* m_partyBox = nullptr;
    QLineEdit* m_amountBox = nullptr;
    QDateEdit* m_paymentDate = nullptr;
    QLineEdit* m_notesBox = nullptr;
    QLabel* m_totalLabel = nullptr;
    QLabel* m_paidLabel = nullptr;
    QLabel* m_remainingLabel = nullptr;
    EditableGridModel* m_model = nullptr;
    EditableGridView* m_grid = nullptr;
};
