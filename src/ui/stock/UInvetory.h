#pragma once

#include <QDialog>

class LookupBox;
class TDataMod;

// "Inventory By Supplier": for one supplier, or every supplier when the box is empty, the items
// of its documents with their limits, stock and how long the stock lasts, printed. Every showing
// empties the box.
class TInvetoryForm : public QDialog
{
    Q_OBJECT

public:
    explicit TInvetoryForm(TDataMod& dataModule, QWidget* parent = nullptr);

    // The chosen supplier's key; empty for every supplier.
    QString supplier() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void printClick();

    TDataMod& m_data;
    LookupBox* m_supplierBox = nullptr;
};
