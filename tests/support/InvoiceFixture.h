#pragma once

#include "EngineTest.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/documents/InvoiceDocument.h"
#include "core/documents/InvoiceSaver.h"
#include "core/stock/ItemUnits.h"
#include "core/stock/StockQuantity.h"

#include <QStringList>
#include <functional>

// A shop with two stores, a customer, a supplier and two items: boxes (pieces, boxes of 12,
// cartons of 144) and strips (pieces, strips of 10, no third unit).
class InvoiceFixture : public SchemaEngineTest
{
protected:
    struct Item
    {
        QString guid = Guid::create();
        ItemUnits units;
    };

    Item boxes{Guid::create(),
               {Guid::create(), Guid::create(), Guid::create(), 12, 144, QStringLiteral("حبة"),
                QStringLiteral("علبة"), QStringLiteral("كرتونة")}};
    Item strips{Guid::create(),
                {Guid::create(), Guid::create(), Guid::create(), 10, 1, QStringLiteral("حبة"),
                 QStringLiteral("شريط"), QString()}};
    QString store1 = Guid::create();
    QString store2 = Guid::create();
    QString customer = Guid::create();
    QString supplier = Guid::create();
    QDate day{2026, 12, 1};

    void prepareDatabase() override;

    void addItem(const Item& item, int defaultUnit, double price2, double salp2);
    void addStore(const QString& guid, int number);
    void addParty(const QString& guid, int customerFlag);

    // A line of `units` units (1, 2 or 3) of the item.
    InvoiceLine line(const Item& item, int unit, double quantity, int gift = 0,
                     const QString& store = {}, double price = 10) const;
    // A document of the mode in store 1, numbered by the save, with its real party where it has
    // one.
    InvoiceDocument document(const InvoiceMode& mode, const QList<InvoiceLine>& lines) const;

    // Saves an invoice, or an open order when the mode is an order's; throws the refusal.
    InvoiceSaver::Saved saveAny(const InvoiceDocument& document,
                                const InvoiceSaver::Options& options = {});
    // Saves as saveAny does; a refusal fails the test.
    InvoiceSaver::Saved save(const InvoiceDocument& document,
                             const InvoiceSaver::Options& options = {});
    // The message a refused save gives; empty when the save went through.
    QString refusal(const InvoiceDocument& document, const InvoiceSaver::Options& options = {});
    // Loads a stored document, lets `change` edit it as a window would, and saves it.
    InvoiceSaver::Saved edit(const QString& guid,
                             const std::function<void(InvoiceDocument&)>& change,
                             const InvoiceSaver::Options& options = {});

    double posted(const Item& item, const QString& store);
    int rows(const QString& table);
    // Every pair whose posted stock differs from the documents, printed.
    QStringList mismatches();
};
