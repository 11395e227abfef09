/*
 * Lays out two printed reports from data that the payments functions supply. payments() lists one
 * party's payments under a header band that carries the address, the party, and its owed, paid and
 * remaining totals, each passed through Payments::shownTotal. deferredInvoices() prints two
 * sections, suppliers first and then customers, each listing the parties whose balance is not 0
 * with a serial column.
 */
#include "PaymentReports.h"

#include "Payments.h"
#include "core/reports/ListReportSource.h"
#include "core/reports/PrintedNumber.h"
#include "core/reports/StandardBands.h"

using namespace Qt::Literals::StringLiterals;

namespace PaymentReports {

namespace {

constexpr double CaptionWidth = 40;
constexpr double RowHeight = 7;

ReportStyle bold(double pointSize = 0)
{
    return {.pointSize = pointSize, .bold = true};
}

// A caption and its value on one row of a band.
void addField(ReportBand& band, double y, const QString& caption, const QString& value)
{
    band.labels.append({caption, QRectF(0, y, CaptionWidth, RowHeight), bold()});
    band.labels.append({value, QRectF(CaptionWidth, y, 0, RowHeight)});
}

ReportBand partyHeader(const PartyRequest& request, const PaymentTotals& totals)
{
    const ReportStyle centred{.pointSize = 14, .bold = true, .alignment = Qt::AlignCenter};
    ReportBand band{.labels = {{request.address, QRectF(0, 0, 0, 9), centred}},
                    .columnHeadings = true};
    // shownTotal rounds a customer's totals to two decimals and a supplier's to fifteen
    // significant digits, as the payments window shows them.
    const auto shown = [&request](double value) {
        return printedNumber(Payments::shownTotal(value, request.kind));
    };
    // The address takes the first 9 units. The party row sits at 11 and the three totals at 18, 25
    // and 32, because y is advanced before each total is added.
    double y = 11;
    addField(band, y, request.kind == PartyKind::Customer ? u"زبون"_s : u"مورد"_s,
             request.partyName);
    for (const auto& [caption, value] : {std::pair{u"اجمالي المبالغ"_s, totals.owed},
                                         std::pair{u"المبالغ المدفوعة"_s, totals.paid},
                                         std::pair{u"المبلغ المتبقي"_s, totals.remaining}})
        addField(band, y += RowHeight, caption, shown(value));
    // After the last row, y becomes 32 + 9 = 41 for the heading, and the band ends at 50.
    y += RowHeight + 2;
    band.labels.append({u"تفصيل الدفعات"_s, QRectF(0, y, 0, 8), bold(12)});
    band.height = y + 9;
    return band;
}

ReportSection balanceSection(const TDataMod& data, PartyKind kind)
{
    const bool customers = kind == PartyKind::Customer;
    QList<QVariantList> rows;
    // deferredParties has already dropped the parties whose balance is 0.
    for (const PartyBalanceRow& row : Payments::deferredParties(data, kind))
        rows.append({row.name, row.balance});
    const ReportStyle caption{.pointSize = 12, .bold = true, .color = Qt::darkBlue};
    return {.source =
                std::make_shared<ListReportSource>(QStringList{u"name"_s, u"balance"_s}, rows),
            .groups = {{.header = {.height = 9,
                                   .labels = {{customers ? u"فواتير مبيع للتحصيل"_s
                                                         : u"فواتير شراء للدفع"_s,
                                               QRectF(0, 1.5, 0, 7), caption}},
                                   .columnHeadings = true}}},
            .detail = {.columns = {{u"مسلسل"_s, u"@line"_s, 0.6, CellFormat::Number},
                                   {customers ? u"اسم الزبون"_s : u"اسم المورد"_s, u"name"_s, 3},
                                   {u"القيمة المترتبة"_s, u"balance"_s, 1.4, CellFormat::Number}}}};
}

} // namespace

QString paymentsTitle()
{
    return u"تفصيل الدفعات"_s;
}

ReportDefinition payments(const TDataMod& data, const PartyRequest& request)
{
    QList<QVariantList> rows;
    // Payments::list returns the payments by date, then guid.
    for (const Payment& payment : Payments::list(data, request.party))
        rows.append({payment.amount, payment.date});
    ReportDefinition report;
    report.title = paymentsTitle();
    // The totals are recomputed for the party here; they are not read from the listed rows.
    report.pageHeader = partyHeader(request, Payments::totals(data, request.party, request.kind));
    report.pageFooter = StandardBands::pageFooter();
    report.sections = {
        {.source = std::make_shared<ListReportSource>(QStringList{u"amount"_s, u"pdate"_s}, rows),
         .detail = {.columns = {{u"مسلسل"_s, u"@line"_s, 0.6, CellFormat::Number},
                                {u"قيمة الدفعة"_s, u"amount"_s, 1.5, CellFormat::Number},
                                {u"التاريخ"_s, u"pdate"_s, 1.5, CellFormat::Date}}}}};
    return report;
}

QString deferredTitle()
{
    return u"الفواتير الاجلة"_s;
}

ReportDefinition deferredInvoices(const TDataMod& data)
{
    ReportDefinition report;
    report.title = deferredTitle();
    report.pageHeader = StandardBands::pageHeader(deferredTitle());
    report.pageFooter = StandardBands::pageFooter();
    // The two sections are listed in order, so suppliers print before customers.
    report.sections = {balanceSection(data, PartyKind::Supplier),
                       balanceSection(data, PartyKind::Customer)};
    return report;
}

} // namespace PaymentReports
