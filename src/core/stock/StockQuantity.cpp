/*
 * Reads stock in two ways, both as hashes keyed by normalised item and store. One way computes it
 * from the executed document lines with a single grouped SQL statement; the other reads it as
 * posted in MaterialAmounts00. quantityStatement builds the computed read with an item filter,
 * which InvoiceStockQuantities fills batch by batch or for a single pair. readQuantities runs any
 * statement that yields (item, store, quantity) rows. ComparedStocks lays the two reads side by
 * side over the union of their keys, and StockMismatches keeps the pairs whose figures differ by
 * more than a small tolerance.
 */
#include "StockQuantity.h"

#include "core/db/Guid.h"
#include "core/db/TDataMod.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

// Items per statement when only some pairs are wanted; well under every engine's parameter limit.
constexpr qsizetype ItemsPerBatch = 500;
// Posted and computed figures this close count as equal, which absorbs the floating-point drift of
// summed products.
constexpr double MismatchTolerance = 1e-9;

// The lines are summed per item, store, unit and side first, and only those few sums are turned
// into first units: joining every line to its item would cost a lookup per line.
// `itemFilter` adds further conditions on pu00, made of markers only.
QString quantityStatement(const QString& itemFilter)
{
    // A NULL or blank unit name counts as the first unit in both the factor case and the join
    // filter, so such a line is kept even when its unitguid matches none of the item's units.
    const QString unnamedUnit = u"coalesce(trim(s.nunit),'')=''"_s;
    // Typef 0 adds and the other side (only 0 and 1 pass the inner filter) subtracts, and the gift
    // is added without conversion. For example, a sale line of 2 in the second unit with fact2 12
    // and a gift of 1 gives -(2×12+1) = -25.
    return u"select s.matguid,s.depguid,sum("
           u" case s.typef when 0 then 1 else -1 end *"
           u" (case when s.unitguid=mat00.u1guid or %1 then s.amount"
           u"  when s.unitguid=mat00.u2guid then s.amount*coalesce(mat00.fact2,1)"
           u"  else s.amount*coalesce(mat00.fact3,1) end"
           u"  + s.geft))"
           u" from (select pu00.matguid,pu00.depguid,pu00.unitguid,pu00.nunit,au00.typef,"
           u"  sum(coalesce(pu00.amount,0)) as amount,sum(coalesce(pu00.geft,0)) as geft"
           u"  from pu00 join au00 on au00.guid=pu00.pguid"
           u"  where au00.ch=1 and au00.typef in (0,1) %2"
           u"  group by pu00.matguid,pu00.depguid,pu00.unitguid,pu00.nunit,au00.typef) s"
           u" join mat00 on mat00.guid=s.matguid"
           u" where s.unitguid in (mat00.u1guid,mat00.u2guid,mat00.u3guid) or %1"
           u" group by s.matguid,s.depguid"_s.arg(unnamedUnit, itemFilter);
}

QString itemFilter(qsizetype items)
{
    // Each item gets one marker, so 3 items give "and pu00.matguid in (?,?,?)"; the caller binds
    // the items in the same order.
    QStringList markers(items, u"?"_s);
    return u"and pu00.matguid in ("_s + markers.join(u',') + u')';
}

StockKey normalized(const StockKey& key)
{
    return {Guid::normalize(key.matguid), Guid::normalize(key.depotguid)};
}

// Runs a grouped statement whose rows are (item, store, quantity).
QHash<StockKey, double> readQuantities(DbQuery& query)
{
    QHash<StockKey, double> quantities;
    query.exec();
    while (query.next())
        quantities.insert({query.guid(0), query.guid(1)}, query.number(2));
    return quantities;
}

} // namespace

size_t qHash(const StockKey& key, size_t seed) noexcept
{
    // Hashes both fields, matching the defaulted operator== over the same two members.
    return qHashMulti(seed, key.matguid, key.depotguid);
}

QHash<StockKey, double> InvoiceStockQuantities(const TDataMod& data, const QList<StockKey>& pairs)
{
    QHash<StockKey, double> result;
    QSet<QString> itemSet;
    for (const StockKey& pair : pairs) {
        const StockKey key = normalized(pair);
        // Every requested pair starts at 0, so a pair without lines is still in the result; a pair
        // asked for twice appears once.
        result.insert(key, 0.0);
        itemSet.insert(key.matguid);
    }
    // Items are deduplicated so each is bound once, and pairs that share an item share one lookup.
    const QStringList items(itemSet.cbegin(), itemSet.cend());
    for (qsizetype first = 0; first < items.size(); first += ItemsPerBatch) {
        // With 1200 distinct items this runs three statements, of 500, 500 and 200 items.
        const QStringList batch = items.mid(first, ItemsPerBatch);
        DbQuery query = data.query(quantityStatement(itemFilter(batch.size())));
        for (const QString& item : batch)
            query.bind(item);
        const QHash<StockKey, double> found = readQuantities(query);
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            // The filter is by item only, so rows for stores that were not asked about come back
            // and are ignored here.
            if (result.contains(it.key()))
                result[it.key()] = it.value();
        }
    }
    return result;
}

QHash<StockKey, double> InvoiceStockQuantities(const TDataMod& data)
{
    // An empty filter leaves %2 blank, which reads every item in every store.
    DbQuery query = data.query(quantityStatement({}));
    return readQuantities(query);
}

double InvoiceStockQuantity(const TDataMod& data, const QString& itemGuid, const QString& storeGuid)
{
    const StockKey key = normalized({itemGuid, storeGuid});
    // Only that store's lines: the item's index on (item, store) finds them directly.
    DbQuery query = data.query(quantityStatement(u"and pu00.matguid=? and pu00.depguid=?"_s));
    query.bindAll(key.matguid, key.depotguid);
    // value() gives 0 when the pair has no lines or all of its lines were skipped.
    return readQuantities(query).value(key);
}

QHash<StockKey, double> PostedStockQuantities(const TDataMod& data)
{
    // (item, store) is unique in MaterialAmounts00: one row a pair.
    DbQuery query =
        data.query(u"select matguid,depotguid,coalesce(amount,0) from MaterialAmounts00"_s);
    return readQuantities(query);
}

double PostedStockQuantity(const TDataMod& data, const QString& itemGuid, const QString& storeGuid)
{
    const StockKey key = normalized({itemGuid, storeGuid});
    DbQuery query = data.query(u"select matguid,depotguid,coalesce(amount,0) from "
                               u"MaterialAmounts00 where matguid=? and depotguid=?"_s);
    query.bindAll(key.matguid, key.depotguid);
    return readQuantities(query).value(key);
}

QList<StockMismatch> ComparedStocks(const TDataMod& data)
{
    const QHash<StockKey, double> posted = PostedStockQuantities(data);
    const QHash<StockKey, double> computed = InvoiceStockQuantities(data);
    // Taking the union means a pair found on only one side still appears, with 0 on the other.
    QSet<StockKey> keys(posted.keyBegin(), posted.keyEnd());
    keys.unite(QSet<StockKey>(computed.keyBegin(), computed.keyEnd()));

    QList<StockMismatch> pairs;
    for (const StockKey& key : keys)
        pairs.append({key, posted.value(key), computed.value(key)});
    // Sorting by item and then store gives a fixed order, since QSet iteration order is not fixed.
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        return std::tie(a.key.matguid, a.key.depotguid) < std::tie(b.key.matguid, b.key.depotguid);
    });
    return pairs;
}

QList<StockMismatch> StockMismatches(const TDataMod& data)
{
    QList<StockMismatch> pairs = ComparedStocks(data);
    pairs.removeIf([](const StockMismatch& pair) {
        // The difference is absolute, so posted 5 against computed 5.0000000001 is dropped while 5
        // against 5.001 is kept.
        return std::abs(pair.posted - pair.computed) <= MismatchTolerance;
    });
    return pairs;
}
