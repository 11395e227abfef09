#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

class TDataMod;

// A category as the category card edits it.
struct CategoryRecord
{
    QString guid; // empty for a category not saved yet
    QString number;
    QString name;
    QString notes;
};

// A category's place in the item tree: one TreeView row with the category's name.
struct TreeCategoryRow
{
    QString nodeGuid;
    QString categoryGuid;
    QString parentCategory; // the null key for a top-level row
    QString name;
    int level = 0;
    int id = 0;
    int parentId = -1;
    int num = 0;
};

// An item as the tree and the name search show it.
struct TreeItem
{
    QString guid;
    QString name;
    QString code;
    QString categoryGuid;
    int sortKey = 0; // Mat00.mn
};

// Where a new category goes in the tree: below the node of `categoryGuid`, which stands at
// `position` among its siblings and at depth `depth`.
struct TreePlace
{
    QString categoryGuid;
    int position = 0;
    int depth = 0;
};

struct NamedCategory
{
    QString guid;
    QString name;
};

// The category the repair module files devices under, with its tree row's id and depth.
struct DevicesCategory
{
    QString guid;
    QString name;
    int id = 0;
    int level = 0;
};

struct DeviceAndBrand
{
    NamedCategory device;
    NamedCategory brand;
};

// What a deletion from the tree did: nothing at all when an item in it is still in use.
struct TreeDeletion
{
    std::optional<QString> itemInUseName;

    bool deleted() const { return !itemInUseName.has_value(); }
    // The Arabic refusal naming the item; empty when the deletion went through.
    QString refusal() const;
};

// One line of the search by category and item name.
struct CategorySearchRow
{
    QString categoryName;
    QString itemName;
    QString itemGuid;
    QString itemCode;
    double purchase[3] = {};
    double retail[3] = {};
    double halfWholesale[3] = {};
};

struct CategorySearchResult
{
    QList<CategorySearchRow> rows;
    bool truncated = false; // more items matched than `rows` holds
};

namespace CategoryStore {

// The card's number: a whole number, typed in Latin or Arabic-Indic digits.
std::optional<int> parseNumber(const QString& text);

// Thrown by save() when another category has the number; nothing is written.
class NumberExists : public std::runtime_error
{
public:
    NumberExists() : std::runtime_error("category number exists") {}
    static QString message();
};

// Every category, in number order.
QList<CategoryRecord> list(const TDataMod& data);
// The categories with the number typed in the card's number box, in number order.
QList<CategoryRecord> findByNumber(const TDataMod& data, const QString& number);
int nextNumber(const TDataMod& data);
// Inserts the category when `record.guid` is empty, otherwise updates that row; returns its key.
// The number is stored in its plain digit form. Throws std::invalid_argument for a number that is
// not a whole number, NumberExists, or DbError.
QString save(const TDataMod& data, const CategoryRecord& record);

// The tree's category rows with their names, parents before children (by depth, then creation).
QList<TreeCategoryRow> treeCategories(const TDataMod& data);
std::optional<TreeCategoryRow> treeRowOf(const TDataMod& data, const QString& categoryGuid);
// The number of items of each category key (items without a category under an empty key).
QHash<QString, int> itemCounts(const TDataMod& data);
// A category's items in sort-key order.
QList<TreeItem> itemsIn(const TDataMod& data, const QString& categoryGuid);
// The items whose category has no tree row: the tree shows them at the top level.
QList<TreeItem> itemsOutsideTree(const TDataMod& data);
// The items whose name equals `name` regardless of letter case.
QList<TreeItem> itemsNamed(const TDataMod& data, const QString& name);

// Adds the category "صنف جديد" with the next number and its tree row, below `under` or at the
// top level; returns the new row.
TreeCategoryRow addCategory(const TDataMod& data, const std::optional<TreePlace>& under);
void renameCategory(const TDataMod& data, const QString& categoryGuid, const QString& name);

// True when `category` is `ancestor` or lies below it in the tree. A category without a tree row
// counts as a top-level one; rows that form a loop end the walk.
bool isUnderCategory(const TDataMod& data, const QString& category, const QString& ancestor);
// The same walk over any parent lookup (nullopt: the category has no tree row).
bool isUnderCategory(const QString& category, const QString& ancestor,
                     const std::function<std::optional<QString>(const QString&)>& parentOf);

// Deletes the category, every category below it at any depth, their tree rows and all their items
// (with stock rows, barcodes and similar-item rows), in one transaction. When any of those items is
// in use nothing is deleted.
TreeDeletion deleteCategoryWithContents(const TDataMod& data, const QString& categoryGuid);
// Deletes one item the same way.
TreeDeletion deleteItem(const TDataMod& data, const QString& itemGuid);

// Creates the device (when it has no key) under the devices category and the brand (when it has
// no key) under the device, each with its tree row, in one transaction. Returns both with keys.
DeviceAndBrand addDeviceAndBrand(const TDataMod& data, const DevicesCategory& devices,
                                 const NamedCategory& device, const NamedCategory& brand);

// Items whose name contains `itemText` in categories whose name contains `categoryText`,
// regardless of letter case, the user's '%' and '_' taken literally; at most `limit` rows.
CategorySearchResult searchItems(const TDataMod& data, const QString& categoryText,
                                 const QString& itemText, int limit);

} // namespace CategoryStore
