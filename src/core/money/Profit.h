#pragma once

#include "core/db/Period.h"

#include <QHash>
#include <QList>
#include <QString>

class TDataMod;

// The profit of a period: net sales less the cost of the goods sold less the sundry expenses.
// The cost of an item is its average purchase cost over every stored purchase line, whatever its
// date. Every rule reads a few grouped queries for all items at once; the rounding is the
// per-item one: quantities and average costs to three decimals per item, each item's cost to
// three decimals, then the sum.
//
// Sales are sale-side executed documents other than purchase returns; sale returns are the
// purchase-side documents of the sale-return party. Transfers between stores are neither.
namespace Profit {

// Sum of the balance variant of the invoice value over the period's sales (returns), unrounded.
double SalesValue(const TDataMod& data, const Period& period);
double SaleReturnsValue(const TDataMod& data, const Period& period);

// Per item, round3 of the period's quantity sold (returned) in first units; gifts are not
// counted and a line in a unit that is none of the item's counts 0. Only items with lines.
QHash<QString, double> QuantitySold(const TDataMod& data, const Period& period);
QHash<QString, double> QuantityReturned(const TDataMod& data, const Period& period);

// round3 of the cost of one first unit of each item: value of its purchase lines (line discount
// taken on the converted value, header discounts ignored) over their first units; the item's
// Price1 when they hold no first unit.
QHash<QString, double> AverageCost(const TDataMod& data, const QStringList& items);

// round3 of Σ over items of round3(quantity × average cost).
double CostOfSales(const TDataMod& data, const Period& period);
double CostOfReturns(const TDataMod& data, const Period& period);
// round3 of the sundry bills of the period.
double ExpensesTotal(const TDataMod& data, const Period& period);

struct ItemLine
{
    QString item;
    double quantitySold = 0;
    double quantityReturned = 0;
    double averageCost = 0;
    double costSold = 0;     // round3(quantitySold × averageCost)
    double costReturned = 0; // round3(quantityReturned × averageCost)
};

struct Figures
{
    double salesValue = 0;
    double saleReturnsValue = 0;
    double costOfSales = 0;
    double costOfReturns = 0;
    double expenses = 0;
    QList<ItemLine> items; // every item sold or returned in the period, by key

    double netSales() const { return salesValue - saleReturnsValue; }
    double netCost() const { return costOfSales - costOfReturns; }
    // round3(net sales − net cost − expenses).
    double profit() const;
};

// Every figure of the report, each item's average cost read once.
Figures read(const TDataMod& data, const Period& period);

} // namespace Profit
