#pragma once

#include <QDialog>

class TDataMod;
class TextTableModel;

// "المواد المنتهية الصلاحية": the purchase batches that expire within the given days and still
// hold stock, with their item, store, remaining quantity, expiry date and
// invoice number.
class TExpired_Form : public QDialog
{
    Q_OBJECT

public:
    TExpired_Form(TDataMod& dataModule, int daysAhead, QWidget* parent = nullptr);

    const TextTableModel& model() const { return *m_model; }

private:
    void fill(TDataMod& dataModule, int daysAhead);

    TextTableModel* m_model;
};
