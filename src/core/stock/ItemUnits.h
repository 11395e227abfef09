#pragma once

#include <QString>
#include <optional>

// Which of an item's units count when a key is looked up. Stock counts any of the three keys;
// a line may only take a unit the item card shows: the first, or a second or third with a name.
enum class UnitUse
{
    Named,
    AnyKey
};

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

    // 1, 2 or 3 for the unit `unitGuid` names; 0 for none: the null key, an empty cell, a unit of
    // another item, and with `Named` a second or third unit without a name. Keys compare in their
    // normal form.
    int number(const QString& unitGuid, UnitUse use = UnitUse::Named) const;
    // The key, name and factor of unit 2 or 3; any other number gives the first unit.
    QString guid(int unit) const;
    QString name(int unit) const;
    double factor(int unit) const;
    // Whether the item card shows unit 1, 2 or 3.
    bool inUse(int unit) const { return unit >= 1 && unit <= 3 && number(guid(unit)) == unit; }
    // `unit` when the item card shows it, else the first unit: how a default unit is taken.
    int inUseOrFirst(int unit) const { return inUse(unit) ? unit : 1; }
};

// How many first units one `unitGuid` holds: 1, fact2 or fact3; nothing when the key is none of
// the item's units (the null key, an empty cell, a unit of another item).
std::optional<double> unitFactor(const ItemUnits& item, const QString& unitGuid);

// A quantity in one of the item's units turned into first units; 0 for any other unit. Not rounded.
double ToBaseUnits(const ItemUnits& item, const QString& unitGuid, double quantity);
// The same in SQL, for grouped reads: the `amount` and `unitguid` of the row alias `line` (pu00
// or sums of it) against the columns of the item alias `item` (mat00).
QString ToBaseUnitsSql(const QString& line, const QString& item);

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
