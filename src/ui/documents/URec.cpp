#include "URec.h"

#include "InvoiceGridView.h"
#include "InvoiceHeaderBox.h"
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
#include "ui/catalogue/UMat.h"
#include "ui/catalogue/USim_Drug.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/NavigationButtons.h"
#include "ui/kit/UDateDir.h"
#include "ui/kit/USearchG.h"
#include "ui/parties/PartyLookupBox.h"
#include "ui/parties/UCust.h"
#include "ui/references/UDepot.h"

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
#include <QRegularExpressionValidator>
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
    const int unit = item.defaultUnit;
    const QString unitGuid = unit == 2   ? item.units.u2guid
                             : unit == 3 ? item.units.u3guid
                                         : item.units.u1guid;
    const QString unitName = unit == 2   ? item.units.unit2
                             : unit == 3 ? item.units.unit3
                                         : item.units.unit1;
    return {item.name,
            item.guid,
            item.code,
            number(InvoiceEntry::unitPrice(item, unit, PriceList::Wholesale)),
            number(InvoiceEntry::unitPrice(item, unit, PriceList::Retail)),
            unitName,
            unitGuid};
}

// One row per unit in use: name, key, its price for the invoice, its number.
QList<QStringList> unitPickRows(const EntryItem& item, PriceList list)
{
    const std::array<std::pair<QString, QString>, 3> units{{{item.units.unit1, item.units.u1guid},
                                                            {item.units.unit2, item.units.u2guid},
                                                            {item.units.unit3, item.units.u3guid}}};
    QList<QStringList> rows;
    for (int unit = 1; unit <= 3; ++unit) {
        const auto& [name, guid] = units.at(size_t(unit - 1));
        if (InvoiceEntry::unitNumber(item, guid) == unit)
            rows << QStringList{name, guid, number(InvoiceEntry::unitPrice(item, unit, list)),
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
    connect(save, &QAction::triggered, this, &TRecForm::TeButton2Click);
    connectHeader();
    configureForMode();
    startNewInvoice();
    resize(1260, 700);
    // The pharmacist works in this window all day: it takes the whole screen.
    setWindowState(windowState() | Qt::WindowMaximized);
}

TRecForm::~TRecForm() = default;

QPushButton* TRecForm::createButton(const QString& caption, const QString& name,
                                    void (TRecForm::*slot)())
{
    return keyboardButton(this, caption, name, {}, slot);
}

QLineEdit* TRecForm::numberBox(const QString& name, bool point)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setValidator(new QRegularExpressionValidator(DisplayFormat::digitsPattern(point), box));
    box->setMaximumWidth(110);
    // Enter in a figure of the header goes back to the lines.
    connect(box, &QLineEdit::returnPressed, this, [this] { Str->setFocus(); });
    return box;
}

QLabel* TRecForm::label(const QString& caption)
{
    return new QLabel(caption);
}

QWidget* TRecForm::createHeader()
{
    TORderNum = new QLineEdit;
    TORderNum->setObjectName(u"TORderNum"_s);
    TORderNum->setMaximumWidth(90);
    m_nextNumber = new QToolButton;
    m_nextNumber->setObjectName(u"NextNumber"_s);
    m_nextNumber->setText(u"*"_s);
    connect(m_nextNumber, &QToolButton::clicked, this, &TRecForm::proposeNumber);

    const PartyKind kind = partyKind(m_mode);
    TSupName = new InvoiceHeaderBox(u"TSupName"_s, PartyPickMode, [this, kind](const QString& t) {
        return PartyStore::lookup(m_data, kind, t);
    });
    TDepName = new InvoiceHeaderBox(u"TDepName"_s, StorePickMode, [this](const QString& text) {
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
    CH1 = new QCheckBox(u"افتراضي"_s);
    CH1->setObjectName(u"CH1"_s);

    TRecevingDate = new QDateEdit;
    TRecevingDate->setObjectName(u"TRecevingDate"_s);
    TRecevingDate->setCalendarPopup(true);
    TRecevingDate->setLocale(QLocale::c());
    TRecevingDate->setDisplayFormat(DisplayFormat::datePattern());
    CTypePay = new QComboBox;
    CTypePay->setObjectName(u"CTypePay"_s);
    CTypePay->addItems({u"نقدي"_s, u"آجل"_s});
    TPayed = numberBox(u"TPayed"_s, true);
    TNotes = new QLineEdit;
    TNotes->setObjectName(u"TNotes"_s);
    TDisc = numberBox(u"TDisc"_s, true);
    TPR = numberBox(u"TPR"_s, true);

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
    put(0, 0, m_numberLabel, TORderNum, m_nextNumber);
    put(0, 2, m_partyLabel, TSupName, m_partyCard);
    put(0, 4, label(u"المستودع"_s), TDepName, m_storeCard);
    grid->addWidget(CH1, 0, 6);
    put(1, 0, m_dateLabel, TRecevingDate);
    put(1, 2, m_paymentLabel, CTypePay);
    put(1, 4, m_payedLabel, TPayed);
    put(2, 0, m_discLabel, TDisc);
    put(2, 2, m_prLabel, TPR);
    put(2, 4, label(u"ملاحظات"_s), TNotes);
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
    QNum = new QLineEdit;
    QNum->setObjectName(u"QNum"_s);
    QNum->setMaximumWidth(90);
    QNum->setValidator(new QRegularExpressionValidator(DisplayFormat::digitsPattern(false), QNum));
    connect(QNum, &QLineEdit::returnPressed, this, &TRecForm::QNumEnter);
    const PartyKind kind = partyKind(m_mode);
    m_partyFilter =
        new InvoiceHeaderBox(u"PartyFilter"_s, PartyPickMode, [this, kind](const QString& text) {
            return PartyStore::lookup(m_data, kind, text);
        });
    m_partyFilter->setMinimumWidth(200);
    connect(m_partyFilter, &InvoiceHeaderBox::chosen, this, &TRecForm::partyFilterChanged);
    connect(m_partyFilter, &InvoiceHeaderBox::cleared, this, &TRecForm::partyFilterChanged);
    m_partyFilterLabel = label(u"بحث حسب الاسم"_s);

    m_navigation = new QGroupBox;
    m_navigation->setObjectName(u"Navigation"_s);
    auto* row = new QHBoxLayout(m_navigation);
    row->addWidget(buttons);
    row->addSpacing(12);
    row->addWidget(label(u"رقم الفاتورة"_s));
    row->addWidget(QNum);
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
    // The reports whose windows are not part of this build yet stay listed and disabled, as in
    // the main window.
    const Report reports[] = {
        {u"كميات المواد"_s, u"N19"_s, nullptr},
        {u"حركة مادة "_s, u"N46"_s, nullptr},
        {u"حركة صندوق"_s, u"N33"_s, nullptr},
        {u"حساب مورد/زبون"_s, u"N31"_s, nullptr},
        {u"فواتير اجله"_s, u"N32"_s, &TRecForm::openDeferredInvoices},
        {u"مواد منتهية الصلاحية"_s, u"N44"_s, &TRecForm::openExpiringGoods},
        {u"مواد تالفة"_s, u"N94"_s, nullptr},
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

QWidget* TRecForm::createOptions()
{
    const auto box = [](const QString& caption, const QString& name) {
        auto* check = new QCheckBox(caption);
        check->setObjectName(name);
        return check;
    };
    BarCode = box(u"BarCode"_s, u"BarCode"_s);
    CHOp = box(u"العد في نفس السطر"_s, u"CHOp"_s);
    CHAmount = box(u"اظهار الكميات الحاليه"_s, u"CHAmount"_s);
    CHFinish = box(u"مواد منتهية الصلاحية"_s, u"CHFinish"_s);
    auto* options = new QWidget;
    auto* grid = new QGridLayout(options);
    grid->addWidget(BarCode, 0, 0);
    grid->addWidget(CHOp, 0, 1);
    grid->addWidget(CHAmount, 1, 0);
    grid->addWidget(CHFinish, 1, 1);
    return options;
}

QGroupBox* TRecForm::createInsuranceGroup()
{
    TACH = new QCheckBox(u"تأمين"_s);
    TACH->setObjectName(u"TACH"_s);
    Taameen = new InvoiceHeaderBox(u"Taameen"_s, InsurerPickMode, [this](const QString& text) {
        return PartyStore::findInsurers(m_data, text);
    });
    Taameen->setCaption([](const LookupRow& row) { return row.name; });
    TaamNum = numberBox(u"TaamNum"_s, false);
    TPers = numberBox(u"TPers"_s, true);

    m_insurance = new QGroupBox(u"شركة التأمين"_s);
    m_insurance->setObjectName(u"InsuranceGroup"_s);
    auto* grid = new QGridLayout(m_insurance);
    grid->addWidget(TACH, 0, 0);
    grid->addWidget(Taameen, 0, 1, 1, 3);
    grid->addWidget(label(u"رقم التأمين"_s), 1, 0);
    grid->addWidget(TaamNum, 1, 1);
    grid->addWidget(label(u"نسبة التحمل"_s), 1, 2);
    grid->addWidget(TPers, 1, 3);
    return m_insurance;
}

QGroupBox* TRecForm::createSearchGroup()
{
    MatName = new InvoiceHeaderBox(u"MatName"_s, LineSearchPickMode, [this](const QString& text) {
        return InvoiceLookups::findLineItems(m_data, text);
    });
    MatName->setCaption([](const LookupRow& row) { return row.name; });
    MatName->setMinimumWidth(220);
    auto* group = new QGroupBox(u"بحث في اقلام الفاتورة"_s);
    auto* row = new QHBoxLayout(group);
    row->addWidget(MatName);
    return group;
}

QWidget* TRecForm::createGrid()
{
    Str = new InvoiceGridView(m_lines);
    Str->setObjectName(u"Str"_s);
    const std::pair<int, int> widths[] = {
        {Col::Number, 45},        {Col::Name, 280},    {Col::Quantity, 80}, {Col::Price, 90},
        {Col::Total, 100},        {Col::UnitName, 80}, {Col::Discount, 70}, {Col::StoreName, 110},
        {Col::CurrencyName, 80},  {Col::Rate, 70},     {Col::Expiry, 100},  {Col::Gift, 60},
        {Col::CurrentStock, 100},
    };
    for (const auto& [column, width] : widths)
        Str->setColumnWidth(column, width);
    Str->setColumnHidden(Col::CurrentStock, true);
    Str->horizontalHeader()->setSectionResizeMode(Col::Name, QHeaderView::Stretch);
    connect(Str, &InvoiceGridView::enterPressed, this, &TRecForm::gridEnter);
    connect(Str, &InvoiceGridView::backspacePressed, this, &TRecForm::gridBackspace);
    connect(Str, &InvoiceGridView::deleteLineRequested, this, &TRecForm::deleteLine);
    Str->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Str, &QWidget::customContextMenuRequested, this, &TRecForm::showLineMenu);
    connect(m_lines, &InvoiceLinesModel::linesChanged, this, &TRecForm::recalcTotals);

    m_quickPanel = new InvoiceQuickPanel;
    m_quickPanel->hide();
    connect(m_quickPanel, &InvoiceQuickPanel::itemChosen, this, &TRecForm::addQuickItem);
    auto* area = new QWidget;
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_quickPanel);
    column->addWidget(Str, 1);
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

    LTot = new QLabel(u"0"_s);
    LTot->setObjectName(u"LTot"_s);
    LTot->setMinimumWidth(140);
    QFont big = LTot->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    LTot->setFont(big);

    m_new = createButton(u"جديد"_s, u"New"_s, &TRecForm::NewClick);
    m_save = createButton(u"حفظ"_s, u"Save"_s, &TRecForm::TeButton2Click);
    m_extraWindow = new QPushButton(u"نافذة فاتورة جديدة"_s);
    m_extraWindow->setObjectName(u"ExtraWindow"_s);
    m_extraWindow->setAutoDefault(false);
    connect(m_extraWindow, &QPushButton::clicked, this, &TRecForm::openExtraWindow);
    // Unlabelled: prints the amounts at the rate written in the notes.
    CHDo = new QCheckBox;
    CHDo->setObjectName(u"CHDo"_s);
    CHDo->setToolTip(u"طباعة بسعر الصرف المكتوب في الملاحظات"_s);
    auto* row = new QHBoxLayout;
    row->addWidget(prices);
    row->addWidget(createButton(u"مواد مشابهة"_s, u"SimilarItems"_s, &TRecForm::showSimilarItems));
    row->addWidget(createButton(u"الوصول السريع"_s, u"QuickAccess"_s, &TRecForm::toggleQuickPanel));
    row->addWidget(createReportsButton());
    row->addWidget(m_extraWindow);
    row->addStretch();
    row->addWidget(label(u"اجمالي الفاتورة"_s));
    row->addWidget(LTot);
    row->addStretch();
    row->addWidget(CHDo);
    row->addWidget(createButton(u"طباعة"_s, u"Print"_s, &TRecForm::TeButton4Click));
    row->addWidget(m_save);
    row->addWidget(m_new);
    row->addWidget(createButton(u"خروج"_s, u"Exit"_s, &TRecForm::reject));
    return row;
}

void TRecForm::connectHeader()
{
    connect(TSupName, &InvoiceHeaderBox::chosen, this, &TRecForm::partyChosen);
    connect(TSupName, &InvoiceHeaderBox::cleared, this, &TRecForm::clearInsurer);
    connect(TSupName, &InvoiceHeaderBox::chosen, this, [this] { TDepName->setFocus(); });
    connect(TDepName, &InvoiceHeaderBox::chosen, this, [this] {
        fillCurrentStock();
        const int row = m_lines->firstFreeRow();
        moveTo(row < 0 ? 0 : row, Col::Name);
    });
    connect(MatName, &InvoiceHeaderBox::chosen, this, &TRecForm::lineSearchChosen);
    connect(TACH, &QCheckBox::toggled, this, &TRecForm::insuredToggled);
    connect(TPers, &QLineEdit::textEdited, this, &TRecForm::shareEdited);
    connect(CHFinish, &QCheckBox::toggled, this, &TRecForm::expiredGoodsToggled);
    connect(CHAmount, &QCheckBox::toggled, this, &TRecForm::showStockToggled);
    connect(CTypePay, &QComboBox::currentIndexChanged, this, &TRecForm::paymentChanged);
    connect(TDisc, &QLineEdit::textChanged, this, &TRecForm::recalcTotals);
    connect(TPR, &QLineEdit::textChanged, this, &TRecForm::recalcTotals);
}

void TRecForm::configureForMode()
{
    const bool saleSide = m_mode.saleSide == 1;
    const bool opening = m_mode.openingStockMode == 1;
    const bool isReturn = m_mode.returnKind != -1;
    setShown({TPayed, m_payedLabel}, false);
    setShown({m_insurance}, saleSide && !isReturn);
    setShown({CH1}, m_mode.isPlainSale());
    setShown({CHFinish}, m_mode.isPlainSale());
    setShown({m_numberLabel, TORderNum, m_nextNumber, TRecevingDate, m_dateLabel}, !opening);
    setShown({TDisc, TPR, m_discLabel, m_prLabel, CTypePay, m_paymentLabel}, !opening && !isReturn);
    m_new->setVisible(!opening);
    m_new->setEnabled(!isReturn);
    setShown({m_navigation, m_extraWindow, m_reports}, !opening);
    setShown({m_partyFilter, m_partyFilterLabel}, m_mode.hasRealParty());
    QNum->setReadOnly(opening);
    TORderNum->setEnabled(false);
    TSupName->setEnabled(m_mode.hasRealParty());
    Str->setColumnHidden(Col::Expiry, saleSide || isReturn);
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
        m_partyFilter->setValue(TSupName->guid(), TSupName->text());
    }
    reloadBrowseList();
    // Keyboard first: the party, then the store, then the lines.
    if (m_mode.hasRealParty() && TSupName->guid().isEmpty())
        TSupName->setFocus();
    else if (TDepName->guid().isEmpty())
        TDepName->setFocus();
}

void TRecForm::NewClick()
{
    startNewInvoice();
}

void TRecForm::clearInvoice()
{
    m_guid.clear();
    QNum->clear();
    showReadOnly({});
    TACH->setChecked(false);
    insuredToggled(false);
    clearInsurer();
    m_quickPanel->hide();
    MatName->clear();
    BarCode->setChecked(true);
    CHOp->setChecked(true);
    CHFinish->blockSignals(true);
    CHFinish->setChecked(false);
    CHFinish->blockSignals(false);
    CTypePay->setCurrentIndex(0);
    paymentChanged(0);
    const bool opening = m_mode.openingStockMode == 1;
    TORderNum->setText(opening ? u"-1"_s : QString());
    if (m_mode.hasRealParty())
        TSupName->clear();
    else
        TSupName->setValue(m_mode.pseudoParty(), windowCaption(m_mode));
    TDepName->clear();
    TRecevingDate->setDate(QDate::currentDate());
    TPR->clear();
    TDisc->clear();
    TNotes->clear();
    m_lines->clear();
    guarded([this] {
        if (const std::optional<double> rate = ReferenceLists::referenceCurrencyRate(m_data))
            TNotes->setText(number(*rate));
    });
    recalcTotals();
    moveTo(0, Col::Name);
}

void TRecForm::proposeNumber()
{
    if (m_mode.openingStockMode == 1)
        return;
    guarded([this] {
        TORderNum->setText(QString::number(NextInvoiceNumber(m_data, m_mode.saleSide)));
    });
}

void TRecForm::applyRememberedParty()
{
    const std::optional<RememberedParty> remembered = InvoiceEntry::readRememberedParty(m_home);
    if (!remembered)
        return;
    TSupName->setValue(remembered->partyGuid, remembered->partyText);
    TDepName->setValue(remembered->storeGuid, remembered->storeText);
    CH1->setChecked(true);
}

void TRecForm::rememberParty()
{
    if (!m_mode.isPlainSale())
        return;
    std::optional<RememberedParty> remembered;
    if (CH1->isChecked())
        remembered =
            RememberedParty{TSupName->guid(), TSupName->text(), TDepName->guid(), TDepName->text()};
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
        TeButton2Click();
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
        TORderNum->setText(header.number);
        QNum->setText(header.number);
    }
    if (m_mode.hasRealParty())
        TSupName->setValue(header.party, loaded.partyName);
    TDepName->setValue(header.store, loaded.storeName);
    TRecevingDate->setDate(header.date);
    CTypePay->setCurrentIndex(header.paymentType == 1 ? 1 : 0);
    Taameen->setValue(header.insurer, loaded.insurerName);
    TaamNum->setText(header.insuranceNumber);
    TPers->setText(header.insuranceShare.isEmpty() ? u"0"_s : header.insuranceShare);
    TACH->setChecked(header.insured);
    TDisc->setText(header.discountPercent);
    TPR->setText(header.discountAmount);
    TNotes->setText(header.notes);
    m_lines->setLines(InvoiceEntry::loadedLines(loaded));
    fillCurrentStock();
    QString readOnly;
    guarded([&] { readOnly = InvoiceSaver::readOnlyReason(m_data, m_guid); });
    showReadOnly(readOnly);
    moveTo(0, Col::Name);
}

QString TRecForm::headerStore() const
{
    return TDepName->guid();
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
    header.number = TORderNum->text().trimmed();
    // A new invoice takes the next free number when it is saved: the number shown is only
    // proposed, and another workstation may take it first.
    header.takeNextNumber = m_guid.isEmpty();
    header.party = m_mode.hasRealParty() ? TSupName->guid() : m_mode.pseudoParty();
    header.store = TDepName->guid();
    header.date = TRecevingDate->date();
    header.paymentType = CTypePay->currentIndex() == 1 ? 1 : 0;
    header.downPayment = header.paymentType == 1 ? TPayed->text() : QString();
    header.discountPercent = TDisc->text();
    header.discountAmount = TPR->text();
    header.notes = TNotes->text();
    header.insured = TACH->isChecked();
    header.insurer = Taameen->guid();
    header.insuranceNumber = TaamNum->text();
    header.insuranceShare = TPers->text();
    document.lines = InvoiceEntry::documentLines(m_lines->lines());
    return document;
}

void TRecForm::TeButton2Click()
{
    if (const std::optional<InvoiceSaver::Saved> saved = saveShown())
        afterSave(*saved);
}

std::optional<InvoiceSaver::Saved> TRecForm::saveShown()
{
    Str->commitOpenEditor();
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
    Taameen->setValue(hasInsurer ? party->insurerGuid : QString(), party->insurerName);
    TaamNum->setText(party->insuranceNumber == Party::NoInsuranceNumber
                         ? QString()
                         : number(party->insuranceNumber));
    TPers->setText(number(party->share));
    shareEdited();
}

void TRecForm::clearInsurer()
{
    Taameen->clear();
    TaamNum->clear();
    TPers->setText(u"0"_s);
    shareEdited();
}

void TRecForm::insuredToggled(bool insured)
{
    Taameen->setEnabled(insured);
    TaamNum->setEnabled(insured);
    TPers->setEnabled(insured);
    m_insurance->setStyleSheet(insured ? u"QGroupBox::title { color: red; }"_s
                                       : u"QGroupBox::title { color: grey; }"_s);
    TDisc->setText(insured ? TPers->text() : QString());
}

void TRecForm::shareEdited()
{
    if (TACH->isChecked())
        TDisc->setText(TPers->text());
}

void TRecForm::expiredGoodsToggled(bool ticked)
{
    TDisc->setText(ticked ? u"100"_s : u"0"_s);
}

void TRecForm::paymentChanged(int index)
{
    const bool deferred = index == 1;
    setShown({TPayed, m_payedLabel}, deferred);
    TPayed->clear();
}

void TRecForm::showStockToggled(bool shown)
{
    Str->setColumnHidden(Col::CurrentStock, !shown);
    fillCurrentStock();
}

void TRecForm::fillCurrentStock()
{
    const QString store = headerStore();
    if (!CHAmount->isChecked() || store.isEmpty()) {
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
    Str->moveTo(row, column);
    Str->setFocus();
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
    if (!guarded([&] { items = InvoiceEntry::findItems(m_data, text, BarCode->isChecked()); }))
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
    const std::optional<PickRow> picked = TSearchForm::SearchList(this, rows, ItemPickMode);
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
    const int counted = CHOp->isChecked() ? m_lines->rowWithItem(itemGuid, except) : -1;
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
    if (CHAmount->isChecked() && !headerStore().isEmpty())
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
    if (BarCode->isChecked())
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
            TSearchForm::SearchList(this, unitPickRows(*item, list), UnitPickMode);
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
        if (item && guarded([&] {
                posted = InvoiceEntry::postedStock(m_data, item->guid, line.values.store);
            })) {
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
    if (Str->isColumnHidden(Col::Expiry))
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
    LTot->setText(number(InvoiceEntry::windowTotal(m_lines->lines(), TDisc->text(), TPR->text())));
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
    const int row = Str->currentIndex().row();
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
