/*
 * Reads and writes item categories, their tree rows and the items under them: Category00 holds
 * each category, TreeView places categories in the tree, and mat00 holds items with their category
 * key. Writes that touch several rows run inside a Transaction committed only at the end, so a
 * throw or an early return leaves nothing committed. Key lists for IN clauses are split into
 * slices of 500 markers, and ancestry is followed through parent links with a guard against loops.
 */
#include "CategoryStore.h"

#include "ItemDeletion.h"
#include "core/db/DbQuery.h"
#include "core/db/Dialect.h"
#include "core/db/Guid.h"
#include "core/db/Numbering.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"

#include <QSet>
#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString NewCategoryName = u"صنف جديد"_s;
constexpr qsizetype KeysPerStatement = 500;
const QString ItemColumns = u"guid,matname,matnum,catguid,mn"_s;
// Orders items by mn, treating a missing one as 0, with the guid breaking ties so the order is
// stable.
const QString ItemOrder = u" order by coalesce(mn,0),guid"_s;

CategoryRecord readRecord(const DbQuery& query)
{
    return {query.guid(0), query.text(1), query.text(2), query.text(3)};
}

QList<CategoryRecord> readRecords(DbQuery& query)
{
    QList<CategoryRecord> records;
    query.exec();
    while (query.next())
        records << readRecord(query);
    return records;
}

QList<TreeItem> readItems(DbQuery& query)
{
    QList<TreeItem> items;
    query.exec();
    while (query.next())
        items << TreeItem{query.guid(0), query.text(1), query.text(2), query.guid(3),
                          query.integer(4)};
    return items;
}

TreeCategoryRow readTreeRow(const DbQuery& query)
{
    return {query.guid(0),    query.guid(1),    query.guid(2),    query.text(3),
            query.integer(4), query.integer(5), query.integer(6), query.integer(7)};
}

const QString TreeRowSelect =
    u"select TreeView.guid,TreeView.CatGuidGuid,TreeView.parentGuid,Category00.cname,"
    u"coalesce(TreeView.levl,0),TreeView.id,TreeView.ParentId,TreeView.num "
    u"from TreeView left join Category00 on Category00.guid=TreeView.CatGuidGuid"_s;

// Runs `statement`, whose "%1" becomes a list of markers, over `keys` in slices.
void forEachSlice(const TDataMod& data, const QString& statement, const QStringList& keys,
                  const std::function<void(DbQuery&)>& readRows = {})
{
    // Splits keys into statements of at most KeysPerStatement markers; e.g. 1200 keys run three
    // statements of 500, 500 and 200 markers. An empty key list runs no statement, and readRows,
    // when given, reads each slice's rows before the next slice runs.
    for (qsizetype first = 0; first < keys.size(); first += KeysPerStatement) {
        const QStringList slice = keys.mid(first, KeysPerStatement);
        DbQuery query = data.query(statement.arg(QStringList(slice.size(), u"?"_s).join(u',')));
        for (const QString& key : slice)
            query.bind(key);
        query.exec();
        if (readRows)
            readRows(query);
    }
}

// The category and every category whose tree walk reaches it.
QStringList subtree(const TDataMod& data, const QString& root)
{
    QHash<QString, QString> parents;
    DbQuery query = data.query(u"select CatGuidGuid,parentGuid from TreeView order by num desc"_s);
    query.exec();
    // Read newest first so that the oldest row of a category is the one kept.
    while (query.next())
        parents.insert(query.guid(0), query.guid(1));
    const auto parentOf = [&parents](const QString& category) -> std::optional<QString> {
        const auto it = parents.constFind(category);
        return it == parents.cend() ? std::nullopt : std::optional<QString>(*it);
    };
    // The root is always first in the list, even with no tree row; every other category with a
    // tree row is tested against the in-memory parent map, so no query runs per step.
    QStringList categories{root};
    for (auto it = parents.cbegin(); it != parents.cend(); ++it)
        if (it.key() != root && CategoryStore::isUnderCategory(it.key(), root, parentOf))
            categories << it.key();
    return categories;
}

// The items of the categories, with their names.
QList<std::pair<QString, QString>> itemsOf(const TDataMod& data, const QStringList& categories)
{
    QList<std::pair<QString, QString>> items;
    forEachSlice(data, u"select guid,matname from mat00 where catguid in (%1)"_s, categories,
                 [&items](DbQuery& query) {
                     while (query.next())
                         items << std::pair(query.guid(0), query.text(1));
                 });
    return items;
}

QString itemName(const TDataMod& data, const QString& itemGuid)
{
    return scalar(data.db(), u"select matname from mat00 where guid=?"_s, itemGuid)
        .toString()
        .trimmed();
}

// Inserts a category with the next number and its tree row; run inside a write transaction.
TreeCategoryRow insertCategoryWithNode(const TDataMod& data, const QString& name,
                                       const QString& parentCategory, int id, int parentId,
                                       int level)
{
    // The category and its tree row take separate numbers: nextCategoryNumber for cnum and nnum,
    // nextTreeNodeNumber for the row's num. cnum stores the number as text and nnum as an integer.
    const int number = nextCategoryNumber(data);
    const QString category = Guid::create();
    data.query(u"insert into Category00(guid,cname,cnum,nnum,notes)values(:a0,:a1,:a2,:a3,:a4)"_s)
        .bindAll(category, name.trimmed(), QString::number(number), number, QString())
        .exec();
    TreeCategoryRow row{Guid::create(), category, parentCategory, name.trimmed(),
                        level,          id,       parentId,       nextTreeNodeNumber(data)};
    data.query(u"insert into TreeView(guid,id,ParentId,num,parentGuid,CatGuidGuid,levl,TypeNode)"
               u"values(:a0,:a1,:a2,:a3,:a4,:a5,:a6,0)"_s)
        .bindAll(row.nodeGuid, row.id, row.parentId, row.num, row.parentCategory, row.categoryGuid,
                 row.level)
        .exec();
    return row;
}

QString containsPattern(const QString& text)
{
    return u"%"_s + Dialect::startsWithPattern(text);
}

} // namespace

QString TreeDeletion::refusal() const
{
    // Empty when no item blocked the deletion, otherwise the in-use message for that item's name.
    return itemInUseName ? ItemDeletion::inUseMessage(*itemInUseName) : QString();
}

namespace CategoryStore {

QString NumberExists::message()
{
    return u"This Number Is Existing"_s;
}

std::optional<int> parseNumber(const QString& text)
{
    // Accepts, after trimming, only characters Qt gives a digit value, and stops once the value
    // passes the int maximum; e.g. " 042 " gives 42, while "12a", "" and 2147483648 give nothing.
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        const int digit = c.digitValue();
        if (digit < 0)
            return std::nullopt;
        value = value * 10 + digit;
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return int(value);
}

QList<CategoryRecord> list(const TDataMod& data)
{
    DbQuery query =
        data.query(u"select guid,cnum,cname,notes from Category00 order by nnum,cnum,guid"_s);
    return readRecords(query);
}

QList<CategoryRecord> findByNumber(const TDataMod& data, const QString& number)
{
    // Text that is not a whole number is matched against cnum only; a number is matched against
    // cnum as typed or nnum as parsed, so "007" finds both cnum "007" and nnum 7.
    const std::optional<int> value = parseNumber(number);
    if (!value) {
        DbQuery query = data.query(
            u"select guid,cnum,cname,notes from Category00 where cnum= :a0 order by nnum,cnum"_s);
        query.bind(number);
        return readRecords(query);
    }
    DbQuery query = data.query(u"select guid,cnum,cname,notes from Category00 "
                               u"where cnum= :a0 or nnum= :a1 order by nnum,cnum"_s);
    query.bindAll(number, *value);
    return readRecords(query);
}

int nextNumber(const TDataMod& data)
{
    return nextCategoryNumber(data);
}

QString save(const TDataMod& data, const CategoryRecord& record)
{
    const std::optional<int> number = parseNumber(record.number);
    if (!number)
        throw std::invalid_argument("category number is not a whole number");
    // The stored cnum is the parsed number written back, so "007" is saved as "7" with nnum 7.
    const QString digits = QString::number(*number);
    QString guid = Guid::normalize(record.guid);

    Transaction transaction(data.db(), data.dialect());
    // The number check runs in the same transaction as the write, and a taken number throws
    // NumberExists before anything is written.
    if (cardNumberTaken(data, u"Category00"_s, u"cnum"_s, u"nnum"_s, *number, guid))
        throw NumberExists();
    // An empty guid after normalizing inserts a new category under a fresh guid; otherwise the row
    // with that guid is updated.
    if (guid.isEmpty()) {
        guid = Guid::create();
        data.query(u"insert into Category00(guid,cname,cnum,notes,nnum)"
                   u"values(:a0,:a1,:a2,:a3,:a4)"_s)
            .bindAll(guid, record.name, digits, record.notes, *number)
            .exec();
    } else {
        data.query(u"update Category00 set cname= :a1,cnum= :a2,notes= :a3,nnum= :a4 "
                   u"where guid= :a5"_s)
            .bindAll(record.name, digits, record.notes, *number, guid)
            .exec();
    }
    transaction.commit();
    return guid;
}

QList<TreeCategoryRow> treeCategories(const TDataMod& data)
{
    // Rows come by level first, then by num and guid, so rows of lower levels precede deeper ones.
    DbQuery query = data.query(TreeRowSelect + u" order by coalesce(TreeView.levl,0),"
                                               u"TreeView.num,TreeView.guid"_s);
    query.exec();
    QList<TreeCategoryRow> rows;
    while (query.next())
        rows << readTreeRow(query);
    return rows;
}

std::optional<TreeCategoryRow> treeRowOf(const TDataMod& data, const QString& categoryGuid)
{
    DbQuery query =
        data.query(TreeRowSelect + u" where TreeView.CatGuidGuid= :a0 order by TreeView.num"_s);
    query.bind(Guid::normalize(categoryGuid)).exec();
    // Only the first tree row by num is returned when a category has several.
    return query.next() ? std::optional(readTreeRow(query)) : std::nullopt;
}

QHash<QString, int> itemCounts(const TDataMod& data)
{
    QHash<QString, int> counts;
    DbQuery query = data.query(u"select catguid,count(*) from mat00 group by catguid"_s);
    query.exec();
    while (query.next())
        counts[query.guid(0)] += query.integer(1);
    return counts;
}

QList<TreeItem> itemsIn(const TDataMod& data, const QString& categoryGuid)
{
    DbQuery query =
        data.query(u"select "_s + ItemColumns + u" from mat00 where catguid= :a0"_s + ItemOrder);
    query.bind(Guid::normalize(categoryGuid));
    return readItems(query);
}

QList<TreeItem> itemsOutsideTree(const TDataMod& data)
{
    DbQuery query = data.query(u"select "_s + ItemColumns +
                               u" from mat00 where not exists (select 1 from TreeView "
                               u"where TreeView.CatGuidGuid=mat00.catguid)"_s +
                               ItemOrder);
    return readItems(query);
}

QList<TreeItem> itemsNamed(const TDataMod& data, const QString& name)
{
    DbQuery query = data.query(u"select "_s + ItemColumns +
                               u" from mat00 where lower(matname)=lower(:a0)"_s + ItemOrder);
    query.bind(name);
    return readItems(query);
}

TreeCategoryRow addCategory(const TDataMod& data, const std::optional<TreePlace>& under)
{
    Transaction transaction(data.db(), data.dialect());
    // Under a place, the new row gets id position+1, parent id position and depth+1, e.g. position
    // 4 and depth 1 give id 5, parent id 4, level 2; without one it becomes a root with id 0,
    // parent id -1, level 0 and a Null parent.
    const TreeCategoryRow row =
        under ? insertCategoryWithNode(data, NewCategoryName, Guid::normalize(under->categoryGuid),
                                       under->position + 1, under->position, under->depth + 1)
              : insertCategoryWithNode(data, NewCategoryName, Guid::Null, 0, -1, 0);
    transaction.commit();
    return row;
}

void renameCategory(const TDataMod& data, const QString& categoryGuid, const QString& name)
{
    data.query(u"update Category00 set cname= :a0 where guid= :a1"_s)
        .bindAll(name, Guid::normalize(categoryGuid))
        .exec();
}

bool isUnderCategory(const QString& category, const QString& ancestor,
                     const std::function<std::optional<QString>(const QString&)>& parentOf)
{
    const auto key = [](const QString& text) {
        return Guid::isNone(text) ? Guid::Null : Guid::normalize(text);
    };
    const QString target = key(ancestor);
    QSet<QString> visited;
    // Walks parent links from the category: reaching the ancestor gives true; reaching Null, a
    // category seen before or one with no parent gives false. E.g. with C under B under A under
    // Null, C is under A but A is not under C; a none key counts as Null, so a chain ending at
    // Null is under a none ancestor.
    for (QString current = key(category);;) {
        if (current == target)
            return true;
        if (current == Guid::Null || visited.contains(current))
            return false;
        visited.insert(current);
        const std::optional<QString> parent = parentOf(current);
        if (!parent)
            return false;
        current = key(*parent);
    }
}

bool isUnderCategory(const TDataMod& data, const QString& category, const QString& ancestor)
{
    return isUnderCategory(category, ancestor, [&data](const QString& current) {
        // Each step queries the first tree row of the current category by num, so a chain runs one
        // query per level.
        DbQuery query =
            data.query(u"select parentGuid from TreeView where CatGuidGuid= :a0 order by num"_s);
        query.bind(current).exec();
        return query.next() ? std::optional(query.guid(0)) : std::nullopt;
    });
}

TreeDeletion deleteCategoryWithContents(const TDataMod& data, const QString& categoryGuid)
{
    Transaction transaction(data.db(), data.dialect());
    // Everything is checked and deleted in one transaction; items go first, then tree rows, then
    // categories.
    const QStringList categories = subtree(data, Guid::normalize(categoryGuid));
    const QList<std::pair<QString, QString>> items = itemsOf(data, categories);
    QStringList itemKeys;
    for (const auto& item : items)
        itemKeys << item.first;
    const QStringList inUse = ItemDeletion::itemsInUse(data, itemKeys);
    // If any item of the subtree is in use, nothing is deleted and the name of the first in-use
    // item is returned for the refusal.
    if (!inUse.isEmpty()) {
        const auto first = std::find_if(items.cbegin(), items.cend(), [&inUse](const auto& item) {
            return item.first == inUse.first();
        });
        return {first->second};
    }
    for (const QString& item : itemKeys)
        ItemDeletion::deleteItem(data, item);
    forEachSlice(data, u"delete from TreeView where CatGuidGuid in (%1)"_s, categories);
    forEachSlice(data, u"delete from Category00 where guid in (%1)"_s, categories);
    transaction.commit();
    return {};
}

TreeDeletion deleteItem(const TDataMod& data, const QString& itemGuid)
{
    const QString item = Guid::normalize(itemGuid);
    Transaction transaction(data.db(), data.dialect());
    // An item in use returns its trimmed name and the transaction is never committed.
    if (!ItemDeletion::itemsInUse(data, {item}).isEmpty())
        return {itemName(data, item)};
    ItemDeletion::deleteItem(data, item);
    transaction.commit();
    return {};
}

DeviceAndBrand addDeviceAndBrand(const TDataMod& data, const DevicesCategory& devices,
                                 const NamedCategory& device, const NamedCategory& brand)
{
    // Checked before the transaction opens, so missing input throws without touching the database.
    if (Guid::isNone(devices.guid) || device.name.trimmed().isEmpty() ||
        brand.name.trimmed().isEmpty())
        throw std::invalid_argument("devices category, device and brand are required");
    DeviceAndBrand result{device, brand};
    Transaction transaction(data.db(), data.dialect());
    // A device or brand with no guid is created; one with a guid is used as given. The brand hangs
    // under the result's device, e.g. devices at id 10 and level 1 give a new device id 11, level
    // 2, and a new brand id 12, parent 11, level 3.
    if (Guid::isNone(device.guid))
        result.device.guid =
            insertCategoryWithNode(data, device.name, Guid::normalize(devices.guid), devices.id + 1,
                                   devices.id, devices.level + 1)
                .categoryGuid;
    if (Guid::isNone(brand.guid))
        result.brand.guid =
            insertCategoryWithNode(data, brand.name, result.device.guid, devices.id + 2,
                                   devices.id + 1, devices.level + 2)
                .categoryGuid;
    transaction.commit();
    return result;
}

CategorySearchResult searchItems(const TDataMod& data, const QString& categoryText,
                                 const QString& itemText, int limit)
{
    DbQuery query = data.query(u"select Category00.cname,mat00.matname,mat00.guid,mat00.matnum,"
                               u"price1,price2,price3,salp,salp2,salp3,priceH1,priceH2,priceH3 "
                               u"from mat00 join Category00 on mat00.catguid=Category00.guid "
                               u"where lower(mat00.matname) like lower(:a0) escape '\\' "
                               u"and lower(Category00.cname) like lower(:a1) escape '\\' "
                               u"order by coalesce(mat00.mn,0),mat00.guid limit :a2"_s);
    // One row more than the limit is asked for so that an extra row marks the result truncated;
    // e.g. limit 50 reads up to 51 rows and keeps 50. Both texts match anywhere because % is put
    // before the dialect's starts-with pattern.
    query.bindAll(containsPattern(itemText), containsPattern(categoryText), limit + 1).exec();
    CategorySearchResult result;
    while (query.next()) {
        if (result.rows.size() == limit) {
            result.truncated = true;
            break;
        }
        CategorySearchRow row{query.text(0), query.text(1), query.guid(2), query.text(3)};
        // Columns 4 to 6, 7 to 9 and 10 to 12 hold the three units' purchase, retail and
        // half-wholesale prices.
        for (int unit = 0; unit < 3; ++unit) {
            row.purchase[unit] = query.number(4 + unit);
            row.retail[unit] = query.number(7 + unit);
            row.halfWholesale[unit] = query.number(10 + unit);
        }
        result.rows << row;
    }
    return result;
}

} // namespace CategoryStore
