#include "SupplierCustomerReport.h"

#include "InvoiceValue.h"
#include "PartyBalance.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"
#include "core/reports/ListReportSource.h"
#include "core/reports/StandardBands.h"

#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace SupplierCustomerReport {

namespace {

const QString NoSupplier = u"ادخل اسم العميل"_s;
const QString NoPaymentType = u"حدد نوع الدفع: نقدي أو آجل"_s;
const QString NoLink = u"لا يوجد حساب مشترك"_s;
const QString NoDocument = u"لا توجد فواتير لهذا الحساب"_s;

// Executed documents only, of the ticked payment types: the supplier's purchase side and the
// customer's sale side. Each document's lines are summed as the balance variant of the invoice
// value sums them; its discounts are applied to the sum.
const QString Documents = uR"(select a.ordernum, a.typef, coalesce(a.typepay,0), a.chdate,
  coalesce(a.bdisc,0), coalesce(a.pr,0), %2
from au00 a left join pu00 p on p.pguid = a.guid
where a.ch = 1 and coalesce(a.typepay,0) in (%1)
  and ((a.typef = 0 and a.cguid = ?) or (a.typef = 1 and a.cguid = ?))
group by a.guid, a.ordernum, a.typef, a.typepay, a.chdate, a.bdisc, a.pr
order by a.chdate, a.typef, a.ordernum)"_s;

QList<int> paymentTypes(const Request& request)
{
    QList<int> types;
    if (request.cash)
        types.append(0);
    if (request.deferred)
        types.append(1);
    return types;
}

QList<Document> readDocuments(const TDataMod& data, const Request& request,
                              const QString& customerGuid)
{
    const QList<int> types = paymentTypes(request);
    DbQuery query = data.query(Documents.arg(QStringList(types.size(), u"?"_s).join(u','),
                                             InvoiceLinesValueSql(NetValueKind::Balance)));
    for (int type : types)
        query.bind(type);
    query.bindAll(Guid::normalize(request.supplierGuid), customerGuid).exec();
    QList<Document> documents;
    while (query.next()) {
        const double net = InvoiceNetFromLines(NetValueKind::Balance, query.number(6),
                                               {query.number(4), query.number(5)});
        documents.append({query.integer(0), query.integer(1) == 1, query.integer(2) == 1,
                          round3(net), query.date(3)});
    }
    return documents;
}

QList<Payment> readPayments(const TDataMod& data, const QString& supplierGuid,
                            const QString& customerGuid)
{
    DbQuery query = data.query(u"select amount,pdate,pguid from payt00 where pguid in (?,?) "
                               u"order by pdate,amount"_s);
    query.bindAll(supplierGuid, customerGuid).exec();
    QList<Payment> payments;
    while (query.next())
        payments.append({query.number(0), query.date(1), query.guid(2) == supplierGuid});
    return payments;
}

std::optional<LookupRow> linkedSupplier(const TDataMod& data, const QString& guid)
{
    const std::optional<Party> party = PartyStore::byGuid(data, guid);
    if (!party || party->kind != PartyKind::Supplier)
        return std::nullopt;
    return LookupRow{party->name, party->guid, QString::number(party->number)};
}

// A date within Arabic text: a left-to-right mark keeps its day, month and year in their order.
QString dateWithin(const QDate& date)
{
    return QChar(0x200E) + DisplayFormat::date(date);
}

QString dueText(double due)
{
    return due > 0 ? DisplayFormat::number(due) + u" مدين"_s
                   : DisplayFormat::number(std::abs(due)) + u" دائن"_s;
}

ReportStyle style(double pointSize, bool bold, Qt::Alignment alignment = Qt::AlignCenter,
                  const QColor& color = Qt::black)
{
    return {.pointSize = pointSize, .bold = bold, .color = color, .alignment = alignment};
}

// The product's box and "كشف حساب", then the account and the period, and in red the payment
// types the statement takes in.
ReportBand pageHeader(const Request& request)
{
    ReportBand band = StandardBands::pageHeader(u"كشف حساب"_s);
    band.height += 16;
    const ReportStyle leading = style(11, true, Qt::AlignLeading | Qt::AlignVCenter);
    band.labels.append({{}, QRectF(0, 27, 110, 7), leading, u"supplier"_s});
    band.labels.append({u"زبون-مورد"_s, QRectF(-40, 27, 40, 7), style(11, true)});
    band.labels.append(
        {{}, QRectF(0, 34, 110, 7), style(10, false, leading.alignment), u"period"_s});
    const ReportStyle red = style(11, true, Qt::AlignCenter, Qt::red);
    if (request.cash)
        band.labels.append({u"نقدي"_s, QRectF(-40, 34, 20, 7), red});
    if (request.deferred)
        band.labels.append({u"آجل"_s, QRectF(-20, 34, 20, 7), red});
    return band;
}

// One group around all the rows of a section: its headings print once and on every page the
// section continues on.
ReportGroup wholeSection(const QString& heading = {})
{
    ReportBand header{.height = 2, .columnHeadings = true};
    if (!heading.isEmpty())
        header = {.height = 9,
                  .labels = {{heading, QRectF(0, 1, 0, 7), style(11, true, Qt::AlignLeading)}},
                  .columnHeadings = true};
    return {.keyField = u"part"_s, .header = header};
}

ReportSection documentSection(const QList<Document>& documents)
{
    QList<QVariantList> rows;
    for (const Document& d : documents)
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

ReportSection paymentSection(const QList<Payment>& payments)
{
    QList<QVariantList> rows;
    for (const Payment& p : payments)
        rows.append({1, p.amount, p.date, p.toSupplier ? u"دفع"_s : u"قبض"_s});
    const QStringList fields{u"part"_s, u"amount"_s, u"date"_s, u"kind"_s};
    return {.source = std::make_shared<ListReportSource>(fields, rows),
            .groups = {wholeSection(u"تحصيل دفعات"_s)},
            .detail = {.columns = {{u"قيمة الدفعة"_s, u"amount"_s, 1, CellFormat::Number},
                                   {u"تاريخ الدفعة"_s, u"date"_s, 1, CellFormat::Date},
                                   {u"دفع/تحصيل"_s, u"kind"_s, 1}}}};
}

ReportBand dueBand()
{
    return {.height = 12,
            .labels = {{u"المبالغ المترتبة حتى تاريخة"_s, QRectF(0, 4, 70, 7),
                        style(11, true, Qt::AlignLeading | Qt::AlignVCenter)},
                       {{}, QRectF(70, 4, 60, 7), style(11, true), u"due"_s}}};
}

} // namespace

QString title()
{
    return u"تقرير مورد زبون"_s;
}

std::variant<Statement, QString> read(const TDataMod& data, const Request& request)
{
    if (Guid::isNone(request.supplierGuid))
        return NoSupplier;
    if (!request.cash && !request.deferred)
        return NoPaymentType;
    const std::optional<LookupRow> supplier = linkedSupplier(data, request.supplierGuid);
    const std::optional<LookupRow> customer =
        supplier ? PartyStore::linkedCustomer(data, supplier->guid) : std::nullopt;
    if (!customer)
        return NoLink;

    QList<Document> documents = readDocuments(data, request, customer->guid);
    if (documents.isEmpty())
        return NoDocument;
    return Statement{*supplier, *customer, std::move(documents),
                     request.payments ? readPayments(data, supplier->guid, customer->guid)
                                      : QList<Payment>(),
                     round3(PartyBalance(data, supplier->guid, PartyKind::Supplier) -
                            PartyBalance(data, customer->guid, PartyKind::Customer))};
}

ReportDefinition build(const Statement& statement, const Request& request)
{
    ReportDefinition report;
    report.title = title();
    report.pageHeader = pageHeader(request);
    report.pageFooter = StandardBands::pageFooter();
    report.sections = {documentSection(statement.documents)};
    if (!statement.payments.isEmpty())
        report.sections.append(paymentSection(statement.payments));
    report.sections.last().summary = dueBand();
    report.labelTexts = {{u"supplier"_s, statement.supplier.name},
                         {u"period"_s, u"من تاريخ %1   الى تاريخ %2"_s.arg(dateWithin(request.from),
                                                                           dateWithin(request.to))},
                         {u"due"_s, dueText(statement.due)}};
    return report;
}

std::variant<ReportDefinition, QString> prepare(const TDataMod& data, const Request& request)
{
    auto statement = read(data, request);
    if (const auto* refusal = std::get_if<QString>(&statement))
        return *refusal;
    return build(std::get<Statement>(statement), request);
}

} // namespace SupplierCustomerReport
