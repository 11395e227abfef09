#pragma once

#include "core/setup/HomeFolder.h"

#include <QDialog>

class QComboBox;
class ReportGridModel;
class TDataMod;

// "Reinventory to reorder": the items of a classification whose stock over every store has not
// passed their maximum, with their limits, and its workbook "MD_Toorder.xlsx" in the home folder.
class TToOrderForm : public QDialog
{
    Q_OBJECT

public:
    TToOrderForm(TDataMod& dataModule, const HomeFolder& home, QWidget* parent = nullptr);

    const ReportGridModel& model() const { return *m_model; }
    QString workbookPath() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* createButtonRow();
    void showClick();
    void exportClick();

    TDataMod& m_data;
    HomeFolder m_home;
    QComboBox* m_classification = nullptr;
    ReportGridModel* m_model;
};
