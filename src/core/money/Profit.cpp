#include "Profit.h"

#include "InvoiceValue.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"
#include "core/stock/ItemUnits.h"
#include "core/stock/StockReportRules.h"

#include <QSet>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Profit {

namespace {

constexpr qsizetype ItemsPerStatement = 500;

// The executed documents of the period that are sales (returned 0) or sale returns (returned 1),
// on the header alias `a`. Purchase returns and the opening stock are not sales; transfers between
// stores are neither. Binds: opening stock, purchase return, sale return, from, to.
const QString SalesOrReturns =
    u"a.ch=1 and ((a.typef=1 and a.cguid<>? and a.cguid<>?) or (a.typef=0 and a.cguid=?))"
    u" and a.chdate between ? and ? and a.num<>-4"_s;

void bindSalesOrReturns(DbQuery& query, const Period& period)
{
    query.bindAll(PseudoParty::OpeningStock, PseudoParty::PurchaseReturn, PseudoParty::SaleReturn,
                  period.from, period.to);
}

// A line's quantity in first units, on the line sums `s` and the item `m`: 0 in a unit that is
// none of the item's.
const QString FirstUnits = ToBaseUnitsSql(u"s"_s, u"m"_s);

struct SalesValues
{
    double sales = 0;
    double returns = 0;
};

SalesValues salesValues(const TDataMod& data, const Period& period)
{
    const QString invoices = u"select case when a.typef=0 then 1 else 0 end as returned,"
                             u"coalesce(a.bdisc,0) as bdisc,coalesce(a.pr,0) as pr,"_s +
                             InvoiceLinesValueSql(NetValueKind::Balance) +
                             u" as s from au00 a left join pu00 p on p.pguid=a.guid where "_s +
                             SalesOrReturns + u" group by a.guid,a.typef,a.bdisc,a.pr"_s;
    DbQuery query = data.query(
        u"select inv.returned,sum("_s +
        InvoiceNetFromLinesSql(NetValueKind::Balance, u"inv.s"_s, u"inv.bdisc"_s, u"inv.pr"_s) +
        u") from ("_s + invoices + u") inv group by inv.returned"_s);
    bindSalesOrReturns(query, period);
    query.exec();
    SalesValues values;
    while (query.next())
        (query.integer(0) == 1 ? values.returns : values.sales) += query.number(1);
    return values;
}

struct ItemQuantities
{
    QHash<QString, double> sold;
    QHash<QString, double> returned;
};

// Lines are summed per item and unit first; only those sums meet the item's units.
ItemQuantities itemQuantities(const TDataMod& data, const Period& period)
{
    DbQuery query = data.query(
        u"select s.returned,s.matguid,sum("_s + FirstUnits +
        u") from (select case when a.typef=0 then 1 else 0 end as returned,p.matguid,p.unitguid,"
        u"sum(coalesce(p.amount,0)) as amount from au00 a join pu00 p on p.pguid=a.guid where "_s +
        SalesOrReturns +
        u" group by a.typef,p.matguid,p.unitguid) s left join mat00 m on m.guid=s.matguid"
        u" group by s.returned,s.matguid"_s);
    bindSalesOrReturns(query, period);
    query.exec();
    ItemQuantities quantities;
    while (query.next())
        (query.integer(0) == 1 ? quantities.returned : quantities.sold)
            .insert(query.guid(1), round3(query.number(2)));
    return quantities;
}

// Every stored purchase line of the items (or of every item when `items` is empty), whatever its
// date: value and first units per item, with the item's Price1. Purchase returns, the opening
// stock and transfers are no purchases.
QString purchasesStatement(qsizetype items)
{
    const QString filter =
        items == 0 ? QString()
                   : u" and p.matguid in ("_s + QStringList(items, u"?"_s).join(u',') + u')';
    const QString lines =
        u"select p.matguid,p.unitguid,"
        u"sum(coalesce(p.amount,0)*coalesce(p.price,0)*coalesce(p.currval,1)"
        u"*(1-coalesce(p.bdisc,0)/100)) as v,sum(coalesce(p.amount,0)) as amount"
        u" from au00 a join pu00 p on p.pguid=a.guid"
        u" where a.ch=1 and a.typef=0 and a.cguid<>? and a.cguid<>? and a.num<>-4"_s +
        filter + u" group by p.matguid,p.unitguid"_s;
    return u"select s.matguid,sum(s.v),sum("_s + FirstUnits + u") from ("_s + lines +
           u") s left join mat00 m on m.guid=s.matguid group by s.matguid"_s;
}

QHash<QString, double> priceOnes(const TDataMod& data, const QStringList& items)
{
    QHash<QString, double> prices;
    DbQuery query = data.query(u"select guid,coalesce(price1,0) from mat00 where guid in ("_s +
                               QStringList(items.size(), u"?"_s).join(u',') + u')');
    for (const QString& item : items)
        query.bind(item);
    query.exec();
    while (query.next())
        prices.insert(query.guid(0), query.number(1));
    return prices;
}

// Average costs of a batch of items, or of every purchased item when `batch` is empty.
void addAverageCosts(const TDataMod& data, const QStringList& batch, QHash<QString, double>& costs)
{
    DbQuery query = data.query(purchasesStatement(batch.size()));
    query.bindAll(PseudoParty::OpeningStock, PseudoParty::SaleReturn);
    for (const QString& item : batch)
        query.bind(item);
    query.exec();
    while (query.next()) {
        const double firstUnits = query.number(2);
        if (firstUnits != 0)
            costs.insert(query.guid(0), round3(query.number(1) / firstUnits));
    }
}

// Summed in key order, so that the same data always gives the same last digit.
double costOf(const QHash<QString, double>& quantities, const QHash<QString, double>& costs)
{
    QStringList items = quantities.keys();
    std::sort(items.begin(), items.end());
    double sum = 0;
    for (const QString& item : items)
        sum += round3(quantities.value(item) * costs.value(item));
    return round3(sum);
}

QStringList itemsOf(const ItemQuantities& quantities)
{
    QSet<QString> items(quantities.sold.keyBegin(), quantities.sold.keyEnd());
    for (auto it = quantities.returned.keyBegin(); it != quantities.returned.keyEnd(); ++it)
        items.insert(*it);
    QStringList list(items.cbegin(), items.cend());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

double SalesValue(const TDataMod& data, const Period& period)
{
    return salesValues(data, period).sales;
}

double SaleReturnsValue(const TDataMod& data, const Period& period)
{
    return salesValues(data, period).returns;
}

QHash<QString, double> QuantitySold(const TDataMod& data, const Period& period)
{
    return StockReportRules::PeriodSoldQuantities(data, period.from, period.to);
}

QHash<QString, double> QuantityReturned(const TDataMod& data, const Period& period)
{
    return itemQuantities(data, period).returned;
}

QHash<QString, double> AverageCost(const TDataMod& data, const QStringList& items)
{
    QStringList keys;
    for (const QString& item : items)
        keys.append(Guid::normalize(item));
    QHash<QString, double> costs;
    // Beyond a batch, one pass over every purchase line is cheaper than many filtered ones.
    if (keys.size() > ItemsPerStatement)
        addAverageCosts(data, {}, costs);
    else if (!keys.isEmpty())
        addAverageCosts(data, keys, costs);

    QStringList unbought;
    for (const QString& item : keys)
        if (!costs.contains(item))
            unbought.append(item);
    for (qsizetype first = 0; first < unbought.size(); first += ItemsPerStatement) {
        const QStringList batch = unbought.mid(first, ItemsPerStatement);
        const QHash<QString, double> prices = priceOnes(data, batch);
        for (const QString& item : batch)
            costs.insert(item, prices.value(item));
    }
    // Only the items asked for.
    QHash<QString, double> result;
    for (const QString& item : keys)
        result.insert(item, costs.value(item));
    return result;
}

double CostOfSales(const TDataMod& data, const Period& period)
{
    const QHash<QString, double> sold = QuantitySold(data, period);
    return costOf(sold, AverageCost(data, sold.keys()));
}

double CostOfReturns(const TDataMod& data, const Period& period)
{
    const QHash<QString, double> returned = QuantityReturned(data, period);
    return costOf(returned, AverageCost(data, returned.keys()));
}

double ExpensesTotal(const TDataMod& data, const Period& period)
{
    return round3(
        scalar(data.db(),
               u"select coalesce(sum(amount),0) from Sundres_Pay00 where sdate between ? and ?"_s,
               period.from, period.to)
            .toDouble());
}

double Figures::profit() const
{
    return round3(netSales() - netCost() - expenses);
}

Figures read(const TDataMod& data, const Period& period)
{
    const SalesValues values = salesValues(data, period);
    const ItemQuantities quantities = itemQuantities(data, period);
    const QStringList items = itemsOf(quantities);
    const QHash<QString, double> costs = AverageCost(data, items);

    Figures figures{.salesValue = values.sales,
                    .saleReturnsValue = values.returns,
                    .costOfSales = costOf(quantities.sold, costs),
                    .costOfReturns = costOf(quantities.returned, costs),
                    .expenses = ExpensesTotal(data, period),
                    .items = {}};
    for (const QString& item : items) {
        const double cost = costs.value(item);
        const double sold = quantities.sold.value(item);
        const double returned = quantities.returned.value(item);
        figures.items.append(
            {item, sold, returned, cost, round3(sold * cost), round3(returned * cost)});
    }
    return figures;
}

} // namespace Profit
