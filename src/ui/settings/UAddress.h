#pragma once

#include <QDialog>

class QLineEdit;
class TDataMod;

// The shop information printed at the head and foot of invoices ("العناوين").
class TAddress_Form : public QDialog
{
    Q_OBJECT

public:
    explicit TAddress_Form(TDataMod& dataModule, QWidget* parent = nullptr);

private:
    void load();
    void save();

    TDataMod& m_data;
    QLineEdit* m_shopNameBox;
    QLineEdit* m_addressBox;
    QLineEdit* m_footerLine1Box;
    QLineEdit* m_footerLine2Box;
};
