#pragma once

#include "InvoiceSaver.h"

#include <QString>
#include <optional>

class TDataMod;

// What sets one kind of goods document apart when it is written: invoices, open orders, the
// execution of an order and the two halves of a transfer share every check and statement and
// differ only in these.
struct GoodsPolicy
{
    enum class Party
    {
        OfTheSide, // a supplier on the purchase side, a customer on the sale side
        Pseudo,    // the pseudo party of the mode (returns, the opening stock)
        Transfer,  // the transfer the document mirrors, as the caller gives it
    };

    // Executed documents (Au00.ch = 1) move stock; open orders move none.
    bool executed = true;
    Party party = Party::OfTheSide;
    // A number every document of the kind takes (the opening stock, transfers); nothing: the
    // document's own number, unique on its side.
    std::optional<int> fixedNumber;
    // Every document of the kind has the fixed number (transfers); otherwise one document of a
    // side may hold it (the opening stock).
    bool sharesNumber = false;
    // A purchase invoice sets its items' prices as the settings say.
    bool refreshesPrices = false;
    // A deferred invoice writes its down payment.
    bool takesDownPayment = false;
    // The stored document must be an open order: it is executed by this save, and every line
    // moves its stock now.
    bool executesOrder = false;

    static GoodsPolicy invoice(const InvoiceMode& mode);
    static GoodsPolicy order();
    static GoodsPolicy orderExecution();
    static GoodsPolicy transferHalf();
};

// The one writer of goods documents (Au00 and its Pu00 lines). Everything is checked before the
// first write; then the header, the lines that changed, the stock they move and what the policy
// adds are written. Each function runs inside the caller's Transaction, which also serialises
// writers, and throws InvoiceSaver::Refused (nothing written) or DbError.
namespace GoodsDocumentWriter {

InvoiceSaver::Saved write(const TDataMod& data, const InvoiceDocument& document,
                          const GoodsPolicy& policy, const InvoiceSaver::Options& options);

// Deletes an invoice of the invoice window with its lines, giving their stock back.
void removeInvoice(const TDataMod& data, const QString& guid);

// Deletes a transfer's mirrored document with its lines, giving their stock back; nothing when
// there is none.
void removeTransferHalf(const TDataMod& data, const QString& guid);

// Why the invoice window may not change or delete the stored document; empty when it may.
QString invoiceWindowLock(const TDataMod& data, const QString& guid);

// Runs a writing step in its own transaction (run again after a deadlock, see
// inWriteTransaction); a database failure becomes a refusal with the engine's text as its detail,
// after the rollback.
template <typename Step> auto inTransaction(const TDataMod& data, Step step);

} // namespace GoodsDocumentWriter

#include "core/db/DbError.h"
#include "core/db/TDataMod.h"
#include "core/db/WriteTransaction.h"

template <typename Step> auto GoodsDocumentWriter::inTransaction(const TDataMod& data, Step step)
{
    try {
        return inWriteTransaction(data, step);
    } catch (const DbError& e) {
        throw InvoiceSaver::Refused(InvoiceSaver::SaveFailedMessage, e.message());
    }
}
