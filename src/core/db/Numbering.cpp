/*
 * Works out the next number for each kind of card and document with one scalar query each, through
 * oneMore, which adds 1 to the count or to the coalesced maximum. coalesce turns the maximum of an
 * empty table into 0, so the first number is 1. NextFreeInvoiceNumber starts from
 * NextInvoiceNumber and steps past order numbers already used on that side.
 */
#include "Numbering.h"

#include "Guid.h"
#include "TDataMod.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The statement's single value (a count or a coalesced maximum) + 1.
template <typename... Values>
int oneMore(const TDataMod& data, const QString& statement, const Values&... values)
{
    return scalar(data.db(), statement, values...).toInt() + 1;
}

} // namespace

QString nextItemCode(const TDataMod& data)
{
    return QString::number(oneMore(data, u"select count(*) from mat00"_s));
}

int nextCategoryNumber(const TDataMod& data)
{
    return oneMore(data, u"select coalesce(max(nnum),0) from Category00"_s);
}

int nextTreeNodeNumber(const TDataMod& data)
{
    return oneMore(data, u"select coalesce(max(num),0) from TreeView"_s);
}

int nextStoreNumber(const TDataMod& data)
{
    return oneMore(data, u"select coalesce(max(nnum),0) from Depot00"_s);
}

int nextPartyNumber(const TDataMod& data, PartyKind kind)
{
    return oneMore(data, u"select coalesce(max(nnum),0) from Customer00 where Customer= :a0"_s,
                   int(kind));
}

int nextPartyLinkNumber(const TDataMod& data)
{
    return oneMore(data, u"select coalesce(max(num),0) from Connect_Table"_s);
}

int NextInvoiceNumber(const TDataMod& data, int saleSide)
{
    return oneMore(data, u"select count(num) from au00 where typef= :a0 and num <> -4"_s, saleSide);
}

int NextFreeInvoiceNumber(const TDataMod& data, int saleSide)
{
    int number = NextInvoiceNumber(data, saleSide);
    DbQuery used = data.query(u"select distinct ordernum from au00 where typef=? "
                              u"and ordernum>=? order by ordernum"_s);
    used.bindAll(saleSide, number).exec();
    // The used numbers arrive distinct and ascending from the start number, so the walk stops at
    // the first gap: starting at 5 with 5, 6 and 8 used, the result is 7.
    while (used.next() && used.integer(0) == number)
        ++number;
    return number;
}

bool cardNumberTaken(const TDataMod& data, const QString& table, const QString& textColumn,
                     const QString& numberColumn, int number, const QString& guid)
{
    // An empty guid binds Guid::Null, so the exclusion compares against the null key. The number
    // is bound twice, once as text for the text column and once as an integer for the number
    // column.
    return scalar(data.db(),
                  u"select count(*) from %1 where (%2= :a0 or %3= :a1) and guid<> :a2"_s.arg(
                      table, textColumn, numberColumn),
                  QString::number(number), number, guid.isEmpty() ? Guid::Null : guid)
               .toInt() > 0;
}
