/*
 * Computes what each insurer is owed for a period and turns it into a printed list. read() loads
 * the chosen insurer, or every insurer in tnum order, with its stored amount. It adds each
 * insurer's summed share of the period's insured invoices, taken from shares(), and returns a
 * message instead when no insurer row comes back. build() lays the lines out as a two-column list,
 * with the period under the title and the total in a summary band. prepare() chains the two and
 * passes the message through unchanged.
 */
#include "InsurerAmountsReport.h"

#include "InvoiceValue.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"
#include "core/reports/ListReportSource.h"
#include "core/reports/StandardBands.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace InsurerAmountsReport {

namespace {

const QString NoData = u"لا يوجد بيانات"_s;

// Every insured invoice of the period with its lines summed as the insurer base sums them
// (each line converted, then its discount taken on the converted value).
const QString InsuredInvoices = uR"(select a.TaamGuid, coalesce(a.TPers,0), coalesce(a.pr,0), %2
from au00 a left join pu00 p on p.pguid = a.guid
where a.tach = 1 and a.chdate between ? and ?%1
group by a.guid, a.TaamGuid, a.TPers, a.pr)"_s;

// The insurers' shares of the period's invoices, by insurer.
QHash<QString, double> shares(const TDataMod& data, const Request& request)
{
    // With one insurer, %1 adds the guid condition after the date range, so the dates are bound
    // first and the guid last, matching the placeholder order.
    const bool one = !Guid::isNone(request.insurerGuid);
    DbQuery query =
        data.query(InsuredInvoices.arg(one ? u" and a.TaamGuid = ?"_s : QString(),
                                       InvoiceLinesValueSql(NetValueKind::InsurerBase)));
    query.bindAll(request.from, request.to);
    if (one)
        query.bind(Guid::normalize(request.insurerGuid));
    query.exec();
    QHash<QString, double> sums;
    while (query.next()) {
        const double base =
            InvoiceNetFromLines(NetValueKind::InsurerBase, query.number(3), {0, query.number(2)});
        // Each invoice's share is rounded on its own before it is added, so an insurer's sum is a
        // sum of rounded shares.
        sums[query.guid(0)] += round3(query.number(1) * base / 100);
    }
    return sums;
}

// A date within Arabic text: a left-to-right mark keeps its day, month and year in their order.
QString dateWithin(const QDate& date)
{
    return QChar(0x200E) + DisplayFormat::date(date);
}

QList<ReportColumn> columns()
{
    // The shares 3 and 1 give the amount column a quarter of the printable width; build() reads
    // the same shares to size the total under it.
    return {{u"اسم شركة التأمين"_s, u"name"_s, 3},
            {u"المبلغ"_s, u"amount"_s, 1, CellFormat::Number}};
}

ReportBand pageHeader()
{
    ReportBand band = StandardBands::pageHeader(title());
    // The extra height makes room for the period label, which starts at 27 and is 7 high.
    band.height += 8;
    band.columnHeadings = true;
    band.labels.append(
        {{}, QRectF(0, 27, 0, 7), {.pointSize = 10, .alignment = Qt::AlignCenter}, u"period"_s});
    return band;
}

// "اجمالي المبالغ" beside the names, the total under the amounts.
ReportBand summary(double pageWidth, double amountWidth)
{
    const ReportStyle bold{.pointSize = 11, .bold = true, .alignment = Qt::AlignCenter};
    return {.height = 9,
            .labels = {{u"اجمالي المبالغ"_s, QRectF(0, 1, pageWidth - amountWidth, 7), bold},
                       {{}, QRectF(-amountWidth, 1, amountWidth, 7), bold, u"total"_s}}};
}

} // namespace

QString title()
{
    return u"مبالغ شركات التأمين"_s;
}

std::variant<Amounts, QString> read(const TDataMod& data, const Request& request)
{
    const bool one = !Guid::isNone(request.insurerGuid);
    // Without a chosen insurer the query has no filter, so every insurer is listed, including
    // those with nothing in the period.
    DbQuery insurers = data.query(u"select guid,tname,coalesce(amount,0) from Taameen00"_s +
                                  (one ? u" where guid= ?"_s : u" order by tnum"_s));
    if (one)
        insurers.bind(Guid::normalize(request.insurerGuid));
    insurers.exec();

    // An invoice whose TaamGuid matches no row read from Taameen00 is summed here but never
    // printed, because only the insurers' rows are walked below.
    const QHash<QString, double> invoiceShares = shares(data, request);
    Amounts amounts;
    while (insurers.next()) {
        // An insurer with no invoice in the period gets 0 from value(), so only its stored amount
        // is counted.
        const double amount = round3(insurers.number(2) + invoiceShares.value(insurers.guid(0)));
        amounts.lines.append({insurers.text(1), amount});
        amounts.total += amount;
    }
    // The message is returned only when no insurer row exists; an insurer whose amount is 0 is
    // still listed.
    if (amounts.lines.isEmpty())
        return NoData;
    // The total is a sum of already-rounded amounts; rounding it again removes the binary drift
    // that the additions leave.
    amounts.total = round3(amounts.total);
    return amounts;
}

ReportDefinition build(const Amounts& amounts, const Request& request)
{
    QList<QVariantList> rows;
    for (const Line& line : amounts.lines)
        rows.append({line.name, line.amount});
    const QList<ReportColumn> lineColumns = columns();

    ReportDefinition report;
    report.title = title();
    // The amounts' column takes its share of the printable width; the total sits under it.
    const double width = report.page.paintRect(QPageLayout::Millimeter).width();
    // Example: with a printable width of 190 mm, the amount column gets 190 × 1 / (3 + 1) = 47.5
    // mm and the names get the remaining 142.5 mm.
    const double amountWidth =
        width * lineColumns.last().share / (lineColumns.first().share + lineColumns.last().share);
    report.pageHeader = pageHeader();
    report.pageFooter = StandardBands::pageFooter();
    report.sections = {
        {.source = std::make_shared<ListReportSource>(QStringList{u"name"_s, u"amount"_s}, rows),
         .detail = {.columns = lineColumns},
         .summary = summary(width, amountWidth)}};
    // These texts fill the labels keyed "period" in the page header and "total" in the summary.
    report.labelTexts = {{u"period"_s, u"من تاريخ %1   حتى تاريخ %2"_s.arg(dateWithin(request.from),
                                                                           dateWithin(request.to))},
                         {u"total"_s, DisplayFormat::number(amounts.total)}};
    return report;
}

std::variant<ReportDefinition, QString> prepare(const TDataMod& data, const Request& request)
{
    auto amounts = read(data, request);
    if (const auto* refusal = std::get_if<QString>(&amounts))
        return *refusal;
    return build(std::get<Amounts>(amounts), request);
}

} // namespace InsurerAmountsReport
