/*
 * Reads one item's three unit keys, two conversion factors and three unit names from its mat00
 * row, or gives nothing when no row matches the normalised key.
 */
#include "ItemUnitsReader.h"

#include "core/db/Guid.h"
#include "core/db/TDataMod.h"

using namespace Qt::Literals::StringLiterals;

std::optional<ItemUnits> readItemUnits(const TDataMod& data, const QString& itemGuid)
{
    DbQuery query = data.query(
        u"select u1guid,u2guid,u3guid,fact2,fact3,unit1,unit2,unit3 from mat00 where guid= :a0"_s);
    query.bind(Guid::normalize(itemGuid)).exec();
    if (!query.next())
        return std::nullopt;
    const auto factor = [&query](int column) {
        // Only a NULL factor becomes 1.0, so a stored 0 is returned as 0.
        return query.isNull(column) ? 1.0 : query.number(column);
    };
    return ItemUnits{query.guid(0), query.guid(1), query.guid(2), factor(3),
                     factor(4),     query.text(5), query.text(6), query.text(7)};
}
