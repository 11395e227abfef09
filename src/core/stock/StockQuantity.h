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

// A pair whose posted stock (MaterialAmounts00) differs from what the lines give.
struct StockMismatch
{
    StockKey key;
    double posted = 0;
    double computed = 0;
};

// Every such pair, ordered by item and store; a pair missing on either side reads 0.
QList<StockMismatch> StockMismatches(const TDataMod& data);
