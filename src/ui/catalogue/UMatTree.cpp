/*
 * Shows the item tree dialog: a QTreeView over ItemTreeModel with a name search box and a
 * right-click menu for adding categories, adding items and handing a category back to a repair
 * window. A non-spontaneous show rereads the model and reselects the node named in a file-wide
 * string that done() fills, so all tree windows share that memory. Double click or Enter on an
 * item either opens its item card or, in the picking modes, stores a Choice and accepts; Delete
 * removes the selected node after a confirmation. Database calls go through
 * ArMessages::runOrReport, and after each change the tree is reread with its open folders kept
 * open.
 */
#include "UMatTree.h"

#include "ItemTreeModel.h"
#include "UMat.h"
#include "core/db/DbError.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Name of the node selected when a TMatTree last closed; one value for every instance, written
// only by done() and read by openOnLastNode() and lastNode().
QString g_lastNode;

// Messages raised while the tree's editor closes are shown once it has closed.
void informLater(QObject* context, const QString& text)
{
    // A zero-delay single shot runs the lambda on a later pass of the event loop, and tying it to
    // context drops it if that object is destroyed first; text is captured by value so it outlives
    // the caller.
    QTimer::singleShot(0, context, [text] { ArMessages::information(text); });
}

// Scoped wait cursor: the override is pushed on construction and popped on destruction, so it is
// restored even when the work in its scope throws; copying is deleted so each push meets exactly
// one pop.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// Builds and wires the widgets; the tree is first read later, by rebuild() from showEvent.
TMatTree::TMatTree(TDataMod& dataModule, const HomeFolder& home, Mode mode, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_home(home), m_mode(mode),
      m_model(new ItemTreeModel(dataModule, this))
{
    setWindowTitle(u"شجرة المواد"_s);
    setLayoutDirection(Qt::RightToLeft);
    resize(460, 640);

    m_searchBox = new QLineEdit;
    m_searchBox->setObjectName(u"MatName"_s);
    m_searchBox->setPlaceholderText(u"بحث بالاسم"_s);
    auto* search = new QPushButton(u"بحث"_s);
    search->setObjectName(u"SearchButton"_s);
    // Keeps this button from becoming the dialog's default when focused; Return in the search box
    // reaches searchClick through returnPressed.
    search->setAutoDefault(false);
    connect(m_searchBox, &QLineEdit::returnPressed, this, &TMatTree::searchClick);
    connect(search, &QPushButton::clicked, this, &TMatTree::searchClick);

    m_tree = new QTreeView;
    m_tree->setObjectName(u"TreeView1"_s);
    m_tree->setModel(m_model);
    m_tree->header()->hide();
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the platform edit key opens the name editor; double click stays free for expanding
    // folders and for activateIndex.
    m_tree->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_tree->setExpandsOnDoubleClick(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter turns Delete and Enter on the tree into deleteSelected and node activation; see
    // eventFilter.
    m_tree->installEventFilter(this);
    connect(m_tree, &QTreeView::customContextMenuRequested, this, &TMatTree::showPopup);
    connect(m_tree, &QTreeView::doubleClicked, this, &TMatTree::activateIndex);
    // renameCategory stores the new name in the database and changes the model's text only when
    // that succeeds.
    connect(m_model, &ItemTreeModel::renameRequested, this, &TMatTree::renameCategory);
    connect(m_model, &ItemTreeModel::loadFailed, this,
            [this](const QString& message) { informLater(this, message); });

    m_popupMenu = new QMenu(this);
    m_popupMenu->setLayoutDirection(Qt::RightToLeft);
    m_addCategory = addMenuAction(u"اضافة صنف"_s, u"AddCategory"_s, &TMatTree::addCategoryClick);
    m_addItem = addMenuAction(u"إضافة مادة"_s, u"AddItem"_s, &TMatTree::addItemClick);
    m_sendToRepair = addMenuAction(u"ارسال إلى بطاقة الصيانة"_s, u"SendToRepair"_s,
                                   &TMatTree::sendToRepairClick);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_searchBox, 1);
    searchRow->addWidget(search);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(m_tree, 1);
}

// Adds one popup command with an object name, connects it to a member slot of this dialog and
// returns it so updatePopupMenu can enable or disable it.
QAction* TMatTree::addMenuAction(const QString& caption, const QString& name,
                                 void (TMatTree::*slot)())
{
    QAction* action = m_popupMenu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

QString TMatTree::lastNode()
{
    return g_lastNode;
}

void TMatTree::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as a window restored by the window system, leave the view and
    // selection as they were; only a show the application asks for rereads the tree.
    if (!event->spontaneous())
        openOnLastNode();
}

void TMatTree::openOnLastNode()
{
    // The tree is read before searching so findName walks fresh data; the remembered name goes
    // into the search box so pressing Search repeats it.
    rebuild();
    m_searchBox->setText(g_lastNode);
    findName(g_lastNode);
}

void TMatTree::done(int result)
{
    // The selected name is remembered whether the dialog is accepted or rejected; with nothing
    // selected the previous name is kept.
    if (const ItemTreeModel::Node* node = m_model->node(selectedIndex()))
        g_lastNode = node->name;
    QDialog::done(result);
}

void TMatTree::rebuild()
{
    // Open folders are noted by guid, not by QModelIndex, because reload() can replace the nodes
    // and invalidate every index taken before it.
    QSet<QString> open;
    for (const ItemTreeModel::Node* category : m_model->categories())
        if (m_tree->isExpanded(m_model->indexOf(category)))
            open.insert(category->guid);
    // If reading fails the error is shown and no folder is reopened.
    if (!ArMessages::runOrReport(u"تعذر قراءة شجرة المواد"_s, [this] { m_model->reload(); }))
        return;
    // Categories whose guid is gone after the reload are simply not reopened.
    for (const ItemTreeModel::Node* category : m_model->categories())
        if (open.contains(category->guid))
            m_tree->expand(m_model->indexOf(category));
}

QModelIndex TMatTree::selectedIndex() const
{
    // With SingleSelection there is at most one selected index; an empty selection gives an
    // invalid index, and callers treat a null node() as nothing selected.
    const QModelIndexList selected = m_tree->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

void TMatTree::selectIndex(const QModelIndex& index)
{
    // Ancestors are walked from the nearest upward and prepended, so the list runs top-down; for
    // an item under A then B the list is A, B, and each folder is opened after its parent.
    QModelIndexList above;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        above.prepend(up);
    for (const QModelIndex& folder : above)
        m_tree->expand(folder);
    // Selecting, scrolling and focusing together let Enter or Delete act on the found node at
    // once.
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    m_tree->setFocus();
}

bool TMatTree::findName(const QString& name)
{
    QModelIndex found;
    // found stays invalid when find() throws, so false covers both a failed search, already
    // reported, and no match.
    if (!ArMessages::runOrReport(u"تعذر البحث"_s, [&] { found = m_model->find(name); }))
        return false;
    if (!found.isValid())
        return false;
    selectIndex(found);
    return true;
}

void TMatTree::searchClick()
{
    findName(m_searchBox->text());
}

void TMatTree::updatePopupMenu()
{
    // Right-clicking empty space leaves no node, so only adding a category is enabled, at the top
    // level. On a category, adding a category and an item are enabled, and sending to repair only
    // in Brand or Device mode; on an item nothing is enabled.
    const ItemTreeModel::Node* node = m_model->node(selectedIndex());
    const bool category = node && node->isCategory();
    m_addCategory->setEnabled(!node || category);
    m_addItem->setEnabled(category);
    m_sendToRepair->setEnabled(category && (m_mode == Mode::Brand || m_mode == Mode::Device));
}

void TMatTree::showPopup(const QPoint& position)
{
    // The current index is set before the menu opens so its commands act on the node under the
    // pointer, not an older selection.
    const QModelIndex index = m_tree->indexAt(position);
    if (index.isValid()) {
        m_tree->setCurrentIndex(index);
    } else {
        // A click beside the nodes: a new category goes to the top level.
        m_tree->clearSelection();
        m_tree->setCurrentIndex({});
    }
    updatePopupMenu();
    // exec blocks until the menu closes; a chosen command runs through its triggered connection.
    m_popupMenu->exec(m_tree->viewport()->mapToGlobal(position));
}

void TMatTree::addCategoryClick()
{
    const QModelIndex parent = selectedIndex();
    const ItemTreeModel::Node* node = m_model->node(parent);
    // A category is never added under an item; that case returns without a message.
    if (node && !node->isCategory())
        return;
    std::optional<TreePlace> under;
    // With no node, under stays empty and the category goes to the top level; otherwise it is
    // placed by the selected category's guid, row and depth.
    if (node)
        under = TreePlace{node->categoryGuid, node->row, node->depth()};
    TreeCategoryRow row;
    if (!ArMessages::runOrReport(u"تعذر إضافة الصنف"_s,
                                 [&] { row = CategoryStore::addCategory(m_data, under); }))
        return;
    // Only the new row is inserted into the model, without a full reread, and its name editor
    // opens at once.
    const QModelIndex added = m_model->insertCategory(parent, row);
    selectIndex(added);
    m_tree->edit(added);
}

void TMatTree::addItemClick()
{
    // Opens a card for a new item in the selected category; without a selected category nothing
    // happens.
    const ItemTreeModel::Node* node = m_model->node(selectedIndex());
    if (!node || !node->isCategory())
        return;
    ItemCardRequest request;
    request.purpose = ItemCardRequest::Purpose::NewInCategory;
    request.categoryGuid = node->categoryGuid;
    request.categoryName = node->name;
    openItemCard(request);
}

// The card runs modally; only a save rereads the tree and searches for the saved name so the new
// or changed item is selected. A cancelled card leaves the tree untouched.
void TMatTree::openItemCard(const ItemCardRequest& request)
{
    TMatForm card(m_data, m_home, request, this);
    card.exec();
    const ItemCardResult saved = card.result();
    if (!saved.saved())
        return;
    rebuild();
    m_searchBox->setText(saved.name);
    findName(saved.name);
}

void TMatTree::sendToRepairClick()
{
    const ItemTreeModel::Node* node = m_model->node(selectedIndex());
    // Repeats the menu's enabling rule, so only a category in Brand or Device mode is returned;
    // the Choice holds the node's categoryGuid, while items picked in activateIndex hand back
    // node->guid.
    if (!node || !node->isCategory() || (m_mode != Mode::Brand && m_mode != Mode::Device))
        return;
    m_result = {node->categoryGuid, node->name};
    accept();
}

void TMatTree::activateIndex(const QModelIndex& index)
{
    const ItemTreeModel::Node* node = m_model->node(index);
    // Categories are skipped here: double click expands them and Enter toggles them in
    // eventFilter.
    if (!node || node->isCategory())
        return;
    switch (m_mode) {
    // From the main menu an item opens its card by code, and a save rereads the tree.
    case Mode::MainMenu: {
        ItemCardRequest request;
        request.purpose = ItemCardRequest::Purpose::OpenCode;
        request.code = node->code;
        openItemCard(request);
        break;
    }
    // The picking modes hand the item's guid and name to the opener through result() and close the
    // dialog.
    case Mode::RepairModel:
    case Mode::RepairSearch:
    case Mode::PartsReport:
        m_result = {node->guid, node->name};
        accept();
        break;
    // These modes pick categories, so activating an item does nothing.
    case Mode::Brand:
    case Mode::Device:
        break;
    }
}

void TMatTree::deleteSelected()
{
    const ItemTreeModel::Node* node = m_model->node(selectedIndex());
    if (!node)
        return;
    const QString question = node->isCategory()
                                 ? u"سوف يتم حذف الصنف  "_s + node->name +
                                       u" مع كامل محتوياتة من مواد واصناف   هل تريد المتابعة"_s
                                 : u"سيتم حذف المادة  "_s + node->name + u" هل تريد المتابعة؟"_s;
    if (ArMessageDlg(question, MsgKind::Warning, MsgButton::Yes | MsgButton::No) != MsgButton::Yes)
        return;
    // The parent's guid is copied first because rebuild() can free node and its parent; it is used
    // afterwards to reselect the parent folder.
    const QString parentNode = node->parent ? node->parent->guid : QString();
    TreeDeletion deletion;
    // The wait cursor lives only inside the lambda, so it is restored before any error or refusal
    // message appears.
    if (!ArMessages::runOrReport(u"تعذر الحذف، لم يحذف شيء"_s, [&] {
            WaitCursor wait;
            deletion = node->isCategory()
                           ? CategoryStore::deleteCategoryWithContents(m_data, node->categoryGuid)
                           : CategoryStore::deleteItem(m_data, node->guid);
        }))
        return;
    // A refusal from the store is an ordinary result, not an exception: its text is shown and the
    // tree is not reread.
    if (!deletion.deleted()) {
        ArMessages::error(deletion.refusal());
        return;
    }
    rebuild();
    // For a top-level node parentNode is empty and selectCategoryNode returns without selecting.
    selectCategoryNode(parentNode);
    TDone_Msg_Fm::showDone(this);
}

// Linear search of categories() by node guid; an unknown guid selects nothing.
void TMatTree::selectCategoryNode(const QString& nodeGuid)
{
    if (nodeGuid.isEmpty())
        return;
    for (const ItemTreeModel::Node* category : m_model->categories())
        if (category->guid == nodeGuid) {
            selectIndex(m_model->indexOf(category));
            return;
        }
}

void TMatTree::renameCategory(const QModelIndex& index, const QString& name)
{
    const ItemTreeModel::Node* node = m_model->node(index);
    if (!node)
        return;
    // An empty name is refused and the model keeps the old text.
    if (name.isEmpty()) {
        informLater(this, u"ادخل اسم الصنف"_s);
        return;
    }
    // A DbError becomes a deferred message of a fixed prefix plus e.message(), and the model keeps
    // the old name; only after the store succeeds is the model's text changed.
    try {
        CategoryStore::renameCategory(m_data, node->categoryGuid, name);
    } catch (const DbError& e) {
        informLater(this, u"تعذر تغيير اسم الصنف: "_s + e.message());
        return;
    }
    m_model->setName(index, name);
    informLater(this, u"تم تغيير اسم الصنف"_s);
}

// Keys the name editor passes on to the tree are not the tree's.
bool TMatTree::nameBeingEdited() const
{
    // True when focus sits on a child widget of the tree other than the tree itself, such as the
    // open name editor.
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus != m_tree && m_tree->isAncestorOf(focus);
}

bool TMatTree::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the tree itself are handled, and none while a name is edited, so Delete
    // and Enter keep their meaning inside the editor.
    if (watched != m_tree || event->type() != QEvent::KeyPress || nameBeingEdited())
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete) {
        deleteSelected();
        return true;
    }
    // Other keys return false so the tree handles them itself, such as arrows and the edit key.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Enter acts on the node as a double click does.
    const QModelIndex index = m_tree->currentIndex();
    // Enter on a category toggles it open or closed; anything else goes to activateIndex, which
    // ignores what is not an item. Enter is consumed in both cases.
    if (const ItemTreeModel::Node* node = m_model->node(index); node && node->isCategory())
        m_tree->setExpanded(index, !m_tree->isExpanded(index));
    else
        activateIndex(index);
    return true;
}
