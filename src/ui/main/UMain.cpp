/*
 * The main window. It builds its menus, quick buttons, central area and two alert panels from
 * MainMenuLayout and registers every menu QAction by name in m_entries, then maps those names to
 * opener functions in m_openers. A triggered entry looks up its opener by name and runs it. An
 * entry is enabled only when it has an opener and the logged-in user's flags permit it. Start-up
 * runs once, after the first show: connect to the database, provision it, then ask for a login,
 * retrying each step until it succeeds or the user gives up. Most windows open modally while
 * openDimmed dims the main window.
 */
#include "UMain.h"

#include "AlertPanel.h"
#include "UAbout.h"
#include "core/db/DbError.h"
#include "core/db/DisplayFormat.h"
#include "core/db/TDataMod.h"
#include "core/repair/RepairAlerts.h"
#include "core/setup/OptionsIni.h"
#include "core/setup/Startup.h"
#include "core/stock/ExpiryBatches.h"
#include "core/stock/StockAlerts.h"
#include "core/users/MenuCodes.h"
#include "core/users/UserStore.h"
#include "ui/catalogue/UCategory.h"
#include "ui/catalogue/UMat.h"
#include "ui/catalogue/UMatTree.h"
#include "ui/catalogue/UMat_Price.h"
#include "ui/catalogue/UPrice_Mat2.h"
#include "ui/catalogue/USearchCategory.h"
#include "ui/catalogue/UUpdateDolar.h"
#include "ui/documents/URec.h"
#include "ui/documents/UTalabea.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/TextTableModel.h"
#include "ui/maintenance/BackupActions.h"
#include "ui/maintenance/UFix.h"
#include "ui/maintenance/UFix2.h"
#include "ui/maintenance/UTadoer.h"
#include "ui/money/UAcountPrint.h"
#include "ui/money/UBox.h"
#include "ui/money/ULaterBill.h"
#include "ui/money/UPay.h"
#include "ui/money/URepConnect.h"
#include "ui/money/URepTaamen.h"
#include "ui/money/USundres.h"
#include "ui/money/USundres_Pay.h"
#include "ui/money/UUpBox.h"
#include "ui/money/Uwininngs.h"
#include "ui/parties/UConnectAccounts.h"
#include "ui/parties/UCust.h"
#include "ui/references/UCurrency.h"
#include "ui/references/UDepot.h"
#include "ui/references/UTaameen.h"
#include "ui/settings/ServerOptions.h"
#include "ui/settings/UAddress.h"
#include "ui/settings/UGeneral.h"
#include "ui/settings/UPrinter.h"
#include "ui/settings/UTimeVal.h"
#include "ui/stock/UAmountsPrint.h"
#include "ui/stock/UExcelAmount.h"
#include "ui/stock/UExpired.h"
#include "ui/stock/UInvetory.h"
#include "ui/stock/UMaterMoveingP.h"
#include "ui/stock/UMaterMovone.h"
#include "ui/stock/UMaxMovement.h"
#include "ui/stock/UMovMat.h"
#include "ui/stock/UNegativeAmount.h"
#include "ui/stock/UPDay.h"
#include "ui/stock/URepCoropted.h"
#include "ui/stock/UToOrder.h"
#include "ui/stock/UTrans.h"
#include "ui/stock/UYearRep.h"
#include "ui/users/UPass.h"
#include "ui/users/UUsers.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace {

// About 0.78 opacity (200 of 255) while a child dialog runs over the window.
constexpr double DimmedOpacity = 200.0 / 255.0;
// The date box of the repair panel shows this value as empty: no date filter.
const QDate NoDate(2000, 1, 1);
// Index of the last repair state entry, the one meaning no state filter; refreshRepairAlerts turns
// it into nullopt.
constexpr int AllOpenCards = 3;

// The platform's own message box, as the barcode and help commands report a failure.
// A button that does exactly what an entry does, and is enabled and shown with it.
void followAction(QAbstractButton* button, QAction* action)
{
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    // sync runs once now and again on every changed signal, so the button's enabled state follows
    // the action's whenever refreshEntryStates changes it.
    auto sync = [button, action] { button->setEnabled(action->isEnabled()); };
    QObject::connect(action, &QAction::changed, button, sync);
    sync();
}

} // namespace

TMainForm::TMainForm(const HomeFolder& home, TDataMod& dataModule, QWidget* parent)
    : QMainWindow(parent), m_home(home), m_data(dataModule),
      m_modulesShown(OptionsIni::showModules(home))
{
    setObjectName(u"MainForm"_s);
    setWindowTitle(u"الواجهة الرئيسية- نسخة صيدلية"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Order matters: the buttons look up entries the menus created, applyModuleVisibility and
    // registerOpeners read m_entries, and refreshEntryStates needs the openers to decide what is
    // enabled.
    buildMenus();
    buildQuickButtons();
    buildCentralArea();
    applyModuleVisibility();
    registerOpeners();
    refreshEntryStates();
    // The status label is created before updateStatus, which writes into it.
    m_status = new QLabel;
    statusBar()->addPermanentWidget(m_status, 1);
    updateStatus();
}

void TMainForm::buildMenus()
{
    for (const MainMenuLayout::Menu& layout : MainMenuLayout::menus()) {
        QMenu* menu = menuBar()->addMenu(layout.caption);
        menu->setObjectName(layout.name);
        // Menu-bar menus are registered too, so permissions and module visibility can act on a
        // whole menu through its menuAction.
        registerEntry(menu->menuAction(), layout.name);
        addItems(menu, layout.items);
    }
}

void TMainForm::addItems(QMenu* menu, const QList<MainMenuLayout::Item>& items)
{
    for (const MainMenuLayout::Item& item : items) {
        QAction* action = nullptr;
        // An item with children becomes a submenu built recursively, and its menuAction stands for
        // it; a leaf becomes a plain action.
        if (item.children.isEmpty()) {
            action = menu->addAction(item.caption);
        } else {
            QMenu* submenu = menu->addMenu(item.caption);
            submenu->setObjectName(item.name);
            addItems(submenu, item.children);
            action = submenu->menuAction();
        }
        // An empty QKeySequence sets no shortcut, so items without a shortcut in the layout get
        // none.
        action->setShortcut(item.shortcut);
        action->setVisible(!item.hidden);
        registerEntry(action, item.name);
    }
}

QAction* TMainForm::registerEntry(QAction* action, const QString& name)
{
    action->setObjectName(name);
    // insert replaces any earlier action of the same name, so each name maps to the last action
    // registered under it.
    m_entries.insert(name, action);
    // The opener is looked up when the entry is triggered, not now, so openers registered later
    // are found, and a name without an opener does nothing.
    connect(action, &QAction::triggered, this, [this, name] {
        if (const auto open = m_openers.value(name))
            open();
    });
    return action;
}

void TMainForm::buildQuickButtons()
{
    QToolBar* bar = addToolBar(u"الوصول السريع"_s);
    bar->setObjectName(u"QuickButtons"_s);
    bar->setMovable(false);
    for (const MainMenuLayout::Button& item : MainMenuLayout::quickButtons()) {
        auto* button = new QToolButton;
        button->setObjectName(item.name);
        button->setText(item.caption);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // addWidget returns the toolbar's own action for the button; the Slot suffix on its name
        // lets applyModuleVisibility find that action and hide the repair button.
        QAction* shown = bar->addWidget(button);
        shown->setObjectName(item.name + u"Slot"_s);
        // The button triggers the menu entry named by its action and shares that entry's enabled
        // state.
        followAction(button, m_entries.value(item.action));
    }
}

QWidget* TMainForm::buildShortcutButtons()
{
    auto* row = new QWidget;
    row->setObjectName(u"ShortcutButtons"_s);
    auto* layout = new QHBoxLayout(row);
    for (const MainMenuLayout::Button& item : MainMenuLayout::shortcutButtons()) {
        auto* button = new QPushButton(item.caption);
        button->setObjectName(item.name);
        button->setFlat(true);
        button->setMinimumHeight(64);
        button->setStyleSheet(u"QPushButton { font-size: 13pt; font-weight: bold; color: #004d4d;"
                              u" background: rgba(255,255,255,150); border-radius: 8px; }"
                              u"QPushButton:disabled { color: #8a9a9a; }"_s);
        followAction(button, m_entries.value(item.action));
        layout->addWidget(button);
    }
    return row;
}

void TMainForm::buildCentralArea()
{
    auto* central = new QWidget;
    central->setObjectName(u"Background"_s);
    central->setStyleSheet(u"#Background { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                           u" stop:0 #e6f4f4, stop:1 #9fd3d3); }"_s);
    // Both panels must exist before the layout below adds them; each starts hidden until it is
    // toggled.
    buildStockAlertPanel();
    buildRepairAlertPanel();

    auto* panels = new QHBoxLayout;
    panels->addWidget(m_stockAlerts, 0, Qt::AlignTop);
    panels->addWidget(m_repairAlerts, 0, Qt::AlignTop);
    panels->addStretch();

    auto* title = new QLabel(u"Vantorixa\nنسخة صيدلية"_s);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(u"font-size: 30pt; font-weight: bold; color: rgba(0,90,90,120);"_s);

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(panels);
    layout->addWidget(title, 1);
    layout->addWidget(buildShortcutButtons());
    setCentralWidget(central);
}

void TMainForm::buildStockAlertPanel()
{
    m_stockAlerts = new AlertPanel(u"Alert"_s, u"Alerting"_s, {u"م"_s, u"التنبيه"_s, u"guid"_s});
    // Column 2 holds the item guid, kept in the model but not shown.
    m_stockAlerts->grid()->setColumnHidden(2, true);
    m_stockAlerts->grid()->verticalHeader()->hide();
    m_stockAlerts->setFixedSize(440, 300);
    connect(m_stockAlerts, &AlertPanel::refreshRequested, this, &TMainForm::refreshStockAlerts);
    m_stockAlerts->hide();
}

void TMainForm::buildRepairAlertPanel()
{
    m_repairAlerts = new AlertPanel(u"GBConserving"_s, u"تنبيهات"_s,
                                    {u"رقم البطاقة"_s, u"اسم الزبون"_s, u"تاريخ الاستلام"_s,
                                     u"حالة البطاقة"_s, u"GuidConserving"_s});
    // Column 4 holds the card guid, hidden in the same way as the stock panel's guid.
    m_repairAlerts->grid()->setColumnHidden(4, true);
    m_repairAlerts->setFixedSize(560, 320);

    auto* label = new QLabel(u"البطاقات المفتوحة"_s);
    m_repairStateFilter = new QComboBox;
    m_repairStateFilter->setObjectName(u"CombSat"_s);
    m_repairStateFilter->addItems(
        {u"منتهي"_s, u"قيد الصيانة"_s, u"انتظار"_s, u"كل البطاقات المفتوحة"_s});
    m_repairStateFilter->setCurrentIndex(AllOpenCards);
    m_repairDateFilter = new QDateEdit;
    m_repairDateFilter->setObjectName(u"FDate"_s);
    m_repairDateFilter->setCalendarPopup(true);
    // The special value text applies only at the minimum date, so the minimum must equal NoDate
    // for the blank to appear.
    m_repairDateFilter->setMinimumDate(NoDate);
    m_repairDateFilter->setSpecialValueText(u" "_s);
    m_repairDateFilter->setDisplayFormat(DisplayFormat::datePattern());
    m_repairDateFilter->setDate(NoDate);
    // Positions 1 to 3 put the filters just after the caption, which sits at 0 in the tool row,
    // and before the stretch.
    m_repairAlerts->toolRow()->insertWidget(1, label);
    m_repairAlerts->toolRow()->insertWidget(2, m_repairStateFilter);
    m_repairAlerts->toolRow()->insertWidget(3, m_repairDateFilter);

    // Choosing a state clears the date; either change reloads the list.
    connect(m_repairStateFilter, &QComboBox::activated, this, [this] {
        // dateChanged is blocked while the date is reset, so the list reloads once, not twice.
        const QSignalBlocker quiet(m_repairDateFilter);
        m_repairDateFilter->setDate(NoDate);
        refreshRepairAlerts();
    });
    connect(m_repairDateFilter, &QDateEdit::dateChanged, this, &TMainForm::refreshRepairAlerts);
    connect(m_repairAlerts, &AlertPanel::refreshRequested, this, [this] {
        const QSignalBlocker quiet(m_repairDateFilter);
        m_repairDateFilter->setDate(NoDate);
        // setCurrentIndex does not emit activated, so only the explicit call below reloads the
        // list.
        m_repairStateFilter->setCurrentIndex(AllOpenCards);
        refreshRepairAlerts();
    });
    m_repairAlerts->hide();
}

void TMainForm::applyModuleVisibility()
{
    using MainMenuLayout::Module;
    // Only menus of non-pharmacy modules are toggled; pharmacy menus stay as built.
    for (const MainMenuLayout::Menu& menu : MainMenuLayout::menus())
        if (menu.module != Module::Pharmacy)
            m_entries.value(menu.name)->setVisible(m_modulesShown);
    // Everything of the repair module follows its menu.
    m_entries.value(MenuCode::ToggleRepairAlerts)->setVisible(m_modulesShown);
    if (auto* slot = findChild<QAction*>(u"tefxSpeedButton10Slot"_s))
        slot->setVisible(m_modulesShown);
    // The store transfer entry is hidden in the layout data and shown here only when the options
    // file turns transfers on.
    m_entries.value(MenuCode::StoreTransfer)->setVisible(OptionsIni::showTransfers(m_home));
}

// First gives every menu and submenu entry an empty opener, which refreshEntryStates needs in
// order to enable it, then fills in the leaf entries; a later insert of the same name replaces an
// earlier one.
void TMainForm::registerOpeners()
{
    // Menus and submenus only open their items.
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        if (it.value()->menu())
            m_openers.insert(it.key(), [] {});
    registerCatalogueWindows();
    registerInvoicingWindows();
    registerMoneyWindows();
    registerStockWindows();
    m_openers.insert(MenuCode::BackupToDisk, [this] { BackupActions::backupToDisk(this, m_data); });
    m_openers.insert(MenuCode::RestoreFromDisk, [this] {
        // Only a restore that reports success reloads the current user, whose record may differ in
        // the restored data.
        if (BackupActions::restoreFromDisk(this, m_data))
            afterRestore();
    });
    m_openers.insert(MenuCode::Exit, [this] { close(); });
    m_openers.insert(MenuCode::LogIn, [this] { showLogin(); });
    m_openers.insert(MenuCode::UserPermissions, [this] {
        TUsers_Form users(m_data, this);
        openDimmed(users);
    });
    m_openers.insert(MenuCode::ToggleStockAlerts, [this] { toggleStockAlerts(); });
    m_openers.insert(MenuCode::ShopInformation, [this] {
        TAddress_Form address(m_data, this);
        openDimmed(address);
    });
    m_openers.insert(MenuCode::GeneralSettings, [this] {
        TGeneral_Form general(m_data, m_globals, this);
        openDimmed(general);
    });
    m_openers.insert(MenuCode::PrintSettings, [this] {
        TPrinter_Form printer(m_home, this);
        openDimmed(printer);
    });
    m_openers.insert(MenuCode::AboutProduct, [this] { showAbout(); });
    m_openers.insert(MenuCode::BarcodeDesigner, [this] { startBarcodeDesigner(); });
    m_openers.insert(MenuCode::Help, [this] { openHelp(); });
    m_openers.insert(MenuCode::ToggleRepairAlerts, [this] { toggleRepairAlerts(); });
}

void TMainForm::registerCatalogueWindows()
{
    const auto dataModule = std::ref(m_data);
    m_openers.insert(MenuCode::ItemCard, dimmed<TMatForm>(dataModule, m_home, ItemCardRequest{}));
    m_openers.insert(MenuCode::CategoryCard, dimmed<TCategoryForm>(dataModule));
    // The item tree opens without dimming the main window.
    m_openers.insert(MenuCode::ItemTree, [this] {
        TMatTree tree(m_data, m_home, TMatTree::Mode::MainMenu, this);
        tree.exec();
    });
    m_openers.insert(MenuCode::CategoryItemSearch,
                     dimmed<TSearch_Category_Form>(dataModule, m_home));
    m_openers.insert(MenuCode::PriceListPrint, dimmed<TMat_Price>(dataModule));
    m_openers.insert(MenuCode::SupplierCard,
                     dimmed<TCustForm>(dataModule, PartyKind::Supplier, TCustForm::Mode::Normal));
    m_openers.insert(MenuCode::CustomerCard,
                     dimmed<TCustForm>(dataModule, PartyKind::Customer, TCustForm::Mode::Normal));
    m_openers.insert(MenuCode::LinkAccounts, dimmed<TConnect_Acounts_Form>(dataModule));
    m_openers.insert(MenuCode::StoreCard, dimmed<TDepotForm>(dataModule));
    m_openers.insert(MenuCode::Currencies, dimmed<TCurrForm>(dataModule));
    m_openers.insert(MenuCode::Insurers, dimmed<TTaameen_Form>(dataModule));
}

void TMainForm::registerInvoicingWindows()
{
    const std::pair<QString, InvoiceMode> invoiceEntries[] = {
        {MenuCode::PurchaseInvoice, InvoiceMode::purchase()},
        {MenuCode::SaleInvoice, InvoiceMode::sale()},
        {MenuCode::PurchaseReturn, InvoiceMode::purchaseReturn()},
        {MenuCode::SaleReturn, InvoiceMode::saleReturn()},
        {MenuCode::OpeningStock, InvoiceMode::openingStock()},
    };
    for (const auto& [name, mode] : invoiceEntries) {
        // The mode is copied into a named local so the lambda can capture it by value; a lambda
        // cannot capture structured bindings before C++20.
        const InvoiceMode windowMode = mode;
        m_openers.insert(name, [this, windowMode] { openInvoiceWindow(windowMode); });
    }
    const auto dataModule = std::ref(m_data);
    const auto globals = std::ref(m_globals);
    // The flags are read when the window opens: those of whoever is logged in then.
    const auto flags = std::cref(m_flags);
    const std::pair<QString, InvoiceMode> orderEntries[] = {
        {MenuCode::PurchaseOrder, InvoiceMode::purchaseOrder()},
        {MenuCode::SaleOrder, InvoiceMode::saleOrder()},
    };
    for (const auto& [name, mode] : orderEntries)
        m_openers.insert(name, dimmed<TTalabeaForm>(dataModule, m_home, globals, flags, mode));
    m_openers.insert(MenuCode::InstallmentPayments, dimmed<TPayForm>(dataModule, m_home, globals));
    m_openers.insert(MenuCode::DeferredInvoices,
                     dimmed<TLaterBill_Form>(dataModule, m_home, globals));
    m_openers.insert(MenuCode::SupplierCustomerStatement, dimmed<TRep_Connect_Form>(dataModule));
    m_openers.insert(MenuCode::InsurerAmounts, dimmed<TRep_Taamen>(dataModule));
    m_openers.insert(MenuCode::ExpiredItems, [this] {
        // A cancelled months prompt opens nothing; otherwise the months are turned into days for
        // the expired items window.
        const std::optional<int> months = TTimeVal_Form::askMonths(this);
        if (!months)
            return;
        TExpired_Form expired(m_data, daysOfMonths(*months), this);
        openDimmed(expired);
    });
}

void TMainForm::registerMoneyWindows()
{
    const auto dataModule = std::ref(m_data);
    m_openers.insert(MenuCode::CashBoxMovement, dimmed<TBoxForm>(dataModule));
    m_openers.insert(MenuCode::CashBoxAdjustment, dimmed<TUpBox_Form>(dataModule));
    m_openers.insert(MenuCode::PartyAccount, dimmed<TAcountPrint_Form>(dataModule));
    m_openers.insert(MenuCode::ProfitReport, dimmed<TWininngs_Form>(dataModule));
    m_openers.insert(MenuCode::ExpenseKinds, dimmed<TSundres_Form>(dataModule));
    // Asked before the window opens; the window asks again with what will be deleted.
    m_openers.insert(MenuCode::BalanceCarryOver, [this] {
        // Declining returns before the carry-over window is even built.
        if (!ArMessages::askNoOk(u"هل تريد بالفعل تدوير الارصدة؟"_s))
            return;
        TTadoer_Form carryOver(m_data, m_home, m_globals, this);
        openDimmed(carryOver);
    });
    // The user and the kinds permission are those of whoever is logged in when the bills open.
    m_openers.insert(MenuCode::SundryInvoices, [this] {
        TSundres_Pay_Form bills(m_data, m_globals.currentUserGuid,
                                m_flags.enables(MenuCode::ExpenseKinds), this);
        openDimmed(bills);
    });
}

void TMainForm::registerStockWindows()
{
    const auto dataModule = std::ref(m_data);
    m_openers.insert(MenuCode::ItemQuantities, dimmed<TAmountsPrintForm>(dataModule));
    m_openers.insert(MenuCode::ItemMovement, dimmed<TMovMat_Form>(dataModule));
    m_openers.insert(MenuCode::DamagedItems, dimmed<TRep_Coropted>(dataModule));
    m_openers.insert(MenuCode::NegativeQuantities,
                     dimmed<TNegativeAmount_Form>(dataModule, m_home));
    m_openers.insert(MenuCode::QuantitiesToExcel, dimmed<TExcelAmount_Form>(dataModule, m_home));
    m_openers.insert(MenuCode::YearlySalesReport, dimmed<TYearRepForm>(dataModule, m_home));
    m_openers.insert(MenuCode::MostLeastMovedItems, dimmed<TMaxMovement_Form>(dataModule));
    m_openers.insert(MenuCode::GeneralPurchasesReport,
                     dimmed<TPDay>(dataModule, m_home, SalesReports::Side::Purchases));
    m_openers.insert(MenuCode::ComprehensiveSalesReport,
                     dimmed<TPDay>(dataModule, m_home, SalesReports::Side::Sales));
    m_openers.insert(MenuCode::InventoryBySupplier, dimmed<TInvetoryForm>(dataModule));
    m_openers.insert(MenuCode::InventoryToOrder, dimmed<TToOrderForm>(dataModule, m_home));
    m_openers.insert(MenuCode::SingleItemMovement, dimmed<TMaterMovone>(dataModule));
    m_openers.insert(MenuCode::AllItemsMovement, dimmed<TMaterMoveingP>(dataModule));
    m_openers.insert(MenuCode::ItemPriceChange, dimmed<TPrice_Mat_Form2>(dataModule));
    m_openers.insert(MenuCode::DollarPriceUpdate, dimmed<TUpdateDolar_Form>(dataModule, m_home));
    m_openers.insert(MenuCode::StoreTransfer,
                     dimmed<TTrans_Form>(dataModule, std::cref(m_globals)));
}

void TMainForm::openInvoiceWindow(const InvoiceMode& mode)
{
    TRecForm invoice(m_data, m_home, m_globals, m_flags, mode, this);
    // The invoice window is told whether the stock alert panel is visible at the moment the window
    // opens.
    invoice.setStockAlertsShown(stockAlertsShown());
    openDimmed(invoice);
}

bool TMainForm::permits(const QString& entryName) const
{
    // An entry outside the governed list is always permitted, and a governed one needs the user's
    // flag, so with empty flags only ungoverned entries pass.
    static const QStringList governed = Permissions::governedEntries();
    return !governed.contains(entryName) || m_flags.enables(entryName);
}

void TMainForm::refreshEntryStates()
{
    // An entry is enabled only with both an opener and permission, so an entry without an opener
    // stays disabled even for a user allowed everything.
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        it.value()->setEnabled(m_openers.contains(it.key()) && permits(it.key()));
}

void TMainForm::applyPermissions()
{
    // Flags are reread from the database for the current user guid, then every entry's enabled
    // state is recomputed.
    m_flags = readUserFlags(m_data, m_globals.currentUserGuid);
    refreshEntryStates();
}

void TMainForm::logIn(const QString& userGuid, const QString& userName)
{
    // The guid is stored first because applyPermissions reads it from m_globals.
    m_globals.currentUserGuid = userGuid;
    m_userName = userName;
    applyPermissions();
    updateStatus();
}

int TMainForm::openDimmed(QDialog& window)
{
    // Opacity goes back to 1.0 after exec, whatever the dialog returns, and the result is passed
    // on to the caller.
    setWindowOpacity(DimmedOpacity);
    const int result = window.exec();
    setWindowOpacity(1.0);
    return result;
}

bool TMainForm::stockAlertsShown() const
{
    return m_stockAlerts->isVisible();
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // m_started limits start-up to the first show event.
    if (m_started)
        return;
    m_started = true;
    // Let the window paint first; the start-up dialogs then open over it.
    QTimer::singleShot(0, this, &TMainForm::runStartup);
}

void TMainForm::runStartup()
{
    // Provisioning is tried only after a connection succeeds; either loop returning false means
    // the user gave up, and the application exits with code 1.
    if (!connectUntilDone() || !provisionUntilDone()) {
        QApplication::exit(1);
        return;
    }
    updateStatus();
    showLogin();
}

bool TMainForm::connectUntilDone()
{
    while (true) {
        try {
            Startup::connect(m_data, m_home);
            return true;
        } catch (const std::exception& e) {
            // Each failure shows the database setup dialog with the error text; accepting it
            // retries the connection, and anything else ends the loop with false.
            TfrmDbSetup setup(m_home, ArMessages::errorText(e), this);
            if (setup.exec() != QDialog::Accepted)
                return false;
        }
    }
}

bool TMainForm::provisionUntilDone()
{
    while (true) {
        try {
            // m_globals is replaced only on success; each failure lets the user retry or exit.
            m_globals = Startup::provision(m_data, m_home);
            return true;
        } catch (const std::exception& e) {
            if (!ArMessages::retryOrExit(u"تعذر تجهيز قاعدة البيانات:\n"_s +
                                         ArMessages::errorText(e)))
                return false;
        }
    }
}

void TMainForm::showLogin()
{
    // Until somebody logs in again, only the entries no flag governs stay usable.
    m_flags = UserFlags();
    refreshEntryStates();
    TPassWForm login(m_data, this);
    // Only an accepted login sets the user; cancelling leaves the cleared flags in place.
    if (openDimmed(login) == QDialog::Accepted)
        logIn(login.userGuid(), login.userName());
}

void TMainForm::afterRestore()
{
    const bool stillAUser = ArMessages::readOrReport([this] {
        if (!UserStore::load(m_data, m_globals.currentUserGuid))
            m_globals.currentUserGuid.clear();
    });
    // Permissions are reapplied only when the read succeeded and the guid still names a user;
    // otherwise the name is cleared and a new login is asked for.
    if (stillAUser && !m_globals.currentUserGuid.isEmpty()) {
        applyPermissions(); // the restored flags
        updateStatus();
        return;
    }
    m_userName.clear();
    updateStatus();
    showLogin();
}

void TMainForm::toggleStockAlerts()
{
    // Alerts are computed only when the panel becomes visible; hiding it does no work.
    m_stockAlerts->setVisible(!m_stockAlerts->isVisible());
    if (m_stockAlerts->isVisible())
        refreshStockAlerts();
}

void TMainForm::showAbout()
{
    // One flag gates both service windows in the about box.
    const bool mayMaintain = m_flags.allows(25);
    const auto maintenance = [this] {
        TFixForm window(m_data, this);
        openDimmed(window);
    };
    const auto dataTransfer = [this] {
        TFix2_Form window(m_data, m_globals.currentUserGuid, this);
        openDimmed(window);
    };
    TAboutBox about({mayMaintain, maintenance}, {mayMaintain, dataTransfer}, this);
    openDimmed(about);
}

void TMainForm::startBarcodeDesigner()
{
    const QString program = OptionsIni::barcodeProgram(m_home);
    // A program that is not executable, or that fails to start detached with the home folder as
    // its working directory, gets the same notice.
    if (!QFileInfo(program).isExecutable() || !QProcess::startDetached(program, {}, m_home.path()))
        ArMessages::platformNotice(this, u"حدث مشكلة"_s);
}

void TMainForm::openHelp()
{
    const QString document = OptionsIni::helpDocument(m_home);
    // A missing help file and a failed attempt to open it in the desktop's handler for the file
    // give the same notice.
    if (!QFileInfo::exists(document) || !QDesktopServices::openUrl(QUrl::fromLocalFile(document)))
        ArMessages::platformNotice(this, u"تاكد من وجود برنامج PDF Reader"_s);
}

void TMainForm::toggleRepairAlerts()
{
    m_repairAlerts->setVisible(!m_repairAlerts->isVisible());
    if (!m_repairAlerts->isVisible())
        return;
    // Showing the panel resets the state filter to all open cards but leaves the date filter as it
    // is.
    m_repairStateFilter->setCurrentIndex(AllOpenCards);
    refreshRepairAlerts();
}

void TMainForm::refreshStockAlerts()
{
    QList<QStringList> rows;
    // If the work fails, rows holds only what was appended before the failure, and that still
    // replaces the panel's contents below.
    ArMessages::runOrReport(u"تعذر حساب تنبيهات المخزون"_s, [&] {
        const QList<StockAlert> alerts = StockAlerts(m_data);
        rows.reserve(alerts.size());
        // Rows are numbered from 1 in column 0 as they are appended, so the third alert gets "3".
        for (const StockAlert& alert : alerts)
            rows.append({QString::number(rows.size() + 1), alert.text, alert.itemGuid});
    });
    m_stockAlerts->model()->setRows(std::move(rows));
    m_stockAlerts->grid()->resizeColumnToContents(0);
}

void TMainForm::refreshRepairAlerts()
{
    // Indexes 0 to 2 are passed as the card state number and 3 means no state filter; the blank
    // NoDate date means no day filter.
    const int index = m_repairStateFilter->currentIndex();
    const std::optional<int> state =
        index == AllOpenCards ? std::nullopt : std::optional<int>(index);
    const std::optional<QDate> day = m_repairDateFilter->date() == NoDate
                                         ? std::nullopt
                                         : std::optional<QDate>(m_repairDateFilter->date());
    QList<QStringList> rows;
    ArMessages::runOrReport(u"تعذر قراءة بطاقات الصيانة"_s, [&] {
        for (const RepairAlerts::OpenCard& card : RepairAlerts::openCards(m_data, state, day))
            rows.append({QString::number(card.number), card.customerName,
                         DisplayFormat::date(card.received), RepairAlerts::stateCaption(card.state),
                         card.guid});
    });
    m_repairAlerts->model()->setRows(std::move(rows));
    m_repairAlerts->grid()->selectRow(0);
    // Focus moves to the grid on every reload, including reloads caused by filter changes.
    m_repairAlerts->grid()->setFocus();
}

void TMainForm::updateStatus()
{
    // An empty guid means nobody is logged in; otherwise the stored user name is shown.
    const QString user = m_globals.currentUserGuid.isEmpty() ? u"لم يتم تسجيل الدخول"_s
                                                             : u"المستخدم: "_s + m_userName;
    m_status->setText(user);
    // The tooltip shows the data module's location.
    m_status->setToolTip(m_data.location());
}
