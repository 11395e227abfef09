#pragma once

#include "DemoCatalogue.h"
#include "core/documents/InvoiceDocument.h"
#include "core/documents/InvoiceSaver.h"

#include <QDate>
#include <QList>

class Transaction;

// A deferred invoice as its installments need it.
struct DeferredInvoice
{
    QString party;
    int side = 1; // 1: a customer pays the shop, 0: the shop pays a supplier
    QDate date;
    qint64 value = 0; // in hundredths, after the line discounts
};

// A year of goods documents in date order, each saved by the invoice save as the window saves
// it: the opening stock, purchases with expiry dates, cash and deferred sales (some insured, some
// with gifts and discounts) and returns of both kinds.
class DemoDocuments
{
public:
    DemoDocuments(const TDataMod& data, DemoRandom& random, const DemoCatalogue& shop,
                  const DemoData::Request& request, const QString& userGuid);

    // Commits every Request::documentsPerCommit documents and once more at the end.
    void saveAll(const DemoData::Progress& progress);

    int documents() const { return m_documents; }
    int committed() const { return m_committed; }
    qint64 lines() const { return m_lines; }
    const QList<DeferredInvoice>& deferred() const { return m_deferred; }

private:
    struct Drawn
    {
        InvoiceDocument document;
        qint64 value = 0;
    };

    Drawn openingStock();
    Drawn purchase(const QDate& date);
    Drawn sale(const QDate& date);
    Drawn saleReturn(const QDate& date);
    Drawn purchaseReturn(const QDate& date);
    Drawn draw(const QDate& date);

    InvoiceLine line(const DemoItem& item, int unit, int quantity, qint64 price);
    QList<int> distinctItems(int count);
    QString takeNumber(int side);
    void save(const Drawn& drawn, const QDate& date);
    void commit(Transaction& batch);

    const TDataMod& m_data;
    DemoRandom& m_random;
    const DemoCatalogue& m_shop;
    const DemoData::Request& m_request;
    QString m_userGuid;
    QDate m_firstDay;
    int m_nextNumber[2] = {1, 1};
    int m_documents = 0;
    int m_committed = 0;
    qint64 m_lines = 0;
    QList<DeferredInvoice> m_deferred;
};
