#pragma once

#include "core/documents/InvoiceEntry.h"
#include "core/documents/InvoiceMode.h"
#include "core/documents/InvoiceSaver.h"
#include "core/setup/HomeFolder.h"
#include "core/users/Permissions.h"

#include <QDialog>
#include <functional>

class GoodsBrowseBar;
class GoodsHeader;
class GoodsLineEditor;
class InvoiceLinesModel;
class InvoiceQuickPanel;
class LookupBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TDataMod;
struct LoadedInvoice;
struct LookupRow;
struct ProgramGlobals;

// The invoice window: composes and saves the goods invoices of one kind (purchase, sale, either
// return or the opening stock), mostly from the keyboard: a code, barcode or name prefix in the
// item column, Enter to move on. The kind is given when the window is made and kept for its life.
class TRecForm : public QDialog
{
    Q_OBJECT

public:
    TRecForm(TDataMod& dataModule, const HomeFolder& home, ProgramGlobals& globals,
             const UserFlags& flags, InvoiceMode mode, QWidget* parent = nullptr);
    ~TRecForm() override;

    InvoiceMode mode() const { return m_mode; }
    // While the main window's stock alert panel is shown, items entered in a sale are checked
    // against their stock.
    void setStockAlertsShown(bool shown);
    // Shows a stored invoice for editing; false, after a message, when there is none or it is of
    // another kind than the window's.
    bool loadInvoice(const QString& invoiceGuid);
    // The shown invoice's key; empty while it is new.
    QString invoiceGuid() const { return m_guid; }
    const InvoiceLinesModel& lines() const;

    // "جديد": an empty invoice with the next number and the remembered party and store.
    void newInvoice();
    // "حفظ" (F4): saves; on success the window starts a new invoice of its kind.
    void saveInvoice();
    // "طباعة": saves the shown invoice, shows it again as stored and previews it on the paper of
    // its side.
    void printInvoice();
    // "نافذة فاتورة جديدة": a further window of the same mode beside this one.
    TRecForm* openExtraWindow();

    bool isExtraWindow() const { return m_extra; }
    // Why the shown document may only be looked at (a document of another module or window);
    // empty when it can be changed.
    QString readOnlyReason() const { return m_readOnlyReason; }

protected:
    void reject() override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* createNavigation();
    QWidget* createHeader();
    QToolButton* createReportsButton();
    QWidget* createOptions();
    QGroupBox* createInsuranceGroup();
    QGroupBox* createSearchGroup();
    QWidget* createLines();
    QLayout* createFooter();
    void configureForMode();
    void connectHeader();

    // Runs a step that reads the database; a failure is shown and gives false.
    bool guarded(const std::function<void()>& step);

    void startNewInvoice();
    void clearInvoice();
    void rememberParty();
    void showLoaded(const LoadedInvoice& loaded);
    void showReadOnly(const QString& reason);
    std::optional<InvoiceSaver::Saved> saveShown();
    // The rate "طباعة" multiplies the printed amounts by: the note's number with
    // m_printAtNoteRateCheck ticked.
    double printRate();

    void reloadBrowseList();
    void numberNotFound(const QString& typed);
    void addLineCommands(QMenu* menu, int row);
    void openItemCard(int row);
    void openItemQuantities();
    void openItemMovement();
    void openDamagedItems();
    void openCashBoxMovement();
    void openPartyAccount();
    void openDeferredInvoices();
    void openExpiringGoods();
    void afterSave(const InvoiceSaver::Saved& saved);
    InvoiceDocument documentOnScreen() const;
    QString headerStore() const;

    void partyChosen(const LookupRow& row);
    void clearInsurer();
    void insuredToggled(bool insured);
    void shareEdited();
    void expiredGoodsToggled(bool ticked);
    void paymentChanged(int index);
    void lineSearchChosen(const LookupRow& row);
    void showSimilarItems();
    void toggleQuickPanel();

    TDataMod& m_data;
    HomeFolder m_home;
    ProgramGlobals& m_globals;
    const UserFlags m_flags;
    const InvoiceMode m_mode;
    bool m_extra = false;
    QString m_readOnlyReason;
    QString m_guid;

    GoodsBrowseBar* m_browseBar = nullptr;
    GoodsHeader* m_header = nullptr;
    GoodsLineEditor* m_editor = nullptr;
    QLineEdit* m_downPaymentBox = nullptr;
    QLabel* m_payedLabel = nullptr;
    QGroupBox* m_insurance = nullptr;
    QCheckBox* m_insuredCheck = nullptr;
    LookupBox* m_insurerBox = nullptr;
    QLineEdit* m_insuranceNumberBox = nullptr;
    QLineEdit* m_insuranceShareBox = nullptr;
    QCheckBox* m_expiredGoodsCheck = nullptr;
    LookupBox* m_lineSearchBox = nullptr;
    InvoiceQuickPanel* m_quickPanel = nullptr;
    QPushButton* m_new = nullptr;
    LookupBox* m_partyFilter = nullptr;
    QLabel* m_partyFilterLabel = nullptr;
    QLabel* m_readOnlyLabel = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_extraWindow = nullptr;
    QToolButton* m_reports = nullptr;
    QCheckBox* m_printAtNoteRateCheck = nullptr;
};
