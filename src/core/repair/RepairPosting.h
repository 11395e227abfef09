#pragma once

#include "core/documents/InvoiceDocument.h"
#include "core/documents/InvoiceSaver.h"

#include <QString>

class TDataMod;
struct RepairCard;

// A closed repair card as one sale invoice: a line per part fitted, at its card price plus its
// share of the repair profit, in the unit its price belongs to, and one line for all the works,
// carried on the wages item. The invoice's net equals the card's total.
namespace RepairPosting {

// The notes of the invoice of card `number`.
QString invoiceNotes(int number);

// The invoice of the card, as the save writes it: the number taken under the save's lock, the
// delivery date, the card's discount as the invoice's. The card's values are already checked.
InvoiceDocument invoiceOf(const TDataMod& data, const RepairCard& card, int number);

// Saves the invoice with the stock its lines move, inside the caller's transaction, and gives its
// key. Throws InvoiceSaver::Refused.
QString post(const TDataMod& data, const RepairCard& card, int number,
             const InvoiceSaver::Options& options);

} // namespace RepairPosting
