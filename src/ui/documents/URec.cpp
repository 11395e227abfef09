/*
 * Runs the sale or purchase invoice dialog, which joins a GoodsHeader for the document's header
 * fields, a GoodsLineEditor for the line grid and total, a browse bar for walking stored invoices,
 * and the insurance, line-search, quick-access and report controls around them. The insurance
 * share, the expired-goods tick and the payment type feed the header's discount and down-payment
 * fields. Loading reads an invoice, refuses one whose mode differs from the window's, then clears
 * and refills the screen. Saving commits any open cell editor, recalculates, gathers the screen
 * into an InvoiceDocument for InvoiceSaver and then starts a new invoice, or reloads the opening
 * stock in that mode.
 */
#include "URec.h"

#include "GoodsBrowseBar.h"
#include "GoodsHeader.h"
#include "GoodsLineEditor.h"
#include "InvoiceGridView.h"
#include "InvoiceLinesModel.h"
#include "InvoiceQuickPanel.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/documents/InvoiceLoader.h"
#include "core/documents/InvoiceLookups.h"
#include "core/references/ReferenceLists.h"
#include "core/setup/ProgramGlobals.h"
#include "core/users/MenuCodes.h"
#include "ui/catalogue/USim_Drug.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/LookupBox.h"
#include "ui/money/UAcountPrint.h"
#include "ui/money/UBox.h"
#include "ui/stock/UAmountsPrint.h"
#include "ui/stock/UMovMat.h"
#include "ui/stock/URepCoropted.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

using Col = InvoiceLinesModel::Column;

// Pick modes handed to the three LookupBoxes this window builds.
constexpr int PartyPickMode = 2;
constexpr int LineSearchPickMode = 40;
constexpr int InsurerPickMode = 72;

const QString ExtraWindowCloseQuestion = u"هل انت متاكد من الخروج"_s;
const QString CloseQuestion =
    u"هذه النافذة رئيسية سيتم اغلاق كل النوافذ المفتوحة هل انت متأكد من حفظ كل الفواتير المفتوحة"_s;

// Without a real party the caption is the header's pseudo-party name; otherwise sale side 1 reads
// as a sale invoice and any other value as a purchase.
QString windowCaption(const InvoiceMode& mode)
{
    if (!mode.hasRealParty())
        return GoodsHeader::pseudoPartyName(mode);
    return mode.saleSide == 1 ? u"فاتورة مبيع"_s : u"فاتورة شراء"_s;
}

PartyKind partyKind(const InvoiceMode& mode)
{
    return mode.saleSide == 1 ? PartyKind::Customer : PartyKind::Supplier;
}

QString number(double value)
{
    return DisplayFormat::number(value);
}

void setShown(const QList<QWidget*>& widgets, bool shown)
{
    for (QWidget* widget : widgets)
        widget->setVisible(shown);
}

} // namespace

TRecForm::TRecForm(TDataMod& dataModule, const HomeFolder& home, ProgramGlobals& globals,
                   const UserFlags& flags, InvoiceMode mode, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_home(home), m_globals(globals), m_flags(flags),
      m_mode(mode)
{
    setObjectName(u"RecForm"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(windowCaption(mode));
    // The editor must exist before the create steps, since createHeader, createOptions and
    // createLines all reach into it; it asks headerStore for the store chosen in the header.
    m_editor = new GoodsLineEditor(dataModule, home, GoodsLineSettings::invoice(mode),
                                   [this] { return headerStore(); });

    // createHeader runs before the middle row because createInsuranceGroup takes its figure boxes
    // from m_header.
    QWidget* navigation = createNavigation();
    QWidget* header = createHeader();
    auto* middle = new QHBoxLayout;
    middle->addWidget(createInsuranceGroup());
    middle->addWidget(createSearchGroup());
    middle->addWidget(createOptions(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(navigation);
    layout->addWidget(header);
    layout->addLayout(middle);
    layout->addWidget(createLines(), 1);
    layout->addLayout(createFooter());

    // F4 saves from anywhere in the window; keyPressEvent covers the case where the shortcut does
    // not fire.
    auto* save = new QAction(this);
    save->setObjectName(u"SaveShortcut"_s);
    save->setShortcut(Qt::Key_F4);
    addAction(save);
    connect(save, &QAction::triggered, this, &TRecForm::saveInvoice);
    // Connections, mode settings and the first new invoice come last because they touch widgets
    // from every create step.
    connectHeader();
    configureForMode();
    startNewInvoice();
    resize(1260, 700);
    // The pharmacist works in this window all day: it takes the whole screen.
    setWindowState(windowState() | Qt::WindowMaximized);
}

TRecForm::~TRecForm() = default;

void TRecForm::setStockAlertsShown(bool shown)
{
    m_editor->setStockAlertsShown(shown);
}

const InvoiceLinesModel& TRecForm::lines() const
{
    return m_editor->lines();
}

QWidget* TRecForm::createHeader()
{
    m_header = new GoodsHeader(m_data, m_flags, m_mode);
    m_header->setLinesWidget(m_editor->grid());
    m_downPaymentBox = m_header->figureBox(u"TPayed"_s, true);
    m_payedLabel = new QLabel(u"دفعة على الحساب"_s);
    m_header->addField(1, 4, m_payedLabel, m_downPaymentBox);
    // The editor works with the header's own discount boxes rather than copies.
    m_editor->setDiscountBoxes(m_header->discountPercentBox(), m_header->discountAmountBox());
    return m_header;
}

QWidget* TRecForm::createNavigation()
{
    m_browseBar = new GoodsBrowseBar(m_data, m_mode);
    // Reaching a document loads it; an empty browse list starts a new invoice.
    connect(m_browseBar, &GoodsBrowseBar::documentReached, this, &TRecForm::loadInvoice);
    // An empty list: a new invoice.
    connect(m_browseBar, &GoodsBrowseBar::listEmpty, this, &TRecForm::newInvoice);
    connect(m_browseBar, &GoodsBrowseBar::numberNotFound, this, &TRecForm::numberNotFound);
    const PartyKind kind = partyKind(m_mode);
    // The lookup searches customers on the sale side and suppliers otherwise, matching partyKind.
    m_partyFilter =
        new LookupBox(u"PartyFilter"_s, PartyPickMode, [this, kind](const QString& text) {
            return PartyStore::lookup(m_data, kind, text);
        });
    m_partyFilter->setMinimumWidth(200);
    // Choosing or clearing the party filter rebuilds the browse list, so navigation walks only
    // that party's invoices.
    connect(m_partyFilter, &LookupBox::chosen, this, &TRecForm::reloadBrowseList);
    connect(m_partyFilter, &LookupBox::cleared, this, &TRecForm::reloadBrowseList);
    m_partyFilterLabel = new QLabel(u"بحث حسب الاسم"_s);
    m_browseBar->addWidget(m_partyFilterLabel);
    m_browseBar->addWidget(m_partyFilter);

    // Hidden until showReadOnly is given a reason for the invoice on screen.
    m_readOnlyLabel = new QLabel;
    m_readOnlyLabel->setObjectName(u"ReadOnlyNotice"_s);
    m_readOnlyLabel->setStyleSheet(u"color: white; background: #c62828; padding: 4px;"_s);
    m_readOnlyLabel->hide();
    auto* strip = new QWidget;
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->addWidget(m_browseBar, 1);
    stripRow->addWidget(m_readOnlyLabel);
    return strip;
}

QToolButton* TRecForm::createReportsButton()
{
    struct Report
    {
        QString caption;
        QString mainEntry; // the main window's entry, whose permission flag the report needs
        void (TRecForm::*open)();
    };
    // Each report is enabled only when it has a handler and the user's flags enable its
    // main-window entry; the action's object name is that entry code.
    const Report reports[] = {
        {u"كميات المواد"_s, MenuCode::ItemQuantities, &TRecForm::openItemQuantities},
        {u"حركة مادة "_s, MenuCode::ItemMovement, &TRecForm::openItemMovement},
        {u"حركة صندوق"_s, MenuCode::CashBoxMovement, &TRecForm::openCashBoxMovement},
        {u"حساب مورد/زبون"_s, MenuCode::PartyAccount, &TRecForm::openPartyAccount},
        {u"فواتير اجله"_s, MenuCode::DeferredInvoices, &TRecForm::openDeferredInvoices},
        {u"مواد منتهية الصلاحية"_s, MenuCode::ExpiredItems, &TRecForm::openExpiringGoods},
        {u"مواد تالفة"_s, MenuCode::DamagedItems, &TRecForm::openDamagedItems},
    };
    m_reports = new QToolButton;
    m_reports->setObjectName(u"Reports"_s);
    m_reports->setText(u"تــقـــاريــــر"_s);
    m_reports->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_reports);
    for (const Report& report : reports) {
        QAction* action = menu->addAction(report.caption);
        action->setObjectName(report.mainEntry);
        action->setEnabled(report.open && m_flags.enables(report.mainEntry));
        if (report.open)
            connect(action, &QAction::triggered, this, report.open);
    }
    m_reports->setMenu(menu);
    return m_reports;
}

// Each report opens modally and returns to the invoice when closed.
void TRecForm::openItemQuantities()
{
    TAmountsPrintForm quantities(m_data, this);
    quantities.exec();
}

void TRecForm::openItemMovement()
{
    TMovMat_Form movement(m_data, this);
    movement.exec();
}

void TRecForm::openDamagedItems()
{
    TRep_Coropted damaged(m_data, this);
    damaged.exec();
}

void TRecForm::openCashBoxMovement()
{
    TBoxForm cashBox(m_data, this);
    cashBox.exec();
}

void TRecForm::openPartyAccount()
{
    TAcountPrint_Form statement(m_data, this);
    statement.exec();
}

QWidget* TRecForm::createOptions()
{
    m_expiredGoodsCheck = new QCheckBox(u"مواد منتهية الصلاحية"_s);
    m_expiredGoodsCheck->setObjectName(u"CHFinish"_s);
    auto* options = new QWidget;
    auto* grid = new QGridLayout(options);
    // The by-code, same-line counting and show-stock ticks belong to the line editor; only the
    // expired-goods tick is this window's own.
    grid->addWidget(m_editor->byCodeCheck(), 0, 0);
    grid->addWidget(m_editor->countOnSameLineCheck(), 0, 1);
    grid->addWidget(m_editor->showStockCheck(), 1, 0);
    grid->addWidget(m_expiredGoodsCheck, 1, 1);
    return options;
}

QGroupBox* TRecForm::createInsuranceGroup()
{
    m_insuredCheck = new QCheckBox(u"تأمين"_s);
    m_insuredCheck->setObjectName(u"TACH"_s);
    m_insurerBox = new LookupBox(u"Taameen"_s, InsurerPickMode, [this](const QString& text) {
        return PartyStore::findInsurers(m_data, text);
    });
    m_insurerBox->setCaption(LookupBox::Caption::Name);
    // Figure boxes from the header, so insurance number and share follow its number formatting.
    m_insuranceNumberBox = m_header->figureBox(u"TaamNum"_s, false);
    m_insuranceShareBox = m_header->figureBox(u"TPers"_s, true);

    m_insurance = new QGroupBox(u"شركة التأمين"_s);
    m_insurance->setObjectName(u"InsuranceGroup"_s);
    auto* grid = new QGridLayout(m_insurance);
    grid->addWidget(m_insuredCheck, 0, 0);
    grid->addWidget(m_insurerBox, 0, 1, 1, 3);
    grid->addWidget(new QLabel(u"رقم التأمين"_s), 1, 0);
    grid->addWidget(m_insuranceNumberBox, 1, 1);
    grid->addWidget(new QLabel(u"نسبة التحمل"_s), 1, 2);
    grid->addWidget(m_insuranceShareBox, 1, 3);
    return m_insurance;
}

QGroupBox* TRecForm::createSearchGroup()
{
    m_lineSearchBox = new LookupBox(u"MatName"_s, LineSearchPickMode, [this](const QString& text) {
        return InvoiceLookups::findLineItems(m_data, text);
    });
    m_lineSearchBox->setCaption(LookupBox::Caption::Name);
    m_lineSearchBox->setMinimumWidth(220);
    auto* group = new QGroupBox(u"بحث في اقلام الفاتورة"_s);
    auto* row = new QHBoxLayout(group);
    row->addWidget(m_lineSearchBox);
    return group;
}

QWidget* TRecForm::createLines()
{
    connect(m_editor, &GoodsLineEditor::lineMenuAboutToShow, this, &TRecForm::addLineCommands);
    // The quick panel starts hidden and empty; toggleQuickPanel fills it on first use.
    m_quickPanel = new InvoiceQuickPanel;
    m_quickPanel->hide();
    // A quick button adds its item to the lines through the editor.
    connect(m_quickPanel, &InvoiceQuickPanel::itemChosen, m_editor, &GoodsLineEditor::addItem);
    auto* area = new QWidget;
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_quickPanel);
    column->addWidget(m_editor, 1);
    return area;
}

QLayout* TRecForm::createFooter()
{
    auto* prices = new QToolButton;
    prices->setObjectName(u"PriceMenu"_s);
    prices->setText(u"الاسعار »"_s);
    prices->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(prices);
    const std::pair<QString, PriceList> lists[] = {{u"سعر الجملة"_s, PriceList::Wholesale},
                                                   {u"نصف الجملة"_s, PriceList::HalfWholesale},
                                                   {u"المفرق"_s, PriceList::Retail}};
    // Each price action keeps its own list, and repriceAll applies it to every line.
    for (const auto& [caption, list] : lists) {
        const PriceList chosen = list;
        connect(menu->addAction(caption), &QAction::triggered, this,
                [this, chosen] { m_editor->repriceAll(chosen); });
    }
    prices->setMenu(menu);

    m_new = keyboardButton(this, u"جديد"_s, u"New"_s, {}, &TRecForm::newInvoice);
    m_save = keyboardButton(this, u"حفظ"_s, u"Save"_s, {}, &TRecForm::saveInvoice);
    // The extra-window button is connected separately from the keyboard buttons built with a
    // handler.
    m_extraWindow = keyboardButton(u"نافذة فاتورة جديدة"_s, u"ExtraWindow"_s);
    connect(m_extraWindow, &QPushButton::clicked, this, &TRecForm::openExtraWindow);
    // Unlabelled: prints the amounts at the rate written in the notes.
    m_printAtNoteRateCheck = new QCheckBox;
    m_printAtNoteRateCheck->setObjectName(u"CHDo"_s);
    m_printAtNoteRateCheck->setToolTip(u"طباعة بسعر الصرف المكتوب في الملاحظات"_s);
    auto* row = new QHBoxLayout;
    row->addWidget(prices);
    row->addWidget(
        keyboardButton(this, u"مواد مشابهة"_s, u"SimilarItems"_s, {}, &TRecForm::showSimilarItems));
    row->addWidget(keyboardButton(this, u"الوصول السريع"_s, u"QuickAccess"_s, {},
                                  &TRecForm::toggleQuickPanel));
    row->addWidget(createReportsButton());
    row->addWidget(m_extraWindow);
    row->addStretch();
    row->addWidget(new QLabel(u"اجمالي الفاتورة"_s));
    row->addWidget(m_editor->totalLabel());
    row->addStretch();
    row->addWidget(m_printAtNoteRateCheck);
    row->addWidget(keyboardButton(this, u"طباعة"_s, u"Print"_s, {}, &TRecForm::printInvoice));
    row->addWidget(m_save);
    row->addWidget(m_new);
    row->addWidget(exitButton(this, u"Exit"_s));
    return row;
}

// Runs after every create step, since it connects widgets owned by the header, the search group
// and the insurance group.
void TRecForm::connectHeader()
{
    LookupBox* party = m_header->partyBox();
    connect(party, &LookupBox::chosen, this, &TRecForm::partyChosen);
    connect(party, &LookupBox::cleared, this, &TRecForm::clearInsurer);
    connect(m_header->storeBox(), &LookupBox::chosen, m_editor,
            &GoodsLineEditor::documentStoreChosen);
    connect(m_lineSearchBox, &LookupBox::chosen, this, &TRecForm::lineSearchChosen);
    connect(m_insuredCheck, &QCheckBox::toggled, this, &TRecForm::insuredToggled);
    connect(m_insuranceShareBox, &QLineEdit::textEdited, this, &TRecForm::shareEdited);
    connect(m_expiredGoodsCheck, &QCheckBox::toggled, this, &TRecForm::expiredGoodsToggled);
    connect(m_header->paymentTypeCombo(), &QComboBox::currentIndexChanged, this,
            &TRecForm::paymentChanged);
}

void TRecForm::configureForMode()
{
    const bool saleSide = m_mode.saleSide == 1;
    const bool opening = m_mode.openingStockMode == 1;
    const bool isReturn = m_mode.returnKind != -1;
    // The down payment stays hidden until paymentChanged picks the deferred index.
    setShown({m_downPaymentBox, m_payedLabel}, false);
    setShown({m_insurance}, saleSide && !isReturn);
    setShown({m_expiredGoodsCheck}, m_mode.isPlainSale());
    m_new->setVisible(!opening);
    // A return window hides nothing here but cannot start a new invoice from the button.
    m_new->setEnabled(!isReturn);
    setShown({m_browseBar, m_extraWindow, m_reports}, !opening);
    setShown({m_partyFilter, m_partyFilterLabel}, m_mode.hasRealParty());
    // In opening-stock mode there is a single document, so its number cannot be typed in.
    m_browseBar->searchNumberBox()->setReadOnly(opening);
}

// Runs a database step through ArMessages::readOrReport; callers treat false as a failed step and
// stop there.
bool TRecForm::guarded(const std::function<void()>& step)
{
    return ArMessages::readOrReport(step);
}

// Clears the screen, then in opening-stock mode loads the stored opening document if one exists,
// otherwise proposes a number and, for a plain sale, restores the remembered party.
void TRecForm::startNewInvoice()
{
    // Current quantities are shown for the invoice at hand only.
    m_editor->showStockCheck()->setChecked(false);
    clearInvoice();
    // No stored opening document leaves the cleared screen as a new one.
    if (m_mode.openingStockMode == 1) {
        std::optional<QString> stored;
        if (guarded([&] { stored = InvoiceLookups::openingStock(m_data); }) && stored)
            loadInvoice(*stored);
    } else {
        m_header->proposeNumber();
        if (m_mode.isPlainSale())
            m_header->applyRememberedParty(m_home);
    }
    LookupBox* party = m_header->partyBox();
    // With a remembered party, the navigation walks that party's invoices.
    if (m_mode.hasRealParty()) {
        // Blocking the filter's signals keeps setValue from triggering a reload; the list is
        // reloaded once just below.
        const QSignalBlocker quiet(m_partyFilter);
        m_partyFilter->setValue(party->guid(), party->text());
    }
    reloadBrowseList();
    // Keyboard first: the party, then the store, then the lines.
    if (m_mode.hasRealParty() && party->guid().isEmpty())
        party->setFocus();
    else if (headerStore().isEmpty())
        m_header->storeBox()->setFocus();
}

void TRecForm::newInvoice()
{
    startNewInvoice();
}

// Resets every field this window owns, then the header and the editor; the notes receive the
// reference currency rate when one can be read.
void TRecForm::clearInvoice()
{
    m_guid.clear();
    m_browseBar->searchNumberBox()->clear();
    showReadOnly({});
    // insuredToggled is called directly because setChecked emits toggled only on a change, and an
    // already unticked box must still get its disabled fields and grey title.
    m_insuredCheck->setChecked(false);
    insuredToggled(false);
    clearInsurer();
    m_quickPanel->hide();
    m_lineSearchBox->clear();
    // Signals are blocked so unticking does not write a discount of 0 through expiredGoodsToggled.
    m_expiredGoodsCheck->blockSignals(true);
    m_expiredGoodsCheck->setChecked(false);
    m_expiredGoodsCheck->blockSignals(false);
    m_header->clear();
    // Index 0 hides and empties the down payment as if the payment type had been changed back.
    paymentChanged(0);
    m_editor->clear();
    guarded([this] {
        if (const std::optional<double> rate = ReferenceLists::referenceCurrencyRate(m_data))
            m_header->notesBox()->setText(number(*rate));
    });
}

// Only a plain sale remembers its party; with the tick off, no party is passed to
// writeRememberedParty.
void TRecForm::rememberParty()
{
    if (!m_mode.isPlainSale())
        return;
    std::optional<RememberedParty> remembered;
    if (m_header->rememberPartyCheck()->isChecked())
        remembered = m_header->shownParty();
    if (!InvoiceEntry::writeRememberedParty(m_home, remembered))
        ArMessages::error(u"تعذر حفظ الملف Default.txt"_s);
}

// Closing asks first; an extra invoice window gets the shorter question.
void TRecForm::reject()
{
    if (ArMessages::askYesNo(m_extra ? ExtraWindowCloseQuestion : CloseQuestion))
        QDialog::reject();
}

// F4 also reaches the window as a key when no window is active to take it as a shortcut (after a
// message box on a display without a window manager).
void TRecForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        saveInvoice();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Every close that goes through done, confirmed rejects included, saves the remembered party
// first.
void TRecForm::done(int result)
{
    rememberParty();
    QDialog::done(result);
}

// Returns false when reading fails, when no invoice has that guid, or when its mode is not this
// window's; only a shown invoice moves the browse bar onto it.
bool TRecForm::loadInvoice(const QString& invoiceGuid)
{
    std::optional<LoadedInvoice> loaded;
    if (!guarded([&] { loaded = LoadInvoice(m_data, invoiceGuid); }))
        return false;
    if (!loaded) {
        ArMessages::information(u"الفاتورة غير موجودة"_s);
        return false;
    }
    // An invoice of another kind (sale against purchase, return, opening stock) is refused rather
    // than shown in a window configured for a different mode.
    if (!(loaded->document.mode == m_mode)) {
        ArMessages::information(u"هذه الفاتورة ليست من نوع هذه النافذة"_s);
        return false;
    }
    showLoaded(*loaded);
    m_browseBar->standOn(m_guid);
    return true;
}

void TRecForm::showLoaded(const LoadedInvoice& loaded)
{
    // Clearing first leaves nothing from the previous invoice, insurance and notes included.
    clearInvoice();
    const InvoiceHeader& header = loaded.document.header;
    m_guid = header.guid;
    // The opening-stock number box stays empty, as it cannot be typed into in that mode.
    if (m_mode.openingStockMode != 1)
        m_browseBar->searchNumberBox()->setText(header.number);
    m_header->showStored(header, loaded.partyName, loaded.storeName);
    m_insurerBox->setValue(header.insurer, loaded.insurerName);
    m_insuranceNumberBox->setText(header.insuranceNumber);
    // An empty stored share shows as 0.
    m_insuranceShareBox->setText(header.insuranceShare.isEmpty() ? u"0"_s : header.insuranceShare);
    // Ticking here runs insuredToggled, which copies the share into the discount before the stored
    // discount is written back.
    m_insuredCheck->setChecked(header.insured);
    // The stored discount stands, whatever ticking the insurance proposed.
    m_header->discountPercentBox()->setText(header.discountPercent);
    m_editor->showLoaded(loaded);
    QString readOnly;
    // If reading the reason fails, it stays empty.
    guarded([&] { readOnly = InvoiceSaver::readOnlyReason(m_data, m_guid); });
    showReadOnly(readOnly);
}

QString TRecForm::headerStore() const
{
    return m_header->storeBox()->guid();
}

// Builds the document to save from the header, this window's insurance and down-payment fields,
// and the editor's lines.
InvoiceDocument TRecForm::documentOnScreen() const
{
    InvoiceDocument document;
    document.mode = m_mode;
    InvoiceHeader& header = document.header;
    m_header->writeTo(header);
    header.guid = m_guid;
    // A new invoice takes the next free number when it is saved: the number shown is only
    // proposed, and another workstation may take it first.
    header.takeNextNumber = m_guid.isEmpty();
    // The down payment is kept only for payment type 1, the index at which paymentChanged shows
    // its box; otherwise it is saved empty.
    header.downPayment = header.paymentType == 1 ? m_downPaymentBox->text() : QString();
    header.insured = m_insuredCheck->isChecked();
    header.insurer = m_insurerBox->guid();
    header.insuranceNumber = m_insuranceNumberBox->text();
    header.insuranceShare = m_insuranceShareBox->text();
    document.lines = m_editor->documentLines();
    return document;
}

void TRecForm::saveInvoice()
{
    if (const std::optional<InvoiceSaver::Saved> saved = saveShown())
        afterSave(*saved);
}

// Returns the saved result, or nothing when the saver refuses the document.
std::optional<InvoiceSaver::Saved> TRecForm::saveShown()
{
    // Text still in an open cell editor is written into its line before the document is read.
    m_editor->commitOpenEditor();
    m_editor->recalcTotals();
    // Only a Refused error is handled here; any other exception leaves this method.
    try {
        return InvoiceSaver::save(m_data, documentOnScreen(),
                                  InvoiceSaver::Options::fromGlobals(m_globals));
    } catch (const InvoiceSaver::Refused& e) {
        ArMessages::refused(e);
        return std::nullopt;
    }
}

void TRecForm::afterSave(const InvoiceSaver::Saved& saved)
{
    TDone_Msg_Fm::showDone(this);
    // The opening stock is one document: it stays on screen as stored.
    if (m_mode.openingStockMode == 1)
        loadInvoice(saved.guid);
    else
        startNewInvoice();
}

// Fills the insurance fields from the chosen party; a failed read or an unknown guid leaves them
// as they were.
void TRecForm::partyChosen(const LookupRow& row)
{
    std::optional<Party> party;
    if (!guarded([&] { party = PartyStore::byGuid(m_data, row.guid); }) || !party)
        return;
    // A none insurer guid still passes the party's insurer name, but with an empty guid.
    const bool hasInsurer = !Guid::isNone(party->insurerGuid);
    m_insurerBox->setValue(hasInsurer ? party->insurerGuid : QString(), party->insurerName);
    // The NoInsuranceNumber marker shows as an empty box.
    m_insuranceNumberBox->setText(party->insuranceNumber == Party::NoInsuranceNumber
                                      ? QString()
                                      : number(party->insuranceNumber));
    m_insuranceShareBox->setText(number(party->share));
    // When insurance is ticked, the new share becomes the discount percent at once.
    shareEdited();
}

void TRecForm::clearInsurer()
{
    m_insurerBox->clear();
    m_insuranceNumberBox->clear();
    // The share goes back to 0, which becomes the discount if insurance is ticked.
    m_insuranceShareBox->setText(u"0"_s);
    shareEdited();
}

// Enables the insurance fields and colours the group title to match the tick, and puts the share
// into the discount percent or empties it.
void TRecForm::insuredToggled(bool insured)
{
    m_insurerBox->setEnabled(insured);
    m_insuranceNumberBox->setEnabled(insured);
    m_insuranceShareBox->setEnabled(insured);
    m_insurance->setStyleSheet(insured ? u"QGroupBox::title { color: red; }"_s
                                       : u"QGroupBox::title { color: grey; }"_s);
    m_header->discountPercentBox()->setText(insured ? m_insuranceShareBox->text() : QString());
}

void TRecForm::shareEdited()
{
    if (m_insuredCheck->isChecked())
        m_header->discountPercentBox()->setText(m_insuranceShareBox->text());
}

// Ticking sets the discount percent to 100; unticking sets it to 0, not to its earlier value.
void TRecForm::expiredGoodsToggled(bool ticked)
{
    m_header->discountPercentBox()->setText(ticked ? u"100"_s : u"0"_s);
}

void TRecForm::paymentChanged(int index)
{
    const bool deferred = index == 1;
    setShown({m_downPaymentBox, m_payedLabel}, deferred);
    // The box is emptied on every change, so an amount typed under one payment type does not carry
    // over to another.
    m_downPaymentBox->clear();
}

void TRecForm::lineSearchChosen(const LookupRow& row)
{
    // An item not on the invoice moves the cursor to the first row.
    const int found = m_editor->lines().rowWithItem(row.guid);
    m_editor->moveTo(found < 0 ? 0 : found, Col::Name);
}

// Replaces the item on the current row with a substitute chosen from candidates for the header's
// store.
void TRecForm::showSimilarItems()
{
    InvoiceLinesModel& lines = m_editor->lines();
    const int row = m_editor->grid()->currentIndex().row();
    // A row past the last used one reads as an empty line, so an empty row returns here without a
    // dialog.
    const QString item = lines.line(row).values.item;
    if (item.isEmpty())
        return;
    QList<SubstituteCandidate> candidates;
    if (!guarded(
            [&] { candidates = InvoiceEntry::substituteCandidates(m_data, item, headerStore()); }))
        return;
    // Retail windows pass side 1 to the chooser; every other price list passes 0.
    const int priceSide = InvoiceEntry::modePriceList(m_mode) == PriceList::Retail ? 1 : 0;
    const std::optional<SubstituteLine> substitute =
        TSim_Drug_Form::chooseSubstitute(this, m_data, priceSide, candidates);
    if (!substitute)
        return;
    EntryLine line = lines.line(row);
    InvoiceEntry::takeSubstitute(line, *substitute);
    // setLine refuses a row past the grid's maximum line count.
    lines.setLine(row, line);
}

void TRecForm::toggleQuickPanel()
{
    // Buttons are read only once; a failed read leaves the panel unfilled and hidden, so the next
    // press tries again.
    if (!m_quickPanel->isFilled()) {
        QList<QuickButton> buttons;
        if (!guarded([&] { buttons = InvoiceLookups::quickButtons(m_data); }))
            return;
        m_quickPanel->setButtons(buttons);
    }
    m_quickPanel->setVisible(!m_quickPanel->isVisible());
}
