#pragma once

#include "core/documents/InvoiceDocument.h"
#include "core/stock/StockQuantity.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDataMod;

// A stored invoice is changed on its lines 0, 10, 20, 30 and 40.
inline constexpr int ChangedLines = 5;
inline constexpr int ChangedLineStep = 10;
// Open sale orders of five lines stored for the list of open orders.
inline constexpr int OpenOrders = 200;

// An invoice line as the bare SQL writes it: the item's units and factors already known.
struct BenchLine
{
    QString item;
    QString unit;
    double factor = 1;
    double price = 0;
};

// What the operations work on, spread evenly over the stored data and the same on both engines
// (the sample shop's codes and names do not depend on the engine; its keys do).
struct BenchSamples
{
    QStringList itemCodes;
    QStringList barcodes;
    QStringList namePrefixes;
    QList<StockKey> pairs;
    QStringList customers;
    QString store;
    QList<BenchLine> saleLines; // fifty different items
    QString busiestCustomer;    // the customer with the most sale-side documents
    QDate lastDay;              // of the stored documents: the money figures' year ends here

    static BenchSamples read(const TDataMod& data);

    // The sale-lines as the invoice window hands them to the save.
    QList<InvoiceLine> invoiceLines() const;
};

// Walks a sample list round and round, one element per call.
template <typename T> class Cycle
{
public:
    explicit Cycle(const QList<T>& list) : m_list(list) {}
    const T& next() { return m_list.at(m_at++ % m_list.size()); }

private:
    QList<T> m_list;
    qsizetype m_at = 0;
};
