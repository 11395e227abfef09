#pragma once

#include "StockQuantity.h"

#include <QDate>
#include <QList>
#include <QString>

class TDataMod;

// The date stored in Pu00.vald for goods without an expiry date; reports leave it out.
inline const QDate NoExpiryDate{1800, 1, 1};

// A purchase batch that expires soon and, assuming that sales take the earliest-expiring stock
// first, still holds stock.
struct ExpiryBatch
{
    QString item;
    QString store;
    QString itemName;
    QString storeName;
    QDate expiry;
    int invoiceNumber = 0; // Au00.num of the purchase-side document
    double remaining = 0;  // in first units

    friend bool operator==(const ExpiryBatch&, const ExpiryBatch&) = default;
};

// The expiring-goods lists look ahead by months of 30 days; the invoice window's list looks
// three months (90 days) ahead, its similar items 60 days.
inline QDate expiryLimit(int days, const QDate& today = QDate::currentDate())
{
    return today.addDays(days);
}
inline constexpr int daysOfMonths(int months)
{
    return 30 * months;
}

// Per item and store: `sold` is every executed sale-side line in that store, in first units, plus
// its gift. The executed purchase-side lines (opening stock and sale returns included) that
// expire on or before `limit` (the no-expiry date excluded) are walked earliest first, each
// taking its quantity in first units plus its gift off `sold`; from the first batch that turns
// `sold` negative on, every batch is listed: that one with what is left of it, each later one
// whole. A line whose unit is none of its item's units counts its gift only.
//
// For the given pairs; for every pair with a posted stock row when `pairs` is empty. Read with a
// few grouped statements, whatever the number of pairs. Ordered by item name, store name and
// expiry date.
QList<ExpiryBatch> ExpiryBatches(const TDataMod& data, const QDate& limit,
                                 const QList<StockKey>& pairs = {});
