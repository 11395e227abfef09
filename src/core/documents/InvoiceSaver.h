#pragma once

#include "InvoiceDocument.h"
#include "core/db/Refusal.h"

#include <QDate>
#include <QString>
#include <stdexcept>

class TDataMod;
struct ProgramGlobals;

// Saving and deleting goods documents: the one rule the invoice window and the admin command
// share. Everything is checked before the first write, and everything is written in one
// transaction (which also serialises writers), or nothing is.
namespace InvoiceSaver {

// What the user sees when the database fails during a save.
inline const QString SaveFailedMessage = QStringLiteral("حدث خطأ في حفظ الفاتورة تأكد من الفاتورة");

// A save or deletion that wrote nothing.
class Refused : public Refusal
{
public:
    using Refusal::Refusal;
};

// The settings and the user a save depends on, handed in rather than read from globals.
struct Options
{
    bool purchasePriceFollowsLast = false; // a purchase sets the item's purchase price
    bool autoPublicPrices = false;         // ... and its sale price, 20 % above
    QString userGuid;
    QDate today = QDate::currentDate();

    static Options fromGlobals(const ProgramGlobals& globals);
};

struct Saved
{
    QString guid;
    int number = 0;
};

// Saves an invoice (a purchase, a sale, either return or the opening stock): the header, the
// lines, the stock they move, the price refresh after a purchase invoice and the down payment of
// a deferred invoice. A new invoice needs a line; a stored one may lose them all and stays as a
// header. Throws Refused.
Saved save(const TDataMod& data, const InvoiceDocument& document, const Options& options);

// What kind of document, written by another window or module (a transfer, an open order, a
// repair, restaurant or manufacturing invoice), the stored document is, or that it holds more
// lines than the invoice window does; the invoice window shows such a document read-only, and
// neither saves nor deletes it. Empty for an invoice of its own.
QString readOnlyReason(const TDataMod& data, const QString& invoiceGuid);

// Deletes a stored invoice with its lines, giving their stock back. Documents that belong to
// another window or module (transfers, open orders, repair, restaurant and manufacturing
// invoices) are refused. Throws Refused.
void remove(const TDataMod& data, const QString& invoiceGuid);

} // namespace InvoiceSaver
