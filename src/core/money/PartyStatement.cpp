/*
 * Builds a party's statement. read() checks the request, then gathers the party's documents of its
 * side in the period, its payments in the period when requested, and its whole-account balance
 * from PartyBalance. build() hands these to StatementBands with the header texts, and prepare()
 * chains the two, passing any message through. Document values use the Statement rule: line
 * discounts on the converted gross, then the header percentage and amount.
 */
#include "PartyStatement.h"

#include "InvoiceValue.h"
#include "PartyBalance.h"
#include "StatementBands.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/TDataMod.h"
#include "core/reports/StandardBands.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace PartyStatement {

namespace {

// The party's executed documents of its side, of the ticked payment types, dated in the period;
// each document's lines summed as the statement variant of the invoice value sums them.
const QString Documents = uR"(select a.guid, coalesce(a.num,0), coalesce(a.typepay,0), a.chdate,
  coalesce(a.bdisc,0), coalesce(a.pr,0), %2
from au00 a left join pu00 p on p.pguid = a.guid
where a.typef = ? and a.ch = 1 and a.cguid = ? and coalesce(a.typepay,0) in (%1)
  and a.chdate between ? and ?
group by a.guid, a.num, a.typepay, a.chdate, a.bdisc, a.pr
order by a.chdate, a.num, a.guid)"_s;

QList<Document> readDocuments(const TDataMod& data, const Request& request, const QString& party)
{
    // Cash is typepay 0 and deferred is 1. read() returns before this when neither is ticked, so
    // at least one type is bound.
    QList<int> types;
    if (request.cash)
        types.append(0);
    if (request.deferred)
        types.append(1);
    DbQuery query = data.query(Documents.arg(QStringList(types.size(), u"?"_s).join(u','),
                                             InvoiceLinesValueSql(NetValueKind::Statement)));
    // The binding order follows the placeholders: typef, cguid, the payment types, then the two
    // dates.
    query.bindAll(static_cast<int>(request.kind), party);
    for (int type : types)
        query.bind(type);
    query.bindAll(request.period.from, request.period.to).exec();
    const bool sale = request.kind == PartyKind::Customer;
    QList<Document> documents;
    while (query.next()) {
        // Column 6 is the summed lines, and columns 4 and 5 are the header bdisc and pr.
        const double value = InvoiceNetFromLines(NetValueKind::Statement, query.number(6),
                                                 {query.number(4), query.number(5)});
        Document document;
        document.guid = query.guid(0);
        document.number = query.integer(1);
        document.sale = sale;
        // The query keeps only the ticked types, 0 or 1, so anything other than 1 here is a cash
        // document.
        document.deferred = query.integer(2) == 1;
        document.value = value;
        document.date = query.date(3);
        documents.append(document);
    }
    return documents;
}

// Every payment recorded for the party in the period, as its balance counts them.
QList<Payment> readPayments(const TDataMod& data, const QString& party, const Period& period)
{
    DbQuery query = data.query(u"select amount,pdate from payt00 where pguid=?"
                               u" and pdate between ? and ? order by pdate,amount,guid"_s);
    query.bindAll(party, period.from, period.to).exec();
    QList<Payment> payments;
    while (query.next())
        payments.append({query.number(0), query.date(1)});
    return payments;
}

QString kindText(PartyKind kind)
{
    return kind == PartyKind::Customer ? u"زبون"_s : u"مورد"_s;
}

} // namespace

QString title()
{
    return u"كشف حساب"_s;
}

std::variant<Statement, QString> read(const TDataMod& data, const Request& request)
{
    if (Guid::isNone(request.party))
        return NoPartyMessage;
    if (!request.cash && !request.deferred)
        return NoPaymentTypeMessage;
    const QString party = Guid::normalize(request.party);
    // The balance covers every date and counts only deferred invoices, so it need not equal the
    // listed documents minus the listed payments.
    return Statement{readDocuments(data, request, party),
                     request.payments ? readPayments(data, party, request.period)
                                      : QList<Payment>(),
                     PartyBalance(data, party, request.kind)};
}

ReportDefinition build(const Statement& statement, const Request& request)
{
    return StatementBands::statement(
        title(),
        StatementBands::pageHeader(u"نوع الحساب: "_s + kindText(request.kind), request.cash,
                                   request.deferred),
        {statement.documents.cbegin(), statement.documents.cend()}, statement.payments,
        {{u"account"_s, u"الاسم: "_s + request.partyName},
         {u"period"_s, StatementBands::periodText(request.period.from, request.period.to)},
         {u"due"_s, DisplayFormat::number(statement.balance)}});
}

std::variant<ReportDefinition, QString> prepare(const TDataMod& data, const Request& request)
{
    auto statement = read(data, request);
    if (const auto* refusal = std::get_if<QString>(&statement))
        return *refusal;
    return build(std::get<Statement>(statement), request);
}

} // namespace PartyStatement
