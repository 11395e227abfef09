#pragma once

#include "core/setup/HomeFolder.h"
#include "core/stock/SalesReports.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class ReportGridModel;
class TDataMod;

// "تقرير شامل بالمشتريات": what each supplier delivered (purchases) or each customer took (sales)
// of every item in a period, items under their categories, and its workbook "MD_Delivering.xlsx"
// in the home folder. The opening entry chooses the side; every showing starts empty on today.
class TPDay : public QDialog
{
    Q_OBJECT

public:
    TPDay(TDataMod& dataModule, const HomeFolder& home, SalesReports::Side side,
          QWidget* parent = nullptr);

    SalesReports::Side side() const { return m_side; }
    const ReportGridModel& model() const { return *m_model; }
    QString workbookPath() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* createRequestRow();
    void resetWindow();
    void showClick();
    void exportClick();

    TDataMod& m_data;
    HomeFolder m_home;
    SalesReports::Side m_side;
    QDateEdit* m_fromDate = nullptr;
    QDateEdit* m_toDate = nullptr;
    QComboBox* m_classification = nullptr;
    ReportGridModel* m_model;
};
