/*
 * Builds the cash box report for a period. It reads the figures and the adjustments once, then
 * lists the seven figures in one table. Under the table, a summary band gives the received and
 * paid totals and a single line for the adjustments.
 */
#include "CashBoxReport.h"

#include "CashBox.h"
#include "StatementBands.h"
#include "core/reports/PrintedNumber.h"
#include "core/reports/StandardBands.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace CashBoxReport {

namespace {

// The adjustments of the period are told on one line; they enter neither received nor paid.
QString capitalLine(const CashBoxAdjustments& adjustments)
{
    // With no adjustment rows the report says the capital is unchanged. Otherwise the sign of net
    // picks increase or decrease and the amount is printed without sign: increases 100 and
    // decreases 250 print a decrease of 150. A net of 0 from some rows prints an increase of 0.
    if (adjustments.count == 0)
        return u"لم يتم اي تغيير على راس مال الصندوق"_s;
    const QString change =
        adjustments.net() >= 0 ? u"تم زيادة الصندوق بمقدار"_s : u"تم انقاص الصندوق بمقدار"_s;
    return change + u"  "_s + printedNumber(std::abs(adjustments.net()));
}

// Captions sit in the first 60 units and values in the next 50, on rows at heights 4 and 12. The
// adjustment line follows at 22.
ReportBand totalsBand(const CashBoxFigures& figures, const CashBoxAdjustments& adjustments)
{
    using StatementBands::style;
    const ReportStyle caption = style(11, true, Qt::AlignLeading | Qt::AlignVCenter);
    const ReportStyle value = style(11, true);
    return {.height = 30,
            .labels = {{u"المبالغ المقبوضة"_s, QRectF(0, 4, 60, 8), caption},
                       {printedNumber(figures.received()), QRectF(60, 4, 50, 8), value},
                       {u"المبالغ المدفوعة"_s, QRectF(0, 12, 60, 8), caption},
                       {printedNumber(figures.paid()), QRectF(60, 12, 50, 8), value},
                       {capitalLine(adjustments), QRectF(0, 22, 0, 8),
                        style(11, true, Qt::AlignLeading | Qt::AlignVCenter, Qt::darkBlue)}}};
}

} // namespace

QString title()
{
    return u"حركة الصندوق"_s;
}

ReportDefinition build(const TDataMod& data, const Period& period)
{
    const CashBoxFigures figures = CashBox::figures(data, period);
    const CashBoxAdjustments adjustments = CashBox::adjustments(data, period);
    ReportDefinition report;
    report.title = title();
    report.pageHeader = StandardBands::pageHeader(u"حركة الصندوق من تاريخ %1 حتى تاريخ %2"_s.arg(
        StatementBands::dateWithin(period.from), StatementBands::dateWithin(period.to)));
    report.pageFooter = StandardBands::pageFooter();
    // The first three rows are the parts of received() and the last four those of paid(), so the
    // table reads in the order of the totals below it.
    ReportSection table = StandardBands::figureTable({
        {u"فواتير مبيع نقدية"_s, figures.cashSales},
        {u"تحصيل من زبائن"_s, figures.customerCollections},
        {u"مرتجع شراء"_s, figures.purchaseReturns},
        {u"فواتير شراء نقدية"_s, figures.cashPurchases},
        {u"دفع للموردين"_s, figures.supplierPayments},
        {u"مصاريف نثرية"_s, figures.sundryExpenses},
        {u"مرتجع مبيع"_s, figures.saleReturns},
    });
    // The totals band is the table's summary and prints below its rows.
    table.summary = totalsBand(figures, adjustments);
    report.sections = {table};
    return report;
}

} // namespace CashBoxReport
