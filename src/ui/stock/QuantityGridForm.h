#pragma once

#include "core/reports/ReportGrid.h"
#include "core/setup/HomeFolder.h"

#include <QDialog>
#include <functional>

class ReportGridModel;
class TDataMod;

// A list of item quantities per store, read afresh on every showing, that "Export To Excle"
// writes as a workbook into the home folder. The negative quantities and the quantity export
// windows are two of its kinds.
class QuantityGridForm : public QDialog
{
    Q_OBJECT

public:
    const ReportGridModel& model() const { return *m_model; }
    QString workbookPath() const;

protected:
    struct Kind
    {
        QString name; // the window's object name
        QString title;
        std::function<ReportGrid(const TDataMod&)> read;
        QString file; // the workbook's name in the home folder
    };

    QuantityGridForm(TDataMod& dataModule, const HomeFolder& home, Kind kind, QWidget* parent);

    void showEvent(QShowEvent* event) override;

private:
    void readGrid();
    void exportClick();

    TDataMod& m_data;
    HomeFolder m_home;
    Kind m_kind;
    ReportGridModel* m_model;
};
