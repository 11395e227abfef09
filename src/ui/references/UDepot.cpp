#include "UDepot.h"

#include "core/db/DbError.h"
#include "core/db/Numbering.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/NavigationButtons.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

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
    TNo = createBox(u"TNo"_s);
    TNo->setReadOnly(true);
    TNo->setFocusPolicy(Qt::NoFocus);
    TName = createBox(u"TName"_s);
    TNotes = createBox(u"TNotes"_s);
    connect(TName, &QLineEdit::returnPressed, TNotes, qOverload<>(&QWidget::setFocus));
    connect(TNotes, &QLineEdit::returnPressed, this, &TDepotForm::saveClick);

    auto* fields = new QFormLayout;
    fields->addRow(u"رقم المستودع"_s, TNo);
    fields->addRow(u"اسم المستودع"_s, TName);
    fields->addRow(u"ملاحظات"_s, TNotes);
    return fields;
}

QPushButton* TDepotForm::createButton(const QString& caption, const QString& name,
                                      const QKeySequence& shortcut, void (TDepotForm::*slot)())
{
    return keyboardButton(this, caption, name, shortcut, slot);
}

QLayout* TDepotForm::createNavigation()
{
    QNum = createBox(u"QNum"_s);
    QNum->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9٠-٩۰-۹.]*"_s), QNum));
    QNum->setMaximumWidth(90);
    connect(QNum, &QLineEdit::returnPressed, this, &TDepotForm::QNumKeyPress);

    auto* navigation = new QHBoxLayout;
    navigation->addWidget(NavigationButtons::forCard(
        this, NavigationButtons::Keys::Plain, &TDepotForm::firstClick, &TDepotForm::priorClick,
        &TDepotForm::nextClick, &TDepotForm::lastClick));
    navigation->addSpacing(12);
    navigation->addWidget(new QLabel(u"رقم"_s));
    navigation->addWidget(QNum);
    navigation->addStretch();
    return navigation;
}

QLayout* TDepotForm::createButtons()
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(
        createButton(u"حفظ"_s, u"Save"_s, Qt::CTRL | Qt::Key_S, &TDepotForm::saveClick));
    buttons->addWidget(
        createButton(u"جديد"_s, u"New"_s, Qt::CTRL | Qt::Key_N, &TDepotForm::newClick));
    buttons->addWidget(createButton(u"خروج"_s, u"Exit"_s, {}, &QDialog::reject));
    return buttons;
}

void TDepotForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        newClick();
}

void TDepotForm::newClick()
{
    for (QLineEdit* box : {TNo, TName, TNotes, QNum})
        box->clear();
    m_guid.clear();
    m_loadedNumber.reset();
    try {
        TNo->setText(QString::number(nextStoreNumber(m_data)));
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر قراءة المستودعات: "_s + e.message());
    }
    TName->setFocus();
}

void TDepotForm::showStore(const StoreRecord& store)
{
    m_guid = store.guid;
    m_loadedNumber = store.nnum;
    TNo->setText(store.number);
    QNum->setText(store.number);
    TName->setText(store.name);
    TNotes->setText(store.notes);
}

int TDepotForm::position() const
{
    return m_loadedNumber.value_or(TNo->text().toInt());
}

void TDepotForm::moveTo(const std::function<std::optional<StoreRecord>()>& find)
{
    try {
        if (const std::optional<StoreRecord> store = find())
            showStore(*store);
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر قراءة المستودعات: "_s + e.message());
    }
}

void TDepotForm::firstClick()
{
    moveTo([this] { return ReferenceLists::firstStore(m_data); });
}

void TDepotForm::priorClick()
{
    moveTo([this] { return ReferenceLists::storeBefore(m_data, position()); });
}

void TDepotForm::nextClick()
{
    moveTo([this] { return ReferenceLists::storeAfter(m_data, position()); });
}

void TDepotForm::lastClick()
{
    moveTo([this] { return ReferenceLists::lastStore(m_data); });
}

void TDepotForm::QNumKeyPress()
{
    bool found = false;
    moveTo([this, &found] {
        std::optional<StoreRecord> store = ReferenceLists::findStore(m_data, QNum->text());
        found = store.has_value();
        return store;
    });
    if (!found)
        newClick();
}

void TDepotForm::saveClick()
{
    const StoreRecord store{m_guid, TNo->text(), TName->text(), TNotes->text()};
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
    newClick();
}
