/*
 * Tells whether two lines match in every field the save writes, guid and row included.
 */
#include "InvoiceDocument.h"

bool InvoiceLine::sameContent(const InvoiceLine& other) const
{
    return guid == other.guid && row == other.row && item == other.item && unit == other.unit &&
           store == other.store && currency == other.currency && quantity == other.quantity &&
           price == other.price && discount == other.discount && rate == other.rate &&
           expiry == other.expiry && gift == other.gift;
}
