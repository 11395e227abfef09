/*
 * Finds a card's neighbour with one ordered single-row read, and makes the same moves over a list
 * held in memory. step builds its statement from the walk's table, number column and condition. It
 * then binds values in marker order: the condition's values, the position's number, and, for a
 * keyed position, the number and the key again.
 */
#include "CardWalk.h"

#include "DbQuery.h"
#include "Guid.h"
#include "TDataMod.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

void bindValue(DbQuery& query, const CardValue& value)
{
    std::visit([&query](const auto& v) { query.bind(v); }, value);
}

} // namespace

std::optional<QString> CardWalk::step(const TDataMod& data, CardStep which,
                                      const CardPosition& from) const
{
    // A new card has no number to start from, so Next reads from the first card and Previous from
    // the last, and no bound is added.
    if (!from.number && which == CardStep::Next)
        which = CardStep::First;
    else if (!from.number && which == CardStep::Previous)
        which = CardStep::Last;
    const bool forward = which == CardStep::First || which == CardStep::Next;
    const bool fromCard = which == CardStep::Next || which == CardStep::Previous;
    const bool onKey = fromCard && !from.guid.isEmpty();
    const QString& number = numberColumn;
    const QString beyond = forward ? u">"_s : u"<"_s;
    const QString direction = forward ? QString() : u" desc"_s;

    QString statement = u"select guid from "_s + table + u" where "_s + number + u" is not null"_s;
    if (!condition.isEmpty())
        statement += u" and ("_s + condition + u')';
    // Keyset order: beyond the number, or on it and beyond the key. The first bound keeps the
    // read on the number's index.
    if (onKey)
        statement += u" and "_s + number + beyond + u"= ? and ("_s + number + beyond +
                     u" ? or guid"_s + beyond + u" ?)"_s;
    else if (fromCard)
        statement += u" and "_s + number + beyond + u" ?"_s;
    statement += u" order by "_s + number + direction + u",guid"_s + direction + u" limit 1"_s;

    DbQuery query = data.query(statement);
    for (const CardValue& value : conditionValues)
        bindValue(query, value);
    if (fromCard)
        bindValue(query, *from.number);
    if (onKey) {
        bindValue(query, *from.number);
        query.bind(Guid::normalize(from.guid));
    }
    query.exec();
    if (!query.next())
        return std::nullopt;
    return query.guid(0);
}

// Example with 3 rows: Next from -1 gives 0, Previous from -1 also gives 0, Next from 2 gives 2
// again, and Last gives 2.
qsizetype stepInList(CardStep which, qsizetype row, qsizetype count)
{
    if (count <= 0)
        return -1;
    switch (which) {
    case CardStep::First:
        return 0;
    case CardStep::Previous:
        return std::clamp<qsizetype>(row - 1, 0, count - 1);
    case CardStep::Next:
        return std::clamp<qsizetype>(row + 1, 0, count - 1);
    case CardStep::Last:
        break;
    }
    return count - 1;
}
