/*
 * Stores and finds suppliers and customers in Customer00, where both kinds share one table and the
 * Customer column tells them apart. Reads go through PartySelect and readParty(), and searches go
 * through lookUp() over a LookupTable. save() runs checkedEntry() for the checks that need no
 * database, then checks the number within the kind and writes, inside one transaction. entryOf()
 * turns a stored party back into card texts that save() accepts again. Account links are rows of
 * Connect_Table, each with the next link number.
 */
#include "PartyStore.h"

#include "core/catalogue/CategoryStore.h"
#include "core/db/DbQuery.h"
#include "core/db/Dialect.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/PickRow.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// readParty() reads these columns by position. The insurer table is left joined so a party without
// an insurer still reads, and a missing TamNum reads as -1, which is Party::NoInsuranceNumber.
const QString PartySelect =
    u"select Customer00.guid,Customer,nnum,cname,address,mob,phone,email,notes,AmountTadoer,"
    u"TaamGuid,tname,coalesce(TamNum,-1),TPers "
    u"from Customer00 left join Taameen00 on Taameen00.guid=Customer00.TaamGuid "_s;

// The bound values of an insert and an update, in one order; the key goes last.
const QString PartyColumns =
    u"num,cname,address,mob,phone,email,notes,Customer,AmountTadoer,nnum,TaamGuid,TamNum,TPers,"
    u"guid"_s;

// Executes the already bound query and reads its first row only, giving nullopt when there is
// none. Any kind code other than the customer's reads as a supplier.
std::optional<Party> readParty(DbQuery& query)
{
    query.exec();
    if (!query.next())
        return std::nullopt;
    Party party;
    party.guid = query.guid(0);
    party.kind =
        query.integer(1) == int(PartyKind::Customer) ? PartyKind::Customer : PartyKind::Supplier;
    party.number = query.integer(2);
    party.name = query.text(3);
    party.address = query.text(4);
    party.mobile = query.text(5);
    party.phone = query.text(6);
    party.email = query.text(7);
    party.notes = query.text(8);
    party.openingBalance = query.number(9);
    // Any key Guid::isNone() treats as none is kept as Guid::Null, so there is one value to
    // compare against.
    party.insurerGuid = Guid::isNone(query.guid(10)) ? Guid::Null : query.guid(10);
    party.insurerName = query.text(11);
    party.insuranceNumber = query.number(12);
    party.share = query.number(13);
    return party;
}

std::optional<int> wholeNumber(const QString& text)
{
    return CategoryStore::parseNumber(text);
}

// A lookup table: its rows as name, key, number, with the filter that precedes the text's
// condition. The filter's markers are bound before the text's.
struct LookupTable
{
    QString head; // "select name,key,number from ... where [filter and ]"
    // Compared for equality when the text is a whole number.
    QString numberColumn;
    // Matched by the dialect's starts-with condition for any other text.
    QString nameColumn;
    // The order by list; it ends with the key so that rows with equal numbers keep a fixed order.
    QString order;
};

// NameOnly never reads the text as a number, so a name made of digits is still searched as a name.
enum class LookupBy
{
    NumberOrName,
    NameOnly
};

// Values are bound in the order of the SQL text: the filter values, then the number or the
// starts-with pattern, then the row limit. For example, lookup(Supplier, "12") binds the kind, 12
// and SearchListQueryLimit.
template <typename... Filter>
QList<LookupRow> lookUp(const TDataMod& data, const LookupTable& table, LookupBy by,
                        const QString& text, const Filter&... filter)
{
    const std::optional<int> number =
        by == LookupBy::NumberOrName ? wholeNumber(text) : std::nullopt;
    const QString condition =
        number ? table.numberColumn + u"= ?"_s : data.dialect().startsWith(table.nameColumn);
    DbQuery query =
        data.query(table.head + condition + u" order by "_s + table.order + u" limit ?"_s);
    query.bindAll(filter...);
    if (number)
        query.bind(*number);
    else
        query.bind(Dialect::startsWithPattern(text));
    query.bind(SearchListQueryLimit).exec();
    QList<LookupRow> rows;
    while (query.next())
        rows << LookupRow{query.text(0), query.guid(1), query.text(2)};
    return rows;
}

const LookupTable Parties{u"select cname,guid,num from Customer00 where Customer= ? and "_s,
                          u"nnum"_s, u"cname"_s, u"nnum,guid"_s};
// The exists test lists each linked supplier once, however many links it has.
const LookupTable LinkedSuppliers{
    u"select cname,guid,num from Customer00 where Customer= ? and "
    u"exists (select 1 from Connect_Table where Connect_Table.SupGuid=Customer00.guid) and "_s,
    u"nnum"_s, u"cname"_s, u"nnum,guid"_s};
// There is no filter, so the head ends at "where" and only the text's condition follows.
const LookupTable Insurers{u"select tname,guid,tnum from Taameen00 where "_s, u"tnum"_s, u"tname"_s,
                           u"tnum,guid"_s};

// A number box: empty reads as `empty`; anything unreadable refuses the save with `message`.
double amountOrRefuse(const QString& text, double empty, const QString& message)
{
    // Text of spaces only takes the default and is not refused. A parse giving NaN or infinity is
    // refused like unreadable text.
    if (text.trimmed().isEmpty())
        return empty;
    const std::optional<double> value = DisplayFormat::parseNumber(text);
    if (!value || !std::isfinite(*value))
        throw PartyRefused(message);
    return *value;
}

// Every check that needs no database, in the order the card reports them.
Party checkedEntry(const PartyEntry& entry)
{
    // The checks run in this order. A number such as "0" or "-3", or one that is not a whole
    // number, gets the third message.
    if (entry.number.trimmed().isEmpty())
        throw PartyRefused(u"ادخل رقم العميل"_s);
    if (entry.name.trimmed().isEmpty())
        throw PartyRefused(u"ادخل اسم العميل"_s);
    const std::optional<int> number = wholeNumber(entry.number);
    if (!number || *number <= 0)
        throw PartyRefused(u"رقم العميل يجب أن يكون عدداً صحيحاً أكبر من صفر"_s);
    Party party;
    // An empty normalized key marks a new party, as save() tests.
    party.guid = Guid::normalize(entry.guid);
    party.kind = entry.kind;
    party.number = *number;
    party.name = entry.name.trimmed();
    party.address = entry.address.trimmed();
    party.mobile = entry.mobile.trimmed();
    party.phone = entry.phone.trimmed();
    party.email = entry.email.trimmed();
    party.notes = entry.notes.trimmed();
    party.openingBalance = amountOrRefuse(entry.openingBalance, 0, u"الرصيد الافتتاحي غير صحيح"_s);
    party.insurerGuid =
        Guid::isNone(entry.insurerGuid) ? Guid::Null : Guid::normalize(entry.insurerGuid);
    // An empty box stores -1, which entryOf() shows as an empty box again.
    party.insuranceNumber =
        amountOrRefuse(entry.insuranceNumber, Party::NoInsuranceNumber, u"رقم التأمين غير صحيح"_s);
    party.share = amountOrRefuse(entry.share, 0, u"نسبة التحمل غير صحيحة"_s);
    return party;
}

// Counts other parties of the same kind with this number, excluding the party's own key. A new
// party's empty key becomes Guid::Null so that the comparison has a value.
bool numberTaken(const TDataMod& data, const Party& party)
{
    return scalar(data.db(),
                  u"select count(*) from Customer00 where Customer= ? and nnum= ? and guid<> ?"_s,
                  int(party.kind), party.number, party.guid.isEmpty() ? Guid::Null : party.guid)
               .toInt() > 0;
}

void writeParty(const TDataMod& data, const Party& party, bool isNew)
{
    // The update names its columns in PartyColumns order, so one bindAll serves both statements.
    const QString statement =
        isNew ? u"insert into Customer00(%1)values(?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s.arg(PartyColumns)
              : u"update Customer00 set num= ?,cname= ?,address= ?,mob= ?,phone= ?,email= ?,"
                u"notes= ?,Customer= ?,AmountTadoer= ?,nnum= ?,TaamGuid= ?,TamNum= ?,TPers= ? "
                u"where guid= ?"_s;
    // The number is bound twice, as text for num and as an integer for nnum.
    data.query(statement)
        .bindAll(QString::number(party.number), party.name, party.address, party.mobile,
                 party.phone, party.email, party.notes, int(party.kind), party.openingBalance,
                 party.number, party.insurerGuid, party.insuranceNumber, party.share, party.guid)
        .exec();
}

// Never in exponent form: the card's boxes accept digits and the decimal point only, so
// "1e+06" could be neither corrected nor typed again.
QString plainNumber(double value, const QLocale& locale)
{
    // Formats in the C locale with the shortest digits that read back to the same value, then puts
    // in the user's decimal point. For example, 1000000 gives "1000000", and 2.5 gives "2,5" in a
    // comma locale.
    QString text = QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
    const QString separator = locale.decimalPoint();
    if (separator != u"."_s)
        text.replace(u'.', separator);
    return text;
}

} // namespace

namespace PartyStore {

QList<QStringList> pickRows(const QList<LookupRow>& rows)
{
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (const LookupRow& row : rows)
        cells << row.pickCells();
    return cells;
}

// The texts it produces pass checkedEntry() again. The party number uses QString::number, which
// adds no group separators.
PartyEntry entryOf(const Party& party, const QLocale& locale)
{
    const auto number = [&locale](double value) { return plainNumber(value, locale); };
    PartyEntry entry;
    entry.guid = party.guid;
    entry.kind = party.kind;
    entry.number = QString::number(party.number);
    entry.name = party.name;
    entry.address = party.address;
    entry.mobile = party.mobile;
    entry.phone = party.phone;
    entry.email = party.email;
    entry.notes = party.notes;
    entry.openingBalance = number(party.openingBalance);
    // A none key becomes an empty box, which checkedEntry() maps back to Guid::Null.
    entry.insurerGuid = Guid::isNone(party.insurerGuid) ? QString() : party.insurerGuid;
    entry.insuranceNumber = party.insuranceNumber == Party::NoInsuranceNumber
                                ? QString()
                                : number(party.insuranceNumber);
    entry.share = number(party.share);
    return entry;
}

int nextNumber(const TDataMod& data, PartyKind kind)
{
    return nextPartyNumber(data, kind);
}

std::optional<Party> byGuid(const TDataMod& data, const QString& guid)
{
    DbQuery query = data.query(PartySelect + u"where Customer00.guid= ?"_s);
    query.bind(Guid::normalize(guid));
    return readParty(query);
}

std::optional<Party> byNumber(const TDataMod& data, PartyKind kind, const QString& number)
{
    const std::optional<int> value = wholeNumber(number);
    if (!value)
        return std::nullopt;
    // When two parties of the kind share the number, the one with the lowest key is returned.
    DbQuery query = data.query(PartySelect +
                               u"where Customer= ? and nnum= ? order by Customer00.guid limit 1"_s);
    query.bindAll(int(kind), *value);
    return readParty(query);
}

std::optional<Party> walk(const TDataMod& data, PartyKind kind, CardStep step,
                          const CardPosition& from)
{
    // Steps through Customer00 in nnum order within the kind only. The key it returns is reloaded
    // in full by byGuid().
    const CardWalk parties{u"Customer00"_s, u"nnum"_s, u"Customer= ?"_s, {int(kind)}};
    const std::optional<QString> key = parties.step(data, step, from);
    return key ? byGuid(data, *key) : std::nullopt;
}

QList<LookupRow> findByName(const TDataMod& data, PartyKind kind, const QString& prefix)
{
    return lookUp(data, Parties, LookupBy::NameOnly, prefix, int(kind));
}

QList<LookupRow> lookup(const TDataMod& data, PartyKind kind, const QString& text)
{
    return lookUp(data, Parties, LookupBy::NumberOrName, text, int(kind));
}

QList<LookupRow> findInsurers(const TDataMod& data, const QString& text)
{
    return lookUp(data, Insurers, LookupBy::NumberOrName, text);
}

Party save(const TDataMod& data, const PartyEntry& entry)
{
    // Refusals from the card's boxes are thrown before any transaction opens.
    Party party = checkedEntry(entry);
    const bool isNew = party.guid.isEmpty();
    {
        Transaction transaction(data.db(), data.dialect());
        // Checked within the kind for a changed number too: a supplier may take a number that a
        // customer has.
        if (numberTaken(data, party))
            throw PartyRefused(isNew ? u"This Number Is Existing"_s : u"هذا الرقم موجود"_s);
        if (isNew)
            party.guid = Guid::create();
        writeParty(data, party, isNew);
        transaction.commit();
    }
    // Rereads the stored row so that the insurer name comes from the join, and falls back to the
    // written party if the reread finds nothing.
    return byGuid(data, party.guid).value_or(party);
}

int linkAccounts(const TDataMod& data, const QString& supplierGuid, const QString& customerGuid)
{
    // Both keys are checked before the transaction. The link number is taken inside it, together
    // with the insert.
    if (Guid::isNone(supplierGuid))
        throw PartyRefused(u"حدد اسم المورد"_s);
    if (Guid::isNone(customerGuid))
        throw PartyRefused(u"حدد اسم الزبون"_s);
    Transaction transaction(data.db(), data.dialect());
    const int number = nextPartyLinkNumber(data);
    data.query(u"insert into Connect_Table(guid,SupGuid,CoustGuid,num)values(?,?,?,?)"_s)
        .bindAll(Guid::create(), Guid::normalize(supplierGuid), Guid::normalize(customerGuid),
                 number)
        .exec();
    transaction.commit();
    return number;
}

QList<LookupRow> findLinkedSuppliers(const TDataMod& data, const QString& text)
{
    return lookUp(data, LinkedSuppliers, LookupBy::NumberOrName, text, int(PartyKind::Supplier));
}

std::optional<LookupRow> linkedCustomer(const TDataMod& data, const QString& supplierGuid)
{
    // The inner join skips a link whose customer row is gone. Among the remaining links, the
    // lowest link number wins.
    DbQuery query =
        data.query(u"select Customer00.cname,Customer00.guid,Customer00.num "
                   u"from Connect_Table join Customer00 on Customer00.guid=Connect_Table.CoustGuid "
                   u"where Connect_Table.SupGuid= ? order by Connect_Table.num limit 1"_s);
    query.bind(Guid::normalize(supplierGuid)).exec();
    if (!query.next())
        return std::nullopt;
    return LookupRow{query.text(0), query.guid(1), query.text(2)};
}

} // namespace PartyStore
