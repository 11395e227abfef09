#pragma once

#include <QDialog>

class LookupBox;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TDataMod;
struct LookupRow;

// The statement of a supplier and its linked customer ("تقرير مورد زبون"): choose a linked
// supplier, the period printed in the header and the payment types, then print.
class TRep_Connect_Form : public QDialog
{
    Q_OBJECT

public:
    explicit TRep_Connect_Form(TDataMod& dataModule, QWidget* parent = nullptr);

    // The supplier chosen and its linked customer; empty when none.
    QString supplierGuid() const;
    QString customerName() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* createSupplierRow();
    QLayout* createPeriodRow();
    QLayout* createTicksRow();
    QLayout* createButtonRow();
    void resetRequest();
    void supplierChosen(const LookupRow& supplier);
    void clearSupplier();
    void printClick();

    TDataMod& m_data;
    LookupBox* m_supplierBox = nullptr;
    QLineEdit* m_customerNameBox = nullptr;
    QDateEdit* m_fromDate = nullptr;
    QDateEdit* m_toDate = nullptr;
    QCheckBox* m_cashCheck = nullptr;
    QCheckBox* m_deferredCheck = nullptr;
    QCheckBox* m_paymentsCheck = nullptr;
    QPushButton* m_print = nullptr;
};
