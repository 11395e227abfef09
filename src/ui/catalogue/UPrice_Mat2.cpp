/*
 * Builds the price change dialog from three groups of rows: direction and measure with their value
 * boxes, an optional category or item lookup, and ticks for the price kinds. Each non-spontaneous
 * show resets every box, so the dialog opens blank. request() reads the boxes into a
 * PriceChanges::ChangeRequest, and applyClick passes it to PriceChanges::change with a progress
 * callback; on success a done message is shown and the dialog accepts. Failures, whether reported
 * errors or a Refused, leave the dialog open with its boxes as they were.
 */
#include "UPrice_Mat2.h"

#include "core/catalogue/ItemStore.h"
#include "core/db/DisplayFormat.h"
#include "core/documents/InvoiceLookups.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/WorkProgress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Passed to the two LookupBox constructors below, one per lookup.
constexpr int CategoryPickMode = 50;
constexpr int ItemPickMode = 51;

QLineEdit* createValueBox(const QString& name)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    // The value travels to the request as the box's text, not as a number.
    box->setValidator(DisplayFormat::numberValidator(true, box));
    return box;
}

QCheckBox* createTick(const QString& caption, const QString& name)
{
    auto* tick = new QCheckBox(caption);
    tick->setObjectName(name);
    return tick;
}

} // namespace

TPrice_Mat_Form2::TPrice_Mat_Form2(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule)
{
    setObjectName(u"Price_Mat_Form2"_s);
    setWindowTitle(u"زيادة / انقاص اسعار المواد"_s);
    setLayoutDirection(Qt::RightToLeft);

    QPushButton* apply =
        keyboardButton(this, u"تطبيق "_s, u"ApplyButton"_s, {}, &TPrice_Mat_Form2::applyClick);
    auto* column = new QVBoxLayout(this);
    column->addLayout(createMeasureRows());
    column->addLayout(createScopeRows());
    column->addLayout(createKindTicks());
    column->addLayout(exitRow(this, u"ExitButton"_s, {apply}));
}

QLayout* TPrice_Mat_Form2::createMeasureRows()
{
    m_directionCombo = new QComboBox;
    m_directionCombo->setObjectName(u"CMBox"_s);
    m_directionCombo->addItems({u"زيادة"_s, u"انقاص"_s});
    m_percentageChoice = new QRadioButton(u"نسبة"_s);
    m_percentageChoice->setObjectName(u"R1"_s);
    m_amountChoice = new QRadioButton(u"مبلغ"_s);
    m_amountChoice->setObjectName(u"R2"_s);
    // Only the percentage button is connected: the two radio buttons share a parent and are
    // auto-exclusive, so each switch toggles this one and followMeasure runs once per switch.
    connect(m_percentageChoice, &QRadioButton::toggled, this, &TPrice_Mat_Form2::followMeasure);
    m_percentageBox = createValueBox(u"E1"_s);
    m_amountBox = createValueBox(u"E2"_s);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(u"نوع التعديل"_s), 0, 0);
    grid->addWidget(m_directionCombo, 0, 1);
    grid->addWidget(m_percentageChoice, 1, 0);
    grid->addWidget(m_percentageBox, 1, 1);
    grid->addWidget(new QLabel(u"%"_s), 1, 2);
    grid->addWidget(m_amountChoice, 2, 0);
    grid->addWidget(m_amountBox, 2, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}

QLayout* TPrice_Mat_Form2::createScopeRows()
{
    // Each company match from the store becomes a LookupRow of name, guid and number.
    m_categoryBox =
        new LookupBox(u"CatacgoryName"_s, CategoryPickMode, [this](const QString& text) {
            QList<LookupRow> rows;
            for (const CompanyMatch& category : ItemStore::findCompanies(m_data, text))
                rows << LookupRow{category.name, category.guid, category.number};
            return rows;
        });
    m_itemBox = new LookupBox(u"MatName"_s, ItemPickMode, [this](const QString& text) {
        return InvoiceLookups::findLineItems(m_data, text);
    });
    // At most one of the two is chosen: the change is for one item or one category.
    for (const auto& [box, other] :
         {std::pair{m_categoryBox, m_itemBox}, std::pair{m_itemBox, m_categoryBox}}) {
        box->setCaption(LookupBox::Caption::Name);
        box->edit()->setMinimumWidth(280);
        // Typing in one box or choosing in it clears the other, so at most one of them holds a
        // choice when the request is read.
        connect(box->edit(), &QLineEdit::textEdited, other, &LookupBox::clear);
        connect(box, &LookupBox::chosen, other, &LookupBox::clear);
    }

    auto* grid = new QGridLayout;
    const std::pair<QString, LookupBox*> rows[] = {{u"الصنف"_s, m_categoryBox},
                                                   {u"المادة"_s, m_itemBox}};
    int row = 0;
    // Both scope rows carry the same optional marker in the third column.
    for (const auto& [caption, box] : rows) {
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(new QLabel(u"اختياري"_s), row, 2);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    return grid;
}

QLayout* TPrice_Mat_Form2::createKindTicks()
{
    m_wholesaleTick = createTick(u"الجملة"_s, u"CH1"_s);
    m_retailTick = createTick(u"المفرق"_s, u"CH2"_s);
    m_halfWholesaleTick = createTick(u"نصف الجملة"_s, u"CH3"_s);
    auto* row = new QHBoxLayout;
    for (QCheckBox* tick : {m_wholesaleTick, m_retailTick, m_halfWholesaleTick})
        row->addWidget(tick);
    row->addStretch();
    return row;
}

void TPrice_Mat_Form2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show the application asks for resets the boxes; a window restored by the window
    // system keeps what was typed.
    if (!event->spontaneous())
        resetWindow();
}

void TPrice_Mat_Form2::resetWindow()
{
    m_directionCombo->setCurrentIndex(0);
    m_percentageChoice->setChecked(true);
    m_percentageBox->clear();
    m_amountBox->clear();
    m_categoryBox->clear();
    m_itemBox->clear();
    for (QCheckBox* tick : {m_wholesaleTick, m_retailTick, m_halfWholesaleTick})
        tick->setChecked(false);
    // setChecked on an already checked button emits nothing, so followMeasure is called here to
    // set the boxes' enabled state and focus.
    followMeasure();
}

void TPrice_Mat_Form2::followMeasure()
{
    const bool percentage = m_percentageChoice->isChecked();
    m_percentageBox->setEnabled(percentage);
    m_amountBox->setEnabled(!percentage);
    (percentage ? m_percentageBox : m_amountBox)->setFocus();
}

PriceChanges::ChangeRequest TPrice_Mat_Form2::request() const
{
    using PriceChanges::PriceKind;
    const bool percentage = m_percentageChoice->isChecked();
    PriceChanges::ChangeRequest request;
    // Index 0 is the first entry added to the combo and means Increase; any other index means
    // Decrease.
    request.direction = m_directionCombo->currentIndex() == 0 ? PriceChanges::Direction::Increase
                                                              : PriceChanges::Direction::Decrease;
    request.measure =
        percentage ? PriceChanges::Measure::Percentage : PriceChanges::Measure::Amount;
    // Only the active box's text is sent; the other box's content is ignored.
    request.value = (percentage ? m_percentageBox : m_amountBox)->text();
    request.kinds.setFlag(PriceKind::Wholesale, m_wholesaleTick->isChecked());
    request.kinds.setFlag(PriceKind::Retail, m_retailTick->isChecked());
    request.kinds.setFlag(PriceKind::HalfWholesale, m_halfWholesaleTick->isChecked());
    // Both guid and visible text are sent for the item and the category.
    request.itemGuid = m_itemBox->guid();
    request.itemName = m_itemBox->text();
    request.categoryGuid = m_categoryBox->guid();
    request.categoryName = m_categoryBox->text();
    return request;
}

void TPrice_Mat_Form2::applyClick()
{
    const PriceChanges::ChangeRequest asked = request();
    try {
        // The progress window lives only inside the lambda, so it closes before any message. An
        // error reported by runOrReport returns; a PriceChanges::Refused that leaves it is shown
        // as a plain message.
        if (!ArMessages::runOrReport(u"تعذر تعديل الاسعار"_s, [&] {
                WorkProgress progress(this, PriceChanges::progressLabel);
                PriceChanges::change(m_data, asked, progress.callback());
            }))
            return;
    } catch (const PriceChanges::Refused& refusal) {
        ArShowMessage(refusal.message());
        return;
    }
    // The done message comes before accept, so it shows while the dialog is still open.
    TDone_Msg_Fm::showDone(this);
    accept();
}
