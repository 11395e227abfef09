/*
 * Passes invoice saves and deletions to GoodsDocumentWriter, each inside one
 * GoodsDocumentWriter::inTransaction call. A save uses the invoice policy of the document's mode.
 * Keys are normalized before the read-only check and before the deletion.
 */
#include "InvoiceSaver.h"

#include "GoodsDocumentWriter.h"
#include "core/db/Guid.h"
#include "core/setup/ProgramGlobals.h"

namespace InvoiceSaver {

Options Options::fromGlobals(const ProgramGlobals& globals)
{
    return {globals.purchasePriceFollowsLast != 0, globals.autoPublicPrices != 0,
            globals.currentUserGuid, QDate::currentDate()};
}

Saved save(const TDataMod& data, const InvoiceDocument& document, const Options& options)
{
    // A mode that is not executed marks an open order, which Orders::save writes with the order
    // policy; here it is rejected with std::invalid_argument rather than Refused.
    if (!document.mode.executed)
        throw std::invalid_argument("orders are saved by Orders::save");
    return GoodsDocumentWriter::inTransaction(data, [&] {
        return GoodsDocumentWriter::write(data, document, GoodsPolicy::invoice(document.mode),
                                          options);
    });
}

QString readOnlyReason(const TDataMod& data, const QString& invoiceGuid)
{
    return GoodsDocumentWriter::invoiceWindowLock(data, Guid::normalize(invoiceGuid));
}

void remove(const TDataMod& data, const QString& invoiceGuid)
{
    const QString guid = Guid::normalize(invoiceGuid);
    GoodsDocumentWriter::inTransaction(data, [&] {
        GoodsDocumentWriter::removeInvoice(data, guid);
        return true;
    });
}

} // namespace InvoiceSaver
