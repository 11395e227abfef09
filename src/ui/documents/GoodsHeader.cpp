/*
 * Builds the header panel that invoice and order windows share. The constructor creates the boxes,
 * lays them out in a grid, then hides or disables them from the InvoiceMode and the user flags.
 * The window then moves values through it: clear for a new document, showStored for a loaded one
 * and writeTo when saving. proposeNumber, applyRememberedParty and shownParty handle the number
 * and the remembered party. In modes without a real party, the mode's pseudo party replaces the
 * party box: writeTo writes it, and showStored leaves the box as clear set it. figureBox and
 * addField let the window put its own boxes in the same grid.
 */
#include "GoodsHeader.h"

#include "GoodsLineSettings.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Numbering.h"
#include "core/documents/InvoiceLookups.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/LookupBox.h"
#include "ui/parties/UCust.h"
#include "ui/references/UDepot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The invoice window's numbers of the pick lists; an order's are windowPickMode() of them.
constexpr int PartyPickMode = 2;
constexpr int StorePickMode = 3;

// saleSide 1 means customers and any other value means suppliers. The result chooses which parties
// both the party lookup and the card window deal with.
PartyKind partyKind(const InvoiceMode& mode)
{
    return mode.saleSide == 1 ? PartyKind::Customer : PartyKind::Supplier;
}

QToolButton* cardButton(const QString& name)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(u"»"_s);
    return button;
}

void setShown(const QList<QWidget*>& widgets, bool shown)
{
    for (QWidget* widget : widgets)
        widget->setVisible(shown);
}

} // namespace

GoodsHeader::GoodsHeader(TDataMod& dataModule, const UserFlags& flags, const InvoiceMode& mode,
                         QWidget* parent)
    : QGroupBox(parent), m_data(dataModule), m_mode(mode)
{
    createBoxes();
    layOut();
    applyMode(flags);
}

// A return of either kind gets the same caption whatever its side. Only documents that are not
// returns split their caption by side.
QString GoodsHeader::partyCaption(const InvoiceMode& mode)
{
    if (mode.returnKind != -1)
        return u"مرتجع"_s;
    return mode.saleSide == 1 ? u"اسم الزبون"_s : u"اسم المورد"_s;
}

// Opening stock is tested first, so a mode with openingStockMode 1 gets that name even when
// returnKind is also set.
QString GoodsHeader::pseudoPartyName(const InvoiceMode& mode)
{
    if (mode.openingStockMode == 1)
        return u"بضاعة اول مدة"_s;
    if (mode.returnKind == 0)
        return u"مرتجع مبيع"_s;
    if (mode.returnKind == 1)
        return u"مرتجع شراء"_s;
    return {};
}

// Enter sends focus back to the lines widget. m_lines is a QPointer, so if the lines were never
// set or are already destroyed, focus stays where it is.
QLineEdit* GoodsHeader::figureBox(const QString& name, bool point)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setValidator(DisplayFormat::numberValidator(point, box));
    box->setMaximumWidth(110);
    connect(box, &QLineEdit::returnPressed, this, [this] {
        if (m_lines)
            m_lines->setFocus();
    });
    return box;
}

void GoodsHeader::createBoxes()
{
    m_numberBox = new QLineEdit;
    m_numberBox->setObjectName(u"TORderNum"_s);
    m_numberBox->setMaximumWidth(90);
    // Filled by the numbering, "*" and loading; never typed.
    m_numberBox->setEnabled(false);
    m_nextNumber = new QToolButton;
    m_nextNumber->setObjectName(u"NextNumber"_s);
    m_nextNumber->setText(u"*"_s);
    connect(m_nextNumber, &QToolButton::clicked, this, &GoodsHeader::proposeNumber);

    const PartyKind kind = partyKind(m_mode);
    m_partyBox = new LookupBox(
        u"TSupName"_s, windowPickMode(m_mode, PartyPickMode),
        [this, kind](const QString& text) { return PartyStore::lookup(m_data, kind, text); });
    m_storeBox = new LookupBox(
        u"TDepName"_s, windowPickMode(m_mode, StorePickMode),
        [this](const QString& text) { return InvoiceLookups::findStores(m_data, text); });
    m_partyBox->setFocusAfter(m_storeBox);
    m_partyCard = cardButton(u"PartyChevron"_s);
    connect(m_partyCard, &QToolButton::clicked, this, &GoodsHeader::openPartyCard);
    m_storeCard = cardButton(u"StoreChevron"_s);
    connect(m_storeCard, &QToolButton::clicked, this, &GoodsHeader::openStoreCard);
    m_rememberPartyCheck = new QCheckBox(u"افتراضي"_s);
    m_rememberPartyCheck->setObjectName(u"CH1"_s);

    m_dateBox = new QDateEdit;
    m_dateBox->setObjectName(u"TRecevingDate"_s);
    m_dateBox->setCalendarPopup(true);
    // The C locale keeps the DisplayFormat date pattern showing the same way whatever the system
    // locale is.
    m_dateBox->setLocale(QLocale::c());
    m_dateBox->setDisplayFormat(DisplayFormat::datePattern());
    m_paymentTypeCombo = new QComboBox;
    m_paymentTypeCombo->setObjectName(u"CTypePay"_s);
    // Index 0 is cash and index 1 is deferred. writeTo and showStored map paymentType 1 to index 1
    // and every other value to 0.
    m_paymentTypeCombo->addItems({u"نقدي"_s, u"آجل"_s});
    m_notesBox = new QLineEdit;
    m_notesBox->setObjectName(u"TNotes"_s);
    m_discountPercentBox = figureBox(u"TDisc"_s, true);
    m_discountAmountBox = figureBox(u"TPR"_s, true);

    m_numberLabel = new QLabel(u"رقم الفاتورة"_s);
    m_partyLabel = new QLabel(partyCaption(m_mode));
    m_dateLabel = new QLabel(m_mode.saleSide == 1 ? u"تاريخ البيع"_s : u"تاريخ الشراء"_s);
    m_paymentLabel = new QLabel(u"طريقة الدفع"_s);
    m_discountPercentLabel = new QLabel(u" %حسم "_s);
    m_discountAmountLabel = new QLabel(u"حسم"_s);
}

void GoodsHeader::addField(int row, int column, QLabel* label, QWidget* box)
{
    m_grid->addWidget(label, row, column);
    m_grid->addWidget(box, row, column + 1);
}

void GoodsHeader::layOut()
{
    m_grid = new QGridLayout(this);
    // Each field takes two columns: the label at `column`, then the box at column + 1, with its
    // button beside it when one is given. For example, put(0, 2, ...) fills columns 2 and 3.
    const auto put = [this](int row, int column, QLabel* label, QWidget* box,
                            QWidget* button = nullptr) {
        m_grid->addWidget(label, row, column);
        auto* cell = new QHBoxLayout;
        cell->addWidget(box, 1);
        if (button)
            cell->addWidget(button);
        m_grid->addLayout(cell, row, column + 1);
    };
    put(0, 0, m_numberLabel, m_numberBox, m_nextNumber);
    put(0, 2, m_partyLabel, m_partyBox, m_partyCard);
    put(0, 4, new QLabel(u"المستودع"_s), m_storeBox, m_storeCard);
    // The check sits alone in column 6, after the store field's columns 4 and 5.
    m_grid->addWidget(m_rememberPartyCheck, 0, 6);
    put(1, 0, m_dateLabel, m_dateBox);
    put(1, 2, m_paymentLabel, m_paymentTypeCombo);
    put(2, 0, m_discountPercentLabel, m_discountPercentBox);
    put(2, 2, m_discountAmountLabel, m_discountAmountBox);
    put(2, 4, new QLabel(u"ملاحظات"_s), m_notesBox);
    // Columns 3 and 5 hold the party and store boxes of row 0, so they take the spare width.
    m_grid->setColumnStretch(3, 2);
    m_grid->setColumnStretch(5, 2);
}

void GoodsHeader::applyMode(const UserFlags& flags)
{
    // Opening stock hides the number and date. Opening stock or any return also hides payment and
    // discounts.
    const bool opening = m_mode.openingStockMode == 1;
    const bool isReturn = m_mode.returnKind != -1;
    setShown({m_numberLabel, m_numberBox, m_nextNumber, m_dateBox, m_dateLabel}, !opening);
    setShown({m_discountPercentBox, m_discountAmountBox, m_discountPercentLabel,
              m_discountAmountLabel, m_paymentTypeCombo, m_paymentLabel},
             !opening && !isReturn);
    // The remembered party is a customer's.
    setShown({m_rememberPartyCheck}, m_mode.isPlainSale());
    // Without a real party the box stays disabled and shows the pseudo party that clear puts
    // there.
    m_partyBox->setEnabled(m_mode.hasRealParty());
    m_partyCard->setEnabled(flags.enables(Permissions::PartyChevron));
    m_storeCard->setEnabled(flags.enables(Permissions::StoreChevron));
}

void GoodsHeader::clear()
{
    // Opening stock always carries -1, which proposeNumber never replaces. Other modes start empty
    // until "*" or loading fills the box.
    m_numberBox->setText(m_mode.openingStockMode == 1 ? u"-1"_s : QString());
    if (m_mode.hasRealParty())
        m_partyBox->clear();
    else
        m_partyBox->setValue(m_mode.pseudoParty(), pseudoPartyName(m_mode));
    m_storeBox->clear();
    m_dateBox->setDate(QDate::currentDate());
    m_paymentTypeCombo->setCurrentIndex(0);
    m_discountAmountBox->clear();
    m_discountPercentBox->clear();
    m_notesBox->clear();
}

void GoodsHeader::showStored(const InvoiceHeader& header, const QString& partyName,
                             const QString& storeName)
{
    // The opening stock's box keeps the -1 that clear put there.
    if (m_mode.openingStockMode != 1)
        m_numberBox->setText(header.number);
    if (m_mode.hasRealParty())
        m_partyBox->setValue(header.party, partyName);
    m_storeBox->setValue(header.store, storeName);
    m_dateBox->setDate(header.date);
    // Any stored paymentType other than 1 shows as cash.
    m_paymentTypeCombo->setCurrentIndex(header.paymentType == 1 ? 1 : 0);
    m_discountPercentBox->setText(header.discountPercent);
    m_discountAmountBox->setText(header.discountAmount);
    m_notesBox->setText(header.notes);
}

void GoodsHeader::writeTo(InvoiceHeader& header) const
{
    header.number = m_numberBox->text().trimmed();
    // Without a real party the mode's pseudo party is written, whatever the box shows.
    header.party = m_mode.hasRealParty() ? m_partyBox->guid() : m_mode.pseudoParty();
    header.store = m_storeBox->guid();
    header.date = m_dateBox->date();
    header.paymentType = m_paymentTypeCombo->currentIndex() == 1 ? 1 : 0;
    header.discountPercent = m_discountPercentBox->text();
    header.discountAmount = m_discountAmountBox->text();
    header.notes = m_notesBox->text();
}

void GoodsHeader::proposeNumber()
{
    if (m_mode.openingStockMode == 1)
        return;
    // The number comes from NextFreeInvoiceNumber for the mode's sale side. If the read fails, the
    // box keeps its text.
    ArMessages::readOrReport([this] {
        m_numberBox->setText(QString::number(NextFreeInvoiceNumber(m_data, m_mode.saleSide)));
    });
}

void GoodsHeader::applyRememberedParty(const HomeFolder& home)
{
    // With nothing remembered, every box and the check stay as they were.
    const std::optional<RememberedParty> remembered = InvoiceEntry::readRememberedParty(home);
    if (!remembered)
        return;
    m_partyBox->setValue(remembered->partyGuid, remembered->partyText);
    m_storeBox->setValue(remembered->storeGuid, remembered->storeText);
    m_rememberPartyCheck->setChecked(true);
}

RememberedParty GoodsHeader::shownParty() const
{
    // Returns the keys and texts of the party and store boxes, in the same RecallParty shape that
    // applyRememberedParty takes.
    return {m_partyBox->guid(), m_partyBox->text(), m_storeBox->guid(), m_storeBox->text()};
}

void GoodsHeader::openPartyCard()
{
    // The card's result is not read, so nothing done there changes the party box.
    TCustForm card(m_data, partyKind(m_mode), TCustForm::Mode::Normal, this);
    card.exec();
}

void GoodsHeader::openStoreCard()
{
    TDepotForm card(m_data, this);
    card.exec();
}
