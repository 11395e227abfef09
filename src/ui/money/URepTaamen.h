#pragma once

#include <QDialog>

class LookupBox;
class QDateEdit;
class QPushButton;
class TDataMod;

// What the insurers owe for a period ("مبالغ شركات التأمين"): one insurer, or all of them when
// the insurer box is left empty.
class TRep_Taamen : public QDialog
{
    Q_OBJECT

public:
    explicit TRep_Taamen(TDataMod& dataModule, QWidget* parent = nullptr);

    // The insurer chosen; empty for every insurer.
    QString insurerGuid() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void printClick();

    TDataMod& m_data;
    LookupBox* m_insurerBox = nullptr;
    QDateEdit* m_fromDate = nullptr;
    QDateEdit* m_toDate = nullptr;
    QPushButton* m_print = nullptr;
};
