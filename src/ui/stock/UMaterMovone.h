#pragma once

#include "core/db/Period.h"

#include <QDialog>

class LookupBox;
class QDateEdit;
class TDataMod;

// "حركة مادة واحدة": the stock card of one item, printed: each executed line of the period with
// the item's stock at the end of its day. Every showing empties the item box and puts both dates
// on today.
class TMaterMovone : public QDialog
{
    Q_OBJECT

public:
    explicit TMaterMovone(TDataMod& dataModule, QWidget* parent = nullptr);

    QString item() const;
    Period period() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void printClick();

    TDataMod& m_data;
    LookupBox* m_itemBox = nullptr;
    QString m_itemName;
    QDateEdit* m_fromDate = nullptr;
    QDateEdit* m_toDate = nullptr;
};
