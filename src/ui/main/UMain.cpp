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
#include "ui/catalogue/UCategory.h"
#include "ui/catalogue/UMat.h"
#include "ui/catalogue/UMatTree.h"
#include "ui/catalogue/UMat_Price.h"
#include "ui/catalogue/USearchCategory.h"
#include "ui/documents/URec.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/TextTableModel.h"
#include "ui/money/ULaterBill.h"
#include "ui/money/UPay.h"
#include "ui/money/URepConnect.h"
#include "ui/money/URepTaamen.h"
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
#include "ui/stock/UExpired.h"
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

constexpr double DimmedOpacity = 200.0 / 255.0;
// The date box of the repair panel shows this value as empty: no date filter.
const QDate NoDate(2000, 1, 1);
constexpr int AllOpenCards = 3;

QString errorText(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return db->message();
    return QString::fromLocal8Bit(e.what());
}

// The platform's own message box, as the barcode and help commands report a failure.
void platformNotice(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

// A button that does exactly what an entry does, and is enabled and shown with it.
void followAction(QAbstractButton* button, QAction* action)
{
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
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
    buildMenus();
    buildQuickButtons();
    buildCentralArea();
    applyModuleVisibility();
    registerOpeners();
    refreshEntryStates();
    m_status = new QLabel;
    statusBar()->addPermanentWidget(m_status, 1);
    updateStatus();
}

void TMainForm::buildMenus()
{
    for (const MainMenuLayout::Menu& layout : MainMenuLayout::menus()) {
        QMenu* menu = menuBar()->addMenu(layout.caption);
        menu->setObjectName(layout.name);
        registerEntry(menu->menuAction(), layout.name);
        addItems(menu, layout.items);
    }
}

void TMainForm::addItems(QMenu* menu, const QList<MainMenuLayout::Item>& items)
{
    for (const MainMenuLayout::Item& item : items) {
        QAction* action = nullptr;
        if (item.children.isEmpty()) {
            action = menu->addAction(item.caption);
        } else {
            QMenu* submenu = menu->addMenu(item.caption);
            submenu->setObjectName(item.name);
            addItems(submenu, item.children);
            action = submenu->menuAction();
        }
        action->setShortcut(item.shortcut);
        action->setVisible(!item.hidden);
        registerEntry(action, item.name);
    }
}

QAction* TMainForm::registerEntry(QAction* action, const QString& name)
{
    action->setObjectName(name);
    m_entries.insert(name, action);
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
    for (const MainMenuLayout::Button& spec : MainMenuLayout::quickButtons()) {
        auto* button = new QToolButton;
        button->setObjectName(spec.name);
        button->setText(spec.caption);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        QAction* shown = bar->addWidget(button);
        shown->setObjectName(spec.name + u"Slot"_s);
        followAction(button, m_entries.value(spec.action));
    }
}

QWidget* TMainForm::buildShortcutButtons()
{
    auto* row = new QWidget;
    row->setObjectName(u"ShortcutButtons"_s);
    auto* layout = new QHBoxLayout(row);
    for (const MainMenuLayout::Button& spec : MainMenuLayout::shortcutButtons()) {
        auto* button = new QPushButton(spec.caption);
        button->setObjectName(spec.name);
        button->setFlat(true);
        button->setMinimumHeight(64);
        button->setStyleSheet(u"QPushButton { font-size: 13pt; font-weight: bold; color: #004d4d;"
                              u" background: rgba(255,255,255,150); border-radius: 8px; }"
                              u"QPushButton:disabled { color: #8a9a9a; }"_s);
        followAction(button, m_entries.value(spec.action));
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
    buildStockAlertPanel();
    buildRepairAlertPanel();

    auto* panels = new QHBoxLayout;
    panels->addWidget(Alert, 0, Qt::AlignTop);
    panels->addWidget(GBConserving, 0, Qt::AlignTop);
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
    Alert = new AlertPanel(u"Alert"_s, u"Alerting"_s, {u"م"_s, u"التنبيه"_s, u"guid"_s});
    Alert->grid()->setColumnHidden(2, true);
    Alert->grid()->verticalHeader()->hide();
    Alert->setFixedSize(440, 300);
    connect(Alert, &AlertPanel::refreshRequested, this, &TMainForm::refreshStockAlerts);
    Alert->hide();
}

void TMainForm::buildRepairAlertPanel()
{
    GBConserving = new AlertPanel(u"GBConserving"_s, u"تنبيهات"_s,
                                  {u"رقم البطاقة"_s, u"اسم الزبون"_s, u"تاريخ الاستلام"_s,
                                   u"حالة البطاقة"_s, u"GuidConserving"_s});
    GBConserving->grid()->setColumnHidden(4, true);
    GBConserving->setFixedSize(560, 320);

    auto* label = new QLabel(u"البطاقات المفتوحة"_s);
    CombSat = new QComboBox;
    CombSat->setObjectName(u"CombSat"_s);
    CombSat->addItems({u"منتهي"_s, u"قيد الصيانة"_s, u"انتظار"_s, u"كل البطاقات المفتوحة"_s});
    CombSat->setCurrentIndex(AllOpenCards);
    FDate = new QDateEdit;
    FDate->setObjectName(u"FDate"_s);
    FDate->setCalendarPopup(true);
    FDate->setMinimumDate(NoDate);
    FDate->setSpecialValueText(u" "_s);
    FDate->setDisplayFormat(DisplayFormat::datePattern());
    FDate->setDate(NoDate);
    GBConserving->toolRow()->insertWidget(1, label);
    GBConserving->toolRow()->insertWidget(2, CombSat);
    GBConserving->toolRow()->insertWidget(3, FDate);

    // Choosing a state clears the date; either change reloads the list.
    connect(CombSat, &QComboBox::activated, this, [this] {
        const QSignalBlocker quiet(FDate);
        FDate->setDate(NoDate);
        refreshRepairAlerts();
    });
    connect(FDate, &QDateEdit::dateChanged, this, &TMainForm::refreshRepairAlerts);
    connect(GBConserving, &AlertPanel::refreshRequested, this, [this] {
        const QSignalBlocker quiet(FDate);
        FDate->setDate(NoDate);
        CombSat->setCurrentIndex(AllOpenCards);
        refreshRepairAlerts();
    });
    GBConserving->hide();
}

void TMainForm::applyModuleVisibility()
{
    using MainMenuLayout::Module;
    for (const MainMenuLayout::Menu& menu : MainMenuLayout::menus())
        if (menu.module != Module::Pharmacy)
            m_entries.value(menu.name)->setVisible(m_modulesShown);
    // Everything of the repair module follows its menu.
    m_entries.value(u"N65"_s)->setVisible(m_modulesShown);
    if (auto* slot = findChild<QAction*>(u"tefxSpeedButton10Slot"_s))
        slot->setVisible(m_modulesShown);
}

void TMainForm::registerOpeners()
{
    // Menus and submenus only open their items.
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        if (it.value()->menu())
            m_openers.insert(it.key(), [] {});
    registerCatalogueWindows();
    registerInvoicingWindows();
    m_openers.insert(u"N3"_s, [this] { close(); });
    m_openers.insert(u"N41"_s, [this] { N41Click(); });
    m_openers.insert(u"N40"_s, [this] {
        TUsers_Form users(m_data, this);
        openDimmed(users);
    });
    m_openers.insert(u"N25"_s, [this] { N25Click(); });
    m_openers.insert(u"N52"_s, [this] {
        TAddress_Form address(m_data, this);
        openDimmed(address);
    });
    m_openers.insert(u"N93"_s, [this] {
        TGeneral_Form general(m_data, m_globals, this);
        openDimmed(general);
    });
    m_openers.insert(u"N68"_s, [this] {
        TPrinter_Form printer(m_home, this);
        openDimmed(printer);
    });
    m_openers.insert(u"N27"_s, [this] { N27Click(); });
    m_openers.insert(u"N43"_s, [this] { N43Click(); });
    m_openers.insert(u"N63"_s, [this] { N63Click(); });
    m_openers.insert(u"N65"_s, [this] { N65Click(); });
}

void TMainForm::registerCatalogueWindows()
{
    const auto dataModule = std::ref(m_data);
    m_openers.insert(u"N8"_s, dimmed<TMatForm>(dataModule, m_home, ItemCardRequest{}));
    m_openers.insert(u"N9"_s, dimmed<TCategoryForm>(dataModule));
    // The item tree opens without dimming the main window.
    m_openers.insert(u"N53"_s, [this] {
        TMatTree tree(m_data, m_home, TMatTree::Mode::MainMenu, this);
        tree.exec();
    });
    m_openers.insert(u"N87"_s, dimmed<TSearch_Category_Form>(dataModule, m_home));
    m_openers.insert(u"N75"_s, dimmed<TMat_Price>(dataModule));
    m_openers.insert(u"N7"_s,
                     dimmed<TCustForm>(dataModule, PartyKind::Supplier, TCustForm::Mode::Normal));
    m_openers.insert(u"N39"_s,
                     dimmed<TCustForm>(dataModule, PartyKind::Customer, TCustForm::Mode::Normal));
    m_openers.insert(u"N89"_s, dimmed<TConnect_Acounts_Form>(dataModule));
    m_openers.insert(u"N10"_s, dimmed<TDepotForm>(dataModule));
    m_openers.insert(u"N11"_s, dimmed<TCurrForm>(dataModule));
    m_openers.insert(u"N91"_s, dimmed<TTaameen_Form>(dataModule));
}

void TMainForm::registerInvoicingWindows()
{
    const std::pair<QString, InvoiceMode> invoiceEntries[] = {
        {u"N13"_s, InvoiceMode::purchase()},       {u"N14"_s, InvoiceMode::sale()},
        {u"N29"_s, InvoiceMode::purchaseReturn()}, {u"N30"_s, InvoiceMode::saleReturn()},
        {u"N37"_s, InvoiceMode::openingStock()},
    };
    for (const auto& [name, mode] : invoiceEntries) {
        const InvoiceMode windowMode = mode;
        m_openers.insert(name, [this, windowMode] { openInvoiceWindow(windowMode); });
    }
    const auto dataModule = std::ref(m_data);
    const auto globals = std::ref(m_globals);
    m_openers.insert(u"N38"_s, dimmed<TPayForm>(dataModule, m_home, globals));
    m_openers.insert(u"N32"_s, dimmed<TLaterBill_Form>(dataModule, m_home, globals));
    m_openers.insert(u"N88"_s, dimmed<TRep_Connect_Form>(dataModule));
    m_openers.insert(u"N92"_s, dimmed<TRep_Taamen>(dataModule));
    m_openers.insert(u"N44"_s, [this] {
        const std::optional<int> months = TTimeVal_Form::askMonths(this);
        if (!months)
            return;
        TExpired_Form expired(m_data, daysOfMonths(*months), this);
        openDimmed(expired);
    });
}

void TMainForm::openInvoiceWindow(const InvoiceMode& mode)
{
    TRecForm invoice(m_data, m_home, m_globals, m_flags, mode, this);
    invoice.setStockAlertsShown(stockAlertsShown());
    openDimmed(invoice);
}

bool TMainForm::permits(const QString& entryName) const
{
    static const QStringList governed = Permissions::governedEntries();
    return !governed.contains(entryName) || m_flags.enables(entryName);
}

void TMainForm::refreshEntryStates()
{
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        it.value()->setEnabled(m_openers.contains(it.key()) && permits(it.key()));
}

void TMainForm::ApplyPermissions()
{
    m_flags = readUserFlags(m_data, m_globals.currentUserGuid);
    refreshEntryStates();
}

void TMainForm::logIn(const QString& userGuid, const QString& userName)
{
    m_globals.currentUserGuid = userGuid;
    m_userName = userName;
    ApplyPermissions();
    updateStatus();
}

int TMainForm::openDimmed(QDialog& window)
{
    setWindowOpacity(DimmedOpacity);
    const int result = window.exec();
    setWindowOpacity(1.0);
    return result;
}

bool TMainForm::stockAlertsShown() const
{
    return Alert->isVisible();
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // Let the window paint first; the start-up dialogs then open over it.
    QTimer::singleShot(0, this, &TMainForm::runStartup);
}

void TMainForm::runStartup()
{
    if (!connectUntilDone() || !provisionUntilDone()) {
        QApplication::exit(1);
        return;
    }
    updateStatus();
    N41Click();
}

bool TMainForm::connectUntilDone()
{
    while (true) {
        try {
            Startup::connect(m_data, m_home);
            return true;
        } catch (const std::exception& e) {
            TfrmDbSetup setup(m_home, errorText(e), this);
            if (setup.exec() != QDialog::Accepted)
                return false;
        }
    }
}

bool TMainForm::provisionUntilDone()
{
    while (true) {
        try {
            m_globals = Startup::provision(m_data, m_home);
            return true;
        } catch (const std::exception& e) {
            if (!ArMessages::retryOrExit(u"تعذر تجهيز قاعدة البيانات:\n"_s + errorText(e)))
                return false;
        }
    }
}

void TMainForm::N41Click()
{
    // Until somebody logs in again, only the entries no flag governs stay usable.
    m_flags = UserFlags();
    refreshEntryStates();
    TPassWForm login(m_data, this);
    if (openDimmed(login) == QDialog::Accepted)
        logIn(login.userGuid(), login.userName());
}

void TMainForm::N25Click()
{
    Alert->setVisible(!Alert->isVisible());
    if (Alert->isVisible())
        refreshStockAlerts();
}

void TMainForm::N27Click()
{
    const bool mayMaintain = m_flags.allows(25);
    TAboutBox about({mayMaintain, {}}, {mayMaintain, {}}, this);
    openDimmed(about);
}

void TMainForm::N43Click()
{
    const QString program = OptionsIni::barcodeProgram(m_home);
    if (!QFileInfo(program).isExecutable() || !QProcess::startDetached(program, {}, m_home.path()))
        platformNotice(this, u"حدث مشكلة"_s);
}

void TMainForm::N63Click()
{
    const QString document = OptionsIni::helpDocument(m_home);
    if (!QFileInfo::exists(document) || !QDesktopServices::openUrl(QUrl::fromLocalFile(document)))
        platformNotice(this, u"تاكد من وجود برنامج PDF Reader"_s);
}

void TMainForm::N65Click()
{
    GBConserving->setVisible(!GBConserving->isVisible());
    if (!GBConserving->isVisible())
        return;
    CombSat->setCurrentIndex(AllOpenCards);
    refreshRepairAlerts();
}

void TMainForm::refreshStockAlerts()
{
    QList<QStringList> rows;
    try {
        const QList<StockAlert> alerts = StockAlerts(m_data);
        rows.reserve(alerts.size());
        for (const StockAlert& alert : alerts)
            rows.append({QString::number(rows.size() + 1), alert.text, alert.itemGuid});
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر حساب تنبيهات المخزون: "_s + e.message());
    }
    Alert->model()->setRows(std::move(rows));
    Alert->grid()->resizeColumnToContents(0);
}

void TMainForm::refreshRepairAlerts()
{
    const int index = CombSat->currentIndex();
    const std::optional<int> state =
        index == AllOpenCards ? std::nullopt : std::optional<int>(index);
    const std::optional<QDate> day =
        FDate->date() == NoDate ? std::nullopt : std::optional<QDate>(FDate->date());
    QList<QStringList> rows;
    try {
        for (const RepairAlerts::OpenCard& card : RepairAlerts::openCards(m_data, state, day))
            rows.append({QString::number(card.number), card.customerName,
                         DisplayFormat::date(card.received), RepairAlerts::stateCaption(card.state),
                         card.guid});
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر قراءة بطاقات الصيانة: "_s + e.message());
    }
    GBConserving->model()->setRows(std::move(rows));
    GBConserving->grid()->selectRow(0);
    GBConserving->grid()->setFocus();
}

void TMainForm::updateStatus()
{
    const QString user = m_globals.currentUserGuid.isEmpty() ? u"لم يتم تسجيل الدخول"_s
                                                             : u"المستخدم: "_s + m_userName;
    m_status->setText(user);
    m_status->setToolTip(m_data.location());
}
