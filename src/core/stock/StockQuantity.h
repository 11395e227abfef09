#pragma once

#include <QHash>
#include <QList>
#include <QString>

class TDataMod;

// An item in a store.
struct StockKey
{
    QString matguid;
    QString depotguid;

    friend bool operator==(const StockKey&, const StockKey&) = default;
};

size_t qHash(const StockKey& key, size_t seed = 0) noexcept;

// Stock computed from the executed document lines (Au00.ch = 1), in first units: every line of
// the item in that store, its quantity turned into first units plus its gift; documents of the
// purchase side add, those of the sale side subtract. Transfers count, open orders do not. A line
// with no unit name counts in first units; a line whose unit is none of its item's units is
// skipped, gift included.
//
// The quantities of the given pairs; a pair without lines reads 0.
QHash<StockKey, double> InvoiceStockQuantities(const TDataMod& data, const QList<StockKey>& pairs);
// The quantities of every pair that has executed lines.
QHash<StockKey, double> InvoiceStockQuantities(const TDataMod& data);
double InvoiceStockQuantity(const TDataMod& data, const QString& itemGuid,
                            const QString& storeGuid);

// Posted stock (MaterialAmounts00), in first units: of every pair that has a row, and of one pair
// (0 without a row).
QHash<StockKey, double> PostedStockQuantities(const TDataMod& data);
double PostedStockQuantity(const TDataMod& data, const QString& itemGuid, const QString& storeGuid);

// A pair's posted stock beside what the lines give.
struct StockMismatch
{
    StockKey key;
    double posted = 0;
    double computed = 0;
};

// Every pair with posted stock or executed lines, ordered by item and store; a pair missing on
// either side reads 0.
QList<StockMismatch> ComparedStocks(const TDataMod& data);
// Those whose two figures differ.
QList<StockMismatch> StockMismatches(const TDataMod& data);
