#pragma once

#include <QDialog>

class TDataMod;

// "صيانة": gives every document its first number back, and brings an older database up to this
// program's schema.
class TFixForm : public QDialog
{
    Q_OBJECT

public:
    explicit TFixForm(TDataMod& dataModule, QWidget* parent = nullptr);

    // "مطابقة ارقام الفواتير"
    void matchInvoiceNumbers();
    // "تحديث قاعدة البيانات جديد"
    void upgradeDatabase();

private:
    TDataMod& m_data;
};
