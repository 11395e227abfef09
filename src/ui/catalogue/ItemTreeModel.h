#pragma once

#include "core/catalogue/CategoryStore.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <memory>
#include <vector>

class TDataMod;

// The item tree: categories as folders nested by their TreeView rows, items inside their category.
// Every category row is read when the model loads (they are few); a folder reads its items only
// when it is first opened, so a catalogue of tens of thousands of items opens at once.
//
// A row becomes a child of the first node made for its parent category, in depth order; a row
// whose parent has no node yet stands at the top level, as do the items of categories without a
// tree row. Within a folder the sub-categories come first, then the items by sort key.
class ItemTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum class Kind
    {
        Category,
        Item
    };

    struct Node
    {
        Kind kind = Kind::Category;
        QString guid; // the TreeView row, or the item
        QString categoryGuid;
        QString name;
        QString code; // items only
        int sortKey = 0;
        Node* parent = nullptr;
        int row = 0; // position under the parent
        std::vector<std::unique_ptr<Node>> children;
        int categoryChildren = 0;
        int pendingItems = 0; // items not read yet

        bool isCategory() const { return kind == Kind::Category; }
        int depth() const;
    };

    explicit ItemTreeModel(const TDataMod& data, QObject* parent = nullptr);

    // Reads the tree afresh. Throws DbError.
    void reload();

    const Node* node(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node) const;

    // The first node in tree order whose name equals `name` regardless of letter case, reading
    // the folder it lies in when needed; invalid when there is none. Throws DbError.
    QModelIndex find(const QString& name);
    // The category nodes in tree order.
    QList<const Node*> categories() const;

    // Shows a category just added below `parent` (invalid: at the top level) after its siblings.
    QModelIndex insertCategory(const QModelIndex& parent, const TreeCategoryRow& row);
    void setName(const QModelIndex& index, const QString& name);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // The user typed a new name for a category; the model changes nothing itself.
    void renameRequested(const QModelIndex& index, const QString& name);
    // A folder's items could not be read.
    void loadFailed(const QString& message);

private:
    Node* nodeAt(const QModelIndex& index) const;
    void loadItems(Node* folder);
    static void appendItems(Node* folder, const QList<TreeItem>& items);
    static Node* insertChild(Node* parent, std::unique_ptr<Node> child, int row);

    const TDataMod& m_data;
    Node m_root;
    QHash<QString, Node*> m_folderOf; // category key -> the node that holds its items
    QIcon m_categoryIcon;
    QIcon m_itemIcon;
};
