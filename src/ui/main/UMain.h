#pragma once

#include "MainMenuLayout.h"
#include "core/documents/InvoiceMode.h"
#include "core/setup/HomeFolder.h"
#include "core/setup/ProgramGlobals.h"
#include "core/users/Permissions.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class AlertPanel;
class QAction;
class QComboBox;
class QDateEdit;
class QDialog;
class QLabel;
class QMenu;
class TDataMod;

// The main window: menus, quick buttons, shortcut buttons and the two alert panels. Showing it the
// first time runs the start-up: connect (asking for the database settings until a connection
// succeeds or the user leaves), provision, load the globals, log in.
//
// An entry is enabled when its window exists in this build and, for an entry a permission flag
// governs, the logged-in user holds that flag.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    TMainForm(const HomeFolder& home, TDataMod& dataModule, QWidget* parent = nullptr);

    const ProgramGlobals& globals() const { return m_globals; }
    const UserFlags& userFlags() const { return m_flags; }
    QAction* entry(const QString& name) const { return m_entries.value(name); }

    // Shows a window modally with the main window dimmed, as every window is opened.
    int openDimmed(QDialog& window);

    // What a successful login does: the user becomes current and the entries follow their flags.
    void logIn(const QString& userGuid, const QString& userName);
    // Enables every governed entry the current user's flags allow, and disables the others.
    void applyPermissions();
    // True when the permission flags allow the entry (whether or not its window exists yet).
    bool permits(const QString& entryName) const;

    // The invoice window's stock warnings run while the stock alert panel is shown.
    bool stockAlertsShown() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void addItems(QMenu* menu, const QList<MainMenuLayout::Item>& items);
    QAction* registerEntry(QAction* action, const QString& name);
    void buildCentralArea();
    void buildQuickButtons();
    QWidget* buildShortcutButtons();
    void buildStockAlertPanel();
    void buildRepairAlertPanel();
    void applyModuleVisibility();
    void registerOpeners();
    void registerCatalogueWindows();
    void registerInvoicingWindows();
    void registerMoneyWindows();
    void registerStockWindows();
    void openInvoiceWindow(const InvoiceMode& mode);
    // An opener that shows a new `Window(args…, this)` with the main window dimmed.
    template <typename Window, typename... Args> std::function<void()> dimmed(Args... args)
    {
        return [this, args...] {
            Window window(args..., this);
            openDimmed(window);
        };
    }
    void refreshEntryStates();

    void runStartup();
    bool connectUntilDone();
    bool provisionUntilDone();
    void showLogin();
    // After a restore: the user stays logged in, with the restored flags, while the restored users
    // still hold him; otherwise somebody logs in again.
    void afterRestore();
    void toggleStockAlerts();
    void showAbout();
    void startBarcodeDesigner();
    void openHelp();
    void toggleRepairAlerts();
    void refreshStockAlerts();
    void refreshRepairAlerts();
    void updateStatus();

    HomeFolder m_home;
    TDataMod& m_data;
    ProgramGlobals m_globals;
    UserFlags m_flags;
    QString m_userName;
    bool m_started = false;
    bool m_modulesShown = false;
    QHash<QString, QAction*> m_entries;
    QHash<QString, std::function<void()>> m_openers;
    AlertPanel* m_stockAlerts = nullptr;
    AlertPanel* m_repairAlerts = nullptr;
    QComboBox* m_repairStateFilter = nullptr;
    QDateEdit* m_repairDateFilter = nullptr;
    QLabel* m_status = nullptr;
};
