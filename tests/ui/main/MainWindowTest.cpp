/*
 * Tests the main window TMainForm against a provisioned database for each engine EngineTest
 * instantiates. It covers which entries each permission flag allows, when entries are enabled,
 * which menus show, captions and shortcuts, invoice entries opening their mode, and how a restore
 * from the menu treats the logged-in user. Each test builds the form over the test's home folder
 * and database and logs in either the provisioned admin or a user added with chosen flags. It
 * reads permits(), entry() and the window's state, while whenModal and ModalWatcher steps answer
 * any windows a triggered entry opens, so that the trigger returns.
 */
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/maintenance/Backup.h"
#include "core/schema/BootScript.h"
#include "core/setup/Provisioning.h"
#include "core/users/MenuCodes.h"
#include "core/users/Permissions.h"
#include "support/EngineTest.h"
#include "support/ModalSteps.h"
#include "support/UserRows.h"
#include "ui/documents/URec.h"
#include "ui/main/UMain.h"
#include "ui/users/UPass.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

class MainWindowTest : public EngineTest
{
protected:
    void prepareDatabase() override
    {
        // Provisions with the default boot script and "pelux", the admin password the login test
        // types.
        Provisioning::provision(*data, BootScript::readMasked(BootScript::defaultPath()),
                                u"pelux"_s);
    }

    // A user holding exactly the given flags.
    QString addUser(const QList<int>& flags) { return addUserWithFlags(*data, flags); }

    QStringList permittedEntries(const TMainForm& form)
    {
        // Keeps the governed entries the logged-in user may use, in the order
        // Permissions::governedEntries gives them.
        QStringList permitted;
        for (const QString& entry : Permissions::governedEntries())
            if (form.permits(entry))
                permitted << entry;
        return permitted;
    }

    // Takes the guid of the first users row; the tests that call it add no user, so after
    // provisioning that row is the admin's.
    QString adminGuid() { return scalar(db(), u"select guid from users"_s).toString(); }
};

TEST_P(MainWindowTest, EachFlagAloneAllowsExactlyItsOwnEntries)
{
    TMainForm form(HomeFolder(homePath()), *data);
    // Each flag gets its own new user, logged in on the same form, so the permissions of an
    // earlier login must not carry over.
    for (int n = 1; n <= Permissions::FlagCount; ++n) {
        form.logIn(addUser({n}), u"user"_s);
        QStringList expected = Permissions::flag(n).entries;
        // The party chevron also lists these flags' entries, but one flag alone does not grant it.
        expected.removeAll(Permissions::PartyChevron); // needs the supplier and customer flags
        QStringList permitted = permittedEntries(form);
        // Both lists are sorted because only the set of entries matters, not their order.
        expected.sort();
        permitted.sort();
        EXPECT_EQ(permitted, expected) << "ch" << n;
    }
}

TEST_P(MainWindowTest, PartyChevronsNeedBothPartyFlags)
{
    TMainForm form(HomeFolder(homePath()), *data);
    const struct
    {
        QList<int> flags;
        bool chevron;
    } cases[] = {{{2}, false}, {{3}, false}, {{2, 3}, true}};
    for (const auto& c : cases) {
        form.logIn(addUser(c.flags), u"user"_s);
        EXPECT_EQ(form.permits(Permissions::PartyChevron), c.chevron);
        EXPECT_EQ(form.permits(MenuCode::SupplierCard), c.flags.contains(2));
    }
}

TEST_P(MainWindowTest, SaleInvoiceUserIsAllowedOnlyTheSaleInvoiceEntries)
{
    TMainForm form(HomeFolder(homePath()), *data);
    form.logIn(addUser({13}), u"seller"_s);
    // Flag 13 alone permits just the sale invoice entry.
    EXPECT_EQ(permittedEntries(form), QStringList{MenuCode::SaleInvoice});
    // Entries no flag governs stay usable; their windows exist.
    for (const QString& open : {MenuCode::LogIn, MenuCode::Exit, MenuCode::AboutProduct,
                                MenuCode::Help, MenuCode::BarcodeDesigner})
        EXPECT_TRUE(form.entry(open)->isEnabled()) << open.toStdString();
    // The stock alert toggle is governed by its own flag, 24 in the toggle test, so this user gets
    // it disabled.
    EXPECT_FALSE(form.entry(MenuCode::ToggleStockAlerts)->isEnabled());
}

TEST_P(MainWindowTest, AnEntryIsEnabledOnlyOnceItsWindowExists)
{
    TMainForm form(HomeFolder(homePath()), *data);
    form.logIn(adminGuid(), u"admin"_s);
    EXPECT_TRUE(form.entry(MenuCode::ToggleStockAlerts)->isEnabled());
    EXPECT_TRUE(form.entry(MenuCode::UserPermissions)->isEnabled());
    EXPECT_TRUE(form.entry(MenuCode::ItemCard)->isEnabled());
    // The tool buttons are expected enabled together with the entries checked just before them.
    EXPECT_TRUE(form.findChild<QToolButton*>(u"tefxSpeedButton1"_s)->isEnabled());
    EXPECT_TRUE(form.entry(MenuCode::SaleInvoice)->isEnabled());
    EXPECT_TRUE(form.findChild<QToolButton*>(u"tefxSpeedButton2"_s)->isEnabled());
    EXPECT_TRUE(form.permits(MenuCode::BalanceCarryOver));
    EXPECT_TRUE(form.entry(MenuCode::BalanceCarryOver)->isEnabled());
    // A shortcut button follows its entry.
    EXPECT_TRUE(form.permits(MenuCode::BackupToDisk));
    EXPECT_TRUE(form.findChild<QPushButton*>(u"JvTransparentButton7"_s)->isEnabled());
    // The restaurant's windows are not part of this build yet: shown, their entries stay
    // disabled.
    form.entry(MenuCode::FoodOrderBill)->setVisible(true);
    EXPECT_FALSE(form.entry(MenuCode::FoodOrderBill)->isEnabled());
    // The administrator starts without the last two report flags.
    EXPECT_FALSE(form.permits(MenuCode::NegativeQuantities));
    EXPECT_FALSE(form.permits(MenuCode::QuantitiesToExcel));
}

TEST_P(MainWindowTest, InvoiceEntriesOpenTheInvoiceWindowInTheirMode)
{
    TMainForm form(HomeFolder(homePath()), *data);
    form.logIn(adminGuid(), u"admin"_s);
    const std::pair<QString, InvoiceMode> cases[] = {
        {MenuCode::PurchaseInvoice, InvoiceMode::purchase()},
        {MenuCode::SaleInvoice, InvoiceMode::sale()},
        {MenuCode::PurchaseReturn, InvoiceMode::purchaseReturn()},
        {MenuCode::SaleReturn, InvoiceMode::saleReturn()},
        {MenuCode::OpeningStock, InvoiceMode::openingStock()},
    };
    for (const auto& [entry, mode] : cases) {
        std::optional<InvoiceMode> opened;
        // Records the invoice window's mode and rejects it, so the modal call inside trigger()
        // returns before the next case.
        whenModal([&opened](QWidget* modal) {
            if (auto* invoice = qobject_cast<TRecForm*>(modal)) {
                opened = invoice->mode();
                static_cast<QDialog*>(invoice)->done(QDialog::Rejected);
            }
        });
        form.entry(entry)->trigger();
        ASSERT_TRUE(opened.has_value()) << entry.toStdString();
        EXPECT_TRUE(*opened == mode) << entry.toStdString();
    }
}

TEST_P(MainWindowTest, StockAlertToggleNeedsItsFlagAndShowsThePanel)
{
    TMainForm form(HomeFolder(homePath()), *data);
    // The form is shown before toggling, so the panel's shown state is read on a visible window.
    form.show();
    form.logIn(addUser({24}), u"user"_s);
    ASSERT_TRUE(form.entry(MenuCode::ToggleStockAlerts)->isEnabled());
    EXPECT_FALSE(form.stockAlertsShown());
    form.entry(MenuCode::ToggleStockAlerts)->trigger();
    EXPECT_TRUE(form.stockAlertsShown());
    form.entry(MenuCode::ToggleStockAlerts)->trigger();
    EXPECT_FALSE(form.stockAlertsShown());
}

TEST_P(MainWindowTest, ModuleMenusAreHiddenUnlessTheInstallationShowsThem)
{
    const QStringList moduleEntries{MenuCode::RepairMenu, MenuCode::RestaurantMenu,
                                    MenuCode::ManufacturingMenu, MenuCode::ToggleRepairAlerts};
    {
        // A scoped form is read with default options, then destroyed before the options change so
        // that the second form reads them at construction.
        TMainForm form(HomeFolder(homePath()), *data);
        for (const QString& name : moduleEntries)
            EXPECT_FALSE(form.entry(name)->isVisible()) << name.toStdString();
        EXPECT_TRUE(form.entry(MenuCode::InvoicesMenu)->isVisible());
        EXPECT_FALSE(form.entry(MenuCode::ItemTree)->isVisible());
    }
    // The temporary QSettings writes ShowModules=1 to the options file when it is destroyed at the
    // end of this statement, before the next form is built.
    QSettings(HomeFolder(homePath()).optionsFile(), QSettings::IniFormat)
        .setValue(u"Setup/ShowModules"_s, 1);
    TMainForm form(HomeFolder(homePath()), *data);
    for (const QString& name : moduleEntries)
        EXPECT_TRUE(form.entry(name)->isVisible()) << name.toStdString();
}

TEST_P(MainWindowTest, MenusCarryTheirCaptionsAndShortcuts)
{
    TMainForm form(HomeFolder(homePath()), *data);
    EXPECT_EQ(form.windowTitle(), u"الواجهة الرئيسية- نسخة صيدلية"_s);
    EXPECT_EQ(form.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(form.entry(MenuCode::SaleInvoice)->text(), u"فاتورة مبيع"_s);
    EXPECT_EQ(form.entry(MenuCode::LogIn)->shortcut(), QKeySequence(u"Ctrl+Alt+M"_s));
    EXPECT_EQ(form.findChild<QPushButton*>(u"JvTransparentButton7"_s)->text(),
              u"نــســخ احــتــيــاطــي"_s);
    QStringList topMenus;
    for (QAction* action : form.menuBar()->actions())
        if (action->isVisible())
            topMenus << action->text();
    EXPECT_EQ(topMenus, (QStringList{u"ملف"_s, u"ادخالات اساسية"_s, u"عمليات"_s, u"فواتير"_s,
                                     u"تقارير"_s, u"خصائص"_s, u"حول البرنامج"_s}));
}

// Chooses `file` in the dialog, again until the dialog takes it: a dialog still reading its
// folder may pass over the first choice.
// Accepted from the event loop, not from the watcher's step: accept() may open a message box of
// its own (a directory listing not read yet) that the watcher must be free to answer.
void chooseFile(QFileDialog* files, const QString& file)
{
    // A QPointer, because the dialog may be gone by the time the retry timer fires; the check in
    // the timer then skips it.
    QPointer<QFileDialog> dialog(files);
    dialog->selectFile(file);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    // Retries every 50 ms while the dialog is still visible, that is, until it takes the file.
    QTimer::singleShot(50, [dialog, file] {
        if (dialog && dialog->isVisible())
            chooseFile(dialog, file);
    });
}

// Restores `archive` from the menu, answering its windows as a user would; gives what was shown:
// the messages, "login" for the login window (closed unanswered), and the notice's text.
QStringList restoreFromMenu(TMainForm& form, const QString& archive)
{
    // Built with no button; onOther handles the file dialog, message boxes and the login window.
    // The result lists the watcher's own records first, then what onOther collected.
    ModalWatcher watcher;
    QStringList shown;
    watcher.onOther = [&](QWidget* window) {
        if (auto* files = qobject_cast<QFileDialog*>(window)) {
            chooseFile(files, archive);
        } else if (auto* notice = qobject_cast<QMessageBox*>(window)) {
            // A message box whose parent is the file dialog belongs to that dialog, so it is
            // accepted without being recorded.
            if (!qobject_cast<QFileDialog*>(
                    notice->parentWidget())) // the dialog's own: tried again
                shown << notice->text();
            notice->accept();
        } else if (auto* login = qobject_cast<TPassWForm*>(window)) {
            shown << u"login"_s;
            login->reject();
        }
    };
    form.entry(MenuCode::RestoreFromDisk)->trigger();
    return watcher.seen + shown;
}

TEST_P(MainWindowTest, AfterARestoreTheUserStaysWithTheRestoredFlagsOrLogsInAgain)
{
    // The seller holds flag 1 to run the restore and flag 13 for the sale invoice.
    const QString seller = addUser({1, 13}); // 1: backup and restore
    const QString archive = QDir(homePath()).filePath(u"shop.backup"_s);
    // The backup is written before flag 24 is given, so the backup holds the seller without it.
    Backup::write(*data, archive);
    // The live row now has flag 24, so losing it after the restore shows that the backup's flags
    // were loaded.
    data->query(u"update users set ch24=1 where guid=?"_s).bind(seller).exec();

    TMainForm form(HomeFolder(homePath()), *data);
    form.logIn(seller, u"seller"_s);
    ASSERT_TRUE(form.permits(MenuCode::ToggleStockAlerts));
    QStringList shown = restoreFromMenu(form, archive);
    // Two things are expected to be shown: the confirmation question and the success notice.
    ASSERT_EQ(shown.size(), 2) << shown.join(u" | "_s).toStdString();
    EXPECT_TRUE(shown.first().contains(u"هل انت متأكد"_s));
    EXPECT_EQ(shown.last(), u"تم الاسترداد بنجاح"_s);
    EXPECT_EQ(form.globals().currentUserGuid, seller);
    EXPECT_FALSE(form.permits(MenuCode::ToggleStockAlerts)) << "the flags of the backup";
    EXPECT_TRUE(form.permits(MenuCode::SaleInvoice));

    // A user the backup does not hold must log in again.
    data->query(u"update users set ch24=1 where guid=?"_s).bind(seller).exec();
    form.logIn(addUser({1, 24}), u"newcomer"_s);
    shown = restoreFromMenu(form, archive);
    EXPECT_EQ(shown.mid(1), (QStringList{u"تم الاسترداد بنجاح"_s, u"login"_s}));
    EXPECT_TRUE(form.globals().currentUserGuid.isEmpty());
    EXPECT_FALSE(form.permits(MenuCode::SaleInvoice));
}

// Instantiates every test above once per engine that EngineTest provides.
VX_INSTANTIATE_ENGINE_TESTS(MainWindowTest);
