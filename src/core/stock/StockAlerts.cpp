/*
 * Both lists start from the per-item, per-store quantities that InvoiceStockQuantities computes
 * from the documents. StockAlerts sums them over every store and compares each item with its
 * non-zero upper and lower limits. NegativeStocks walks stores by number and traded items by sort
 * key, and reports each pair below zero.
 */
#include "StockAlerts.h"

#include "StockQuantity.h"
#include "core/db/DbQuery.h"
#include "core/db/TDataMod.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Adds every store's quantity into its item. An item with no documents is absent, and callers read
// it as 0 through value().
QHash<QString, double> totalsByItem(const TDataMod& data)
{
    QHash<QString, double> totals;
    const auto quantities = InvoiceStockQuantities(data);
    for (auto it = quantities.cbegin(); it != quantities.cend(); ++it)
        totals[it.key().matguid] += it.value();
    return totals;
}

QHash<QString, QString> names(const TDataMod& data, const QString& statement)
{
    QHash<QString, QString> result;
    DbQuery query = data.query(statement);
    query.exec();
    while (query.next())
        result.insert(query.guid(0), query.text(1));
    return result;
}

} // namespace

QList<StockAlert> StockAlerts(const TDataMod& data)
{
    const QHash<QString, double> totals = totalsByItem(data);
    QList<StockAlert> alerts;
    DbQuery items = data.query(u"select guid,matname,maxm,minm from mat00 "
                               u"where coalesce(maxm,0)<>0 or coalesce(minm,0)<>0 "
                               u"order by mn,matnum"_s);
    items.exec();
    while (items.next()) {
        const QString item = items.guid(0);
        const double quantity = totals.value(item);
        // A limit of 0 means no limit. Both tests run independently: with upper 10, lower 20 and
        // quantity 15, the item gets both alerts.
        const int upper = items.integer(2);
        const int lower = items.integer(3);
        if (upper != 0 && quantity > upper)
            alerts.append({item, items.text(1) + u"  اكبر من الحد الاعلى"_s});
        if (lower != 0 && quantity < lower)
            alerts.append({item, items.text(1) + u"  اقل من الحد الادنى"_s});
    }
    return alerts;
}

QList<NegativeStock> NegativeStocks(const TDataMod& data)
{
    const auto quantities = InvoiceStockQuantities(data);
    // Names keyed by item; an item missing here gets an empty name.
    const QHash<QString, QString> items = names(data, u"select guid,matname from mat00"_s);
    QList<NegativeStock> result;
    DbQuery stores = data.query(u"select guid,dname from Depot00 order by nnum"_s);
    stores.exec();
    // Only items that appear on pu00 lines are checked, in mn then matnum order. The same order is
    // reused for every store.
    DbQuery itemOrder = data.query(
        u"select guid from mat00 where guid in (select matguid from pu00) order by mn,matnum"_s);
    itemOrder.exec();
    QStringList orderedItems;
    while (itemOrder.next())
        orderedItems << itemOrder.guid(0);
    while (stores.next()) {
        const QString store = stores.guid(0);
        for (const QString& item : orderedItems) {
            const double quantity = quantities.value({item, store});
            if (quantity < 0)
                result.append({item, items.value(item), store, stores.text(1), quantity});
        }
    }
    return result;
}
