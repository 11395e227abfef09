#pragma once

#include "core/db/Numbering.h"
#include "core/money/PartyStatement.h"

#include <QDialog>

class LookupBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class TDataMod;

// "حساب مورد/زبون": the statement of one supplier or customer, with the period printed, the
// payment types listed and whether its payments are, then print.
class TAcountPrint_Form : public QDialog
{
    Q_OBJECT

public:
    explicit TAcountPrint_Form(TDataMod& dataModule, QWidget* parent = nullptr);

    PartyKind kind() const;
    // What "طباعة" asks for, as the window shows it now.
    PartyStatement::Request request() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* createPartyRow();
    QLayout* createTicksRow();
    void resetRequest();
    void printClick();

    TDataMod& m_data;
    QComboBox* m_partyKindCombo = nullptr;
    LookupBox* m_partyBox = nullptr;
    QDateEdit* m_fromDate = nullptr;
    QDateEdit* m_toDate = nullptr;
    QCheckBox* m_cashCheck = nullptr;
    QCheckBox* m_deferredCheck = nullptr;
    QCheckBox* m_paymentsCheck = nullptr;
};
