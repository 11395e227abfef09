#pragma once

#include "core/money/Period.h"

#include <QDialog>

class QDateEdit;
class TDataMod;

// "حركة الصندوق": what the cash documents of a period brought in and paid out, and the period's
// adjustments of the cash box, printed.
class TBoxForm : public QDialog
{
    Q_OBJECT

public:
    explicit TBoxForm(TDataMod& dataModule, QWidget* parent = nullptr);

    Period period() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void printClick();

    TDataMod& m_data;
    QDateEdit* m_fromDate = nullptr;
    QDateEdit* m_toDate = nullptr;
};
