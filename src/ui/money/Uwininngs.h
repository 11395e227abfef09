#pragma once

#include "core/money/Period.h"

#include <QDialog>

class QDateEdit;
class TDataMod;

// "تقرير بالارباح": the net sales of a period less the cost of the goods sold and the sundry
// expenses, printed.
class TWininngs_Form : public QDialog
{
    Q_OBJECT

public:
    explicit TWininngs_Form(TDataMod& dataModule, QWidget* parent = nullptr);

    Period period() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void printClick();

    TDataMod& m_data;
    QDateEdit* m_fromDate = nullptr;
    QDateEdit* m_toDate = nullptr;
};
