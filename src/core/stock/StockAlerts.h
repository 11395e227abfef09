#pragma once

#include <QList>
#include <QString>

class TDataMod;

// One line of the stock alert panel: an item above its upper or below its lower limit.
struct StockAlert
{
    QString itemGuid;
    QString text; // the item's name followed by which limit it crossed
};

// Items whose stock over all stores (computed from the documents, gifts included) is above a
// non-zero upper limit or below a non-zero lower limit, in item order; an item whose upper
// limit lies below its lower limit can be listed twice.
QList<StockAlert> StockAlerts(const TDataMod& data);

// An item whose stock in one store is below zero.
struct NegativeStock
{
    QString itemGuid;
    QString itemName;
    QString storeGuid;
    QString storeName;
    double quantity = 0;
};

// Every item and store with a negative stock computed from the documents, by store then item.
QList<NegativeStock> NegativeStocks(const TDataMod& data);
