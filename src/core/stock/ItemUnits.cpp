/*
 * Resolves a unit key to the item's unit number and factor, and converts quantities into first
 * units in C++ and SQL. unitFactor looks keys up with AnyKey, so an unnamed second or third unit
 * still moves stock. ToBaseUnits and LineStockDelta build on it.
 */
#include "ItemUnits.h"

#include "core/db/Guid.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// With fact2 12, two of unit 2 plus a gift of 3 give 27. An unknown unit gives 0, gift included.
double baseQuantity(const ItemUnits& item, const StockLine& line)
{
    const std::optional<double> factor = unitFactor(item, line.unitGuid);
    return factor ? line.quantity * *factor + line.gift : 0.0;
}

} // namespace

int ItemUnits::number(const QString& unitGuid, UnitUse use) const
{
    if (Guid::isNone(unitGuid))
        return 0;
    const QString key = Guid::normalize(unitGuid);
    const bool any = use == UnitUse::AnyKey;
    // The first unit is tried first, so a key shared with unit 2 or 3 resolves to 1.
    if (key == Guid::normalize(u1guid))
        return 1;
    if (key == Guid::normalize(u2guid) && (any || !unit2.isEmpty()))
        return 2;
    if (key == Guid::normalize(u3guid) && (any || !unit3.isEmpty()))
        return 3;
    return 0;
}

QString ItemUnits::guid(int unit) const
{
    return unit == 2 ? u2guid : unit == 3 ? u3guid : u1guid;
}

QString ItemUnits::name(int unit) const
{
    return unit == 2 ? unit2 : unit == 3 ? unit3 : unit1;
}

double ItemUnits::factor(int unit) const
{
    return unit == 2 ? fact2 : unit == 3 ? fact3 : 1.0;
}

std::optional<double> unitFactor(const ItemUnits& item, const QString& unitGuid)
{
    const int number = item.number(unitGuid, UnitUse::AnyKey);
    return number == 0 ? std::nullopt : std::optional<double>(item.factor(number));
}

double ToBaseUnits(const ItemUnits& item, const QString& unitGuid, double quantity)
{
    return quantity * unitFactor(item, unitGuid).value_or(0.0);
}

double LineStockDelta(const ItemUnits& item, const StockLine& now, const StockLine& before)
{
    // Always the difference of the two sides: an edit that trades quantity for gift in a pack unit
    // keeps the same total of typed numbers but moves a different amount of stock.
    return baseQuantity(item, now) - baseQuantity(item, before);
}

// Unlike LineMove, it adds no gift and gives an empty unit no fallback. Keys compare as stored,
// and a null factor counts as 1.
QString ToBaseUnitsSql(const QString& line, const QString& item)
{
    return QStringLiteral("case when %1.unitguid=%2.u1guid then %1.amount"
                          " when %1.unitguid=%2.u2guid then %1.amount*coalesce(%2.fact2,1)"
                          " when %1.unitguid=%2.u3guid then %1.amount*coalesce(%2.fact3,1)"
                          " else 0 end")
        .arg(line, item);
}
