/*
 * Builds the combined statement of a supplier and its linked customer. read() checks the request,
 * resolves the supplier's first linked customer, fetches both accounts' executed documents and,
 * when ticked, their payments, and computes what is due. build() turns that Statement into a
 * report definition through StatementBands, and prepare() chains the two. Refusals come back as
 * user messages in the variant, not as exceptions.
 */
#include "SupplierCustomerReport.h"

#include "InvoiceValue.h"
#include "PartyBalance.h"
#include "StatementBands.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"
#include "core/reports/StandardBands.h"

#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace SupplierCustomerReport {

namespace {

// The messages read() returns, in the order it checks for them.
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

// Maps the ticks to the stored typepay codes, cash 0 and deferred 1, so both ticked gives {0, 1}.
// read() refuses before this list could be empty.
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
    // %1 becomes one marker per ticked type (for example "?,?" for both) and %2 the SQL that sums
    // each document's lines. The type markers come first in the text, so they are bound before the
    // two account keys.
    DbQuery query = data.query(Documents.arg(QStringList(types.size(), u"?"_s).join(u','),
                                             InvoiceLinesValueSql(NetValueKind::Balance)));
    for (int type : types)
        query.bind(type);
    query.bindAll(Guid::normalize(request.supplierGuid), customerGuid).exec();
    QList<Document> documents;
    while (query.next()) {
        // Columns 4 and 5 are bdisc and pr, read as 0 when null, applied to the line sum in column
        // 6.
        const double net = InvoiceNetFromLines(NetValueKind::Balance, query.number(6),
                                               {query.number(4), query.number(5)});
        // A document is a sale when typef is 1 and deferred when typepay is 1. Its net is rounded
        // to three decimals.
        documents.append({query.integer(0), query.integer(1) == 1, query.integer(2) == 1,
                          round3(net), query.date(3)});
    }
    return documents;
}

QList<Payment> readPayments(const TDataMod& data, const QString& supplierGuid,
                            const QString& customerGuid)
{
    // Both accounts' payments come in one list; each row's pguid tells which side it belongs to.
    DbQuery query = data.query(u"select amount,pdate,pguid from payt00 where pguid in (?,?) "
                               u"order by pdate,amount"_s);
    query.bindAll(supplierGuid, customerGuid).exec();
    QList<Payment> payments;
    while (query.next())
        payments.append({query.number(0), query.date(1), query.guid(2) == supplierGuid});
    return payments;
}

// Only a stored party of the supplier kind qualifies. Any other key gives no supplier, which
// read() reports as no link.
std::optional<LookupRow> linkedSupplier(const TDataMod& data, const QString& guid)
{
    const std::optional<Party> party = PartyStore::byGuid(data, guid);
    if (!party || party->kind != PartyKind::Supplier)
        return std::nullopt;
    return LookupRow{party->name, party->guid, QString::number(party->number)};
}

// A positive due gets one label, and zero or a negative due gets the other with its absolute
// value: -12.5 prints as 12.5 with the second label.
QString dueText(double due)
{
    return due > 0 ? DisplayFormat::number(due) + u" مدين"_s
                   : DisplayFormat::number(std::abs(due)) + u" دائن"_s;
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
    QList<StatementBands::PaymentLine> payments;
    // Payments to the supplier and receipts from the customer carry different labels in the
    // payments band.
    for (const Payment& p : statement.payments)
        payments.append({p.amount, p.date, p.toSupplier ? u"دفع"_s : u"قبض"_s});
    return StatementBands::statement(
        title(), StatementBands::pageHeader(u"زبون-مورد"_s, request.cash, request.deferred),
        statement.documents, payments,
        {{u"account"_s, statement.supplier.name},
         {u"period"_s, StatementBands::periodText(request.from, request.to)},
         {u"due"_s, dueText(statement.due)}},
        u"دفع/تحصيل"_s);
}

std::variant<ReportDefinition, QString> prepare(const TDataMod& data, const Request& request)
{
    auto statement = read(data, request);
    // A message from read() passes through unchanged; build() runs only on a Statement.
    if (const auto* refusal = std::get_if<QString>(&statement))
        return *refusal;
    return build(std::get<Statement>(statement), request);
}

} // namespace SupplierCustomerReport
