/*
 * Lays out the period's profit report from Profit figures: a three-row figure table of net sales,
 * net cost of sales and expenses, with the profit in red in the table's summary band. The data
 * overload reads the figures once through Profit::read and hands them to the figure overload,
 * which itself runs no query.
 */
#include "ProfitReport.h"

#include "StatementBands.h"
#include "core/reports/PrintedNumber.h"
#include "core/reports/StandardBands.h"

using namespace Qt::Literals::StringLiterals;

namespace ProfitReport {

QString title()
{
    return u"تقرير بالارباح"_s;
}

ReportDefinition build(const Profit::Figures& figures, const Period& period)
{
    using StatementBands::style;
    ReportDefinition report;
    report.title = title();
    report.pageHeader = StandardBands::pageHeader(u"تقرير بالارباح من تاريخ %1 حتى %2"_s.arg(
        StatementBands::dateWithin(period.from), StatementBands::dateWithin(period.to)));
    report.pageFooter = StandardBands::pageFooter();
    // Net sales and net cost are the unrounded differences from Figures; only profit() is rounded,
    // to three decimals.
    ReportSection table = StandardBands::figureTable({
        {u"قيمة المبيعات"_s, figures.netSales()},
        {u"تكلفة المبيعات"_s, figures.netCost()},
        {u"المصاريف"_s, figures.expenses},
    });
    const ReportStyle red = style(12, true, Qt::AlignLeading | Qt::AlignVCenter, Qt::red);
    table.summary = {.height = 12,
                     .labels = {{u"قيمة الارباح"_s, QRectF(0, 3, 60, 8), red},
                                {printedNumber(figures.profit()), QRectF(60, 3, 50, 8),
                                 style(12, true, Qt::AlignCenter, Qt::red)}}};
    report.sections = {table};
    return report;
}

ReportDefinition build(const TDataMod& data, const Period& period)
{
    return build(Profit::read(data, period), period);
}

} // namespace ProfitReport
