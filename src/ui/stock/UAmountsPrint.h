#pragma once

#include "core/stock/QuantityReports.h"

#include <QDialog>

class LookupBox;
class TDataMod;

// "كميات المواد": what each store holds of each item and its value at the last purchase price,
// printed; a store, an item and a category narrow it down.
class TAmountsPrintForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAmountsPrintForm(TDataMod& dataModule, QWidget* parent = nullptr);

    // What "طباعة" asks for, as the boxes stand now.
    QuantityReports::Request request() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* createFilterRows();
    void resetRequest();
    void printClick();

    TDataMod& m_data;
    LookupBox* m_storeBox = nullptr;
    LookupBox* m_itemBox = nullptr;
    LookupBox* m_categoryBox = nullptr;
};
