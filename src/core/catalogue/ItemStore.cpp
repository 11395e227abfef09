/*
 * Validates, saves, loads and looks up items stored in mat00, together with their extra barcodes
 * in Barcode00 and their similar items in Sim_Drug. The card keeps numbers as typed text on Item;
 * they are parsed only on save, and load formats them back with DisplayFormat. A save runs in a
 * fixed order. The checks that need no database come first. The code collision check, the mat00
 * insert or update and the grid rows then follow inside one transaction. The static tables
 * textColumns, unitColumns and priceFields map card fields to columns, and both the reading and
 * the writing code walk them, so both sides use the same column names.
 */
#include "ItemStore.h"

#include "ItemCode.h"
#include "ItemDeletion.h"
#include "core/db/DbQuery.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace {

// The columns of one unit in Mat00; the first unit has no factor.
struct UnitColumns
{
    QString name;
    QString guid;
    QString factor;
    QString purchase;
    QString retail;
    QString halfWholesale;
};

// Index n holds the columns of unit n+1. The first unit's factor name is empty, and itemValues and
// readUnits test for that to skip its factor.
const std::array<UnitColumns, 3>& unitColumns()
{
    static const std::array<UnitColumns, 3> columns{{
        {u"unit1"_s, u"u1guid"_s, {}, u"price1"_s, u"salp"_s, u"priceH1"_s},
        {u"unit2"_s, u"u2guid"_s, u"fact2"_s, u"price2"_s, u"salp2"_s, u"priceH2"_s},
        {u"unit3"_s, u"u3guid"_s, u"fact3"_s, u"price3"_s, u"salp3"_s, u"priceH3"_s},
    }};
    return columns;
}

// The item's plain text columns and the fields that hold them.
const QList<std::pair<QString, QString Item::*>>& textColumns()
{
    // Each pair is a column name and a pointer to an Item member. load assigns row.text(column)
    // through the pointer and itemValues reads through it, so no field needs its own code.
    static const QList<std::pair<QString, QString Item::*>> columns{
        {u"matnum"_s, &Item::code},
        {u"matname"_s, &Item::name},
        {u"MatNameEng"_s, &Item::foreignName},
        {u"MatNamecop"_s, &Item::composition},
        {u"MatN"_s, &Item::substance},
        {u"FocN"_s, &Item::concentration},
        {u"ShapN"_s, &Item::shape},
        {u"ShapPharmN"_s, &Item::pharmaceuticalForm},
        {u"contn"_s, &Item::content},
    };
    return columns;
}

// The three prices of a unit, with their captions and columns.
struct PriceField
{
    QString caption;
    QString ItemUnitEntry::*entry;
    QString UnitColumns::*column;
};

// Each entry ties a price's caption for refusal messages to its ItemUnitEntry field and its
// UnitColumns column. readUnits walks all three, while readNumbers indexes them 0 to 2 in this
// order.
const QList<PriceField>& priceFields()
{
    static const QList<PriceField> fields{
        {u"سعر الشراء"_s, &ItemUnitEntry::purchase, &UnitColumns::purchase},
        {u"سعر المفرق"_s, &ItemUnitEntry::retail, &UnitColumns::retail},
        {u"نصف الجملة"_s, &ItemUnitEntry::halfWholesale, &UnitColumns::halfWholesale},
    };
    return fields;
}

// Maps a 1-based unit to an array index and folds anything out of range to the first unit: 2 gives
// 1, while 0, 4 or -1 give 0. Both saving and reading CBVirt pass through here.
int unitIndex(int defaultUnit)
{
    return defaultUnit >= 1 && defaultUnit <= 3 ? defaultUnit - 1 : 0;
}

// Keeps only the first ten characters, so a stored value with a time after the date still parses
// as an ISO date. Text that does not parse gives an invalid QDate, which bindValue writes back as
// null.
QDate readDate(const DbQuery& row, const QString& column)
{
    return QDate::fromString(row.text(column).left(10), Qt::ISODate);
}

using Value = std::variant<QString, int, double, QDate>;

struct ColumnValue
{
    QString column;
    Value value;
};

// An invalid QDate is bound as SQL null. Every other alternative is bound through the DbQuery
// overload for its type.
void bindValue(DbQuery& query, const Value& value)
{
    if (const QDate* date = std::get_if<QDate>(&value); date && !date->isValid()) {
        query.bindNull();
        return;
    }
    std::visit([&query](const auto& v) { query.bind(v); }, value);
}

// Executes the already bound query and expects the columns guid, name, code and foreign name in
// that order, as both queries in findItems select them.
QList<ItemMatch> readMatches(DbQuery& query)
{
    QList<ItemMatch> matches;
    query.exec();
    while (query.next())
        matches << ItemMatch{query.guid(0), query.text(1), query.text(2), query.text(3)};
    return matches;
}

// The numbers of the card, read and checked.
struct UnitNumbers
{
    // Starts at 1, so an untyped factor counts as one first unit, as does the first unit, whose
    // factor is never read.
    double factor = 1;
    double purchase = 0;
    double retail = 0;
    double halfWholesale = 0;
};

struct ItemNumbers
{
    int maxLimit = 0;
    int minLimit = 0;
    std::array<UnitNumbers, 3> units;
};

[[noreturn]] void refuse(const QString& message)
{
    throw ItemStore::Refused(message);
}

// Refuses text the parser gives no value for, as well as infinities and NaN, and names the field
// in the message. Zero and negative values pass.
double readNumber(const QString& text, const QString& field)
{
    const std::optional<double> value = DisplayFormat::parseNumberOrZero(text);
    if (!value || !std::isfinite(*value))
        refuse(u"القيمة «%1» في حقل %2 ليست رقماً صالحاً"_s.arg(text.trimmed(), field));
    return *value;
}

// Accepts only integral values within int magnitude. "12" passes, while "12.5" is refused because
// trunc gives 12. -2147483648 is also refused, since its absolute value exceeds the int maximum by
// one.
int readWholeNumber(const QString& text, const QString& field)
{
    const std::optional<double> value = DisplayFormat::parseNumberOrZero(text);
    if (!value || *value != std::trunc(*value) ||
        std::abs(*value) > std::numeric_limits<int>::max())
        refuse(u"القيمة «%1» في حقل %2 يجب أن تكون عدداً صحيحاً"_s.arg(text.trimmed(), field));
    return int(*value);
}

// The required fields, in the order the card has always asked for them.
void checkRequired(const Item& item)
{
    if (item.code.trimmed().isEmpty())
        refuse(u"ادخل باركود المادة"_s);
    if (item.name.trimmed().isEmpty())
        refuse(u"ادخل اسم المادة"_s);
    if (Guid::isNone(item.categoryGuid))
        refuse(u"ادخل الصنف"_s);
    if (item.units[0].name.trimmed().isEmpty())
        refuse(u"ادخل معلومات الوحدة الاساسية"_s);
    // Index 0 stays empty because the first unit's name is checked above and it has no factor.
    // Indices 1 and 2 hold the name and factor messages for the second and third units.
    static const std::array<std::pair<QString, QString>, 3> missing{{
        {},
        {u"ادخل معلومات الوحدة الثانية"_s, u"ادخل عامل التحويل للوحدة الثانية"_s},
        {u"ادخل معلومات الوحدة الثالثة"_s, u"ادخل عامل التحويل للوحدة الثالثة"_s},
    }};
    // Among units 2 and 3, only the one chosen as default must have a name and a factor. A
    // non-default unit may stay blank.
    const int unit = unitIndex(item.defaultUnit);
    if (unit == 0)
        return;
    const ItemUnitEntry& entry = item.units[size_t(unit)];
    if (entry.name.trimmed().isEmpty())
        refuse(missing[size_t(unit)].first);
    // The default unit is the one every invoice line starts with: it must hold a real quantity.
    const std::optional<double> factor = DisplayFormat::parseNumber(entry.factor);
    // A zero, negative or unparsable factor is refused here; readNumbers alone would accept zero
    // or a negative factor.
    if (!factor || !std::isfinite(*factor) || *factor <= 0)
        refuse(missing[size_t(unit)].second);
}

// Prices are parsed for all three units, even unused ones, so a stray non-number in an empty unit
// still refuses the save. The text " - " plus unitCaption is appended to each field name, so the
// message says which unit is wrong.
ItemNumbers readNumbers(const Item& item)
{
    ItemNumbers numbers;
    numbers.maxLimit = readWholeNumber(item.maxLimit, u"الحد الاعلى"_s);
    numbers.minLimit = readWholeNumber(item.minLimit, u"الحد الادنى"_s);
    for (size_t n = 0; n < 3; ++n) {
        const ItemUnitEntry& entry = item.units[n];
        UnitNumbers& unit = numbers.units[n];
        const QString of = u" - "_s + ItemStore::unitCaption(int(n) + 1);
        if (n > 0 && !entry.factor.trimmed().isEmpty())
            unit.factor = readNumber(entry.factor, u"عامل التحويل"_s + of);
        unit.purchase = readNumber(entry.purchase, priceFields()[0].caption + of);
        unit.retail = readNumber(entry.retail, priceFields()[1].caption + of);
        unit.halfWholesale = readNumber(entry.halfWholesale, priceFields()[2].caption + of);
    }
    return numbers;
}

// Only similar rows that carry an item key count towards MaxSimilarItems, so five filled rows are
// refused while emptied rows are ignored. Barcodes are compared trimmed, so "123" and " 123 "
// clash, and blank rows are skipped.
void checkGrids(const Item& item)
{
    const auto filled = std::count_if(item.similar.cbegin(), item.similar.cend(),
                                      [](const SimilarItem& s) { return !s.itemGuid.isEmpty(); });
    if (filled > ItemStore::MaxSimilarItems)
        refuse(u"لا يمكن إضافة أكثر من %1 مواد مشابهة للمادة"_s.arg(ItemStore::MaxSimilarItems));
    QSet<QString> seen;
    for (const ItemBarcode& barcode : item.barcodes) {
        const QString code = barcode.code.trimmed();
        if (code.isEmpty())
            continue;
        if (seen.contains(code))
            refuse(u"الباركود %1 مكرر في جدول الباركود"_s.arg(code));
        seen.insert(code);
    }
}

// The name of another item that has `code` as its code, or as one of its extra barcodes.
std::optional<QString> itemWithCode(const TDataMod& data, const QString& code,
                                    const QString& except)
{
    const QVariant name = scalar(
        data.db(), u"select matname from mat00 where matnum=? and guid<>? limit 1"_s, code, except);
    if (name.isValid())
        return name.toString().trimmed();
    return std::nullopt;
}

std::optional<QString> itemWithBarcode(const TDataMod& data, const QString& code,
                                       const QString& except)
{
    // The inner join reports only barcodes whose owning item still exists in mat00, excluding the
    // rows owned by `except`.
    const QVariant name = scalar(data.db(),
                                 u"select m.matname from Barcode00 b join mat00 m on "
                                 u"m.guid=b.parentGuid where b.Barcode=? and b.parentGuid<>? "
                                 u"limit 1"_s,
                                 code, except);
    if (name.isValid())
        return name.toString().trimmed();
    return std::nullopt;
}

// Every code of the card, its own and the grid's, must find this item and no other.
void checkCodesAreFree(const TDataMod& data, const Item& item)
{
    const bool isNew = item.guid.trimmed().isEmpty();
    // A new item has no key yet; the null key belongs to no item.
    const QString self = isNew ? Guid::Null : Guid::normalize(item.guid);
    const QString code = item.code.trimmed();
    const QString lead = isNew ? u"هذا الباركود موجود"_s : u"هذا الرقم موجود"_s;
    if (const auto other = itemWithCode(data, code, self))
        refuse(lead + u"\nالرمز %1 هو باركود المادة «%2»"_s.arg(code, *other));
    if (const auto other = itemWithBarcode(data, code, self))
        refuse(lead + u"\nالرمز %1 باركود إضافي للمادة «%2»"_s.arg(code, *other));
    // Each non-blank grid code is checked against other items' main codes first and then against
    // their extra barcodes. Repeats within the grid itself were already refused by checkGrids.
    for (const ItemBarcode& barcode : item.barcodes) {
        const QString extra = barcode.code.trimmed();
        if (extra.isEmpty())
            continue;
        std::optional<QString> other = itemWithCode(data, extra, self);
        if (!other)
            other = itemWithBarcode(data, extra, self);
        if (other)
            refuse(u"هذا الباركود موجود\nالباركود %1 في جدول الباركود مستخدم للمادة «%2»"_s.arg(
                extra, *other));
    }
}

// Builds the column and value list in one fixed order. insertItem and updateItem turn the same
// list into column names and placeholders, so values bind in list order. Factors and prices come
// from the parsed numbers, not the typed text. For example, 9 text columns, catguid, 4+5+5 unit
// columns and 8 trailing columns give 32 entries.
QList<ColumnValue> itemValues(const Item& item, const ItemNumbers& numbers)
{
    QList<ColumnValue> values;
    for (const auto& [column, member] : textColumns())
        values.append({column, item.*member});
    values.append({u"catguid"_s, Guid::normalize(item.categoryGuid)});
    for (size_t n = 0; n < 3; ++n) {
        const UnitColumns& columns = unitColumns()[n];
        const UnitNumbers& unit = numbers.units[n];
        values.append({columns.name, item.units[n].name});
        if (!columns.factor.isEmpty())
            values.append({columns.factor, unit.factor});
        values.append({columns.purchase, unit.purchase});
        values.append({columns.retail, unit.retail});
        values.append({columns.halfWholesale, unit.halfWholesale});
    }
    // The default unit is saved through unitIndex, so an out-of-range defaultUnit is stored as 1.
    values.append({u"CBVirt"_s, unitIndex(item.defaultUnit) + 1});
    values.append({u"maxm"_s, numbers.maxLimit});
    values.append({u"minm"_s, numbers.minLimit});
    values.append({u"mn"_s, ItemSortKey(item.code.trimmed())});
    values.append({u"valdate"_s, item.expiry});
    values.append({u"indper"_s, item.manufacturingDays});
    values.append({u"consump"_s, item.consumption});
    values.append({u"lbp"_s, item.classification});
    return values;
}

// Binds the values in list order and the key last. This matches both statements, whose final
// placeholder is guid: the last insert column, or the update's where clause.
void writeValues(const TDataMod& data, const QString& statement, const QList<ColumnValue>& values,
                 const QString& key)
{
    DbQuery query = data.query(statement);
    for (const ColumnValue& value : values)
        bindValue(query, value.value);
    query.bind(key).exec();
}

// The key is created here, and dateupN is added only on insert, so an update keeps the stored
// date. The markers cover the values plus guid: 33 values with dateupN give 34 question marks.
QString insertItem(const TDataMod& data, QList<ColumnValue> values)
{
    const QString key = Guid::create();
    values.append({u"dateupN"_s, QDate::currentDate()});
    QStringList columns;
    for (const ColumnValue& value : values)
        columns << value.column;
    const QString markers = QStringList(values.size() + 1, u"?"_s).join(u',');
    writeValues(data, u"insert into mat00(%1,guid)values(%2)"_s.arg(columns.join(u','), markers),
                values, key);
    return key;
}

// Uses the same list as insert, without dateupN, with the key bound last for the where clause.
void updateItem(const TDataMod& data, const QList<ColumnValue>& values, const QString& key)
{
    QStringList assignments;
    for (const ColumnValue& value : values)
        assignments << value.column + u"=?"_s;
    writeValues(data, u"update mat00 set %1 where guid=?"_s.arg(assignments.join(u',')), values,
                key);
}

// A barcode without a unit is stored with the null key rather than an empty string.
QString unitKeyOrNull(const QString& unitGuid)
{
    return Guid::isNone(unitGuid) ? Guid::Null : Guid::normalize(unitGuid);
}

// A blank code deletes a stored row and skips a new one. A stored row is updated in place, and a
// new row is inserted with a fresh key. num is the grid position plus one, so reordering renumbers
// rows, and a skipped blank row still uses up its number. Deletes and updates also match
// parentGuid, so they affect only this item's rows.
void saveBarcodes(const TDataMod& data, const QString& item, const QList<ItemBarcode>& barcodes)
{
    for (qsizetype row = 0; row < barcodes.size(); ++row) {
        const ItemBarcode& barcode = barcodes.at(row);
        const int num = int(row) + 1;
        const bool stored = !barcode.guid.isEmpty();
        if (barcode.code.trimmed().isEmpty()) {
            if (stored)
                data.query(u"delete from Barcode00 where guid=? and parentGuid=?"_s)
                    .bindAll(Guid::normalize(barcode.guid), item)
                    .exec();
        } else if (stored) {
            data.query(u"update Barcode00 set Barcode=?,Notes=?,UnitGuid=?,num=? where guid=? "
                       u"and parentGuid=?"_s)
                .bindAll(barcode.code, barcode.notes, unitKeyOrNull(barcode.unitGuid), num,
                         Guid::normalize(barcode.guid), item)
                .exec();
        } else {
            data.query(u"insert into Barcode00(guid,parentGuid,Barcode,Notes,UnitGuid,num)"
                       u"values(?,?,?,?,?,?)"_s)
                .bindAll(Guid::create(), item, barcode.code, barcode.notes,
                         unitKeyOrNull(barcode.unitGuid), num)
                .exec();
        }
    }
}

// Follows the same rules as saveBarcodes, driven by itemGuid: a row whose similar item is none is
// deleted if stored. guidm1 is this item and guidm2 the similar one.
void saveSimilar(const TDataMod& data, const QString& item, const QList<SimilarItem>& similar)
{
    for (qsizetype row = 0; row < similar.size(); ++row) {
        const SimilarItem& entry = similar.at(row);
        const int num = int(row) + 1;
        const bool stored = !entry.guid.isEmpty();
        if (Guid::isNone(entry.itemGuid)) {
            if (stored)
                data.query(u"delete from Sim_Drug where guid=? and guidm1=?"_s)
                    .bindAll(Guid::normalize(entry.guid), item)
                    .exec();
        } else if (stored) {
            data.query(u"update Sim_Drug set guidm2=?,notes=?,num=? where guid=? and guidm1=?"_s)
                .bindAll(Guid::normalize(entry.itemGuid), entry.notes, num,
                         Guid::normalize(entry.guid), item)
                .exec();
        } else {
            data.query(u"insert into Sim_Drug(guid,guidm1,guidm2,num,notes)values(?,?,?,?,?)"_s)
                .bindAll(Guid::create(), item, Guid::normalize(entry.itemGuid), num, entry.notes)
                .exec();
        }
    }
}

// Reverses the unit part of itemValues. An empty stored factor loads as "1", matching UnitNumbers'
// default. CBVirt passes through unitIndex, so a stored 0 or 7 loads as unit 1.
void readUnits(const DbQuery& row, Item& item)
{
    item.defaultUnit = unitIndex(row.integer(u"CBVirt"_s)) + 1;
    for (size_t n = 0; n < 3; ++n) {
        const UnitColumns& columns = unitColumns()[n];
        ItemUnitEntry& unit = item.units[n];
        unit.name = row.text(columns.name);
        unit.guid = Guid::normalize(row.text(columns.guid));
        if (!columns.factor.isEmpty())
            unit.factor = row.text(columns.factor).isEmpty()
                              ? u"1"_s
                              : DisplayFormat::number(row.number(columns.factor));
        for (const PriceField& price : priceFields())
            unit.*price.entry = DisplayFormat::number(row.number(columns.*price.column));
    }
}

// Compares the barcode's unit key with the keys already loaded into item.units. A key matching no
// unit gives an empty name.
QString unitNameOf(const Item& item, const QString& unitGuid)
{
    if (Guid::isNone(unitGuid))
        return {};
    for (const ItemUnitEntry& unit : item.units)
        if (unit.guid == unitGuid)
            return unit.name;
    return {};
}

// load calls this after readUnits because unitNameOf reads item.units. Rows come back in num
// order. A null unit key is cleared to empty, which is how the card marks "no unit".
void readBarcodes(const TDataMod& data, Item& item)
{
    DbQuery rows = data.query(
        u"select guid,Barcode,Notes,UnitGuid from Barcode00 where parentGuid=? order by num"_s);
    rows.bind(item.guid).exec();
    while (rows.next()) {
        ItemBarcode barcode{rows.guid(0), rows.text(1), rows.text(2), rows.guid(3), {}};
        if (Guid::isNone(barcode.unitGuid))
            barcode.unitGuid.clear();
        barcode.unitName = unitNameOf(item, barcode.unitGuid);
        item.barcodes << barcode;
    }
}

// The left join keeps a row whose similar item no longer exists, with empty names, so the card
// still lists it and it can be cleared.
void readSimilar(const TDataMod& data, Item& item)
{
    DbQuery rows = data.query(u"select s.guid,s.guidm2,m.matname,m.MatNameEng,s.notes from "
                              u"Sim_Drug s left join mat00 m on m.guid=s.guidm2 where s.guidm1=? "
                              u"order by s.num"_s);
    rows.bind(item.guid).exec();
    while (rows.next())
        item.similar << SimilarItem{rows.guid(0), rows.guid(1), rows.text(2), rows.text(3),
                                    rows.text(4)};
}

// Unlike readWholeNumber this never throws. Blank, fractional or oversized text gives no value
// ("12" gives 12, "12.5" none), and findCompanies then searches by name.
std::optional<int> wholeNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> value = DisplayFormat::parseNumber(text);
    if (!value || *value != std::trunc(*value) ||
        std::abs(*value) > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

} // namespace

// Trimming lets a scanned code with surrounding spaces or a newline still match.
QString ResolveItemCode(const TDataMod& data, const QString& text)
{
    const QString code = text.trimmed();
    if (code.isEmpty())
        return UnknownItemCode;
    // One statement for a scan; the item code wins over an extra barcode (coalesce stops at the
    // first value), and a barcode counts only while its item exists. Lookups by key rather than a
    // join keep it quick to plan, which a server does on every run.
    const QVariant key = scalar(data.db(),
                                u"select coalesce((select guid from mat00 where matnum=? limit 1),"
                                u"(select guid from mat00 where guid="
                                u"(select parentGuid from Barcode00 where Barcode=? limit 1)))"_s,
                                code, code);
    // A null result means neither subquery found a key. Any key found is normalized before it is
    // returned.
    return key.isNull() ? UnknownItemCode : Guid::normalize(key.toString());
}

double automaticRetailPrice(double purchase)
{
    return purchase + round3(purchase * 20 / 100);
}

namespace ItemStore {

// QStringList::value returns an empty string for an index out of range, so unit 0 or 4 gives "".
QString unitCaption(int unit)
{
    static const QStringList captions{u"الاساسية"_s, u"الوحدة الثانية"_s, u"الوحدة الثالثة"_s};
    return captions.value(unit - 1);
}

// Every other field keeps its default: no key, defaultUnit 1 and empty grids, so save() will
// insert the item.
Item newItem()
{
    Item item;
    item.expiry = QDate::currentDate();
    return item;
}

// The category join is a left join, so an item whose category is missing still loads, with an
// empty categoryName. A none catguid becomes an empty categoryGuid, which checkRequired refuses on
// the next save. The limits load as whole-number text, so a stored 0 shows as "0".
std::optional<Item> load(const TDataMod& data, const QString& itemGuid)
{
    DbQuery row = data.query(u"select m.*,c.cname from mat00 m left join Category00 c on "
                             u"c.guid=m.catguid where m.guid=?"_s);
    row.bind(Guid::normalize(itemGuid)).exec();
    if (!row.next())
        return std::nullopt;
    Item item;
    item.guid = Guid::normalize(row.text(u"guid"_s));
    for (const auto& [column, member] : textColumns())
        item.*member = row.text(column);
    item.categoryGuid =
        Guid::isNone(row.text(u"catguid"_s)) ? QString() : Guid::normalize(row.text(u"catguid"_s));
    item.categoryName = row.text(u"cname"_s);
    item.maxLimit = QString::number(row.integer(u"maxm"_s));
    item.minLimit = QString::number(row.integer(u"minm"_s));
    readUnits(row, item);
    item.expiry = readDate(row, u"valdate"_s);
    item.manufacturingDays = row.integer(u"indper"_s);
    item.consumption = row.integer(u"consump"_s);
    item.classification = row.integer(u"lbp"_s);
    readBarcodes(data, item);
    readSimilar(data, item);
    return item;
}

// CardWalk does the stepping; this function only supplies mat00 and its matnum column.
std::optional<QString> walk(const TDataMod& data, CardStep step, const CardPosition& from)
{
    return CardWalk{u"mat00"_s, u"matnum"_s}.step(data, step, from);
}

// Text that resolves as a code or barcode returns that single item, even if names also start with
// it. Otherwise a prefix search on the chosen name column runs, with the pattern bound first and
// the limit last.
QList<ItemMatch> findItems(const TDataMod& data, const QString& text, NameField field, int limit)
{
    static const QString columns = u"select guid,matname,matnum,MatNameEng from mat00 "_s;
    const QString code = ResolveItemCode(data, text);
    if (code != UnknownItemCode) {
        DbQuery query = data.query(columns + u"where guid=?"_s);
        query.bind(code);
        return readMatches(query);
    }
    const QString column = field == NameField::Name ? u"matname"_s : u"MatNameEng"_s;
    DbQuery query = data.query(columns + u"where "_s + data.dialect().startsWith(column) +
                               u" order by "_s + column + u" limit ?"_s);
    query.bindAll(Dialect::startsWithPattern(text), limit);
    return readMatches(query);
}

QList<CompanyMatch> findCompanies(const TDataMod& data, const QString& text, int limit)
{
    static const QString columns = u"select guid,cname,nnum from Category00 where "_s;
    const std::optional<int> number = wholeNumber(text);
    // The condition is chosen before binding, so the binds follow the statement: the number or
    // pattern first, then the limit.
    DbQuery query =
        data.query(columns + (number ? u"nnum=?"_s : data.dialect().startsWith(u"cname"_s)) +
                   u" order by nnum limit ?"_s);
    if (number)
        query.bind(*number);
    else
        query.bind(Dialect::startsWithPattern(text));
    query.bind(limit).exec();
    QList<CompanyMatch> matches;
    while (query.next())
        matches << CompanyMatch{query.guid(0), query.text(1), query.text(2)};
    return matches;
}

QString save(const TDataMod& data, const Item& item)
{
    // These checks need no database and run before the transaction, so a typing error is refused
    // without taking the writer lock.
    checkRequired(item);
    const ItemNumbers numbers = readNumbers(item);
    checkGrids(item);

    // The codes are checked under the writer lock, so that two workstations cannot both take one.
    Transaction transaction(data.db(), data.dialect());
    checkCodesAreFree(data, item);
    const QList<ColumnValue> values = itemValues(item, numbers);
    // An empty key means a new item. insertItem returns the key it created, and that key then owns
    // the barcode and similar rows written below.
    QString key = Guid::normalize(item.guid);
    if (key.isEmpty())
        key = insertItem(data, values);
    else
        updateItem(data, values, key);
    saveBarcodes(data, key, item.barcodes);
    saveSimilar(data, key, item.similar);
    // Commit comes only after both grids are written, so the item and its rows are committed
    // together.
    transaction.commit();
    return key;
}

void remove(const TDataMod& data, const QString& itemGuid)
{
    Transaction transaction(data.db(), data.dialect());
    // commit is reached only when deleteItem returns without throwing.
    ItemDeletion::deleteItem(data, itemGuid);
    transaction.commit();
}

std::optional<SubstituteLine> substituteLine(const TDataMod& data, const QString& itemGuid,
                                             int saleSide)
{
    DbQuery row = data.query(u"select * from mat00 where guid=?"_s);
    row.bind(Guid::normalize(itemGuid)).exec();
    if (!row.next())
        return std::nullopt;
    // The default unit is picked from CBVirt through unitIndex, so an out-of-range stored value
    // falls back to the first unit's columns.
    const UnitColumns& unit = unitColumns()[size_t(unitIndex(row.integer(u"CBVirt"_s)))];
    SubstituteLine line;
    line.itemGuid = Guid::normalize(row.text(u"guid"_s));
    line.name = row.text(u"matname"_s);
    line.unitName = row.text(unit.name);
    line.unitGuid = Guid::normalize(row.text(unit.guid));
    // saleSide 1 takes that unit's retail column; any other value takes its purchase column.
    line.price = row.number(saleSide == 1 ? unit.retail : unit.purchase);
    // quantity starts at 1, so total equals the price: a retail price of 2.5 gives a total of 2.5.
    line.total = line.price * line.quantity;
    return line;
}

} // namespace ItemStore
