#pragma once

#include "core/catalogue/ItemCardRequest.h"
#include "core/setup/HomeFolder.h"

#include <QDialog>

class ItemTreeModel;
class QAction;
class QLineEdit;
class QMenu;
class QModelIndex;
class QTreeView;
class TDataMod;

// The item tree ("شجرة المواد"): categories as folders with their items. From the main menu it
// edits the tree in place; the repair windows open it to pick an item or a category.
class TMatTree : public QDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        MainMenu = 0,
        RepairModel = 1,  // the repair card picks a model (an item)
        RepairSearch = 3, // the repair search picks an item
        PartsReport = 4,  // the parts report picks an item
        Brand = 5,        // the repair card picks a brand (a category)
        Device = 6,       // the repair card picks a device (a category)
    };

    // The item or category picked; empty when the tree closed without a choice.
    struct Choice
    {
        QString guid;
        QString name;

        bool chosen() const { return !guid.isEmpty(); }
    };

    TMatTree(TDataMod& dataModule, const HomeFolder& home, Mode mode, QWidget* parent = nullptr);

    Choice result() const { return m_result; }
    Mode mode() const { return m_mode; }

    // The text of the node selected when a tree last closed; the next one opens on it.
    static QString lastNode();

    // Walks the tree in order and selects the first node named `name` (letter case ignored),
    // opening the folders above it. False when there is none.
    bool findName(const QString& name);

    QTreeView* tree() const { return m_tree; }
    ItemTreeModel* model() const { return m_model; }
    QMenu* popupMenu() const { return m_popupMenu; }
    // Enables the popup's commands for the node selected now.
    void updatePopupMenu();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addMenuAction(const QString& caption, const QString& name, void (TMatTree::*slot)());
    void openOnLastNode();
    // Reads the tree again, keeping the open folders open.
    void rebuild();
    QModelIndex selectedIndex() const;
    void showPopup(const QPoint& position);
    void searchClick();
    void selectIndex(const QModelIndex& index);
    void selectCategoryNode(const QString& nodeGuid);
    bool nameBeingEdited() const;
    void addCategoryClick();
    void addItemClick();
    void sendToRepairClick();
    void activateIndex(const QModelIndex& index);
    void deleteSelected();
    void renameCategory(const QModelIndex& index, const QString& name);
    void openItemCard(const ItemCardRequest& request);

    TDataMod& m_data;
    HomeFolder m_home;
    Mode m_mode;
    Choice m_result;
    ItemTreeModel* m_model;
    QLineEdit* m_searchBox;
    QTreeView* m_tree;
    QMenu* m_popupMenu;
    QAction* m_addCategory;
    QAction* m_addItem;
    QAction* m_sendToRepair;
};
