/*
 * Checks, saves, loads and searches repair cards kept in Conserving00 together with their parts,
 * works and accessories. save first renumbers and validates the typed card without writing
 * anything: choices, whole work lines, numbers, dates and stored keys. Then, in one write
 * transaction, it picks the key and number, posts a bill when the card is closed, writes the
 * header and makes each detail table match the card's lines. load reads the same columns back as
 * display-formatted text, and total serves both paths, so the saved total and the shown total are
 * computed the same way.
 */
#include "RepairCards.h"

#include "RepairPosting.h"
#include "core/db/DbError.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/TDataMod.h"
#include "core/db/WriteTransaction.h"

#include <QDateTime>
#include <QSet>
#include <cmath>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace RepairCards {

namespace {

// A value of the card read as a number; a text that is none, or a negative amount (the card's
// fields take digits and "." only), refuses the save.
double numberOf(const QString& text, const QString& what)
{
    // Every amount, count, price and charge goes through here. A text that is not a number and a
    // negative value both refuse the save, and `what` names the field in the message.
    const std::optional<double> value = DisplayFormat::parseNumberOrZero(text);
    if (!value)
        throw Refused(u"%1 «%2» ليس رقماً"_s.arg(what, text.trimmed()));
    if (*value < 0)
        throw Refused(u"%1 لا يكون سالباً"_s.arg(what));
    return *value;
}

bool isSet(const QString& key)
{
    return !Guid::isNone(key);
}

// The keys the card must have, in the order the card window asks for them.
void requireChoices(const RepairCard& card)
{
    // The first missing key in this order is the one reported, so reordering changes which message
    // the user sees.
    const std::pair<const QString*, QString> required[] = {
        {&card.customer, u"يجب ادخال الزبون"_s},  {&card.device, u"حدد الجهاز"_s},
        {&card.brand, u"حدد الماركة"_s},          {&card.model, u"حدد الموديل"_s},
        {&card.fault, u"يجب ادخال نوع العطل"_s},  {&card.store, u"ادخل المستودع"_s},
        {&card.wagesItem, u"ادخل حساب الاجور"_s},
    };
    for (const auto& [key, message] : required)
        if (!isSet(*key))
            throw Refused(message);
}

void requireWholeWorks(const RepairCard& card)
{
    // Two passes: a line with a technician but no work is reported before any line with a work but
    // no technician, wherever each sits in the list.
    for (const RepairWork& work : card.works)
        if (isSet(work.technician) && !isSet(work.work))
            throw Refused(u"يوجد اعمال غير مدخلة"_s);
    for (const RepairWork& work : card.works)
        if (isSet(work.work) && !isSet(work.technician))
            throw Refused(u"يجب ادخال الفنيين"_s);
}

bool exists(const TDataMod& data, const QString& table, const QString& guid,
            const QString& condition = {})
{
    // A row exists when the scalar query returns any value. The optional condition narrows the
    // match; for example, a customer key must name a row with Customer=1.
    return scalar(data.db(),
                  u"select 1 from %1 where guid=?%2"_s.arg(
                      table, condition.isEmpty() ? QString() : u" and "_s + condition),
                  Guid::normalize(guid))
        .isValid();
}

// Every key of the card names a row that is there.
void requireStoredKeys(const TDataMod& data, const RepairCard& card)
{
    // requireChoices has already run, so every key here is set; this check only reports keys that
    // name no stored row.
    const struct
    {
        QString key, table, condition, message;
    } keys[] = {
        {card.customer, u"Customer00"_s, u"Customer=1"_s, u"الزبون غير موجود"_s},
        {card.device, u"Category00"_s, {}, u"الجهاز غير موجود"_s},
        {card.brand, u"Category00"_s, {}, u"الماركة غير موجودة"_s},
        {card.model, u"Mat00"_s, {}, u"الموديل غير موجود"_s},
        {card.fault, u"Problem00"_s, {}, u"العطل غير موجود"_s},
        {card.store, u"Depot00"_s, {}, u"المستودع غير موجود"_s},
        {card.wagesItem, u"Mat00"_s, {}, u"حساب الاجور غير موجود"_s},
    };
    for (const auto& k : keys)
        if (!exists(data, k.table, k.key, k.condition))
            throw Refused(k.message);
    // Each distinct part item is looked up once; a repeated item is not checked again.
    QSet<QString> seen;
    for (const RepairPart& part : card.parts)
        if (isSet(part.item) && !seen.contains(part.item)) {
            if (!exists(data, u"Mat00"_s, part.item))
                throw Refused(u"القطعة في السطر %1 غير موجودة"_s.arg(part.row));
            seen.insert(part.item);
        }
    // Technician and work are checked separately, and the message carries the line's row number.
    for (const RepairWork& work : card.works) {
        if (isSet(work.technician) && !exists(data, u"Fanie_Table00"_s, work.technician))
            throw Refused(u"الفني في السطر %1 غير موجود"_s.arg(work.row));
        if (isSet(work.work) && !exists(data, u"Work_Table00"_s, work.work))
            throw Refused(u"العمل في السطر %1 غير موجود"_s.arg(work.row));
    }
}

// Rows numbered by their place where the caller gave none; only present lines count.
RepairCard numbered(RepairCard card)
{
    // Lines that are not present are dropped. A kept line with row 0 or below takes its place
    // among the kept lines: parts with rows 0, 5, 0 become 1, 5, 3.
    const auto number = [](auto& lines, auto isPresent) {
        std::remove_reference_t<decltype(lines)> kept;
        for (auto line : lines) {
            if (!isPresent(line))
                continue;
            line.row = line.row > 0 ? line.row : int(kept.size()) + 1;
            // A none key becomes empty, which syncDetail treats as a new line to insert.
            line.guid = Guid::isNone(line.guid) ? QString() : Guid::normalize(line.guid);
            kept.append(line);
        }
        lines = kept;
    };
    number(card.parts, [](const RepairPart& p) { return isSet(p.item); });
    number(card.works, [](const RepairWork& w) { return isSet(w.technician) || isSet(w.work); });
    number(card.accessories, [](const RepairAccessory& a) { return !a.name.trimmed().isEmpty(); });
    return card;
}

struct CardValues
{
    double discount = 0;
    double profit = 0;
    double total = 0;
};

CardValues checkedValues(const RepairCard& card)
{
    // Discount must be a whole number: 3 passes and 2.5 is refused. total() parses every line's
    // count, price and charge, so a bad line value is also refused here, before the transaction
    // starts.
    CardValues values;
    values.discount = numberOf(card.discount, u"الحسم"_s);
    if (values.discount != std::floor(values.discount))
        throw Refused(u"الحسم يجب ان يكون عددا صحيحا"_s);
    values.profit = numberOf(card.profit, u"ارباح الصيانة"_s);
    values.total = total(card);
    if (card.paymentType != 0 && card.paymentType != 1)
        throw Refused(u"طريقة الدفع غير معروفة"_s);
    // Only the stored states 0..3 are accepted.
    if (card.workState < RepairAlerts::Finished || card.workState > RepairAlerts::Delivered)
        throw Refused(u"حالة العمل غير معروفة"_s);
    for (const QDate& date : {card.received, card.promised, card.delivered})
        if (!date.isValid())
            throw Refused(u"تاريخ غير صحيح في البطاقة"_s);
    return values;
}

struct StoredCard
{
    int number = 0;
    bool closed = false;
    QString bill;
};

// The stored card, read under the writer lock.
StoredCard storedCard(const TDataMod& data, const QString& guid)
{
    // A card stored as closed (CHClose 1) is refused. So is one whose GuidBill holds a real bill,
    // meaning it is set and is not NotPostedMarker; a posted card cannot be saved again.
    DbQuery query = data.query(u"select Num,CHClose,GuidBill from Conserving00 where guid=?"_s);
    query.bind(guid).exec();
    if (!query.next())
        throw Refused(u"البطاقة غير موجودة"_s);
    StoredCard stored{query.integer(0), query.integer(1) == 1, query.guid(2)};
    if (stored.closed || (isSet(stored.bill) && stored.bill != NotPostedMarker))
        throw Refused(ClosedMessage);
    return stored;
}

int nextCardNumber(const TDataMod& data)
{
    // One past the highest stored number, or 1 for an empty table. save calls it inside its write
    // transaction.
    return scalar(data.db(), u"select coalesce(max(Num),0) from Conserving00"_s).toInt() + 1;
}

void writeHeader(const TDataMod& data, const RepairCard& card, const QString& guid, int number,
                 const CardValues& values, const QString& bill, bool isNew)
{
    // These columns appear in the same order as the insert's columns after Num and guid, so one
    // bindAll serves both statements. SubAmount is always written as 0.
    const QString columns = u"MatGuid=?,GuidProblem=?,GuidCoustomer=?,TypeP=?,FromDate=?,"
                            u"todate=?,WorkStat=?,CHClose=?,Disc=?,TAmount=?,SubAmount=0,"
                            u"depguid=?,notes=?,fdate=?,GuidBill=?,wings=?,devguid=?,"
                            u"markguid=?,HTime=?,Serials=?"_s;
    DbQuery query =
        data.query(isNew ? u"insert into Conserving00(Num,guid,MatGuid,GuidProblem,"
                           u"GuidCoustomer,TypeP,FromDate,todate,WorkStat,CHClose,"
                           u"Disc,TAmount,SubAmount,depguid,notes,fdate,GuidBill,wings,"
                           u"devguid,markguid,HTime,Serials)values(?,?,?,?,?,?,?,?,?,?,"
                           u"?,?,0,?,?,?,?,?,?,?,?,?)"_s
                         : u"update Conserving00 set "_s + columns + u" where guid=?"_s);
    // An insert takes Num and guid first. An update takes the guid last, for its where clause.
    if (isNew)
        query.bindAll(number, guid);
    // Closing stores Delivered (3) and CHClose 1 whatever state was typed. wings holds the profit,
    // fdate the delivered date, and HTime the received date joined with its time.
    query.bindAll(Guid::normalize(card.model), Guid::normalize(card.fault),
                  Guid::normalize(card.customer), card.paymentType, card.received, card.promised,
                  card.close ? int(RepairAlerts::Delivered) : card.workState, card.close ? 1 : 0,
                  values.discount, values.total, Guid::normalize(card.store), card.notes.trimmed(),
                  card.delivered, bill, values.profit, Guid::normalize(card.device),
                  Guid::normalize(card.brand), QDateTime(card.received, card.receivedTime),
                  card.serials.trimmed());
    if (!isNew)
        query.bind(guid);
    query.exec();
}

// One detail table of the card: its lines keyed by guid under the card's key.
struct DetailTable
{
    QString table;
    QString parentColumn;
    QStringList columns; // written for every line, in the order of its values
};

struct DetailLine
{
    QString guid;
    // Binds the line's values in the order of the table's columns.
    std::function<void(DbQuery&)> bindValues;
};

// Makes the table's lines of the card exactly `lines`: stored lines no longer listed are
// deleted, listed stored lines updated, the others inserted with new keys.
void syncDetail(const TDataMod& data, const DetailTable& table, const QString& cardGuid,
                const QList<DetailLine>& lines)
{
    QSet<QString> stored;
    DbQuery read =
        data.query(u"select guid from %1 where %2=?"_s.arg(table.table, table.parentColumn));
    read.bind(cardGuid).exec();
    while (read.next())
        stored.insert(read.guid(0));
    QSet<QString> kept;
    for (const DetailLine& line : lines)
        if (!line.guid.isEmpty())
            kept.insert(line.guid);
    // Stored lines whose keys the card no longer lists are deleted before any update or insert
    // runs.
    for (const QString& guid : stored)
        if (!kept.contains(guid))
            data.query(u"delete from %1 where guid=?"_s.arg(table.table)).bind(guid).exec();

    // With columns a,b these become "update T set a=?,b=? where guid=? and pguid=?" and "insert
    // into T(guid,pguid,a,b)values(?,?,?,?)".
    const QString update = u"update %1 set %2=? where guid=? and %3=?"_s.arg(
        table.table, table.columns.join(u"=?,"_s), table.parentColumn);
    const QString insert = u"insert into %1(guid,%2,%3)values(?,?%4)"_s.arg(
        table.table, table.parentColumn, table.columns.join(u','),
        QString(u",?"_s).repeated(table.columns.size()));
    for (const DetailLine& line : lines) {
        const bool isStored = stored.contains(line.guid);
        // A line that carries a key not stored under this card is refused, for example one deleted
        // elsewhere since the card was opened.
        if (!line.guid.isEmpty() && !isStored)
            throw Refused(u"سطر البطاقة غير موجود، اعد فتح البطاقة"_s);
        // An insert binds a new key and the card key first, then the values. An update binds the
        // values first, then the line key and card key for its where clause.
        DbQuery query = data.query(isStored ? update : insert);
        if (!isStored)
            query.bindAll(Guid::create(), cardGuid);
        line.bindValues(query);
        if (isStored)
            query.bindAll(line.guid, cardGuid);
        query.exec();
    }
}

void writeLines(const TDataMod& data, const RepairCard& card, const QString& cardGuid)
{
    QList<DetailLine> parts;
    for (const RepairPart& p : card.parts)
        parts.append({p.guid, [&p](DbQuery& q) {
                          q.bindAll(Guid::normalize(p.item), numberOf(p.count, u"العدد"_s),
                                    numberOf(p.price, u"السعر"_s), p.row);
                      }});
    syncDetail(data,
               {u"ConvPart00"_s, u"pguid"_s, {u"matguid"_s, u"amount"_s, u"price"_s, u"num"_s}},
               cardGuid, parts);

    QList<DetailLine> works;
    for (const RepairWork& w : card.works)
        works.append({w.guid, [&w](DbQuery& q) {
                          q.bindAll(Guid::normalize(w.technician), Guid::normalize(w.work),
                                    numberOf(w.charge, u"الاجر"_s), w.notes, w.row);
                      }});
    syncDetail(data,
               {u"Charges00"_s,
                u"pguid"_s,
                {u"GuidFane"_s, u"GuidWork"_s, u"amount"_s, u"notes"_s, u"num"_s}},
               cardGuid, works);

    QList<DetailLine> accessories;
    for (const RepairAccessory& a : card.accessories)
        accessories.append({a.guid, [&a](DbQuery& q) { q.bindAll(a.row, a.name); }});
    syncDetail(data, {u"Additional00"_s, u"parentGuid"_s, {u"num"_s, u"addname"_s}}, cardGuid,
               accessories);
}

} // namespace

// The total is profit, plus count×price for each part with an item, plus the charge of each work
// line with a technician or a work, minus the discount. For example, profit 10, one part 2×15, one
// work 20 and discount 5 give 10+30+20−5 = 55.
double total(const RepairCard& card)
{
    double parts = 0;
    for (const RepairPart& p : card.parts)
        if (isSet(p.item))
            parts += numberOf(p.count, u"العدد"_s) * numberOf(p.price, u"السعر"_s);
    double works = 0;
    for (const RepairWork& w : card.works)
        if (isSet(w.technician) || isSet(w.work))
            works += numberOf(w.charge, u"الاجر"_s);
    return numberOf(card.profit, u"ارباح الصيانة"_s) + parts + works -
           numberOf(card.discount, u"الحسم"_s);
}

Saved save(const TDataMod& data, const RepairCard& typed, const InvoiceSaver::Options& options)
{
    // Numbering comes first so that every check sees only present lines. All checks run before the
    // transaction, so a refusal here writes nothing.
    const RepairCard card = numbered(typed);
    requireChoices(card);
    requireWholeWorks(card);
    const CardValues values = checkedValues(card);
    requireStoredKeys(data, card);
    const bool isNew = Guid::isNone(card.guid);
    try {
        return inWriteTransaction(data, [&] {
            Saved saved;
            saved.guid = isNew ? Guid::create() : Guid::normalize(card.guid);
            // A new card takes the next number. An existing card keeps its stored number, and
            // storedCard refuses it if it is closed or already posted.
            saved.number = isNew ? nextCardNumber(data) : storedCard(data, saved.guid).number;
            saved.total = values.total;
            QString bill = NotPostedMarker;
            // Posting runs before the header is written so that the header stores the new bill's
            // key; an unclosed card stores NotPostedMarker.
            if (card.close) {
                saved.bill = RepairPosting::post(data, card, saved.number, options);
                bill = saved.bill;
            }
            writeHeader(data, card, saved.guid, saved.number, values, bill, isNew);
            writeLines(data, card, saved.guid);
            return saved;
        });
    } catch (const InvoiceSaver::Refused& e) {
        throw Refused(e.message(), e.detail());
    } catch (const DbError& e) {
        throw Refused(SaveFailedMessage, e.message());
    }
}

std::optional<LoadedRepairCard> load(const TDataMod& data, const QString& guid)
{
    DbQuery header = data.query(
        u"select Num,GuidCoustomer,devguid,markguid,MatGuid,GuidProblem,depguid,TypeP,FromDate,"
        u"HTime,todate,fdate,WorkStat,CHClose,Disc,wings,notes,Serials,GuidBill from Conserving00"
        u" where guid=?"_s);
    header.bind(Guid::normalize(guid)).exec();
    if (!header.next())
        return std::nullopt;
    LoadedRepairCard loaded;
    RepairCard& card = loaded.card;
    card.guid = Guid::normalize(guid);
    loaded.number = header.integer(0);
    card.customer = header.guid(1);
    card.device = header.guid(2);
    card.brand = header.guid(3);
    card.model = header.guid(4);
    card.fault = header.guid(5);
    card.store = header.guid(6);
    card.paymentType = header.integer(7);
    card.received = header.date(8);
    // Only the time of HTime is kept; the date comes from FromDate.
    card.receivedTime = header.raw().value(9).toDateTime().time();
    card.promised = header.date(10);
    card.delivered = header.date(11);
    card.workState = header.integer(12);
    loaded.closed = header.integer(13) == 1;
    // Amounts are formatted as display text, the same text fields that save parses back.
    card.discount = DisplayFormat::number(header.number(14));
    card.profit = DisplayFormat::number(header.number(15));
    card.notes = header.text(16);
    card.serials = header.text(17);
    const QString bill = header.guid(18);
    // bill is empty when none is set or the card carries only NotPostedMarker.
    loaded.bill = isSet(bill) && bill != NotPostedMarker ? bill : QString();

    DbQuery parts = data.query(
        u"select guid,num,matguid,amount,price from ConvPart00 where pguid=? order by num"_s);
    parts.bind(card.guid).exec();
    while (parts.next())
        card.parts.append({parts.guid(0), parts.integer(1), parts.guid(2),
                           DisplayFormat::number(parts.number(3)),
                           DisplayFormat::number(parts.number(4))});
    DbQuery works = data.query(u"select guid,num,GuidFane,GuidWork,amount,notes from Charges00"
                               u" where pguid=? order by num"_s);
    works.bind(card.guid).exec();
    while (works.next())
        card.works.append({works.guid(0), works.integer(1), works.guid(2), works.guid(3),
                           DisplayFormat::number(works.number(4)), works.text(5)});
    DbQuery accessories =
        data.query(u"select guid,num,addname from Additional00 where parentGuid=? order by num"_s);
    accessories.bind(card.guid).exec();
    while (accessories.next())
        card.accessories.append({accessories.guid(0), accessories.integer(1), accessories.text(2)});
    // The total is recomputed from the loaded lines, not read from TAmount.
    loaded.total = total(card);
    return loaded;
}

QString guidOfNumber(const TDataMod& data, int number)
{
    // Several cards may share a number; the smallest guid is taken so the same card is always
    // chosen. The result is empty when no card has the number.
    const QVariant guid = scalar(
        data.db(), u"select guid from Conserving00 where Num=? order by guid limit 1"_s, number);
    return guid.isValid() ? Guid::normalize(guid.toString()) : QString();
}

QList<RepairCardRow> find(const TDataMod& data, const RepairCardFilter& filter)
{
    // "1=1" lets every filter join with "and", even when no filter is given.
    QStringList conditions{u"1=1"_s};
    QList<std::function<void(DbQuery&)>> values;
    const auto where = [&](const QString& condition, auto value) {
        conditions << condition;
        // The value is captured by copy, and binders run in the order conditions were added, which
        // matches the placeholders.
        values << [value](DbQuery& query) { query.bind(value); };
    };
    if (isSet(filter.customer))
        where(u"c.GuidCoustomer=?"_s, Guid::normalize(filter.customer));
    if (filter.state)
        where(u"c.WorkStat=?"_s, *filter.state);
    if (filter.from)
        where(u"c.FromDate>=?"_s, *filter.from);
    if (filter.to)
        where(u"c.FromDate<=?"_s, *filter.to);
    if (isSet(filter.model))
        where(u"c.MatGuid=?"_s, Guid::normalize(filter.model));
    if (filter.number)
        where(u"c.Num=?"_s, *filter.number);
    DbQuery query = data.query(
        u"select c.guid,c.Num,p.cname,c.FromDate,c.WorkStat,c.CHClose,c.TAmount"
        u" from Conserving00 c left join Customer00 p on p.guid=c.GuidCoustomer where "_s +
        conditions.join(u" and "_s) + u" order by c.Num,c.guid"_s);
    for (const auto& bindValue : values)
        bindValue(query);
    query.exec();
    QList<RepairCardRow> rows;
    while (query.next())
        rows.append({query.guid(0), query.integer(1), query.text(2), query.date(3),
                     query.integer(4), query.integer(5) == 1, query.number(6)});
    return rows;
}

} // namespace RepairCards
