/*
 * Runs the store card on top of ReferenceLists. Each show and each successful save begins a new
 * card with the next store number. The navigation buttons and the number box read a StoreRecord
 * through moveTo and fill the boxes with showStore, which records the store's key and number. Save
 * builds a StoreRecord from the boxes and the remembered key.
 */
#include "UDepot.h"

#include "core/db/DbError.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Numbering.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/NavigationButtons.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Unlike the party card, these boxes have no event filter; Enter is wired per box with
// returnPressed.
QLineEdit* createBox(const QString& name)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    return box;
}

} // namespace

TDepotForm::TDepotForm(TDataMod& dataModule, QWidget* parent) : QDialog(parent), m_data(dataModule)
{
    setWindowTitle(u"بطاقة مستودع"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(createFields());
    layout->addLayout(createNavigation());
    layout->addLayout(createButtons());
}

QLayout* TDepotForm::createFields()
{
    m_numberBox = createBox(u"TNo"_s);
    // The number is proposed by the program and stays as shown; it cannot be typed in or focused.
    m_numberBox->setReadOnly(true);
    m_numberBox->setFocusPolicy(Qt::NoFocus);
    m_nameBox = createBox(u"TName"_s);
    m_notesBox = createBox(u"TNotes"_s);
    // Enter goes from the name to the notes, and from the notes straight to saving.
    connect(m_nameBox, &QLineEdit::returnPressed, m_notesBox, qOverload<>(&QWidget::setFocus));
    connect(m_notesBox, &QLineEdit::returnPressed, this, &TDepotForm::saveClick);

    auto* fields = new QFormLayout;
    fields->addRow(u"رقم المستودع"_s, m_numberBox);
    fields->addRow(u"اسم المستودع"_s, m_nameBox);
    fields->addRow(u"ملاحظات"_s, m_notesBox);
    return fields;
}

QLayout* TDepotForm::createNavigation()
{
    m_searchNumberBox = createBox(u"QNum"_s);
    m_searchNumberBox->setValidator(DisplayFormat::numberValidator(false, m_searchNumberBox));
    m_searchNumberBox->setMaximumWidth(90);
    connect(m_searchNumberBox, &QLineEdit::returnPressed, this, &TDepotForm::goToNumber);

    auto* navigation = new QHBoxLayout;
    navigation->addWidget(
        NavigationButtons::forCard(this, NavigationButtons::Keys::Plain, &TDepotForm::stepTo));
    navigation->addSpacing(12);
    navigation->addWidget(new QLabel(u"رقم"_s));
    navigation->addWidget(m_searchNumberBox);
    navigation->addStretch();
    return navigation;
}

QLayout* TDepotForm::createButtons()
{
    return cardButtonRow(this, &TDepotForm::saveClick, &TDepotForm::newClick);
}

void TDepotForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only shows the program asks for start a new card; a spontaneous show keeps what is on
    // screen.
    if (!event->spontaneous())
        newClick();
}

void TDepotForm::newClick()
{
    for (QLineEdit* box : {m_numberBox, m_nameBox, m_notesBox, m_searchNumberBox})
        box->clear();
    m_guid.clear();
    // With no loaded number, position() falls back to the proposed number.
    m_loadedNumber.reset();
    // If the next number cannot be read, the error is reported and the number box stays empty.
    ArMessages::runOrReport(u"تعذر قراءة المستودعات"_s, [this] {
        m_numberBox->setText(QString::number(nextStoreNumber(m_data)));
    });
    m_nameBox->setFocus();
}

void TDepotForm::showStore(const StoreRecord& store)
{
    m_guid = store.guid;
    m_loadedNumber = store.nnum;
    m_numberBox->setText(store.number);
    m_searchNumberBox->setText(store.number);
    m_nameBox->setText(store.name);
    m_notesBox->setText(store.notes);
}

CardPosition TDepotForm::position() const
{
    // A loaded store gives its stored number; a new card gives the proposed text as an integer.
    // Example: a new card proposing 7 stands at 7, and after loading a store whose nnum is 3 it
    // stands at 3. Empty text gives 0.
    return {m_loadedNumber.value_or(m_numberBox->text().toInt())};
}

void TDepotForm::moveTo(const std::function<std::optional<StoreRecord>()>& find)
{
    // A read error is reported and the card is left as it was.
    ArMessages::runOrReport(u"تعذر قراءة المستودعات"_s, [&] {
        if (const std::optional<StoreRecord> store = find())
            showStore(*store);
    });
}

void TDepotForm::stepTo(CardStep step)
{
    moveTo([this, step] { return ReferenceLists::walkStores(m_data, step, position()); });
}

void TDepotForm::goToNumber()
{
    // found stays false both when no store has that number and when the read fails, and in either
    // case the card turns into a new one.
    bool found = false;
    moveTo([this, &found] {
        std::optional<StoreRecord> store =
            ReferenceLists::findStore(m_data, m_searchNumberBox->text());
        found = store.has_value();
        return store;
    });
    if (!found)
        newClick();
}

void TDepotForm::saveClick()
{
    // The record carries the loaded store's key, or a new card's empty key, together with the
    // texts of the boxes.
    const StoreRecord store{m_guid, m_numberBox->text(), m_nameBox->text(), m_notesBox->text()};
    try {
        ReferenceLists::saveStore(m_data, store);
    } catch (const StoreNotSaved& e) {
        ArMessages::information(e.message());
        return;
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر حفظ المستودع: "_s + e.message());
        return;
    }
    TDone_Msg_Fm::showDone(this);
    // After a save, the card starts over for the next store.
    newClick();
}
