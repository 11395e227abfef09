/*
 * Reads and writes payment rows in payt00 and derives the totals and balances that the payments
 * window and its reports show. totals() recomputes a single party's owed amount in C++, invoice by
 * invoice under the Balance rule. balances() instead takes the grouped PartyBalances for a whole
 * kind. insert() and change() refuse with PaymentRefused when the party or an amount is missing.
 */
#include "Payments.h"

#include "InvoiceValue.h"
#include "PartyBalance.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"
#include "core/db/WriteTransaction.h"

using namespace Qt::Literals::StringLiterals;

namespace Payments {

namespace {

QString userKey(const QString& userGuid)
{
    // A missing user is stored as Guid::Null rather than as an empty string.
    return Guid::isNone(userGuid) ? Guid::Null : Guid::normalize(userGuid);
}

// The party's executed deferred invoices of its side, valued as the balance counts them.
double deferredInvoices(const TDataMod& data, const QString& party, PartyKind kind)
{
    // There is one row per line, ordered by a.guid so that an invoice's lines arrive together. An
    // invoice with no lines still gives one row, with a null p.guid.
    DbQuery query = data.query(
        u"select a.guid,coalesce(a.bdisc,0),coalesce(a.pr,0),p.guid,coalesce(p.amount,0),"
        u"coalesce(p.price,0),coalesce(p.bdisc,0),coalesce(p.currval,1)"
        u" from au00 a left join pu00 p on p.pguid=a.guid"
        u" where a.ch=1 and a.typepay=1 and a.typef=? and a.cguid=? order by a.guid"_s);
    query.bindAll(static_cast<int>(kind), party).exec();
    double sum = 0;
    QString current;
    InvoiceFigures invoice;
    while (query.next()) {
        // A new guid closes the previous invoice; the first row has no previous invoice, since
        // current is still empty. The next invoice then starts from its header.
        if (query.guid(0) != current) {
            sum += current.isEmpty() ? 0.0 : InvoiceNetValue(invoice, NetValueKind::Balance);
            current = query.guid(0);
            invoice = {{query.number(1), query.number(2)}, {}};
        }
        // A null p.guid means the join found no line, so the invoice keeps an empty list and is
        // worth −pr.
        if (!query.isNull(3))
            invoice.lines.append(
                {query.number(4), query.number(5), query.number(6), query.number(7)});
    }
    // The last invoice is closed after the loop; with no rows at all, the result is 0.
    return current.isEmpty() ? sum : sum + InvoiceNetValue(invoice, NetValueKind::Balance);
}

} // namespace

QList<Payment> list(const TDataMod& data, const QString& party)
{
    DbQuery query = data.query(u"select amount,pdate,guid,notes from payt00 where pguid= :a0 "
                               u"order by pdate,guid"_s);
    query.bind(Guid::normalize(party)).exec();
    QList<Payment> payments;
    while (query.next())
        payments.append({query.guid(2), query.number(0), query.date(1), query.text(3)});
    return payments;
}

PaymentTotals totals(const TDataMod& data, const QString& party, PartyKind kind)
{
    const QString key = Guid::normalize(party);
    const double opening =
        scalar(data.db(), u"select coalesce(AmountTadoer,0) from Customer00 where guid= :a0"_s, key)
            .toDouble();
    const double paid =
        scalar(data.db(), u"select coalesce(sum(amount),0) from payt00 where pguid= :a0"_s, key)
            .toDouble();
    // Unlike PartyBalance, these figures are unrounded, and the opening amount and payments are
    // read by guid alone, whatever the party's kind.
    const double owed = opening + deferredInvoices(data, key, kind);
    return {owed, paid, owed - paid};
}

double shownTotal(double value, PartyKind kind)
{
    if (kind == PartyKind::Customer)
        return round2(value);
    // Fifteen significant digits: what a sum of amounts means, without the binary noise of the
    // subtraction (1234.5678 − 134.5 shows 1100.0678).
    return QString::number(value, 'g', 15).toDouble();
}

QString insert(const TDataMod& data, const NewPayment& payment)
{
    if (Guid::isNone(payment.party))
        throw PaymentRefused(NoPartyMessage);
    // The new guid is returned so that the caller can refer to the row it just wrote.
    const QString guid = Guid::create();
    data.query(u"insert into payt00(guid,pguid,amount,pdate,customer,userguid,notes)"
               u"values(?,?,?,?,?,?,?)"_s)
        .bindAll(guid, Guid::normalize(payment.party), payment.amount, payment.date,
                 static_cast<int>(payment.kind), userKey(payment.userGuid), payment.notes)
        .exec();
    return guid;
}

void change(const TDataMod& data, const QList<PaymentChange>& changes, const QString& userGuid)
{
    QList<std::pair<QString, double>> amounts;
    // Every amount is parsed before any write, so a single unparsable amount refuses the whole
    // list and nothing is changed. Entries with no guid are skipped.
    for (const PaymentChange& change : changes) {
        if (Guid::isNone(change.guid))
            continue;
        const std::optional<double> amount = DisplayFormat::parseNumberOrZero(change.amount);
        if (!amount)
            throw PaymentRefused(NoAmountMessage);
        amounts.append({Guid::normalize(change.guid), *amount});
    }
    // All updates run in one write transaction, and each changed payment's userguid becomes the
    // user making the change.
    inWriteTransaction(data, [&] {
        for (const auto& [guid, amount] : amounts)
            data.query(u"update payt00 set amount= ?,userguid= ? where guid= ?"_s)
                .bindAll(amount, userKey(userGuid), guid)
                .exec();
    });
}

void remove(const TDataMod& data, const QString& paymentGuid)
{
    // A guid that matches no row deletes nothing and raises no refusal.
    data.query(u"delete from payt00 where guid= :a0"_s).bind(Guid::normalize(paymentGuid)).exec();
}

QList<PartyBalanceRow> balances(const TDataMod& data, PartyKind kind)
{
    // The balances are already rounded to three decimals by PartyBalances, so the exact comparison
    // with 0 in deferredParties sees no binary residue.
    const QHash<QString, double> balance = PartyBalances(data, kind);
    DbQuery query =
        data.query(u"select guid,cname from Customer00 where Customer= ? order by nnum,guid"_s);
    query.bind(static_cast<int>(kind)).exec();
    QList<PartyBalanceRow> rows;
    while (query.next())
        rows.append({query.guid(0), query.text(1), balance.value(query.guid(0))});
    return rows;
}

QList<PartyBalanceRow> deferredParties(const TDataMod& data, PartyKind kind)
{
    QList<PartyBalanceRow> rows = balances(data, kind);
    rows.removeIf([](const PartyBalanceRow& row) { return row.balance == 0; });
    return rows;
}

} // namespace Payments
