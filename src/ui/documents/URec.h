#pragma once

#include "core/documents/InvoiceBrowseList.h"
#include "core/documents/InvoiceEntry.h"
#include "core/documents/InvoiceMode.h"
#include "core/documents/InvoiceSaver.h"
#include "core/setup/HomeFolder.h"
#include "core/users/Permissions.h"

#include <QDialog>
#include <QHash>
#include <functional>

class InvoiceGridView;
class InvoiceLinesModel;
class InvoiceQuickPanel;
class LookupBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPoint;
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
    void setStockAlertsShown(bool shown) { m_stockAlerts = shown; }
    // Shows a stored invoice for editing; false, after a message, when there is none or it is of
    // another kind than the window's.
    bool loadInvoice(const QString& invoiceGuid);
    // The shown invoice's key; empty while it is new.
    QString invoiceGuid() const { return m_guid; }
    const InvoiceLinesModel& lines() const { return *m_lines; }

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
    using RowStep = void (TRecForm::*)(int row);

    QWidget* createHeader();
    QWidget* createNavigation();
    QToolButton* createReportsButton();
    QWidget* createOptions();
    QGroupBox* createInsuranceGroup();
    QGroupBox* createSearchGroup();
    QWidget* createGrid();
    QLayout* createFooter();
    QLineEdit* numberBox(const QString& name, bool point);
    QLabel* label(const QString& caption);
    void configureForMode();
    void connectHeader();

    // Runs a step that reads the database; a failure is shown and gives false.
    bool guarded(const std::function<void()>& step);
    void warn(const QString& text);

    void startNewInvoice();
    void clearInvoice();
    void proposeNumber();
    void applyRememberedParty();
    void rememberParty();
    void showLoaded(const LoadedInvoice& loaded);
    void showReadOnly(const QString& reason);
    std::optional<InvoiceSaver::Saved> saveShown();
    // The rate "طباعة" multiplies the printed amounts by: the note's number with
    // m_printAtNoteRateCheck ticked.
    double printRate();

    void reloadBrowseList();
    void browse(std::optional<QString> (InvoiceBrowseList::*step)());
    void goToNumber();
    void partyFilterChanged();
    void showLineMenu(const QPoint& position);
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
    QString lineStore(int row) const;

    void partyChosen(const LookupRow& row);
    void clearInsurer();
    void insuredToggled(bool insured);
    void shareEdited();
    void expiredGoodsToggled(bool ticked);
    void paymentChanged(int index);
    void showStockToggled(bool shown);
    void lineSearchChosen(const LookupRow& row);
    void openPartyCard();
    void openStoreCard();

    void gridEnter(const QModelIndex& index);
    void gridBackspace(const QModelIndex& index);
    void moveTo(int row, int column);
    void nextLine(int row);
    void codeEnter(int row);
    void quantityEnter(int row);
    void priceEnter(int row);
    void unitEnter(int row);
    void lineStoreEnter(int row);
    void currencyEnter(int row);
    void rateEnter(int row);
    void expiryEnter(int row);
    void pickItem(int row, const QString& text);
    void placeItem(int row, const EntryItem& item);
    void putItem(int row, const EntryItem& item);
    // With "العد في نفس السطر", one more of the item on its line other than `except`; false when
    // no other line holds it.
    bool countOnItsLine(const QString& itemGuid, int except);
    void createItem(int row, const QString& text);
    void warnAboutItemStock(int row, const EntryItem& item);
    bool stockWarningsApply() const;
    // False when the line takes more than its store holds (and the user was told).
    bool checkSufficiency(int row);
    void deleteLine(int row);
    std::optional<EntryItem> lineItem(int row);

    void recalcTotals();
    void fillCurrentStock();
    void repriceAll(PriceList list);
    void showSimilarItems();
    void toggleQuickPanel();
    void addQuickItem(const QString& itemGuid);

    TDataMod& m_data;
    HomeFolder m_home;
    ProgramGlobals& m_globals;
    const UserFlags m_flags;
    const InvoiceMode m_mode;
    bool m_stockAlerts = false;
    bool m_extra = false;
    QString m_readOnlyReason;
    InvoiceBrowseList m_browse;
    QString m_guid;
    QHash<int, RowStep> m_enterSteps;

    InvoiceLinesModel* m_lines = nullptr;
    InvoiceGridView* m_grid = nullptr;
    QLineEdit* m_numberBox = nullptr;
    QToolButton* m_nextNumber = nullptr;
    LookupBox* m_partyBox = nullptr;
    LookupBox* m_storeBox = nullptr;
    QToolButton* m_partyCard = nullptr;
    QToolButton* m_storeCard = nullptr;
    QDateEdit* m_invoiceDate = nullptr;
    QComboBox* m_paymentTypeCombo = nullptr;
    QLineEdit* m_downPaymentBox = nullptr;
    QLineEdit* m_notesBox = nullptr;
    QLineEdit* m_discountPercentBox = nullptr;
    QLineEdit* m_discountAmountBox = nullptr;
    QLabel* m_totalLabel = nullptr;
    QGroupBox* m_insurance = nullptr;
    QCheckBox* m_insuredCheck = nullptr;
    LookupBox* m_insurerBox = nullptr;
    QLineEdit* m_insuranceNumberBox = nullptr;
    QLineEdit* m_insuranceShareBox = nullptr;
    QCheckBox* m_rememberPartyCheck = nullptr;
    QCheckBox* m_showStockCheck = nullptr;
    QCheckBox* m_expiredGoodsCheck = nullptr;
    QCheckBox* m_byCodeCheck = nullptr;
    QCheckBox* m_countOnSameLineCheck = nullptr;
    LookupBox* m_lineSearchBox = nullptr;
    InvoiceQuickPanel* m_quickPanel = nullptr;
    QPushButton* m_new = nullptr;
    QLabel* m_numberLabel = nullptr;
    QLabel* m_partyLabel = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_paymentLabel = nullptr;
    QLabel* m_payedLabel = nullptr;
    QLabel* m_discLabel = nullptr;
    QLabel* m_prLabel = nullptr;
    QGroupBox* m_headerGroup = nullptr;
    QWidget* m_navigation = nullptr;
    QLineEdit* m_searchNumberBox = nullptr;
    LookupBox* m_partyFilter = nullptr;
    QLabel* m_partyFilterLabel = nullptr;
    QLabel* m_readOnlyLabel = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_extraWindow = nullptr;
    QToolButton* m_reports = nullptr;
    QCheckBox* m_printAtNoteRateCheck = nullptr;
};
