#pragma once

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class TDataMod;

// "زيادة / انقاص الصندوق": shows what the cash box holds and records an increase or a decrease of
// it, dated and noted.
class TUpBox_Form : public QDialog
{
    Q_OBJECT

public:
    explicit TUpBox_Form(TDataMod& dataModule, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* createEntryGrid();
    QLayout* createBalanceRow();
    void resetWindow();
    void showBalance();
    void followChoice();
    QLineEdit* amountBox() const;
    void saveClick();

    TDataMod& m_data;
    QRadioButton* m_increaseChoice = nullptr;
    QRadioButton* m_decreaseChoice = nullptr;
    QLineEdit* m_increaseBox = nullptr;
    QLineEdit* m_decreaseBox = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_notesBox = nullptr;
    QLabel* m_balanceLabel = nullptr;
};
