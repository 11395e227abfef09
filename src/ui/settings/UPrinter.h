#pragma once

#include "core/setup/HomeFolder.h"

#include <QDialog>

class QComboBox;

// The paper of printed invoices per side ("اعدادات الطباعة"), kept in the workstation's
// "Printer.txt", and the printer the running program prints on.
class TPrinter_Form : public QDialog
{
    Q_OBJECT

public:
    explicit TPrinter_Form(const HomeFolder& home, QWidget* parent = nullptr);

private:
    void choosePrinter();
    void save();

    HomeFolder m_home;
    QComboBox* m_purchase;
    QComboBox* m_sale;
};
