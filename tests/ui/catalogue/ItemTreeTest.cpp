/*
 * Checks ItemTreeModel and the TMatTree window over a fixture of nested categories, an orphan
 * category, a category without a tree row, and their items. Two helpers read model contents: one
 * lists a node's direct children by first-column text, the other walks parents up to build an
 * index's path. The first test covers the lazy loading of items under folders and the
 * case-insensitive search. The second test steps through a table of modes and selections to check
 * which popup actions are enabled, and the last one triggers the picking action in Brand mode and
 * reads the chosen category back.
 */
#include "core/setup/HomeFolder.h"
#include "support/CategoryFixture.h"
#include "ui/catalogue/ItemTreeModel.h"
#include "ui/catalogue/UMatTree.h"

#include <QAction>
#include <QMenu>
#include <QTreeView>

using namespace Qt::Literals::StringLiterals;

namespace {

// Reads only the first column of the direct children of `parent`; an invalid parent means the top
// level.
QStringList names(const QAbstractItemModel& model, const QModelIndex& parent = {})
{
    QStringList found;
    for (int row = 0; row < model.rowCount(parent); ++row)
        found << model.index(row, 0, parent).data().toString();
    return found;
}

QStringList pathTo(const QModelIndex& index)
{
    QStringList path;
    // Prepending while walking up yields the path from the top-level node down to `index`.
    for (QModelIndex up = index; up.isValid(); up = up.parent())
        path.prepend(up.data().toString());
    return path;
}

} // namespace

class ItemTreeTest : public CategoryFixture
{
protected:
    // Root > Child > Grandchild, each with items; a category whose parent row is missing; a
    // category without a tree row.
    void SetUp() override
    {
        CategoryFixture::SetUp();
        // Stops when the base setup skipped the test or failed, so nothing is added to an unusable
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        root = addTreeCategory(u"Root"_s);
        child = addTreeCategory(u"Child"_s, root, 1);
        grandchild = addTreeCategory(u"ABC"_s, child, 2);
        // Its parent guid is freshly created, so no tree row matches it.
        addTreeCategory(u"Orphan"_s, Guid::create(), 3);
        // A plain category with no tree row; its item is expected to appear at the top level as
        // Outside.
        loose = addCategory(u"Loose"_s, 90);
        // Inserted out of order on purpose: the model lists r1 before r2 by their numbers, not by
        // insertion.
        addItem(u"r2"_s, root, 2);
        addItem(u"r1"_s, root, 1);
        addItem(u"Deep Item"_s, grandchild, 1);
        addItem(u"Outside"_s, loose, 1);
    }

    QString root, child, grandchild, loose;
};

TEST_P(ItemTreeTest, FoldersReadTheirItemsOnlyWhenOpened)
{
    ItemTreeModel model(*data);
    model.reload();
    // Orphan appears at the top level because its parent row is missing, and the item of the
    // category without a tree row sits there as well.
    EXPECT_EQ(names(model), (QStringList{u"Root"_s, u"Orphan"_s, u"Outside"_s}));

    const QModelIndex rootIndex = model.index(0, 0);
    EXPECT_EQ(names(model, rootIndex), QStringList{u"Child"_s});
    // Before fetching, only subfolders are present; the items are read once fetchMore is called,
    // after which nothing more can be fetched.
    EXPECT_TRUE(model.canFetchMore(rootIndex));
    model.fetchMore(rootIndex);
    EXPECT_FALSE(model.canFetchMore(rootIndex));
    EXPECT_EQ(names(model, rootIndex), (QStringList{u"Child"_s, u"r1"_s, u"r2"_s}));
    EXPECT_FALSE(model.hasChildren(model.index(1, 0))); // Orphan: no rows below it

    // The search ignores letter case and opens the folder of an item found deep down.
    EXPECT_EQ(pathTo(model.find(u"abc"_s)), (QStringList{u"Root"_s, u"Child"_s, u"ABC"_s}));
    EXPECT_EQ(pathTo(model.find(u" deep item "_s)),
              (QStringList{u"Root"_s, u"Child"_s, u"ABC"_s, u"Deep Item"_s}));
    EXPECT_FALSE(model.find(u"nothing"_s).isValid());
}

TEST_P(ItemTreeTest, PopupCommandsFollowTheNodeAndTheMode)
{
    using Mode = TMatTree::Mode;
    enum Pick
    {
        Nothing,
        Category,
        Item
    };
    // Each case gives a mode, what is selected and the expected enabled state of the three popup
    // actions.
    const struct
    {
        Mode mode;
        Pick pick;
        bool addCategory, addItem, send;
    } cases[] = {
        {Mode::MainMenu, Nothing, true, false, false},
        {Mode::MainMenu, Category, true, true, false},
        {Mode::MainMenu, Item, false, false, false},
        {Mode::Brand, Category, true, true, true},
        {Mode::Device, Category, true, true, true},
        {Mode::Device, Item, false, false, false},
        {Mode::RepairModel, Category, true, true, false},
    };
    const HomeFolder home(homePath());
    for (const auto& c : cases) {
        TMatTree tree(*data, home, c.mode);
        tree.show();
        // findName selects the matching node; with nothing picked the selection is cleared so no
        // node is current.
        if (c.pick != Nothing)
            ASSERT_TRUE(tree.findName(c.pick == Category ? u"Root"_s : u"r1"_s));
        else
            tree.tree()->clearSelection();
        // The enabled states are refreshed from the current selection only when this is called.
        tree.updatePopupMenu();
        const auto enabled = [&tree](const QString& name) {
            return tree.popupMenu()->findChild<QAction*>(name)->isEnabled();
        };
        EXPECT_EQ(enabled(u"AddCategory"_s), c.addCategory) << int(c.mode) << c.pick;
        EXPECT_EQ(enabled(u"AddItem"_s), c.addItem) << int(c.mode) << c.pick;
        EXPECT_EQ(enabled(u"SendToRepair"_s), c.send) << int(c.mode) << c.pick;
    }
}

TEST_P(ItemTreeTest, APickingTreeReturnsTheChosenCategory)
{
    TMatTree tree(*data, HomeFolder(homePath()), TMatTree::Mode::Brand);
    tree.show();
    // Lower-case "child" still finds the category named Child.
    ASSERT_TRUE(tree.findName(u"child"_s));
    // In Brand mode the action records the selected category as the result and remembers its name
    // in lastNode.
    tree.popupMenu()->findChild<QAction*>(u"SendToRepair"_s)->trigger();
    EXPECT_EQ(tree.result().guid, child);
    EXPECT_EQ(tree.result().name, u"Child"_s);
    EXPECT_EQ(TMatTree::lastNode(), u"Child"_s);
}

VX_INSTANTIATE_ENGINE_TESTS(ItemTreeTest);
