#pragma once

#include "InvoiceMode.h"
#include "core/stock/ExpiryBatches.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The most lines one invoice holds: the window's grid has 7999 line rows.
inline constexpr int MaxInvoiceLines = 7999;

// A stored line as it was when the document was loaded, for the window to show what changed.
// The save never posts against it: it reads the stored line again under its lock, so a second
// workstation's edit in between cannot unbalance the stock.
struct StoredLine
{
    QString item;
    QString unit;
    QString store;
    double quantity = 0;
    double gift = 0;
};

// One line as the user typed it. Numbers and the expiry date are texts, as the window's cells
// hold them; the save reads and checks them all before it writes anything.
struct InvoiceLine
{
    QString guid; // the stored Pu00 row; empty for a new line
    int row = 0;  // the line's number on screen (Pu00.num); 0: its place in the list
    QString item;
    QString unit;                     // empty: the item's default unit
    QString store;                    // empty: the document's store
    QString currency;                 // empty: the local currency
    QString quantity;                 // in the line's unit; empty reads 0
    QString price;                    // empty reads 0
    QString discount;                 // percent; empty reads 0
    QString rate;                     // empty reads 1
    QString expiry;                   // empty: no expiry date
    QString gift;                     // first units, a whole number; empty reads 0
    std::optional<StoredLine> stored; // set for a loaded line
    // A loaded line the window saw no change in: the save neither reads nor writes it, and it
    // moves no stock.
    bool unchanged = false;

    // The same values in every field the save writes (the keys, the texts and the row).
    bool sameContent(const InvoiceLine& other) const;
};

struct InvoiceHeader
{
    QString guid; // empty for a new document
    // The number the user sees (Au00.ordernum). With `takeNextNumber` a new document takes the
    // next free number of its side under the save's lock, and a stored one keeps its number; the
    // window proposes a number instead.
    QString number;
    bool takeNextNumber = false;
    QString party; // ignored for returns and the opening stock: the mode's pseudo party
    QString store;
    QDate date;          // Au00.chdate
    int paymentType = 0; // 0 cash, 1 deferred
    QString downPayment; // deferred invoices only; empty: none
    QString discountPercent;
    QString discountAmount;
    QString notes;
    bool insured = false;
    QString insurer;
    QString insuranceNumber; // empty: none
    QString insuranceShare;
};

// A goods document as the invoice window or a script hands it to the save. `lines` is the whole
// new content: a stored line that is not listed is deleted.
struct InvoiceDocument
{
    InvoiceMode mode;
    InvoiceHeader header;
    QList<InvoiceLine> lines;
};
