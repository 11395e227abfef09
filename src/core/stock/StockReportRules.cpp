/*
 * Builds and runs the grouped SQL reads behind the stock reports. These are a unit-factor CASE
 * expression, per-item net and period-sold quantities, and the ordered list of stores. perItem
 * normalises and deduplicates the item keys, then runs the caller's statement once for all items
 * or in batches of 500. It binds the caller's own parameters before the item markers and adds up
 * the returned figures per item. LineKind::of labels a movement line from its header's party,
 * number and side.
 */
#include "StockReportRules.h"

#include "ItemUnits.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype ItemsPerStatement = 500;

QString itemFilter(const QString& column, qsizetype items)
{
    // With no items there is no filter, so the statement covers every item.
    if (items == 0)
        return {};
    return u" and %1 in (%2)"_s.arg(column, QStringList(items, u"?"_s).join(u','));
}

// Runs `statement(batch size)` for every batch of the items, or once for all items; its rows are
// (item, figure) and are added up per item.
template <typename Bind>
QHash<QString, double> perItem(const TDataMod& data, const QStringList& items,
                               const std::function<QString(qsizetype)>& statement, Bind bind)
{
    // Keys are normalised and deduplicated so each item is bound once and every batch matches its
    // own marker count.
    QStringList keys;
    for (const QString& item : items)
        keys.append(Guid::normalize(item));
    keys.removeDuplicates();
    QHash<QString, double> sums;
    const auto run = [&](const QStringList& batch) {
        DbQuery query = data.query(statement(batch.size()));
        // The caller's parameters are bound first because their markers come before the item list
        // in each statement; binding them after would put dates and parties in the item slots.
        bind(query);
        for (const QString& item : batch)
            query.bind(item);
        query.exec();
        while (query.next())
            sums[query.guid(0)] += query.number(1);
    };
    // With no items the batch loop below does nothing, so this single unfiltered run covers all
    // items; with items, only the batches run.
    if (keys.isEmpty())
        run({});
    for (qsizetype first = 0; first < keys.size(); first += ItemsPerStatement)
        run(keys.mid(first, ItemsPerStatement));
    return sums;
}

} // namespace

namespace StockReportRules {

QString unitFactorSql(UnitMatch match, const QString& line, const QString& item)
{
    // A blank or NULL unit name counts as the first unit in both matching modes.
    const QString unnamed = u"coalesce(trim(%1.nunit),'')=''"_s.arg(line);
    // The first matching branch wins, so a line whose unitguid is the first unit's counts 1 even
    // when it carries a name. A line matching nothing yields NULL, and SQL sum skips it.
    if (match == UnitMatch::ByGuid)
        return u"case when %1.unitguid=%2.u1guid then 1 when %3 then 1"
               u" when %1.unitguid=%2.u2guid then coalesce(%2.fact2,1)"
               u" when %1.unitguid=%2.u3guid then coalesce(%2.fact3,1) end"_s.arg(line, item,
                                                                                  unnamed);
    // Names are compared trimmed, so " Box" and "Box" match; whether case matters depends on the
    // engine's collation.
    return u"case when %3 or trim(%1.nunit)=trim(%2.unit1) then 1"
           u" when trim(%1.nunit)=trim(%2.unit2) then coalesce(%2.fact2,1)"
           u" when trim(%1.nunit)=trim(%2.unit3) then coalesce(%2.fact3,1) end"_s.arg(line, item,
                                                                                      unnamed);
}

QHash<QString, double> NetQuantities(const TDataMod& data, UnitMatch match,
                                     const QStringList& items, const QDate& until)
{
    // Lines are summed per item, unit and side first; only those sums meet the item's units.
    const auto statement = [&](qsizetype batch) {
        // For example, 10 bought and 4 sold in the second unit with fact2 6 give 10×1×6 + 4×(-1)×6
        // = 36; gifts are not summed here.
        return u"select s.matguid,sum(s.sign*s.amount*("_s + unitFactorSql(match, u"s"_s, u"m"_s) +
               // Unit names are grouped as written (trim() keeps an engine's case-blind column
               // from merging "Box" and "box").
               u")) from (select p.matguid,p.unitguid,trim(p.nunit) as nunit,"
               u"case when a.typef=0 then 1 else -1 end as sign,"
               u"sum(coalesce(p.amount,0)) as amount from au00 a join pu00 p on p.pguid=a.guid"
               u" where a.ch=1"_s +
               (until.isValid() ? u" and a.chdate<=?"_s : QString()) +
               itemFilter(u"p.matguid"_s, batch) +
               u" group by p.matguid,p.unitguid,trim(p.nunit),a.typef) s"
               u" join mat00 m on m.guid=s.matguid group by s.matguid"_s;
    };
    // The date is bound only when it is valid, matching the optional marker added to the
    // statement.
    return perItem(data, items, statement, [&](DbQuery& query) {
        if (until.isValid())
            query.bind(until);
    });
}

QHash<QString, double> PeriodSoldQuantities(const TDataMod& data, const QDate& from,
                                            const QDate& to, const QStringList& items,
                                            GivenBack givenBack)
{
    // A purchase return is no sale; listed, its item sells 0.
    const QString returns =
        givenBack == GivenBack::Listed ? u"a.cguid<>? and "_s : u"a.cguid not in (?,?) and "_s;
    const auto statement = [&](qsizetype batch) {
        // a.num<>-4 leaves out transfers, and the first marker, inside the sum, is the
        // purchase-return party.
        return u"select s.matguid,sum("_s + ToBaseUnitsSql(u"s"_s, u"m"_s) +
               u") from (select p.matguid,p.unitguid,"
               u"sum(case when a.cguid=? then 0 else coalesce(p.amount,0) end) as amount"
               u" from au00 a join pu00 p on p.pguid=a.guid where a.ch=1 and a.typef=1 and "_s +
               returns + u"a.chdate between ? and ? and a.num<>-4"_s +
               itemFilter(u"p.matguid"_s, batch) +
               u" group by p.matguid,p.unitguid) s left join mat00 m on m.guid=s.matguid"
               u" group by s.matguid"_s;
    };
    QHash<QString, double> sold = perItem(data, items, statement, [&](DbQuery& query) {
        // The bind order follows the markers: the purchase-return party for the sum's case, then
        // opening stock (and for Absent the purchase return again) for the exclusion, then the two
        // dates.
        query.bindAll(PseudoParty::PurchaseReturn, PseudoParty::OpeningStock);
        if (givenBack == GivenBack::Absent)
            query.bind(PseudoParty::PurchaseReturn);
        query.bindAll(from, to);
    });
    for (double& quantity : sold)
        quantity = round3(quantity);
    return sold;
}

QList<std::pair<QString, QString>> storesByNumber(const TDataMod& data, const QString& store)
{
    // Ordering by nnum and then guid keeps stores with the same number in a fixed order.
    DbQuery query =
        data.query(u"select guid,trim(dname) from Depot00"_s +
                   (store.isEmpty() ? QString() : u" where guid=?"_s) + u" order by nnum,guid"_s);
    if (!store.isEmpty())
        query.bind(Guid::normalize(store));
    query.exec();
    QList<std::pair<QString, QString>> rows;
    while (query.next())
        rows.append({query.guid(0), query.text(1)});
    return rows;
}

} // namespace StockReportRules

LineKind LineKind::of(const QString& cguid, int num, int typef)
{
    // The opening-stock party takes precedence over both num and typef.
    if (Guid::normalize(cguid) == PseudoParty::OpeningStock)
        return {QString::number(num), u"اول مدة"_s};
    // Num -4 marks a transfer, which shows "." as its bill number; a nonzero typef is the outgoing
    // side.
    if (num == -4)
        return {u"."_s, typef != 0 ? u"مناقلة من"_s : u"مناقلة إلى"_s};
    return {QString::number(num), typef != 0 ? u"مبيع"_s : u"شراء"_s};
}
