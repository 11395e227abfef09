#pragma once

#include <QString>
#include <optional>

class TDataMod;

// An item's three units. Stock, limits and every stock figure are kept in the first unit; a second
// unit holds `fact2` first units and a third unit `fact3` (both relative to the first unit).
struct ItemUnits
{
    QString u1guid;
    QString u2guid;
    QString u3guid;
    double fact2 = 1;
    double fact3 = 1;
    QString unit1;
    QString unit2;
    QString unit3;
};

// How many first units one `unitGuid` holds: 1, fact2 or fact3; nothing when the key is none of
// the item's units (the null key, an empty cell, a unit of another item).
std::optional<double> unitFactor(const ItemUnits& item, const QString& unitGuid);

// A quantity in one of the item's units turned into first units; 0 for any other unit. Not rounded.
double ToBaseUnits(const ItemUnits& item, const QString& unitGuid, double quantity);

// The units of one item; nothing when the item does not exist. An empty factor reads as 1.
std::optional<ItemUnits> readItemUnits(const TDataMod& data, const QString& itemGuid);
// ToBaseUnits for a stored item; 0 when the item does not exist.
double ToBaseUnits(const TDataMod& data, const QString& itemGuid, const QString& unitGuid,
                   double quantity);

// One side of a stock line: its unit, its quantity in that unit and its gift in first units.
struct StockLine
{
    QString unitGuid;
    double quantity = 0;
    double gift = 0;
};

// First units a line moves now minus what it moved before an edit within the same store. A side
// whose unit is none of the item's units moves nothing, its gift included.
double LineStockDelta(const ItemUnits& item, const StockLine& now, const StockLine& before);

// The numeric sort key of an item code (Mat00.mn): the digits 1 to 9 of the code in order, the
// digit 0 dropped, read as a 32-bit integer; 0 when nothing is kept or the number does not fit.
int ItemSortKey(const QString& code);
