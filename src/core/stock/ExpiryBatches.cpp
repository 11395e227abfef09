/*
 * Lists stock that expires by a given date, per item and store, by matching sold quantities
 * against purchased batches. soldQuantities sums, per pair, the lines of documents with typef 1
 * and ch 1 in first units plus gift. walkBatches reads the pair's dated lines of documents with
 * typef 0 and ch 1, earliest expiry first, and PairWalk uses up the sold total batch by batch,
 * reporting only what is left over. With no pairs given, every pair with a MaterialAmounts00 row
 * is walked in one query. Otherwise the requested items are read in chunks and filtered down to
 * the requested pairs.
 */
#include "ExpiryBatches.h"

#include "core/db/Guid.h"
#include "core/db/TDataMod.h"

#include <QSet>
#include <algorithm>
#include <optional>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

// This caps the placeholders in one IN list; 1200 items run as chunks of 500, 500 and 200.
constexpr qsizetype ItemsPerStatement = 500;

// A line's quantity in first units plus its gift, as ToBaseUnits counts it: a unit that is none
// of the item's units (the null key included) moves nothing but the gift. Binds Guid::Null.
const QString BaseQuantity =
    u"(case when pu00.unitguid is null or pu00.unitguid=? then 0"
    u" when pu00.unitguid=mat00.u1guid then coalesce(pu00.amount,0)"
    u" when pu00.unitguid=mat00.u2guid then coalesce(pu00.amount,0)*coalesce(mat00.fact2,1)"
    u" when pu00.unitguid=mat00.u3guid then coalesce(pu00.amount,0)*coalesce(mat00.fact3,1)"
    u" else 0 end + coalesce(pu00.geft,0))"_s;

const QString LinesOfExecutedDocuments =
    u" from pu00 join au00 on au00.guid=pu00.pguid left join mat00 on mat00.guid=pu00.matguid"_s;

// Either every pair with a posted stock row, or the lines of some items.
struct Scope
{
    // The extra join text: either empty, or the stock join that limits rows to pairs with a posted
    // stock row.
    QString join;
    // The extra where text appended after the fixed conditions; it starts with " and".
    QString filter;
    // The item keys, bound in order to the filter's placeholders.
    QStringList items;
};

Scope stockedPairs()
{
    return {u" join MaterialAmounts00 stock on stock.matguid=pu00.matguid"
            u" and stock.depotguid=pu00.depguid"_s,
            {},
            {}};
}

Scope itemsIn(const QStringList& items)
{
    // One placeholder per item; three items give "in (?,?,?)".
    return {{},
            u" and pu00.matguid in (%1)"_s.arg(QStringList(items.size(), u"?"_s).join(u',')),
            items};
}

QHash<StockKey, double> soldQuantities(const TDataMod& data, const Scope& scope)
{
    DbQuery query =
        data.query(u"select pu00.matguid,pu00.depguid,sum("_s + BaseQuantity + u")"_s +
                   LinesOfExecutedDocuments + scope.join + u" where au00.typef=1 and au00.ch=1"_s +
                   scope.filter + u" group by pu00.matguid,pu00.depguid"_s);
    // The placeholder inside BaseQuantity comes first in the statement, so Guid::Null is bound
    // before the items.
    query.bind(Guid::Null);
    for (const QString& item : scope.items)
        query.bind(item);
    query.exec();
    QHash<StockKey, double> sold;
    while (query.next())
        sold.insert({query.guid(0), query.guid(1)}, query.number(2));
    return sold;
}

// Walks one pair's batches, earliest expiry first, through `sold`.
class PairWalk
{
public:
    PairWalk(const StockKey& key, double sold) : m_key(key), m_sold(sold) {}

    const StockKey& key() const { return m_key; }

    void take(ExpiryBatch batch, double quantity, QList<ExpiryBatch>& out)
    {
        // Once the sold quantity is used up, each later batch is reported whole.
        if (m_reporting) {
            batch.remaining = quantity;
            out.append(batch);
            return;
        }
        // For example, sold 7 with batches 5, 4 and 3: the first leaves 2 and is not reported, the
        // second leaves -2 and reports 2, and the third reports 3. A batch that brings the total
        // to exactly 0 is not reported.
        m_sold -= quantity;
        if (m_sold < 0) {
            m_reporting = true;
            batch.remaining = -m_sold;
            out.append(batch);
        }
    }

private:
    StockKey m_key;
    double m_sold;
    bool m_reporting = false;
};

void walkBatches(const TDataMod& data, const QDate& limit, const Scope& scope,
                 const QSet<StockKey>* wanted, QList<ExpiryBatch>& out)
{
    const QHash<StockKey, double> sold = soldQuantities(data, scope);
    DbQuery query = data.query(
        u"select pu00.matguid,pu00.depguid,mat00.matname,depot00.dname,pu00.vald,au00.num,"_s +
        BaseQuantity + LinesOfExecutedDocuments +
        u" left join depot00 on depot00.guid=pu00.depguid"_s + scope.join +
        u" where au00.typef=0 and au00.ch=1 and pu00.vald<=? and pu00.vald<>?"_s + scope.filter +
        u" order by pu00.matguid,pu00.depguid,pu00.vald,au00.num,pu00.num"_s);
    // Binding follows the placeholder order: the null key inside BaseQuantity, the limit date, the
    // no-expiry date, then the items.
    query.bindAll(Guid::Null, limit, NoExpiryDate);
    for (const QString& item : scope.items)
        query.bind(item);
    query.exec();
    std::optional<PairWalk> walk;
    while (query.next()) {
        const StockKey key{query.guid(0), query.guid(1)};
        // An item chunk returns every store of its items; only the requested pairs are kept.
        if (wanted && !wanted->contains(key))
            continue;
        // Rows are ordered by item and store, so each pair's rows come together and a new walk
        // starts with that pair's sold total, or 0 when it has none.
        if (!walk || !(walk->key() == key))
            walk.emplace(key, sold.value(key));
        walk->take({key.matguid, key.depotguid, query.text(2), query.text(3), query.date(4),
                    query.integer(5)},
                   query.number(6), out);
    }
}

} // namespace

QList<ExpiryBatch> ExpiryBatches(const TDataMod& data, const QDate& limit,
                                 const QList<StockKey>& pairs)
{
    QList<ExpiryBatch> batches;
    if (pairs.isEmpty()) {
        walkBatches(data, limit, stockedPairs(), nullptr, batches);
    } else {
        QSet<StockKey> wanted;
        QSet<QString> itemSet;
        for (const StockKey& pair : pairs) {
            // Keys are normalized before they fill the wanted set and the item set; duplicate
            // items collapse to one.
            const StockKey key{Guid::normalize(pair.matguid), Guid::normalize(pair.depotguid)};
            wanted.insert(key);
            itemSet.insert(key.matguid);
        }
        const QStringList items(itemSet.cbegin(), itemSet.cend());
        // Chunks split by item, so all of one pair's batches fall in one query and its walk is
        // never cut.
        for (qsizetype first = 0; first < items.size(); first += ItemsPerStatement)
            walkBatches(data, limit, itemsIn(items.mid(first, ItemsPerStatement)), &wanted,
                        batches);
    }
    // The sort is stable, and rows of one pair tie on all four keys, so each pair keeps the expiry
    // order from the query.
    std::stable_sort(batches.begin(), batches.end(), [](const auto& a, const auto& b) {
        return std::tie(a.itemName, a.storeName, a.item, a.store) <
               std::tie(b.itemName, b.storeName, b.item, b.store);
    });
    return batches;
}
