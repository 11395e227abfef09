#include "URec.h"

#include "InvoiceGridView.h"
#include "InvoiceLinesModel.h"
#include "InvoiceQuickPanel.h"
#include "core/db/DbError.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Numbering.h"
#include "core/documents/InvoiceLoader.h"
#include "core/documents/InvoiceLookups.h"
#include "core/references/ReferenceLists.h"
#include "core/setup/ProgramGlobals.h"
#include "core/stock/StockQuantity.h"
#include "core/users/MenuCodes.h"
#include "ui/catalogue/UMat.h"
#include "ui/catalogue/USim_Drug.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/NavigationButtons.h"
#include "ui/kit/UDateDir.h"
#include "ui/kit/USearchG.h"
#include "ui/money/UAcountPrint.h"
#include "ui/money/UBox.h"
#include "ui/parties/UCust.h"
#include "ui/references/UDepot.h"
#include "ui/stock/UAmountsPrint.h"
#include "ui/stock/UMovMat.h"
#include "ui/stock/URepCoropted.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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

constexpr int PartyPickMode = 2;
constexpr int StorePickMode = 3;
constexpr int ItemPickMode = 4;
constexpr int UnitPickMode = 5;
constexpr int LineStorePickMode = 6;
constexpr int CurrencyPickMode = 7;
constexpr int LineSearchPickMode = 40;
constexpr int InsurerPickMode = 72;
constexpr int UnitNumberCell = 3;

const QString OpeningStockCaption = u"بضاعة اول مدة"_s;
const QString ExtraWindowCloseQuestion = u"هل انت متاكد من الخروج"_s;
const QString CloseQuestion =
    u"هذه النافذة رئيسية سيتم اغلاق كل النوافذ المفتوحة هل انت متأكد من حفظ كل الفواتير المفتوحة"_s;

QString windowCaption(const InvoiceMode& mode)
{
    if (mode.openingStockMode == 1)
        return OpeningStockCaption;
    if (mode.returnKind == 0)
        return u"مرتجع مبيع"_s;
    if (mode.returnKind == 1)
        return u"مرتجع شراء"_s;
    return mode.saleSide == 1 ? u"فاتورة مبيع"_s : u"فاتورة شراء"_s;
}

QString partyCaption(const InvoiceMode& mode)
{
    if (mode.returnKind != -1)
        return u"مرتجع"_s;
    return mode.saleSide == 1 ? u"اسم الزبون"_s : u"اسم المورد"_s;
}

PartyKind partyKind(const InvoiceMode& mode)
{
    return mode.saleSide == 1 ? PartyKind::Customer : PartyKind::Supplier;
}

QString number(double value)
{
    return DisplayFormat::number(value);
}

// The pick list's item row: name, key, code, purchase and sale price and name and key of the
// default unit.
QStringList itemPickRow(const EntryItem& item)
{
    const int unit = item.units.inUseOrFirst(item.defaultUnit);
    return {item.name,
            item.guid,
            item.code,
            number(InvoiceEntry::unitPrice(item, unit, PriceList::Wholesale)),
            number(InvoiceEntry::unitPrice(item, unit, PriceList::Retail)),
            item.units.name(unit),
            item.units.guid(unit)};
}

// One row per unit in use: name, key, its price for the invoice, its number.
QList<QStringList> unitPickRows(const EntryItem& item, PriceList list)
{
    QList<QStringList> rows;
    for (int unit = 1; unit <= 3; ++unit) {
        if (item.units.inUse(unit))
            rows << QStringList{item.units.name(unit), item.units.guid(unit),
                                number(InvoiceEntry::unitPrice(item, unit, list)),
                                QString::number(unit)};
    }
    return rows;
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
      m_mode(mode), m_browse(dataModule, mode)
{
    setObjectName(u"RecForm"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(windowCaption(mode));
    m_lines = new InvoiceLinesModel(this);

    auto* middle = new QHBoxLayout;
    middle->addWidget(createInsuranceGroup());
    middle->addWidget(createSearchGroup());
    middle->addWidget(createOptions(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createNavigation());
    layout->addWidget(createHeader());
    layout->addLayout(middle);
    layout->addWidget(createGrid(), 1);
    layout->addLayout(createFooter());

    m_enterSteps = {
        {Col::Name, &TRecForm::codeEnter},
        {Col::Quantity, &TRecForm::quantityEnter},
        {Col::Price, &TRecForm::priceEnter},
        {Col::UnitName, &TRecForm::unitEnter},
        {Col::StoreName, &TRecForm::lineStoreEnter},
        {Col::CurrencyName, &TRecForm::currencyEnter},
        {Col::Rate, &TRecForm::rateEnter},
        {Col::Expiry, &TRecForm::expiryEnter},
        {Col::Gift, &TRecForm::nextLine},
    };
    auto* save = new QAction(this);
    save->setObjectName(u"SaveShortcut"_s);
    save->setShortcut(Qt::Key_F4);
    addAction(save);
    connect(save, &QAction::triggered, this, &TRecForm::saveInvoice);
    connectHeader();
    configureForMode();
    startNewInvoice();
    resize(1260, 700);
    // The pharmacist works in this window all day: it takes the whole screen.
    setWindowState(windowState() | Qt::WindowMaximized);
}

TRecForm::~TRecForm() = default;

QLineEdit* TRecForm::numberBox(const QString& name, bool point)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setValidator(DisplayFormat::numberValidator(point, box));
    box->setMaximumWidth(110);
    // Enter in a figure of the header goes back to the lines.
    connect(box, &QLineEdit::returnPressed, this, [this] { m_grid->setFocus(); });
    return box;
}

QLabel* TRecForm::label(const QString& caption)
{
    return new QLabel(caption);
}

QWidget* TRecForm::createHeader()
{
    m_numberBox = new QLineEdit;
    m_numberBox->setObjectName(u"TORderNum"_s);
    m_numberBox->setMaximumWidth(90);
    m_nextNumber = new QToolButton;
    m_nextNumber->setObjectName(u"NextNumber"_s);
    m_nextNumber->setText(u"*"_s);
    connect(m_nextNumber, &QToolButton::clicked, this, &TRecForm::proposeNumber);

    const PartyKind kind = partyKind(m_mode);
    m_partyBox = new LookupBox(u"TSupName"_s, PartyPickMode, [this, kind](const QString& t) {
        return PartyStore::lookup(m_data, kind, t);
    });
    m_storeBox = new LookupBox(u"TDepName"_s, StorePickMode, [this](const QString& text) {
        return InvoiceLookups::findStores(m_data, text);
    });
    m_partyCard = new QToolButton;
    m_partyCard->setObjectName(u"PartyChevron"_s);
    m_partyCard->setText(u"»"_s);
    connect(m_partyCard, &QToolButton::clicked, this, &TRecForm::openPartyCard);
    m_storeCard = new QToolButton;
    m_storeCard->setObjectName(u"StoreChevron"_s);
    m_storeCard->setText(u"»"_s);
    connect(m_storeCard, &QToolButton::clicked, this, &TRecForm::openStoreCard);
    m_rememberPartyCheck = new QCheckBox(u"افتراضي"_s);
    m_rememberPartyCheck->setObjectName(u"CH1"_s);

    m_invoiceDate = new QDateEdit;
    m_invoiceDate->setObjectName(u"TRecevingDate"_s);
    m_invoiceDate->setCalendarPopup(true);
    m_invoiceDate->setLocale(QLocale::c());
    m_invoiceDate->setDisplayFormat(DisplayFormat::datePattern());
    m_paymentTypeCombo = new QComboBox;
    m_paymentTypeCombo->setObjectName(u"CTypePay"_s);
    m_paymentTypeCombo->addItems({u"نقدي"_s, u"آجل"_s});
    m_downPaymentBox = numberBox(u"TPayed"_s, true);
    m_notesBox = new QLineEdit;
    m_notesBox->setObjectName(u"TNotes"_s);
    m_discountPercentBox = numberBox(u"TDisc"_s, true);
    m_discountAmountBox = numberBox(u"TPR"_s, true);

    m_numberLabel = label(u"رقم الفاتورة"_s);
    m_partyLabel = label(partyCaption(m_mode));
    m_dateLabel = label(m_mode.saleSide == 1 ? u"تاريخ البيع"_s : u"تاريخ الشراء"_s);
    m_paymentLabel = label(u"طريقة الدفع"_s);
    m_payedLabel = label(u"دفعة على الحساب"_s);
    m_discLabel = label(u" %حسم "_s);
    m_prLabel = label(u"حسم"_s);

    auto* header = new QGroupBox;
    m_headerGroup = header;
    auto* grid = new QGridLayout(header);
    const auto put = [grid](int row, int column, QWidget* a, QWidget* b, QWidget* c = nullptr) {
        grid->addWidget(a, row, column);
        auto* cell = new QHBoxLayout;
        cell->addWidget(b, 1);
        if (c)
            cell->addWidget(c);
        grid->addLayout(cell, row, column + 1);
    };
    put(0, 0, m_numberLabel, m_numberBox, m_nextNumber);
    put(0, 2, m_partyLabel, m_partyBox, m_partyCard);
    put(0, 4, label(u"المستودع"_s), m_storeBox, m_storeCard);
    grid->addWidget(m_rememberPartyCheck, 0, 6);
    put(1, 0, m_dateLabel, m_invoiceDate);
    put(1, 2, m_paymentLabel, m_paymentTypeCombo);
    put(1, 4, m_payedLabel, m_downPaymentBox);
    put(2, 0, m_discLabel, m_discountPercentBox);
    put(2, 2, m_prLabel, m_discountAmountBox);
    put(2, 4, label(u"ملاحظات"_s), m_notesBox);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 2);
    return header;
}

QWidget* TRecForm::createNavigation()
{
    auto* buttons = new NavigationButtons(NavigationButtons::Keys::None);
    connect(buttons, &NavigationButtons::firstClicked, this,
            [this] { browse(&InvoiceBrowseList::first); });
    connect(buttons, &NavigationButtons::priorClicked, this,
            [this] { browse(&InvoiceBrowseList::previous); });
    connect(buttons, &NavigationButtons::nextClicked, this,
            [this] { browse(&InvoiceBrowseList::next); });
    connect(buttons, &NavigationButtons::lastClicked, this,
            [this] { browse(&InvoiceBrowseList::last); });
    m_searchNumberBox = new QLineEdit;
    m_searchNumberBox->setObjectName(u"QNum"_s);
    m_searchNumberBox->setMaximumWidth(90);
    m_searchNumberBox->setValidator(DisplayFormat::numberValidator(false, m_searchNumberBox));
    connect(m_searchNumberBox, &QLineEdit::returnPressed, this, &TRecForm::goToNumber);
    const PartyKind kind = partyKind(m_mode);
    m_partyFilter =
        new LookupBox(u"PartyFilter"_s, PartyPickMode, [this, kind](const QString& text) {
            return PartyStore::lookup(m_data, kind, text);
        });
    m_partyFilter->setMinimumWidth(200);
    connect(m_partyFilter, &LookupBox::chosen, this, &TRecForm::partyFilterChanged);
    connect(m_partyFilter, &LookupBox::cleared, this, &TRecForm::partyFilterChanged);
    m_partyFilterLabel = label(u"بحث حسب الاسم"_s);

    m_navigation = new QGroupBox;
    m_navigation->setObjectName(u"Navigation"_s);
    auto* row = new QHBoxLayout(m_navigation);
    row->addWidget(buttons);
    row->addSpacing(12);
    row->addWidget(label(u"رقم الفاتورة"_s));
    row->addWidget(m_searchNumberBox);
    row->addSpacing(12);
    row->addWidget(m_partyFilterLabel);
    row->addWidget(m_partyFilter);
    row->addStretch();

    m_readOnlyLabel = new QLabel;
    m_readOnlyLabel->setObjectName(u"ReadOnlyNotice"_s);
    m_readOnlyLabel->setStyleSheet(u"color: white; background: #c62828; padding: 4px;"_s);
    m_readOnlyLabel->hide();
    auto* strip = new QWidget;
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->addWidget(m_navigation, 1);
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
    const auto box = [](const QString& caption, const QString& name) {
        auto* check = new QCheckBox(caption);
        check->setObjectName(name);
        return check;
    };
    m_byCodeCheck = box(u"BarCode"_s, u"BarCode"_s);
    m_countOnSameLineCheck = box(u"العد في نفس السطر"_s, u"CHOp"_s);
    m_showStockCheck = box(u"اظهار الكميات الحاليه"_s, u"CHAmount"_s);
    m_expiredGoodsCheck = box(u"مواد منتهية الصلاحية"_s, u"CHFinish"_s);
    auto* options = new QWidget;
    auto* grid = new QGridLayout(options);
    grid->addWidget(m_byCodeCheck, 0, 0);
    grid->addWidget(m_countOnSameLineCheck, 0, 1);
    grid->addWidget(m_showStockCheck, 1, 0);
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
    m_insuranceNumberBox = numberBox(u"TaamNum"_s, false);
    m_insuranceShareBox = numberBox(u"TPers"_s, true);

    m_insurance = new QGroupBox(u"شركة التأمين"_s);
    m_insurance->setObjectName(u"InsuranceGroup"_s);
    auto* grid = new QGridLayout(m_insurance);
    grid->addWidget(m_insuredCheck, 0, 0);
    grid->addWidget(m_insurerBox, 0, 1, 1, 3);
    grid->addWidget(label(u"رقم التأمين"_s), 1, 0);
    grid->addWidget(m_insuranceNumberBox, 1, 1);
    grid->addWidget(label(u"نسبة التحمل"_s), 1, 2);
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

QWidget* TRecForm::createGrid()
{
    m_grid = new InvoiceGridView(m_lines);
    m_grid->setObjectName(u"Str"_s);
    const std::pair<int, int> widths[] = {
        {Col::Number, 45},        {Col::Name, 280},    {Col::Quantity, 80}, {Col::Price, 90},
        {Col::Total, 100},        {Col::UnitName, 80}, {Col::Discount, 70}, {Col::StoreName, 110},
        {Col::CurrencyName, 80},  {Col::Rate, 70},     {Col::Expiry, 100},  {Col::Gift, 60},
        {Col::CurrentStock, 100},
    };
    for (const auto& [column, width] : widths)
        m_grid->setColumnWidth(column, width);
    m_grid->setColumnHidden(Col::CurrentStock, true);
    m_grid->horizontalHeader()->setSectionResizeMode(Col::Name, QHeaderView::Stretch);
    connect(m_grid, &InvoiceGridView::enterPressed, this, &TRecForm::gridEnter);
    connect(m_grid, &InvoiceGridView::backspacePressed, this, &TRecForm::gridBackspace);
    connect(m_grid, &InvoiceGridView::deleteRowRequested, this, &TRecForm::deleteLine);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, &TRecForm::showLineMenu);
    connect(m_lines, &InvoiceLinesModel::linesChanged, this, &TRecForm::recalcTotals);

    m_quickPanel = new InvoiceQuickPanel;
    m_quickPanel->hide();
    connect(m_quickPanel, &InvoiceQuickPanel::itemChosen, this, &TRecForm::addQuickItem);
    auto* area = new QWidget;
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_quickPanel);
    column->addWidget(m_grid, 1);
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
    for (const auto& [caption, list] : lists) {
        const PriceList chosen = list;
        connect(menu->addAction(caption), &QAction::triggered, this,
                [this, chosen] { repriceAll(chosen); });
    }
    prices->setMenu(menu);

    m_totalLabel = new QLabel(u"0"_s);
    m_totalLabel->setObjectName(u"LTot"_s);
    m_totalLabel->setMinimumWidth(140);
    QFont big = m_totalLabel->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    m_totalLabel->setFont(big);

    m_new = keyboardButton(this, u"جديد"_s, u"New"_s, {}, &TRecForm::newInvoice);
    m_save = keyboardButton(this, u"حفظ"_s, u"Save"_s, {}, &TRecForm::saveInvoice);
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
    row->addWidget(label(u"اجمالي الفاتورة"_s));
    row->addWidget(m_totalLabel);
    row->addStretch();
    row->addWidget(m_printAtNoteRateCheck);
    row->addWidget(keyboardButton(this, u"طباعة"_s, u"Print"_s, {}, &TRecForm::printInvoice));
    row->addWidget(m_save);
    row->addWidget(m_new);
    row->addWidget(exitButton(this, u"Exit"_s));
    return row;
}

void TRecForm::connectHeader()
{
    connect(m_partyBox, &LookupBox::chosen, this, &TRecForm::partyChosen);
    connect(m_partyBox, &LookupBox::cleared, this, &TRecForm::clearInsurer);
    m_partyBox->setFocusAfter(m_storeBox);
    connect(m_storeBox, &LookupBox::chosen, this, [this] {
        fillCurrentStock();
        const int row = m_lines->firstFreeRow();
        moveTo(row < 0 ? 0 : row, Col::Name);
    });
    connect(m_lineSearchBox, &LookupBox::chosen, this, &TRecForm::lineSearchChosen);
    connect(m_insuredCheck, &QCheckBox::toggled, this, &TRecForm::insuredToggled);
    connect(m_insuranceShareBox, &QLineEdit::textEdited, this, &TRecForm::shareEdited);
    connect(m_expiredGoodsCheck, &QCheckBox::toggled, this, &TRecForm::expiredGoodsToggled);
    connect(m_showStockCheck, &QCheckBox::toggled, this, &TRecForm::showStockToggled);
    connect(m_paymentTypeCombo, &QComboBox::currentIndexChanged, this, &TRecForm::paymentChanged);
    connect(m_discountPercentBox, &QLineEdit::textChanged, this, &TRecForm::recalcTotals);
    connect(m_discountAmountBox, &QLineEdit::textChanged, this, &TRecForm::recalcTotals);
}

void TRecForm::configureForMode()
{
    const bool saleSide = m_mode.saleSide == 1;
    const bool opening = m_mode.openingStockMode == 1;
    const bool isReturn = m_mode.returnKind != -1;
    setShown({m_downPaymentBox, m_payedLabel}, false);
    setShown({m_insurance}, saleSide && !isReturn);
    setShown({m_rememberPartyCheck}, m_mode.isPlainSale());
    setShown({m_expiredGoodsCheck}, m_mode.isPlainSale());
    setShown({m_numberLabel, m_numberBox, m_nextNumber, m_invoiceDate, m_dateLabel}, !opening);
    setShown({m_discountPercentBox, m_discountAmountBox, m_discLabel, m_prLabel, m_paymentTypeCombo,
              m_paymentLabel},
             !opening && !isReturn);
    m_new->setVisible(!opening);
    m_new->setEnabled(!isReturn);
    setShown({m_navigation, m_extraWindow, m_reports}, !opening);
    setShown({m_partyFilter, m_partyFilterLabel}, m_mode.hasRealParty());
    m_searchNumberBox->setReadOnly(opening);
    m_numberBox->setEnabled(false);
    m_partyBox->setEnabled(m_mode.hasRealParty());
    m_grid->setColumnHidden(Col::Expiry, saleSide || isReturn);
    m_partyCard->setEnabled(m_flags.enables(Permissions::PartyChevron));
    m_storeCard->setEnabled(m_flags.enables(Permissions::StoreChevron));
}

bool TRecForm::guarded(const std::function<void()>& step)
{
    return ArMessages::readOrReport(step);
}

void TRecForm::warn(const QString& text)
{
    ArMessages::warning(text);
}

void TRecForm::startNewInvoice()
{
    clearInvoice();
    if (m_mode.openingStockMode == 1) {
        std::optional<QString> stored;
        if (guarded([&] { stored = InvoiceLookups::openingStock(m_data); }) && stored)
            loadInvoice(*stored);
    } else {
        proposeNumber();
        if (m_mode.isPlainSale())
            applyRememberedParty();
    }
    // With a remembered party, the navigation walks that party's invoices.
    if (m_mode.hasRealParty()) {
        const QSignalBlocker quiet(m_partyFilter);
        m_partyFilter->setValue(m_partyBox->guid(), m_partyBox->text());
    }
    reloadBrowseList();
    // Keyboard first: the party, then the store, then the lines.
    if (m_mode.hasRealParty() && m_partyBox->guid().isEmpty())
        m_partyBox->setFocus();
    else if (m_storeBox->guid().isEmpty())
        m_storeBox->setFocus();
}

void TRecForm::newInvoice()
{
    startNewInvoice();
}

void TRecForm::clearInvoice()
{
    m_guid.clear();
    m_searchNumberBox->clear();
    showReadOnly({});
    m_insuredCheck->setChecked(false);
    insuredToggled(false);
    clearInsurer();
    m_quickPanel->hide();
    m_lineSearchBox->clear();
    m_byCodeCheck->setChecked(true);
    m_countOnSameLineCheck->setChecked(true);
    m_expiredGoodsCheck->blockSignals(true);
    m_expiredGoodsCheck->setChecked(false);
    m_expiredGoodsCheck->blockSignals(false);
    m_paymentTypeCombo->setCurrentIndex(0);
    paymentChanged(0);
    const bool opening = m_mode.openingStockMode == 1;
    m_numberBox->setText(opening ? u"-1"_s : QString());
    if (m_mode.hasRealParty())
        m_partyBox->clear();
    else
        m_partyBox->setValue(m_mode.pseudoParty(), windowCaption(m_mode));
    m_storeBox->clear();
    m_invoiceDate->setDate(QDate::currentDate());
    m_discountAmountBox->clear();
    m_discountPercentBox->clear();
    m_notesBox->clear();
    m_lines->clear();
    guarded([this] {
        if (const std::optional<double> rate = ReferenceLists::referenceCurrencyRate(m_data))
            m_notesBox->setText(number(*rate));
    });
    recalcTotals();
    moveTo(0, Col::Name);
}

void TRecForm::proposeNumber()
{
    if (m_mode.openingStockMode == 1)
        return;
    guarded([this] {
        m_numberBox->setText(QString::number(NextFreeInvoiceNumber(m_data, m_mode.saleSide)));
    });
}

void TRecForm::applyRememberedParty()
{
    const std::optional<RememberedParty> remembered = InvoiceEntry::readRememberedParty(m_home);
    if (!remembered)
        return;
    m_partyBox->setValue(remembered->partyGuid, remembered->partyText);
    m_storeBox->setValue(remembered->storeGuid, remembered->storeText);
    m_rememberPartyCheck->setChecked(true);
}

void TRecForm::rememberParty()
{
    if (!m_mode.isPlainSale())
        return;
    std::optional<RememberedParty> remembered;
    if (m_rememberPartyCheck->isChecked())
        remembered = RememberedParty{m_partyBox->guid(), m_partyBox->text(), m_storeBox->guid(),
                                     m_storeBox->text()};
    if (!InvoiceEntry::writeRememberedParty(m_home, remembered))
        ArMessages::error(u"تعذر حفظ الملف Default.txt"_s);
}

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

void TRecForm::done(int result)
{
    rememberParty();
    QDialog::done(result);
}

bool TRecForm::loadInvoice(const QString& invoiceGuid)
{
    std::optional<LoadedInvoice> loaded;
    if (!guarded([&] { loaded = LoadInvoice(m_data, invoiceGuid); }))
        return false;
    if (!loaded) {
        ArMessages::information(u"الفاتورة غير موجودة"_s);
        return false;
    }
    if (!(loaded->document.mode == m_mode)) {
        ArMessages::information(u"هذه الفاتورة ليست من نوع هذه النافذة"_s);
        return false;
    }
    showLoaded(*loaded);
    guarded([this] { m_browse.standOn(m_guid); });
    return true;
}

void TRecForm::showLoaded(const LoadedInvoice& loaded)
{
    clearInvoice();
    const InvoiceHeader& header = loaded.document.header;
    m_guid = header.guid;
    if (m_mode.openingStockMode != 1) {
        m_numberBox->setText(header.number);
        m_searchNumberBox->setText(header.number);
    }
    if (m_mode.hasRealParty())
        m_partyBox->setValue(header.party, loaded.partyName);
    m_storeBox->setValue(header.store, loaded.storeName);
    m_invoiceDate->setDate(header.date);
    m_paymentTypeCombo->setCurrentIndex(header.paymentType == 1 ? 1 : 0);
    m_insurerBox->setValue(header.insurer, loaded.insurerName);
    m_insuranceNumberBox->setText(header.insuranceNumber);
    m_insuranceShareBox->setText(header.insuranceShare.isEmpty() ? u"0"_s : header.insuranceShare);
    m_insuredCheck->setChecked(header.insured);
    m_discountPercentBox->setText(header.discountPercent);
    m_discountAmountBox->setText(header.discountAmount);
    m_notesBox->setText(header.notes);
    m_lines->setLines(InvoiceEntry::loadedLines(loaded));
    fillCurrentStock();
    QString readOnly;
    guarded([&] { readOnly = InvoiceSaver::readOnlyReason(m_data, m_guid); });
    showReadOnly(readOnly);
    moveTo(0, Col::Name);
}

QString TRecForm::headerStore() const
{
    return m_storeBox->guid();
}

QString TRecForm::lineStore(int row) const
{
    const QString store = m_lines->line(row).values.store;
    return store.isEmpty() ? headerStore() : store;
}

InvoiceDocument TRecForm::documentOnScreen() const
{
    InvoiceDocument document;
    document.mode = m_mode;
    InvoiceHeader& header = document.header;
    header.guid = m_guid;
    header.number = m_numberBox->text().trimmed();
    // A new invoice takes the next free number when it is saved: the number shown is only
    // proposed, and another workstation may take it first.
    header.takeNextNumber = m_guid.isEmpty();
    header.party = m_mode.hasRealParty() ? m_partyBox->guid() : m_mode.pseudoParty();
    header.store = m_storeBox->guid();
    header.date = m_invoiceDate->date();
    header.paymentType = m_paymentTypeCombo->currentIndex() == 1 ? 1 : 0;
    header.downPayment = header.paymentType == 1 ? m_downPaymentBox->text() : QString();
    header.discountPercent = m_discountPercentBox->text();
    header.discountAmount = m_discountAmountBox->text();
    header.notes = m_notesBox->text();
    header.insured = m_insuredCheck->isChecked();
    header.insurer = m_insurerBox->guid();
    header.insuranceNumber = m_insuranceNumberBox->text();
    header.insuranceShare = m_insuranceShareBox->text();
    document.lines = InvoiceEntry::documentLines(m_lines->lines());
    return document;
}

void TRecForm::saveInvoice()
{
    if (const std::optional<InvoiceSaver::Saved> saved = saveShown())
        afterSave(*saved);
}

std::optional<InvoiceSaver::Saved> TRecForm::saveShown()
{
    m_grid->commitOpenEditor();
    recalcTotals();
    try {
        return InvoiceSaver::save(m_data, documentOnScreen(),
                                  InvoiceSaver::Options::fromGlobals(m_globals));
    } catch (const InvoiceSaver::Refused& e) {
        ArMessages::information(e.detail().isEmpty() ? e.message()
                                                     : e.message() + u"\n"_s + e.detail());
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

void TRecForm::partyChosen(const LookupRow& row)
{
    std::optional<Party> party;
    if (!guarded([&] { party = PartyStore::byGuid(m_data, row.guid); }) || !party)
        return;
    const bool hasInsurer = !Guid::isNone(party->insurerGuid);
    m_insurerBox->setValue(hasInsurer ? party->insurerGuid : QString(), party->insurerName);
    m_insuranceNumberBox->setText(party->insuranceNumber == Party::NoInsuranceNumber
                                      ? QString()
                                      : number(party->insuranceNumber));
    m_insuranceShareBox->setText(number(party->share));
    shareEdited();
}

void TRecForm::clearInsurer()
{
    m_insurerBox->clear();
    m_insuranceNumberBox->clear();
    m_insuranceShareBox->setText(u"0"_s);
    shareEdited();
}

void TRecForm::insuredToggled(bool insured)
{
    m_insurerBox->setEnabled(insured);
    m_insuranceNumberBox->setEnabled(insured);
    m_insuranceShareBox->setEnabled(insured);
    m_insurance->setStyleSheet(insured ? u"QGroupBox::title { color: red; }"_s
                                       : u"QGroupBox::title { color: grey; }"_s);
    m_discountPercentBox->setText(insured ? m_insuranceShareBox->text() : QString());
}

void TRecForm::shareEdited()
{
    if (m_insuredCheck->isChecked())
        m_discountPercentBox->setText(m_insuranceShareBox->text());
}

void TRecForm::expiredGoodsToggled(bool ticked)
{
    m_discountPercentBox->setText(ticked ? u"100"_s : u"0"_s);
}

void TRecForm::paymentChanged(int index)
{
    const bool deferred = index == 1;
    setShown({m_downPaymentBox, m_payedLabel}, deferred);
    m_downPaymentBox->clear();
}

void TRecForm::showStockToggled(bool shown)
{
    m_grid->setColumnHidden(Col::CurrentStock, !shown);
    fillCurrentStock();
}

void TRecForm::fillCurrentStock()
{
    const QString store = headerStore();
    if (!m_showStockCheck->isChecked() || store.isEmpty()) {
        m_lines->changeItemLines([](EntryLine& line) { line.currentStock.clear(); });
        return;
    }
    QList<StockKey> pairs;
    for (const EntryLine& line : m_lines->lines()) {
        if (line.hasItem())
            pairs << StockKey{line.values.item, store};
    }
    QHash<StockKey, double> stock;
    if (!guarded([&] { stock = InvoiceStockQuantities(m_data, pairs); }))
        return;
    m_lines->changeItemLines([&](EntryLine& line) {
        line.currentStock = number(stock.value({line.values.item, store}));
    });
}

void TRecForm::lineSearchChosen(const LookupRow& row)
{
    const int found = m_lines->rowWithItem(row.guid);
    moveTo(found < 0 ? 0 : found, Col::Name);
}

void TRecForm::openPartyCard()
{
    TCustForm card(m_data, partyKind(m_mode), TCustForm::Mode::Normal, this);
    card.exec();
}

void TRecForm::openStoreCard()
{
    TDepotForm card(m_data, this);
    card.exec();
}

void TRecForm::gridEnter(const QModelIndex& index)
{
    // Cells whose Enter only moves on.
    static const QHash<int, int> moves{
        {Col::Number, Col::Name}, {Col::Total, Col::UnitName}, {Col::Discount, Col::StoreName}};
    if (const auto move = moves.constFind(index.column()); move != moves.cend())
        moveTo(index.row(), *move);
    else if (const RowStep step = m_enterSteps.value(index.column()))
        (this->*step)(index.row());
}

void TRecForm::gridBackspace(const QModelIndex& index)
{
    EntryLine line = m_lines->line(index.row());
    if (index.column() == Col::CurrencyName) {
        line.currencyName.clear();
        line.values.currency.clear();
        line.values.rate = u"1"_s;
    } else if (index.column() == Col::Expiry) {
        line.values.expiry.clear();
    } else {
        return;
    }
    m_lines->setLine(index.row(), line);
}

void TRecForm::moveTo(int row, int column)
{
    m_grid->moveTo(row, column);
    m_grid->setFocus();
}

void TRecForm::nextLine(int row)
{
    moveTo(std::min(row + 1, MaxInvoiceLines - 1), Col::Name);
}

std::optional<EntryItem> TRecForm::lineItem(int row)
{
    const QString item = m_lines->line(row).values.item;
    std::optional<EntryItem> found;
    if (!item.isEmpty())
        guarded([&] { found = InvoiceEntry::readItem(m_data, item); });
    return found;
}

void TRecForm::codeEnter(int row)
{
    const EntryLine line = m_lines->line(row);
    if (!m_lines->hasTypedText(row)) {
        if (line.hasItem())
            moveTo(row, Col::Quantity);
        return;
    }
    const QString text = line.name.trimmed();
    if (!text.isEmpty()) {
        pickItem(row, text);
        return;
    }
    // An emptied name on a line with an item: the line keeps its item.
    EntryLine restored = line;
    if (const std::optional<EntryItem> item = lineItem(row))
        restored.name = item->name;
    m_lines->setLine(row, restored);
}

void TRecForm::pickItem(int row, const QString& text)
{
    QList<EntryItem> items;
    if (!guarded(
            [&] { items = InvoiceEntry::findItems(m_data, text, m_byCodeCheck->isChecked()); }))
        return;
    if (items.isEmpty()) {
        createItem(row, text);
        return;
    }
    if (items.size() == 1) {
        placeItem(row, items.first());
        return;
    }
    QList<QStringList> rows;
    for (const EntryItem& item : std::as_const(items))
        rows << itemPickRow(item);
    const std::optional<PickRow> picked = TSearchForm::chooseRow(this, rows, ItemPickMode);
    const auto chosen = std::find_if(items.cbegin(), items.cend(), [&](const EntryItem& item) {
        return picked && item.guid == picked->guid();
    });
    if (chosen == items.cend()) {
        moveTo(row, Col::Name);
        return;
    }
    placeItem(row, *chosen);
}

bool TRecForm::countOnItsLine(const QString& itemGuid, int except)
{
    const int counted =
        m_countOnSameLineCheck->isChecked() ? m_lines->rowWithItem(itemGuid, except) : -1;
    if (counted < 0)
        return false;
    EntryLine line = m_lines->line(counted);
    InvoiceEntry::addOne(line);
    m_lines->setLine(counted, line);
    return true;
}

void TRecForm::placeItem(int row, const EntryItem& item)
{
    if (countOnItsLine(item.guid, row)) {
        m_lines->clearLine(row);
        moveTo(row, Col::Name);
        return;
    }
    putItem(row, item);
    warnAboutItemStock(row, item);
    moveTo(row, Col::Quantity);
}

void TRecForm::putItem(int row, const EntryItem& item)
{
    EntryLine line = m_lines->line(row);
    InvoiceEntry::takeItem(line, item, m_mode);
    if (m_showStockCheck->isChecked() && !headerStore().isEmpty())
        guarded([&] {
            line.currentStock = number(InvoiceStockQuantity(m_data, item.guid, headerStore()));
        });
    m_lines->setLine(row, line);
}

void TRecForm::createItem(int row, const QString& text)
{
    m_lines->clearLine(row);
    ItemCardRequest request;
    request.purpose = ItemCardRequest::Purpose::CreateForInvoice;
    if (m_byCodeCheck->isChecked())
        request.code = text;
    TMatForm card(m_data, m_home, request, this);
    card.exec();
    std::optional<EntryItem> item;
    if (card.result().saved())
        guarded([&] { item = InvoiceEntry::readItem(m_data, card.result().guid); });
    if (!item) {
        moveTo(row, Col::Name);
        return;
    }
    putItem(row, *item);
    moveTo(row, Col::Quantity);
}

bool TRecForm::stockWarningsApply() const
{
    return m_stockAlerts && m_mode.isPlainSale();
}

void TRecForm::warnAboutItemStock(int row, const EntryItem& item)
{
    const QString store = lineStore(row);
    if (!stockWarningsApply() || store.isEmpty())
        return;
    double stock = 0;
    if (!guarded([&] { stock = InvoiceStockQuantity(m_data, item.guid, store); }))
        return;
    for (const QString& warning : InvoiceEntry::itemStockWarnings(item, stock))
        warn(warning);
}

bool TRecForm::checkSufficiency(int row)
{
    const QString store = lineStore(row);
    if (!stockWarningsApply() || store.isEmpty())
        return true;
    const std::optional<EntryItem> item = lineItem(row);
    double stock = 0;
    if (!item || !guarded([&] { stock = InvoiceStockQuantity(m_data, item->guid, store); }))
        return true;
    if (!InvoiceEntry::isShort(*item, m_lines->line(row), stock))
        return true;
    warn(InvoiceEntry::NotEnoughStock);
    return false;
}

void TRecForm::quantityEnter(int row)
{
    EntryLine line = m_lines->line(row);
    if (line.hasItem()) {
        InvoiceEntry::totalFromPrice(line);
        m_lines->setLine(row, line);
    }
    moveTo(row, checkSufficiency(row) ? Col::Price : Col::Quantity);
}

void TRecForm::priceEnter(int row)
{
    EntryLine line = m_lines->line(row);
    if (line.hasItem()) {
        InvoiceEntry::totalFromPrice(line);
        m_lines->setLine(row, line);
        const std::optional<EntryItem> item = m_mode.saleSide == 1 ? lineItem(row) : std::nullopt;
        if (item && InvoiceEntry::isBelowPurchasePrice(*item, line))
            warn(InvoiceEntry::PriceBelowPurchase);
    }
    nextLine(row);
}

void TRecForm::unitEnter(int row)
{
    const std::optional<EntryItem> item = lineItem(row);
    if (item) {
        const PriceList list = InvoiceEntry::modePriceList(m_mode);
        const std::optional<PickRow> picked =
            TSearchForm::chooseRow(this, unitPickRows(*item, list), UnitPickMode);
        const std::optional<int> unit = picked ? picked->integer(UnitNumberCell) : std::nullopt;
        if (unit) {
            EntryLine line = m_lines->line(row);
            InvoiceEntry::changeUnit(line, *item, *unit, m_mode);
            m_lines->setLine(row, line);
            if (!checkSufficiency(row)) {
                moveTo(row, Col::UnitName);
                return;
            }
        }
    }
    moveTo(row, Col::Discount);
}

void TRecForm::lineStoreEnter(int row)
{
    EntryLine line = m_lines->line(row);
    const QString text = line.storeName.trimmed();
    QList<LookupRow> stores;
    if (!text.isEmpty() && !guarded([&] { stores = InvoiceLookups::findStores(m_data, text); }))
        return;
    const LookupChoice choice = chooseLookupRow(this, stores, LineStorePickMode);
    if (choice.outcome != LookupChoice::Outcome::Cancelled) {
        line.storeName = choice.row.name;
        line.values.store = choice.row.guid;
        m_lines->setLine(row, line);
    }
    if (m_mode.saleSide == 1 && line.hasItem() && !line.values.store.isEmpty()) {
        const std::optional<EntryItem> item = lineItem(row);
        double posted = 0;
        if (item &&
            guarded([&] { posted = PostedStockQuantity(m_data, item->guid, line.values.store); })) {
            if (const std::optional<QString> warning =
                    InvoiceEntry::postedStockWarning(*item, posted))
                warn(*warning);
        }
    }
    moveTo(row, Col::CurrencyName);
}

void TRecForm::currencyEnter(int row)
{
    EntryLine line = m_lines->line(row);
    const QString text = line.currencyName.trimmed();
    QList<CurrencyMatch> currencies;
    if (!text.isEmpty() &&
        !guarded([&] { currencies = InvoiceLookups::findCurrencies(m_data, text); }))
        return;
    QList<LookupRow> rows;
    for (const CurrencyMatch& currency : std::as_const(currencies))
        rows << LookupRow{currency.name, currency.guid, number(currency.rate)};
    const LookupChoice choice = chooseLookupRow(this, rows, CurrencyPickMode);
    if (choice.outcome != LookupChoice::Outcome::Cancelled) {
        line.currencyName = choice.row.name;
        line.values.currency = choice.row.guid;
        if (choice.chosen())
            line.values.rate = choice.row.number;
        m_lines->setLine(row, line);
    }
    moveTo(row, Col::Rate);
}

void TRecForm::rateEnter(int row)
{
    if (m_grid->isColumnHidden(Col::Expiry))
        nextLine(row);
    else
        moveTo(row, Col::Expiry);
}

void TRecForm::expiryEnter(int row)
{
    if (const std::optional<QString> date = TDateDir::askDateText(this)) {
        EntryLine line = m_lines->line(row);
        line.values.expiry = *date;
        m_lines->setLine(row, line);
    }
    nextLine(row);
}

void TRecForm::deleteLine(int row)
{
    const EntryLine line = m_lines->line(row);
    if (!line.hasItem() || m_lines->isReadOnly())
        return;
    // A stored line left out of the document is deleted, its stock given back, by the save.
    if (ArMessages::askYesNo(u"هل تريد حذف سطر المادة  "_s + line.name))
        m_lines->clearLine(row);
}

void TRecForm::recalcTotals()
{
    m_totalLabel->setText(number(InvoiceEntry::windowTotal(
        m_lines->lines(), m_discountPercentBox->text(), m_discountAmountBox->text())));
}

void TRecForm::repriceAll(PriceList list)
{
    QStringList keys;
    for (const EntryLine& line : m_lines->lines())
        keys << line.values.item;
    QHash<QString, EntryItem> items;
    if (!guarded([&] { items = InvoiceEntry::readItems(m_data, keys); }))
        return;
    m_lines->changeItemLines([&](EntryLine& line) {
        const auto item = items.constFind(line.values.item);
        if (item != items.cend())
            InvoiceEntry::reprice(line, *item, list);
    });
}

void TRecForm::showSimilarItems()
{
    const int row = m_grid->currentIndex().row();
    const QString item = m_lines->line(row).values.item;
    if (item.isEmpty())
        return;
    QList<SubstituteCandidate> candidates;
    if (!guarded(
            [&] { candidates = InvoiceEntry::substituteCandidates(m_data, item, headerStore()); }))
        return;
    const int priceSide = InvoiceEntry::modePriceList(m_mode) == PriceList::Retail ? 1 : 0;
    const std::optional<SubstituteLine> substitute =
        TSim_Drug_Form::chooseSubstitute(this, m_data, priceSide, candidates);
    if (!substitute)
        return;
    EntryLine line = m_lines->line(row);
    InvoiceEntry::takeSubstitute(line, *substitute);
    m_lines->setLine(row, line);
}

void TRecForm::toggleQuickPanel()
{
    if (!m_quickPanel->isFilled()) {
        QList<QuickButton> buttons;
        if (!guarded([&] { buttons = InvoiceLookups::quickButtons(m_data); }))
            return;
        m_quickPanel->setButtons(buttons);
    }
    m_quickPanel->setVisible(!m_quickPanel->isVisible());
}

void TRecForm::addQuickItem(const QString& itemGuid)
{
    std::optional<EntryItem> item;
    if (!guarded([&] { item = InvoiceEntry::readItem(m_data, itemGuid); }) || !item)
        return;
    if (countOnItsLine(item->guid, -1))
        return;
    const int free = m_lines->firstFreeRow();
    if (free >= 0)
        putItem(free, *item);
}
