/*
 * Reads and writes expense kinds (Sundres00) and expense bills (Sundres_Pay00) for an editing
 * grid. saveBills() first checks every non-empty grid row, resolving typed kind names through
 * findKinds() and parsing amounts and dates, and throws ExpenseBillRefused on the first bad row
 * before any write. Only then, in one write transaction, it reads the stored values of the edited
 * bills and writes just the new rows and those that differ or have gone. bills() renders amounts
 * and dates through DisplayFormat in the form checkedValues parses back.
 */
#include "Sundries.h"

#include "core/db/DbQuery.h"
#include "core/db/Dialect.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/PickRow.h"
#include "core/db/TDataMod.h"
#include "core/db/WriteTransaction.h"

#include <QHash>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

// The grid row number leads the reason, so the user can find the refused line.
ExpenseBillRefused::ExpenseBillRefused(int gridRow, const QString& message)
    : Refusal(u"السطر %1: %2\nلم يحفظ شيء."_s.arg(gridRow).arg(message)), m_gridRow(gridRow)
{
}

namespace Sundries {

namespace {

constexpr qsizetype BillsPerStatement = 500;

// A bill as stored, in the values it is written with.
struct StoredBill
{
    QString kindGuid;
    double amount = 0;
    QDate date;
    QString notes;

    // Defaulted equality lets saveBills skip a row whose checked values match the stored ones
    // field for field.
    friend bool operator==(const StoredBill&, const StoredBill&) = default;
};

// A row checked and ready to write.
struct CheckedBill
{
    int number = 0;
    QString guid;
    StoredBill values;
};

bool isEmptyRow(const ExpenseBill& row)
{
    // A row with a guid is never empty, so a stored bill whose cells were all cleared still goes
    // through checking rather than being skipped.
    return row.guid.isEmpty() && row.kindName.trimmed().isEmpty() &&
           row.kindGuid.trimmed().isEmpty() && row.amount.trimmed().isEmpty() &&
           row.date.trimmed().isEmpty() && row.notes.trimmed().isEmpty();
}

// A kind typed but never looked up: the only kind starting with the text, else the one named so.
QString resolvedKind(const TDataMod& data, const QString& name, int gridRow)
{
    const QString typed = name.trimmed();
    if (typed.isEmpty())
        throw ExpenseBillRefused(gridRow, u"ادخل اسم النثرية"_s);
    // Prefix matches, at most SearchListQueryLimit of them. Example: typing Fu with only Fuel
    // matching gives Fuel; typing Fuel with Fuel and Fuel oil both matching picks Fuel by
    // case-insensitive equality; no exact match refuses the row.
    const QList<LookupRow> found = findKinds(data, typed);
    if (found.size() == 1)
        return found.first().guid;
    for (const LookupRow& kind : found)
        if (kind.name.compare(typed, Qt::CaseInsensitive) == 0)
            return kind.guid;
    throw ExpenseBillRefused(gridRow, u"النثرية «%1» غير معروفة"_s.arg(typed));
}

StoredBill checkedValues(const TDataMod& data, const ExpenseBill& row, int gridRow,
                         const QDate& today)
{
    StoredBill bill;
    // A kind picked from the lookup carries its guid, which wins over whatever name is shown.
    bill.kindGuid = Guid::isNone(row.kindGuid) ? resolvedKind(data, row.kindName, gridRow)
                                               : Guid::normalize(row.kindGuid);
    const std::optional<double> amount = DisplayFormat::parseNumberOrZero(row.amount);
    // Infinite and NaN results are refused along with unparsable text, so only finite amounts are
    // written.
    if (!amount || !std::isfinite(*amount))
        throw ExpenseBillRefused(gridRow, u"القيمة «%1» ليست رقماً"_s.arg(row.amount.trimmed()));
    bill.amount = *amount;
    const QString dateText = row.date.trimmed();
    // A blank date means today; otherwise the display format is tried first and ISO form second.
    bill.date = dateText.isEmpty() ? today : DisplayFormat::parseDate(dateText);
    if (!bill.date.isValid())
        bill.date = QDate::fromString(dateText, Qt::ISODate);
    if (!bill.date.isValid())
        throw ExpenseBillRefused(gridRow, u"التاريخ «%1» غير صحيح"_s.arg(dateText));
    bill.notes = row.notes.trimmed();
    return bill;
}

QHash<QString, StoredBill> storedBills(const TDataMod& data, const QStringList& guids)
{
    QHash<QString, StoredBill> stored;
    // Example: 1200 guids run as three statements of 500, 500 and 200.
    for (qsizetype first = 0; first < guids.size(); first += BillsPerStatement) {
        const QStringList batch = guids.mid(first, BillsPerStatement);
        DbQuery query = data.query(
            u"select guid,sguid,coalesce(amount,0),sdate,notes from Sundres_Pay00 where guid in ("_s +
            QStringList(batch.size(), u"?"_s).join(u',') + u')');
        for (const QString& guid : batch)
            query.bind(guid);
        query.exec();
        // The kind guid is normalized and a null amount read as 0, as checkedValues builds its
        // values, so the comparison in saveBills sees equal bills as equal.
        while (query.next())
            stored.insert(query.guid(0), {Guid::normalize(query.guid(1)), query.number(2),
                                          query.date(3), query.text(4)});
    }
    return stored;
}

void insertBill(const TDataMod& data, const CheckedBill& bill, const QString& userGuid)
{
    // A row without a stored guid gets a fresh key; snum takes the grid's number.
    data.query(u"insert into Sundres_Pay00(guid,sguid,snum,amount,sdate,notes,userguid)"
               u"values(?,?,?,?,?,?,?)"_s)
        .bindAll(bill.guid.isEmpty() ? Guid::create() : bill.guid, bill.values.kindGuid,
                 bill.number, bill.values.amount, bill.values.date, bill.values.notes, userGuid)
        .exec();
}

// Updates a stored bill; one removed meanwhile on another workstation is written again.
void updateBill(const TDataMod& data, const CheckedBill& bill, const QString& userGuid)
{
    // The stored number is left alone; only kind, amount, date, notes and user change.
    DbQuery update = data.query(u"update Sundres_Pay00 set sguid=?,amount=?,sdate=?,notes=?,"
                                u"userguid=? where guid=?"_s);
    update
        .bindAll(bill.values.kindGuid, bill.values.amount, bill.values.date, bill.values.notes,
                 userGuid, bill.guid)
        .exec();
    // No row matched the key, so the bill is inserted again under the same guid.
    if (update.rowsAffected() == 0)
        insertBill(data, bill, userGuid);
}

} // namespace

QList<ExpenseKind> kinds(const TDataMod& data)
{
    // A null number reads as 0; ordering by guid after snum keeps kinds with equal numbers in a
    // stable order.
    DbQuery query =
        data.query(u"select coalesce(snum,0),sname,guid from Sundres00 order by snum,guid"_s);
    query.exec();
    QList<ExpenseKind> result;
    while (query.next())
        result.append({query.integer(0), query.text(1), query.guid(2)});
    return result;
}

void saveKinds(const TDataMod& data, const QList<ExpenseKind>& kinds)
{
    Transaction transaction(data.db(), data.dialect());
    for (const ExpenseKind& kind : kinds) {
        const QString name = kind.name.trimmed();
        // Existing kinds are renamed, even to a blank name, and keep their number; a new kind with
        // a blank name is skipped.
        if (!kind.guid.isEmpty())
            data.query(u"update Sundres00 set sname=? where guid=?"_s)
                .bindAll(name, Guid::normalize(kind.guid))
                .exec();
        else if (!name.isEmpty())
            data.query(u"insert into Sundres00(guid,sname,snum)values(?,?,?)"_s)
                .bindAll(Guid::create(), name, kind.number)
                .exec();
    }
    transaction.commit();
}

QList<LookupRow> findKinds(const TDataMod& data, const QString& text)
{
    DbQuery query =
        data.query(u"select sname,guid,snum from Sundres00 where "_s +
                   data.dialect().startsWith(u"sname"_s) + u" order by snum,guid limit ?"_s);
    query.bindAll(Dialect::startsWithPattern(text.trimmed()), SearchListQueryLimit).exec();
    QList<LookupRow> rows;
    while (query.next())
        rows.append({query.text(0), query.guid(1), query.text(2)});
    return rows;
}

QList<ExpenseBill> bills(const TDataMod& data, const Period& period)
{
    DbQuery query = data.query(
        u"select coalesce(b.snum,0),k.sname,coalesce(b.amount,0),b.sdate,b.notes,b.sguid,b.guid,"
        u"b.userguid from Sundres_Pay00 b left join Sundres00 k on k.guid=b.sguid"
        u" where b.sdate between ? and ? order by b.snum,b.sdate,b.guid"_s);
    query.bindAll(period.from, period.to).exec();
    QList<ExpenseBill> result;
    while (query.next())
        result.append({query.integer(0), query.text(1), query.guid(5),
                       DisplayFormat::number(query.number(2)), DisplayFormat::date(query.date(3)),
                       query.text(4), query.guid(6), query.guid(7)});
    return result;
}

void saveBills(const TDataMod& data, const QList<ExpenseBill>& rows, const QString& userGuid,
               const QDate& today)
{
    QList<CheckedBill> checked;
    QStringList storedGuids;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ExpenseBill& row = rows.at(i);
        if (isEmptyRow(row))
            continue;
        const QString guid = row.guid.isEmpty() ? QString() : Guid::normalize(row.guid);
        // The grid row is i + 1 counting skipped empty rows, so it matches the row's position in
        // the grid.
        checked.append({row.number, guid, checkedValues(data, row, int(i) + 1, today)});
        if (!guid.isEmpty())
            storedGuids.append(guid);
    }

    // Stored values are read inside the transaction, so the comparison sees the rows as they are
    // when the writes happen.
    inWriteTransaction(data, [&] {
        const QHash<QString, StoredBill> stored = storedBills(data, storedGuids);
        // New rows are inserted; a stored bill is written only when its values differ, so an
        // unchanged one keeps its stored user. The contains test catches a vanished bill whose
        // checked values equal a default StoredBill; updateBill then re-inserts it.
        for (const CheckedBill& bill : checked) {
            if (bill.guid.isEmpty())
                insertBill(data, bill, userGuid);
            else if (stored.value(bill.guid) != bill.values || !stored.contains(bill.guid))
                updateBill(data, bill, userGuid);
        }
    });
}

void removeBill(const TDataMod& data, const QString& guid)
{
    // A guid matching no row deletes nothing.
    data.query(u"delete from Sundres_Pay00 where guid=?"_s).bind(Guid::normalize(guid)).exec();
}

} // namespace Sundries
