#pragma once

#include "core/documents/InvoiceDocument.h"
#include "core/documents/InvoiceMode.h"
#include "core/setup/HomeFolder.h"
#include "core/users/Permissions.h"

#include <QDialog>
#include <functional>

class GoodsBrowseBar;
class GoodsHeader;
class GoodsLineEditor;
class InvoiceLinesModel;
class QLayout;
class QPushButton;
class TDataMod;
struct LoadedInvoice;
struct ProgramGlobals;

// The order window: enters, edits and walks the open purchase or sale orders of one side, and
// executes one, which turns it into an invoice of its side that moves its stock. Its lines are
// typed as an invoice's, up to MaxOrderLines of them. The side is given when the window is made.
class TTalabeaForm : public QDialog
{
    Q_OBJECT

public:
    // `mode` is InvoiceMode::purchaseOrder() or InvoiceMode::saleOrder().
    TTalabeaForm(TDataMod& dataModule, const HomeFolder& home, ProgramGlobals& globals,
                 const UserFlags& flags, InvoiceMode mode, QWidget* parent = nullptr);
    ~TTalabeaForm() override;

    InvoiceMode mode() const { return m_mode; }
    // Shows a stored open order of the window's side; false, after a message, when there is none.
    bool loadOrder(const QString& orderGuid);
    // The shown order's key; empty while it is new.
    QString orderGuid() const { return m_guid; }
    const InvoiceLinesModel& lines() const;

    // "جديد": an empty order with the next number and, on the sale side, the remembered party and
    // store.
    void newOrder();
    // "حفظ": saves the order as it stands, moving no stock; then a new order.
    void saveOrder();
    // "شراء" / "مبيع": saves the shown order and executes it; then a new order.
    void executeOrder();

protected:
    void reject() override;

private:
    QWidget* createNavigation();
    QWidget* createHeader();
    QLayout* createOptions();
    QLayout* createFooter();

    void startNewOrder();
    void clearOrder();
    void showLoaded(const LoadedInvoice& loaded);
    InvoiceDocument documentOnScreen() const;
    QString headerStore() const;
    // Runs a save or an execution of what is on screen; a refusal is shown, the window stays as
    // it is and false comes back.
    bool written(const std::function<void()>& write);
    void afterWrite();

    TDataMod& m_data;
    HomeFolder m_home;
    ProgramGlobals& m_globals;
    const UserFlags m_flags;
    const InvoiceMode m_mode;
    QString m_guid;

    GoodsBrowseBar* m_browseBar = nullptr;
    GoodsHeader* m_header = nullptr;
    GoodsLineEditor* m_editor = nullptr;
};
