#pragma once

#include "core/db/Numbering.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TDataMod;

// Links a supplier's account to a customer's account of the same person or firm.
class TConnect_Acounts_Form : public QDialog
{
    Q_OBJECT

public:
    explicit TConnect_Acounts_Form(TDataMod& dataModule, QWidget* parent = nullptr);

    // The key chosen in the supplier box and in the customer box; empty when none.
    QString supplierGuid() const { return m_supplierGuid; }
    QString customerGuid() const { return m_customerGuid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One party box with its lookup button and hidden key.
    struct PartyBox
    {
        QLineEdit* edit = nullptr;
        QString* guid = nullptr;
        PartyKind kind = PartyKind::Supplier;
        int pickMode = 0;
        QWidget* after = nullptr; // where Enter goes once a party is chosen
    };

    QLineEdit* createBox(const QString& name, QString* guid);
    void lookUp(const PartyBox& box);
    void linkClick();

    TDataMod& m_data;
    QLineEdit* m_supplierNameBox = nullptr;
    QLineEdit* m_customerNameBox = nullptr;
    QPushButton* m_link = nullptr;
    QString m_supplierGuid;
    QString m_customerGuid;
    PartyBox m_supplierBox;
    PartyBox m_customerBox;
};
