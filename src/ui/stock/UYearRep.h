#pragma once

#include "core/setup/HomeFolder.h"

#include <QDialog>

class LookupBox;
class QLineEdit;
class QPushButton;
class ReportGridModel;
class TDataMod;

// "تقرير سنوي بالمبيعات": what one store sold of every item in each month of a year, and its
// workbook "MD_Year.xlsx" in the home folder. Every showing starts empty.
class TYearRepForm : public QDialog
{
    Q_OBJECT

public:
    TYearRepForm(TDataMod& dataModule, const HomeFolder& home, QWidget* parent = nullptr);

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
    QLineEdit* m_yearBox = nullptr;
    LookupBox* m_storeBox = nullptr;
    QPushButton* m_showButton = nullptr;
    ReportGridModel* m_model;
};
