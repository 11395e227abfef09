/*
 * Builds the report pieces a statement is assembled from: a page header with named empty labels, a
 * documents section, an optional payments section and a due band. statement() stacks them, puts
 * the due band under whichever section comes last and supplies labelTexts, which fill the labels
 * named account, period and due. Each section's rows carry a constant part value of 1, so
 * wholeSection() gathers them all under one group header.
 */
#include "StatementBands.h"

#include "core/db/DisplayFormat.h"
#include "core/db/Period.h"
#include "core/reports/ListReportSource.h"
#include "core/reports/StandardBands.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace StatementBands {

namespace {

// One group around all the rows of a section: its headings print once and on every page the
// section continues on.
ReportGroup wholeSection(const QString& heading = {})
{
    // Without a heading the group header is only a thin band for the column headings; with one it
    // grows to 9 so the heading fits above them.
    ReportBand header{.height = 2, .columnHeadings = true};
    if (!heading.isEmpty())
        header = {.height = 9,
                  .labels = {{heading, QRectF(0, 1, 0, 7), style(11, true, Qt::AlignLeading)}},
                  .columnHeadings = true};
    // Grouping on part, which every row sets to 1, yields exactly one group per section.
    return {.keyField = u"part"_s, .header = header};
}

} // namespace

QString dateWithin(const QDate& date)
{
    return QChar(0x200E) + DisplayFormat::date(date);
}

ReportStyle style(double pointSize, bool bold, Qt::Alignment alignment, const QColor& color)
{
    return {.pointSize = pointSize, .bold = bold, .color = color, .alignment = alignment};
}

ReportBand pageHeader(const QString& accountCaption, bool cash, bool deferred)
{
    ReportBand band = StandardBands::pageHeader(u"كشف حساب"_s);
    // Sixteen more units make room for the two 7-high rows added at 27 and 34.
    band.height += 16;
    const ReportStyle leading = style(11, true, Qt::AlignLeading | Qt::AlignVCenter);
    // Empty text: the report fills this label from the labelTexts entry named account, as it does
    // for period below.
    band.labels.append({{}, QRectF(0, 27, 110, 7), leading, u"account"_s});
    band.labels.append({accountCaption, QRectF(-40, 27, 40, 7), style(11, true)});
    band.labels.append(
        {{}, QRectF(0, 34, 110, 7), style(10, false, leading.alignment), u"period"_s});
    const ReportStyle red = style(11, true, Qt::AlignCenter, Qt::red);
    // Cash spans -40 to -20 and deferred -20 to 0, so both fit side by side when the statement
    // covers both payment types.
    if (cash)
        band.labels.append({u"نقدي"_s, QRectF(-40, 34, 20, 7), red});
    if (deferred)
        band.labels.append({u"آجل"_s, QRectF(-20, 34, 20, 7), red});
    return band;
}

ReportSection documents(const QList<DocumentLine>& lines)
{
    QList<QVariantList> rows;
    for (const DocumentLine& d : lines)
        rows.append({1, d.number, d.sale ? u"بيع"_s : u"شراء"_s, d.deferred ? u"آجل"_s : u"نقدي"_s,
                     d.value, d.date});
    const QStringList fields{u"part"_s, u"number"_s, u"side"_s, u"pay"_s, u"value"_s, u"date"_s};
    return {.source = std::make_shared<ListReportSource>(fields, rows),
            .groups = {wholeSection()},
            .detail = {.columns = {{u"رقم الفاتورة"_s, u"number"_s, 1, CellFormat::Number},
                                   {u"بيع/شراء"_s, u"side"_s, 1},
                                   {u"نوع الدفع"_s, u"pay"_s, 1},
                                   {u"القيمة"_s, u"value"_s, 1.2, CellFormat::Number},
                                   {u"التاريخ"_s, u"date"_s, 1.2, CellFormat::Date}}}};
}

ReportSection payments(const QList<PaymentLine>& lines, const QString& kindTitle)
{
    QList<QVariantList> rows;
    for (const PaymentLine& p : lines)
        rows.append({1, p.amount, p.date, p.kind});
    const QStringList fields{u"part"_s, u"amount"_s, u"date"_s, u"kind"_s};
    ReportSection section{
        .source = std::make_shared<ListReportSource>(fields, rows),
        .groups = {wholeSection(u"تحصيل دفعات"_s)},
        .detail = {.columns = {{u"قيمة الدفعة"_s, u"amount"_s, 1, CellFormat::Number},
                               {u"تاريخ الدفعة"_s, u"date"_s, 1, CellFormat::Date}}}};
    // Rows always carry the kind, but it prints only when a column title is given.
    if (!kindTitle.isEmpty())
        section.detail.columns.append({kindTitle, u"kind"_s, 1});
    return section;
}

ReportBand dueBand()
{
    return {.height = 12,
            .labels = {{u"المبالغ المترتبة حتى تاريخة"_s, QRectF(0, 4, 70, 7),
                        style(11, true, Qt::AlignLeading | Qt::AlignVCenter)},
                       {{}, QRectF(70, 4, 60, 7), style(11, true), u"due"_s}}};
}

ReportDefinition statement(const QString& title, const ReportBand& header,
                           const QList<DocumentLine>& documentLines,
                           const QList<PaymentLine>& paymentLines,
                           const QHash<QString, QString>& labelTexts,
                           const QString& paymentKindTitle)
{
    ReportDefinition report;
    report.title = title;
    report.pageHeader = header;
    report.pageFooter = StandardBands::pageFooter();
    report.sections = {documents(documentLines)};
    // With no payments the documents section is last, so the due band goes under it instead.
    if (!paymentLines.isEmpty())
        report.sections.append(payments(paymentLines, paymentKindTitle));
    report.sections.last().summary = dueBand();
    report.labelTexts = labelTexts;
    return report;
}

QString periodText(const QDate& from, const QDate& to)
{
    const Period always = Period::always();
    // Any range covering all of Period::always() counts as every date: a from at or before its
    // start with a to at or after its end gives the fixed text instead of two dates.
    if (from <= always.from && to >= always.to)
        return u"جميع الحركات"_s;
    return u"من تاريخ %1   الى تاريخ %2"_s.arg(dateWithin(from), dateWithin(to));
}

} // namespace StatementBands
