/*
 * Computes party balances with three grouped queries for each batch of at most 500 parties:
 * opening balances, deferred invoice values and payment sums. These are combined per party and
 * rounded. The opening-balance query decides which parties appear; invoice or payment sums for a
 * guid it did not return are dropped. When no parties are given, a single unfiltered pass covers
 * every party of the kind.
 */
#include "PartyBalance.h"

#include "InvoiceValue.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Each party in a batch is one bound placeholder, so this caps the length of the in-list in each
// statement.
constexpr qsizetype PartiesPerStatement = 500;

QString partyFilter(const QString& column, qsizetype parties)
{
    // An empty batch adds no condition, so the query covers every party.
    if (parties == 0)
        return {};
    // Example: 3 parties give " and a.cguid in (?,?,?)".
    return u" and %1 in (%2)"_s.arg(column, QStringList(parties, u"?"_s).join(u','));
}

// Adds the statement's (party, amount) rows to `sums`.
void addSums(DbQuery& query, QHash<QString, double>& sums)
{
    query.exec();
    while (query.next())
        sums[query.guid(0)] += query.number(1);
}

// The kind is bound first and the parties after it, which matches each query: the Customer or
// typef placeholder comes before the in-list.
void bindAll(DbQuery& query, int kind, const QStringList& parties)
{
    query.bind(kind);
    for (const QString& party : parties)
        query.bind(Guid::normalize(party));
}

// Carried-over balances; also fixes which parties of the kind exist.
QHash<QString, double> openingBalances(const TDataMod& data, int kind, const QStringList& batch)
{
    QHash<QString, double> balances;
    DbQuery query = data.query(u"select guid,coalesce(AmountTadoer,0) from Customer00 "
                               u"where Customer=?"_s +
                               partyFilter(u"guid"_s, batch.size()));
    bindAll(query, kind, batch);
    addSums(query, balances);
    return balances;
}

// The deferred invoices' values per party: each invoice's lines summed first, then its
// discounts applied, then the invoices summed per party.
QHash<QString, double> deferredInvoices(const TDataMod& data, int kind, const QStringList& batch)
{
    const QString invoices =
        u"select a.guid,a.cguid,coalesce(a.bdisc,0) as bdisc,coalesce(a.pr,0) as pr,"_s +
        InvoiceLinesValueSql(NetValueKind::Balance) +
        u" as s from au00 a left join pu00 p on p.pguid=a.guid"
        u" where a.ch=1 and a.typepay=1 and %1a.typef=?%2"
        u" group by a.guid,a.cguid,a.bdisc,a.pr"_s.arg(
            // For some parties, "+" keeps SQLite on the party index rather than the side's,
            // which holds nearly every document.
            batch.isEmpty() ? QString() : u"+"_s, partyFilter(u"a.cguid"_s, batch.size()));
    // The header discounts are applied to each invoice's own line sum before the invoices are
    // added per party, so a percentage never spreads across invoices.
    const QString net =
        InvoiceNetFromLinesSql(NetValueKind::Balance, u"inv.s"_s, u"inv.bdisc"_s, u"inv.pr"_s);
    DbQuery query = data.query(u"select inv.cguid,sum("_s + net + u") from ("_s + invoices +
                               u") inv group by inv.cguid"_s);
    QHash<QString, double> sums;
    bindAll(query, kind, batch);
    addSums(query, sums);
    return sums;
}

QHash<QString, double> payments(const TDataMod& data, const QStringList& batch,
                                const QHash<QString, double>& parties)
{
    QHash<QString, double> sums;
    // payt00 is not filtered by kind, and "1=1" lets partyFilter append its " and ..." clause.
    // Without a batch, every party's payments are read and only those in `parties` are kept.
    DbQuery query = data.query(u"select pguid,coalesce(sum(amount),0) from payt00 where 1=1"_s +
                               partyFilter(u"pguid"_s, batch.size()) + u" group by pguid"_s);
    for (const QString& party : batch)
        query.bind(Guid::normalize(party));
    query.exec();
    while (query.next())
        if (parties.contains(query.guid(0)))
            sums[query.guid(0)] += query.number(1);
    return sums;
}

void balancesOf(const TDataMod& data, int kind, const QStringList& batch,
                QHash<QString, double>& result)
{
    const QHash<QString, double> opening = openingBalances(data, kind, batch);
    const QHash<QString, double> invoices = deferredInvoices(data, kind, batch);
    const QHash<QString, double> paid = payments(data, batch, opening);
    // Only parties with an opening-balance row get an entry, so a requested guid of the other
    // kind, or an unknown guid, is absent from the result.
    for (auto it = opening.cbegin(); it != opening.cend(); ++it)
        result.insert(it.key(),
                      round3(it.value() + invoices.value(it.key()) - paid.value(it.key())));
}

} // namespace

QHash<QString, double> PartyBalances(const TDataMod& data, PartyKind kind,
                                     const QStringList& parties)
{
    QHash<QString, double> result;
    // A customer's invoices are sale-side documents (typef 1), a supplier's purchase-side (0).
    const int side = static_cast<int>(kind);
    if (parties.isEmpty()) {
        balancesOf(data, side, {}, result);
        return result;
    }
    // Example: 1200 parties run three batches, starting at 0, 500 and 1000; the last holds 200.
    for (qsizetype first = 0; first < parties.size(); first += PartiesPerStatement)
        balancesOf(data, side, parties.mid(first, PartiesPerStatement), result);
    return result;
}

double PartyBalance(const TDataMod& data, const QString& party, PartyKind kind)
{
    // A party missing from the result, as above, reads as 0.
    return PartyBalances(data, kind, {party}).value(Guid::normalize(party));
}
