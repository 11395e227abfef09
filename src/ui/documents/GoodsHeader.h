#pragma once

#include "core/documents/InvoiceDocument.h"
#include "core/documents/InvoiceEntry.h"
#include "core/documents/InvoiceMode.h"
#include "core/setup/HomeFolder.h"
#include "core/users/Permissions.h"

#include <QGroupBox>
#include <QPointer>

class LookupBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class TDataMod;

// The header boxes the invoice and order windows share: the number with "*", the party and the
// store with their lookups and card buttons, "افتراضي", the date, the payment type, both
// discounts and the notes. What the window's mode hides is hidden (the opening stock's number and
// date, the payment and discounts of returns), and a pseudo party stands in the party box of a
// return or the opening stock.
class GoodsHeader : public QGroupBox
{
    Q_OBJECT

public:
    GoodsHeader(TDataMod& dataModule, const UserFlags& flags, const InvoiceMode& mode,
                QWidget* parent = nullptr);

    static QString partyCaption(const InvoiceMode& mode);
    // The name a return or the opening stock shows for its pseudo party; empty for others.
    static QString pseudoPartyName(const InvoiceMode& mode);

    QLineEdit* numberBox() const { return m_numberBox; }
    LookupBox* partyBox() const { return m_partyBox; }
    LookupBox* storeBox() const { return m_storeBox; }
    QCheckBox* rememberPartyCheck() const { return m_rememberPartyCheck; }
    QDateEdit* dateBox() const { return m_dateBox; }
    QComboBox* paymentTypeCombo() const { return m_paymentTypeCombo; }
    QLineEdit* notesBox() const { return m_notesBox; }
    QLineEdit* discountPercentBox() const { return m_discountPercentBox; }
    QLineEdit* discountAmountBox() const { return m_discountAmountBox; }

    // A figure box of the window: digits only (Latin or Arabic-Indic), Enter goes back to the
    // lines.
    QLineEdit* figureBox(const QString& name, bool point);
    void setLinesWidget(QWidget* lines) { m_lines = lines; }
    // A labelled box of the window's own in the header's grid (two cells from `column`).
    void addField(int row, int column, QLabel* label, QWidget* box);

    // Every box as a new document of the mode has it.
    void clear();
    void showStored(const InvoiceHeader& header, const QString& partyName,
                    const QString& storeName);
    // The boxes' values into a document's header; the key and the numbering are the window's.
    void writeTo(InvoiceHeader& header) const;
    // "*": the next free number of the side; the opening stock keeps -1.
    void proposeNumber();
    // The party and store "Default.txt" remembers, with "افتراضي" ticked; nothing without one.
    void applyRememberedParty(const HomeFolder& home);
    RememberedParty shownParty() const;

private:
    void createBoxes();
    void layOut();
    void applyMode(const UserFlags& flags);
    void openPartyCard();
    void openStoreCard();

    TDataMod& m_data;
    const InvoiceMode m_mode;
    QPointer<QWidget> m_lines;
    QGridLayout* m_grid = nullptr;

    QLineEdit* m_numberBox = nullptr;
    QToolButton* m_nextNumber = nullptr;
    LookupBox* m_partyBox = nullptr;
    LookupBox* m_storeBox = nullptr;
    QToolButton* m_partyCard = nullptr;
    QToolButton* m_storeCard = nullptr;
    QCheckBox* m_rememberPartyCheck = nullptr;
    QDateEdit* m_dateBox = nullptr;
    QComboBox* m_paymentTypeCombo = nullptr;
    QLineEdit* m_notesBox = nullptr;
    QLineEdit* m_discountPercentBox = nullptr;
    QLineEdit* m_discountAmountBox = nullptr;
    QLabel* m_numberLabel = nullptr;
    QLabel* m_partyLabel = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_paymentLabel = nullptr;
    QLabel* m_discountPercentLabel = nullptr;
    QLabel* m_discountAmountLabel = nullptr;
};
