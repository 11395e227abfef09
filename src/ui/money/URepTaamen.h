#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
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
    QString insurerGuid() const { return m_insurerGuid; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lookUp();
    void printClick();

    TDataMod& m_data;
    QLineEdit* m_insurerBox = nullptr;
    QDateEdit* m_fromDate = nullptr;
    QDateEdit* m_toDate = nullptr;
    QPushButton* m_print = nullptr;
    QString m_insurerGuid;
};
