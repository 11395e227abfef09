/*
 * Converts quantities between an item's units and its first unit, reads an item's units from
 * mat00, and works out how much stock an edited line moves. unitFactor is the one lookup: both
 * ToBaseUnits overloads and LineStockDelta build on it, and the overload that takes keys reads the
 * units through readItemUnits first. ItemSortKey gives an item code its numeric sort key.
 */
#include "ItemRules.h"

#include "core/db/Guid.h"
#include "core/db/TDataMod.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// An empty factor column reads as 1, as the item card stores it.
double factorOrOne(const DbQuery& query, int column)
{
    return query.isNull(column) ? 1.0 : query.number(column);
}

double baseQuantity(const ItemUnits& item, const StockLine& line)
{
    const std::optional<double> factor = unitFactor(item, line.unitGuid);
    // The gift is already in first units and is not scaled; an unknown unit makes the whole side
    // 0. For example, 2 of a unit with fact2 12 plus a gift of 3 gives 27.
    return factor ? line.quantity * *factor + line.gift : 0.0;
}

} // namespace

std::optional<double> unitFactor(const ItemUnits& item, const QString& unitGuid)
{
    const QString unit = Guid::normalize(unitGuid);
    // Checked first, so a null key never matches a unit column that itself holds the null key.
    if (Guid::isNone(unit))
        return std::nullopt;
    // The units are compared in order, so if two columns hold the same key the earlier one's
    // factor wins.
    if (unit == Guid::normalize(item.u1guid))
        return 1.0;
    if (unit == Guid::normalize(item.u2guid))
        return item.fact2;
    if (unit == Guid::normalize(item.u3guid))
        return item.fact3;
    return std::nullopt;
}

double ToBaseUnits(const ItemUnits& item, const QString& unitGuid, double quantity)
{
    return quantity * unitFactor(item, unitGuid).value_or(0.0);
}

std::optional<ItemUnits> readItemUnits(const TDataMod& data, const QString& itemGuid)
{
    DbQuery query = data.query(
        u"select u1guid,u2guid,u3guid,fact2,fact3,unit1,unit2,unit3 from mat00 where guid= :a0"_s);
    query.bind(Guid::normalize(itemGuid)).exec();
    if (!query.next())
        return std::nullopt;
    // Columns 3 and 4 are the factors; an empty cell there reads as 1.
    return ItemUnits{query.guid(0),         query.guid(1), query.guid(2), factorOrOne(query, 3),
                     factorOrOne(query, 4), query.text(5), query.text(6), query.text(7)};
}

double ToBaseUnits(const TDataMod& data, const QString& itemGuid, const QString& unitGuid,
                   double quantity)
{
    const std::optional<ItemUnits> item = readItemUnits(data, itemGuid);
    return item ? ToBaseUnits(*item, unitGuid, quantity) : 0.0;
}

// For example, in a box of 12 the line goes from 2 boxes with no gift (24) to 1 box with a gift of
// 1 (13): both sides type 2 numbers, but the delta is -11.
double LineStockDelta(const ItemUnits& item, const StockLine& now, const StockLine& before)
{
    // Always the difference of the two sides: an edit that trades quantity for gift in a pack unit
    // keeps the same total of typed numbers but moves a different amount of stock.
    return baseQuantity(item, now) - baseQuantity(item, before);
}

int ItemSortKey(const QString& code)
{
    qint64 key = 0;
    for (const QChar c : code) {
        if (c < u'1' || c > u'9')
            continue;
        key = key * 10 + (c.unicode() - u'0');
        // The key grows in 64 bits and is checked before the cast, so "9999999999" returns 0 and
        // does not wrap.
        if (key > std::numeric_limits<int>::max())
            return 0;
    }
    return int(key);
}
