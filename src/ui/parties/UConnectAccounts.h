#pragma once

#include <QDialog>

class LookupBox;
class QPushButton;
class TDataMod;

// Links a supplier's account to a customer's account of the same person or firm.
class TConnect_Acounts_Form : public QDialog
{
    Q_OBJECT

public:
    explicit TConnect_Acounts_Form(TDataMod& dataModule, QWidget* parent = nullptr);

    // The key chosen in the supplier box and in the customer box; empty when none.
    QString supplierGuid() const;
    QString customerGuid() const;

private:
    void linkClick();

    TDataMod& m_data;
    LookupBox* m_supplierBox = nullptr;
    LookupBox* m_customerBox = nullptr;
    QPushButton* m_link = nullptr;
};
