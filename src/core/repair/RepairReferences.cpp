/*
 * Reads and writes the repair counter's reference lists: technicians, works, faults, each fault's
 * default parts and works, each device's default accessories, and the delivery-day option. Every
 * save checks its input and throws Refused before any write, then writes inside
 * inWriteTransaction. Technicians, works and faults go through saveRecord, which settles the key
 * and number and hands them to a per-table insert-or-update lambda. Default lines go through
 * replaceLines, which deletes a key's rows and inserts the given list again. Keys are normalized
 * on the way in and out.
 */
#include "RepairReferences.h"

#include "core/db/Guid.h"
#include "core/db/TDataMod.h"
#include "core/db/WriteTransaction.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace RepairReferences {

namespace {

// Used on write: a missing key becomes Guid::Null for a nullable key column, and any other key is
// normalized.
QString keyOrNull(const QString& key)
{
    return Guid::isNone(key) ? Guid::Null : Guid::normalize(key);
}

// Used on read: a none key read from a column comes back as an empty text, which the structs use
// for "no item".
QString keyOrEmpty(const QString& key)
{
    return Guid::isNone(key) ? QString() : Guid::normalize(key);
}

// Refuses a text that is empty or only whitespace; the text itself is written untrimmed.
void requireText(const QString& text, const QString& message)
{
    if (text.trimmed().isEmpty())
        throw Refused(message);
}

// A record of one of the lists: a new one takes the next number of its column, under the writer
// lock; a stored one keeps its number. `write(guid, number, isNew)` runs the insert or update.
template <typename Write>
Saved saveRecord(const TDataMod& data, const QString& table, const QString& numberColumn,
                 const QString& guid, Write write)
{
    // Reading the number and writing the row happen inside one write transaction, so max+1 and the
    // insert that uses it stay under the same writer lock.
    return inWriteTransaction(data, [&] {
        const bool isNew = Guid::isNone(guid);
        Saved saved;
        saved.guid = isNew ? Guid::create() : Guid::normalize(guid);
        // A new record takes one past the column's largest number, or 1 on an empty table because
        // a null max is coalesced to 0; stored numbers 1, 2 and 5 give 6. A stored record reads
        // its own number again instead of trusting the caller's, so the update's guid-and-number
        // condition matches the stored row.
        saved.number =
            isNew ? scalar(data.db(),
                           u"select coalesce(max(%1),0)+1 from %2"_s.arg(numberColumn, table))
                        .toInt()
                  : scalar(data.db(), u"select %1 from %2 where guid=?"_s.arg(numberColumn, table),
                           saved.guid)
                        .toInt();
        // A stored guid whose number reads as 0, as when no row has that guid, is refused before
        // the lambda runs an update that would match nothing.
        if (!isNew && saved.number == 0)
            throw Refused(u"السجل غير موجود، ربما حذف على جهاز آخر"_s);
        // The lambda binds saved.guid and saved.number into its own insert or update.
        write(saved, isNew);
        return saved;
    });
}

// Deletes the rows of `table` whose `keyColumn` is `key`, then inserts (key, value, row) for each
// line into the three named columns.
void replaceLines(const TDataMod& data, const QString& table, const QStringList& columns,
                  const QString& key, const QList<std::pair<QString, int>>& lines)
{
    // Deleting first makes the call a full replacement: lines dropped from the list disappear, and
    // an empty list leaves the key with no rows.
    data.query(u"delete from %1 where %2=?"_s.arg(table, columns.first())).bind(key).exec();
    // columns names the key, value and row columns in that order, matching the bind order below;
    // each inserted line gets a fresh guid.
    const QString insert =
        u"insert into %1(guid,%2)values(?,?,?,?)"_s.arg(table, columns.join(u','));
    for (const auto& [value, row] : lines)
        data.query(insert).bindAll(Guid::create(), key, value, row).exec();
}

// Lines without a key are dropped, so an empty grid row never becomes a default; row numbers are
// kept as given, gaps included.
QList<std::pair<QString, int>> keyedLines(const QList<DefaultLine>& lines)
{
    QList<std::pair<QString, int>> keyed;
    for (const DefaultLine& line : lines)
        if (!Guid::isNone(line.key))
            keyed.append({Guid::normalize(line.key), line.row});
    return keyed;
}

// The statement must take the fault as its single parameter and return the key and the row, in
// that order.
QList<DefaultLine> defaultLines(const TDataMod& data, const QString& statement,
                                const QString& fault)
{
    DbQuery query = data.query(statement);
    query.bind(Guid::normalize(fault)).exec();
    QList<DefaultLine> lines;
    while (query.next())
        lines.append({query.guid(0), query.integer(1)});
    return lines;
}

} // namespace

QList<Technician> technicians(const TDataMod& data)
{
    DbQuery query =
        data.query(u"select guid,fnum,fname,coalesce(Mob,0),Address,notes from Fanie_Table00"
                   u" order by fnum,guid"_s);
    query.exec();
    QList<Technician> list;
    while (query.next()) {
        // Read through raw() as a 64-bit value, since an 18-digit mobile does not fit an int; a
        // null or 0 mobile is shown as an empty text.
        const qint64 mobile = query.raw().value(3).toLongLong();
        list.append({query.guid(0), query.integer(1), query.text(2),
                     mobile == 0 ? QString() : QString::number(mobile), query.text(4),
                     query.text(5)});
    }
    return list;
}

QList<Work> works(const TDataMod& data)
{
    DbQuery query =
        data.query(u"select guid,wnum,wname,notes,matguid from Work_Table00 order by wnum,guid"_s);
    query.exec();
    QList<Work> list;
    // keyOrEmpty turns a work stored with Guid::Null as its item into an empty key.
    while (query.next())
        list.append({query.guid(0), query.integer(1), query.text(2), query.text(3),
                     keyOrEmpty(query.guid(4))});
    return list;
}

QList<Fault> faults(const TDataMod& data)
{
    DbQuery query =
        data.query(u"select guid,num,MatGuid,NotesS,NotesL from Problem00 order by num,guid"_s);
    query.exec();
    QList<Fault> list;
    while (query.next())
        list.append({query.guid(0), query.integer(1), query.guid(2), query.text(3), query.text(4)});
    return list;
}

Saved saveTechnician(const TDataMod& data, const Technician& technician)
{
    requireText(technician.name, u"ادخل اسم الفني"_s);
    const QString mobileText = technician.mobile.trimmed();
    // Up to 18 digits always fits a qint64, so toLongLong cannot overflow; an empty mobile passes
    // the check and is stored as 0.
    static const QRegularExpression digits(u"^[0-9]{1,18}$"_s);
    if (!mobileText.isEmpty() && !digits.match(mobileText).hasMatch())
        throw Refused(u"رقم الموبايل «%1» يجب ان يكون ارقاما فقط"_s.arg(mobileText));
    const qint64 mobile = mobileText.toLongLong();
    // The insert and the update bind the same six values in the same order; on update, guid and
    // number together select the row.
    return saveRecord(
        data, u"Fanie_Table00"_s, u"fnum"_s, technician.guid, [&](const Saved& saved, bool isNew) {
            DbQuery query =
                data.query(isNew ? u"insert into Fanie_Table00(fname,Mob,Address,notes,guid,"
                                   u"fnum)values(?,?,?,?,?,?)"_s
                                 : u"update Fanie_Table00 set fname=?,Mob=?,Address=?,"
                                   u"notes=? where guid=? and fnum=?"_s);
            query
                .bindAll(technician.name, mobile, technician.address, technician.notes, saved.guid,
                         saved.number)
                .exec();
        });
}

Saved saveWork(const TDataMod& data, const Work& work)
{
    requireText(work.name, u"ادخل اسم العمل"_s);
    return saveRecord(
        data, u"Work_Table00"_s, u"wnum"_s, work.guid, [&](const Saved& saved, bool isNew) {
            DbQuery query =
                data.query(isNew ? u"insert into Work_Table00(wname,notes,matguid,guid,wnum)"
                                   u"values(?,?,?,?,?)"_s
                                 : u"update Work_Table00 set wname=?,notes=?,matguid=?"
                                   u" where guid=? and wnum=?"_s);
            // A work without an item writes Guid::Null into matguid.
            query.bindAll(work.name, work.notes, keyOrNull(work.item), saved.guid, saved.number)
                .exec();
        });
}

Saved saveFault(const TDataMod& data, const Fault& fault)
{
    // The device is checked before the text, so a form missing both reports the device.
    if (Guid::isNone(fault.device))
        throw Refused(u"ادخل الجهاز"_s);
    requireText(fault.shortText, u"ادخل الوصف المختصر"_s);
    return saveRecord(
        data, u"Problem00"_s, u"num"_s, fault.guid, [&](const Saved& saved, bool isNew) {
            DbQuery query =
                data.query(isNew ? u"insert into Problem00(MatGuid,NotesS,NotesL,guid,num)"
                                   u"values(?,?,?,?,?)"_s
                                 : u"update Problem00 set MatGuid=?,NotesS=?,NotesL=?"
                                   u" where guid=? and num=?"_s);
            query
                .bindAll(Guid::normalize(fault.device), fault.shortText, fault.longText, saved.guid,
                         saved.number)
                .exec();
        });
}

void saveDefaults(const TDataMod& data, const QString& fault, const FaultDefaults& defaults,
                  const QString& device, const QStringList& accessories)
{
    if (Guid::isNone(device))
        throw Refused(u"حدد الجهاز"_s);
    // Accessories are numbered by position among the non-empty names: "Charger", " ", "Case"
    // become (Charger, 1) and (Case, 2). The names are stored untrimmed.
    QList<std::pair<QString, int>> named;
    for (const QString& name : accessories)
        if (!name.trimmed().isEmpty())
            named.append({name, int(named.size()) + 1});
    inWriteTransaction(data, [&] {
        // Without a fault, the parts and works are left untouched, but the device's accessories
        // are still replaced.
        if (!Guid::isNone(fault)) {
            const QString key = Guid::normalize(fault);
            replaceLines(data, u"ConstConsPart00"_s, {u"ProblemGuid"_s, u"matguid"_s, u"num"_s},
                         key, keyedLines(defaults.parts));
            replaceLines(data, u"ConstConsWork00"_s, {u"ProblemGuid"_s, u"workGuid"_s, u"num"_s},
                         key, keyedLines(defaults.works));
        }
        replaceLines(data, u"ConstConsAdditional00"_s,
                     {u"MatGuid"_s, u"NameAdditional"_s, u"num"_s}, Guid::normalize(device), named);
    });
}

FaultDefaults defaultsOf(const TDataMod& data, const QString& fault)
{
    return {defaultLines(data,
                         u"select matguid,num from ConstConsPart00 where ProblemGuid=?"
                         u" order by num,guid"_s,
                         fault),
            defaultLines(data,
                         u"select workGuid,num from ConstConsWork00 where ProblemGuid=?"
                         u" order by num,guid"_s,
                         fault)};
}

QStringList accessoriesOf(const TDataMod& data, const QString& device)
{
    DbQuery query = data.query(u"select NameAdditional from ConstConsAdditional00 where MatGuid=?"
                               u" order by num,guid"_s);
    query.bind(Guid::normalize(device)).exec();
    QStringList names;
    while (query.next())
        names << query.text(0);
    return names;
}

int deliveryDays(const TDataMod& data)
{
    // max gives one value whatever the number of option rows, and coalesce makes an empty table
    // read 0.
    return scalar(data.db(), u"select coalesce(max(DeliveryDays),0) from Option_Table"_s).toInt();
}

void setDeliveryDays(const TDataMod& data, int days)
{
    if (days < 0)
        throw Refused(u"عدد الايام لا يكون سالباً"_s);
    // Updates every row of Option_Table.
    inWriteTransaction(
        data, [&] { data.query(u"update Option_Table set DeliveryDays=?"_s).bind(days).exec(); });
}

} // namespace RepairReferences
