#pragma once

#include <QString>

class TDataMod;

// Next numbers of the cards and documents. Each is read just before the row that takes it is
// inserted; run both inside one write transaction (Transaction), which serialises writers, so that
// two workstations never take the same number.

enum class PartyKind
{
    Supplier = 0,
    Customer = 1
};

// The code proposed for a new item: the number of items + 1, as text. It can equal an existing
// code after items were deleted; the item card's duplicate check refuses it then.
QString nextItemCode(const TDataMod& data);
int nextCategoryNumber(const TDataMod& data);
int nextTreeNodeNumber(const TDataMod& data);
int nextStoreNumber(const TDataMod& data);
// Suppliers and customers are numbered apart: both can have number 1.
int nextPartyNumber(const TDataMod& data, PartyKind kind);
int nextPartyLinkNumber(const TDataMod& data);

// Whether a card of `table` other than `guid` (empty: a new card) has the number `number`, stored
// as text in `textColumn` and as a number in `numberColumn`: "05" and "5" are the same number.
// The names are the program's own, never the user's.
bool cardNumberTaken(const TDataMod& data, const QString& table, const QString& textColumn,
                     const QString& numberColumn, int number, const QString& guid);

// The next document number on one side (Au00.typef: 0 purchase side, 1 sale side): the count of
// that side's documents other than transfers, + 1. A count, not a maximum, so a number can come
// round again after documents were removed.
int NextInvoiceNumber(const TDataMod& data, int saleSide);
// The number a new document of the side is offered and takes: NextInvoiceNumber, or when another
// document of the side (an invoice or an open order) holds that number, the first free one after
// it.
int NextFreeInvoiceNumber(const TDataMod& data, int saleSide);
