/*
 * Reads the repair cards not yet delivered for the main window's panel, and gives each work state
 * its caption. openCards builds one SQL statement with optional filters, then binds their values
 * in the same order the filters were added.
 */
#include "RepairAlerts.h"

#include "core/db/DbQuery.h"
#include "core/db/TDataMod.h"

using namespace Qt::Literals::StringLiterals;

namespace RepairAlerts {

QString stateCaption(int state)
{
    // Delivered (3) has no caption and falls to the empty default, like any value outside 0..3.
    switch (state) {
    case Finished:
        return u"منتهي"_s;
    case UnderRepair:
        return u"قيد الصيانة"_s;
    case Waiting:
        return u"انتظار"_s;
    default:
        return {};
    }
}

QList<OpenCard> openCards(const TDataMod& data, std::optional<int> state,
                          std::optional<QDate> received)
{
    // Delivered cards (workstat 3) are always left out. The left join keeps a card even when no
    // customer row matches it.
    QString statement = u"select c.num,cu.cname,c.fromdate,c.workstat,c.guid from Conserving00 c "
                        u"left join Customer00 cu on cu.guid=c.GuidCoustomer "
                        u"where c.workstat<>3"_s;
    if (state)
        statement += u" and c.workstat=?"_s;
    if (received)
        statement += u" and c.fromdate=?"_s;
    statement += u" order by c.fromdate,c.num limit %1"_s.arg(MaxCards);

    DbQuery query = data.query(statement);
    // Values are bound in the order their placeholders were appended: state first, then the date.
    if (state)
        query.bind(*state);
    if (received)
        query.bind(*received);
    query.exec();
    QList<OpenCard> cards;
    while (query.next())
        cards.append(
            {query.integer(0), query.text(1), query.date(2), query.integer(3), query.guid(4)});
    return cards;
}

} // namespace RepairAlerts
