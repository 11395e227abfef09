#pragma once

#include "core/db/Period.h"
#include "core/reports/ReportDefinition.h"

#include <QDialog>
#include <functional>

class QDateEdit;
class TDataMod;

// A report of one period: "من تاريخ" and "الى تاريخ" (today on every show), "طباعة" previews the
// report of the period, "خروج".
class PeriodReportForm : public QDialog
{
    Q_OBJECT

public:
    using Build = std::function<ReportDefinition(const TDataMod&, const Period&)>;

    Period period() const;

protected:
    PeriodReportForm(TDataMod& dataModule, const QString& title, Build build, QWidget* parent);

    void showEvent(QShowEvent* event) override;

private:
    void printClick();

    TDataMod& m_data;
    Build m_build;
    QDateEdit* m_fromDate = nullptr;
    QDateEdit* m_toDate = nullptr;
};
