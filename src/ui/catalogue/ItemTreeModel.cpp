/*
 * Builds a lazily filled tree model of categories and items from CategoryStore. reload reads every
 * category row in order, hangs each one under the node recorded in m_folderOf for its parent
 * category, and notes how many items each folder still has unread; loadItems appends those items
 * when the view calls fetchMore or when find needs them. Each folder keeps its sub-categories in
 * the first categoryChildren slots and its items after them, and every child's row field matches
 * its vector position. Nodes are owned by their parent's children vector, and each index carries a
 * raw Node pointer.
 */
#include "ItemTreeModel.h"

#include "core/db/DbError.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

// A node's place in tree order, one step per level: a sub-category by its row (they come first),
// an item by its sort key and key, as its folder lists them.
using Step = std::tuple<int, int, QString>;
using TreePath = QList<Step>;

// Categories get 0 and items get 1 as the first element, so any sub-category sorts before any item
// in the same folder.
Step stepOf(const ItemTreeModel::Node& node)
{
    return node.isCategory() ? Step{0, node.row, QString()} : Step{1, node.sortKey, node.guid};
}

TreePath pathOf(const ItemTreeModel::Node* node)
{
    TreePath path;
    // The root contributes no step, so a top-level node's path has one element.
    for (; node && node->parent; node = node->parent)
        path.prepend(stepOf(*node));
    return path;
}

} // namespace

int ItemTreeModel::Node::depth() const
{
    // Starts at -1 so that a top-level node, whose only ancestor is the root, has depth 0.
    int depth = -1;
    for (const Node* up = parent; up; up = up->parent)
        ++depth;
    return depth;
}

ItemTreeModel::ItemTreeModel(const TDataMod& data, QObject* parent)
    : QAbstractItemModel(parent), m_data(data),
      m_categoryIcon(QApplication::style()->standardIcon(QStyle::SP_DirIcon)),
      m_itemIcon(QApplication::style()->standardIcon(QStyle::SP_FileIcon))
{
}

ItemTreeModel::Node* ItemTreeModel::insertChild(Node* parent, std::unique_ptr<Node> child, int row)
{
    child->parent = parent;
    Node* added = child.get();
    parent->children.insert(parent->children.begin() + row, std::move(child));
    // Every later sibling shifts one place, so the row fields are renumbered from the insert point
    // onward.
    for (size_t i = size_t(row); i < parent->children.size(); ++i)
        parent->children[i]->row = int(i);
    if (added->isCategory())
        ++parent->categoryChildren;
    return added;
}

void ItemTreeModel::appendItems(Node* folder, const QList<TreeItem>& items)
{
    // Items are appended after whatever is already there, which keeps sub-categories ahead of
    // them; each item's row is the next free slot.
    folder->children.reserve(folder->children.size() + size_t(items.size()));
    for (const TreeItem& item : items) {
        auto node = std::make_unique<Node>();
        node->kind = Kind::Item;
        node->guid = item.guid;
        node->categoryGuid = item.categoryGuid;
        node->name = item.name;
        node->code = item.code;
        node->sortKey = item.sortKey;
        node->parent = folder;
        node->row = int(folder->children.size());
        folder->children.push_back(std::move(node));
    }
}

void ItemTreeModel::reload()
{
    const QList<TreeCategoryRow> rows = CategoryStore::treeCategories(m_data);
    const QHash<QString, int> counts = CategoryStore::itemCounts(m_data);
    const QList<TreeItem> topItems = CategoryStore::itemsOutsideTree(m_data);

    beginResetModel();
    // Clearing the children frees every node under the root, so m_folderOf, which points into
    // them, is emptied too.
    m_root.children.clear();
    m_root.categoryChildren = 0;
    m_folderOf.clear();
    for (const TreeCategoryRow& row : rows) {
        Node* parent = row.level == 0 ? &m_root : m_folderOf.value(row.parentCategory, &m_root);
        auto node = std::make_unique<Node>();
        node->guid = row.nodeGuid;
        node->categoryGuid = row.categoryGuid;
        node->name = row.name;
        // Inserting at categoryChildren places the new folder after the earlier sub-categories but
        // ahead of any item.
        Node* added = insertChild(parent, std::move(node), parent->categoryChildren);
        // Only the first node made for a category becomes its item folder; a later row with the
        // same category gets a node with no pendingItems.
        if (!row.categoryGuid.isEmpty() && !m_folderOf.contains(row.categoryGuid)) {
            added->pendingItems = counts.value(row.categoryGuid);
            m_folderOf.insert(row.categoryGuid, added);
        }
    }
    // Items outside the tree are loaded at once into the root, after all top-level categories.
    appendItems(&m_root, topItems);
    endResetModel();
}

ItemTreeModel::Node* ItemTreeModel::nodeAt(const QModelIndex& index) const
{
    // An invalid index stands for the root, which is how Qt asks about top-level rows.
    return index.isValid() ? static_cast<Node*>(index.internalPointer())
                           : const_cast<Node*>(&m_root);
}

const ItemTreeModel::Node* ItemTreeModel::node(const QModelIndex& index) const
{
    return index.isValid() ? nodeAt(index) : nullptr;
}

QModelIndex ItemTreeModel::indexOf(const Node* node) const
{
    if (!node || node == &m_root)
        return {};
    return createIndex(node->row, 0, const_cast<Node*>(node));
}

void ItemTreeModel::loadItems(Node* folder)
{
    if (folder->pendingItems == 0)
        return;
    // Zeroed before the read, so a folder whose read throws is not offered to fetchMore again.
    folder->pendingItems = 0;
    const QList<TreeItem> items = CategoryStore::itemsIn(m_data, folder->categoryGuid);
    if (items.isEmpty()) {
        // The folder loses its expander.
        const QModelIndex index = indexOf(folder);
        emit dataChanged(index, index);
        return;
    }
    const int first = int(folder->children.size());
    // Example: a folder with 2 sub-categories that reads 5 items announces new rows 2 to 6.
    beginInsertRows(indexOf(folder), first, first + int(items.size()) - 1);
    appendItems(folder, items);
    endInsertRows();
}

QList<const ItemTreeModel::Node*> ItemTreeModel::categories() const
{
    QList<const Node*> found;
    // Only the first categoryChildren slots hold categories, so the walk never enters items; it
    // goes depth first, each parent before its children.
    std::function<void(const Node&)> walk = [&](const Node& folder) {
        for (int i = 0; i < folder.categoryChildren; ++i) {
            found << folder.children[size_t(i)].get();
            walk(*folder.children[size_t(i)]);
        }
    };
    walk(m_root);
    return found;
}

QModelIndex ItemTreeModel::find(const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return {};
    const auto matches = [&wanted](const QString& text) {
        return text.compare(wanted, Qt::CaseInsensitive) == 0;
    };

    const Node* bestCategory = nullptr;
    // Tuple paths compare step by step, so the first matching category in depth-first order is
    // already the earliest category.
    TreePath best;
    for (const Node* category : categories())
        if (matches(category->name)) {
            bestCategory = category;
            best = pathOf(category);
            break;
        }

    const TreeItem* bestItem = nullptr;
    // The store supplies candidates by name, and each is re-checked with the case-insensitive
    // match before positions are compared.
    const QList<TreeItem> items = CategoryStore::itemsNamed(m_data, wanted);
    for (const TreeItem& item : items) {
        if (!matches(item.name))
            continue;
        TreePath path = pathOf(m_folderOf.value(item.categoryGuid, &m_root));
        path << Step{1, item.sortKey, item.guid};
        // The first item is taken when no category matched; later items win only with a strictly
        // earlier path, and a winning item clears the category.
        if ((!bestCategory && !bestItem) || path < best) {
            best = path;
            bestItem = &item;
            bestCategory = nullptr;
        }
    }

    if (bestCategory)
        return indexOf(bestCategory);
    if (!bestItem)
        return {};
    Node* folder = m_folderOf.value(bestItem->categoryGuid, &m_root);
    // The winner's folder may not have been read yet; loading it inserts its rows so that an index
    // can be made.
    loadItems(folder);
    for (size_t i = size_t(folder->categoryChildren); i < folder->children.size(); ++i)
        if (folder->children[i]->guid == bestItem->guid)
            return indexOf(folder->children[i].get());
    return {};
}

QModelIndex ItemTreeModel::insertCategory(const QModelIndex& parent, const TreeCategoryRow& row)
{
    Node* folder = nodeAt(parent);
    auto node = std::make_unique<Node>();
    node->guid = row.nodeGuid;
    node->categoryGuid = row.categoryGuid;
    node->name = row.name;
    const int position = folder->categoryChildren;
    beginInsertRows(parent, position, position);
    Node* added = insertChild(folder, std::move(node), position);
    m_folderOf.insert(row.categoryGuid, added);
    endInsertRows();
    return indexOf(added);
}

void ItemTreeModel::setName(const QModelIndex& index, const QString& name)
{
    // The node is used only for a valid index, so the root's name is never set.
    if (Node* node = nodeAt(index); index.isValid()) {
        node->name = name;
        emit dataChanged(index, index);
    }
}

QModelIndex ItemTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* folder = nodeAt(parent);
    if (column != 0 || row < 0 || size_t(row) >= folder->children.size())
        return {};
    return createIndex(row, 0, folder->children[size_t(row)].get());
}

QModelIndex ItemTreeModel::parent(const QModelIndex& child) const
{
    return child.isValid() ? indexOf(nodeAt(child)->parent) : QModelIndex();
}

int ItemTreeModel::rowCount(const QModelIndex& parent) const
{
    return int(nodeAt(parent)->children.size());
}

int ItemTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant ItemTreeModel::data(const QModelIndex& index, int role) const
{
    const Node* node = this->node(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->name;
    case Qt::DecorationRole:
        return node->isCategory() ? m_categoryIcon : m_itemIcon;
    default:
        return {};
    }
}

bool ItemTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const Node* node = this->node(index);
    // Only categories can be renamed, as flags also says; the change is left to the receiver of
    // renameRequested, and true is returned even for an unchanged name.
    if (!node || !node->isCategory() || role != Qt::EditRole)
        return false;
    const QString name = value.toString().trimmed();
    if (name != node->name)
        emit renameRequested(index, name);
    return true;
}

Qt::ItemFlags ItemTreeModel::flags(const QModelIndex& index) const
{
    const Node* node = this->node(index);
    if (!node)
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return node->isCategory() ? flags | Qt::ItemIsEditable : flags | Qt::ItemNeverHasChildren;
}

bool ItemTreeModel::hasChildren(const QModelIndex& parent) const
{
    const Node* folder = nodeAt(parent);
    // A folder with unread items shows an expander before any child exists.
    return !folder->children.empty() || folder->pendingItems > 0;
}

bool ItemTreeModel::canFetchMore(const QModelIndex& parent) const
{
    return nodeAt(parent)->pendingItems > 0;
}

void ItemTreeModel::fetchMore(const QModelIndex& parent)
{
    try {
        // fetchMore is called by the view, so a database error is turned into a signal instead of
        // being thrown.
        loadItems(nodeAt(parent));
    } catch (const DbError& e) {
        emit loadFailed(e.message());
    }
}
