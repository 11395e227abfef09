/*
 * A category card that edits one record at a time: number, name and notes, with the record's key
 * held in a hidden box. When the program shows the dialog, it clears the boxes, proposes the next
 * free number and loads the whole list; the navigation buttons step through that list by m_row,
 * and the search box jumps to a number. Saving passes the hidden key and the texts to
 * CategoryStore::save, then reloads so that the list and the next number are current.
 */
#include "UCategory.h"

#include "core/db/DbError.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/NavigationButtons.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

TCategoryForm::TCategoryForm(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule)
{
    setWindowTitle(u"بطاقة صنف"_s);
    setLayoutDirection(Qt::RightToLeft);

    m_numberBox = createBox(u"TCNo"_s);
    m_nameBox = createBox(u"TCName"_s);
    m_notesBox = createBox(u"TCNotes"_s);
    m_guidBox = createBox(u"TGuid"_s);
    // The key box belongs to the dialog but stays outside every layout and hidden; it carries the
    // shown record's key from showRecord to saveClick.
    m_guidBox->setParent(this);
    m_guidBox->hide();
    connect(m_numberBox, &QLineEdit::returnPressed, m_nameBox, qOverload<>(&QWidget::setFocus));
    connect(m_nameBox, &QLineEdit::returnPressed, m_notesBox, qOverload<>(&QWidget::setFocus));
    connect(m_notesBox, &QLineEdit::returnPressed, this, &TCategoryForm::saveClick);

    auto* card = new QGroupBox;
    auto* boxes = new QFormLayout(card);
    boxes->addRow(u"رقم الصنف"_s, m_numberBox);
    boxes->addRow(u"اسم الصنف"_s, m_nameBox);
    boxes->addRow(u"ملاحظات"_s, m_notesBox);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(createNavigation());
    layout->addWidget(card);
    layout->addLayout(createButtons());
    setMinimumWidth(480);
}

QLineEdit* TCategoryForm::createBox(const QString& name)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    return box;
}

QLayout* TCategoryForm::createNavigation()
{
    m_searchNumberBox = createBox(u"QNum"_s);
    m_searchNumberBox->setPlaceholderText(u"رقم الصنف"_s);
    m_searchNumberBox->setMaximumWidth(120);
    connect(m_searchNumberBox, &QLineEdit::returnPressed, this, &TCategoryForm::goToNumber);

    auto* row = new QHBoxLayout;
    row->addWidget(
        NavigationButtons::forCard(this, NavigationButtons::Keys::Plain, &TCategoryForm::stepTo));
    row->addSpacing(12);
    row->addWidget(m_searchNumberBox);
    row->addStretch();
    return row;
}

QLayout* TCategoryForm::createButtons()
{
    return cardButtonRow(this, &TCategoryForm::saveClick, &TCategoryForm::newClick);
}

void TCategoryForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show made by the program reloads; a spontaneous show, such as restoring from
    // minimised, keeps what the user was typing.
    if (!event->spontaneous())
        reloadCategories();
}

void TCategoryForm::reloadCategories()
{
    // The boxes are cleared before the list loads, so a failed list read still leaves a blank card
    // with the next number.
    clearBoxes();
    loadList();
    m_nameBox->setFocus();
}

void TCategoryForm::clearBoxes()
{
    // Clearing the key box too means the next save is not sent with the previous record's key.
    for (QLineEdit* box : {m_numberBox, m_nameBox, m_notesBox, m_guidBox, m_searchNumberBox})
        box->clear();
    // If the next number cannot be read, the failure is reported and the number box stays empty,
    // which saveClick then refuses.
    ArMessages::runOrReport(u"تعذر قراءة رقم الصنف التالي"_s, [this] {
        m_numberBox->setText(QString::number(CategoryStore::nextNumber(m_data)));
    });
}

void TCategoryForm::loadList()
{
    // An m_row of -1 means no list record is shown, as right after a reload.
    m_row = -1;
    m_list.clear();
    ArMessages::runOrReport(u"تعذر قراءة الأصناف"_s,
                            [this] { m_list = CategoryStore::list(m_data); });
}

void TCategoryForm::moveTo(qsizetype row)
{
    if (m_list.isEmpty()) {
        clearBoxes();
        return;
    }
    // Clamped so that stepping past either end stays on the first or last record; with 5 records,
    // a request for row 7 shows row 4.
    m_row = std::clamp<qsizetype>(row, 0, m_list.size() - 1);
    showRecord(m_list.at(m_row));
}

void TCategoryForm::showRecord(const CategoryRecord& record)
{
    m_guidBox->setText(record.guid);
    m_numberBox->setText(record.number);
    m_nameBox->setText(record.name);
    m_notesBox->setText(record.notes);
    m_searchNumberBox->setText(record.number);
}

void TCategoryForm::goToNumber()
{
    QList<CategoryRecord> found;
    if (!ArMessages::runOrReport(u"تعذر البحث عن الصنف"_s, [&] {
            found = CategoryStore::findByNumber(m_data, m_searchNumberBox->text());
        }))
        return;
    if (found.isEmpty()) {
        clearBoxes();
        return;
    }
    const auto inList =
        std::find_if(m_list.cbegin(), m_list.cend(), [&found](const CategoryRecord& record) {
            return record.guid == found.first().guid;
        });
    // A record found by number but absent from the loaded list leaves m_row at -1.
    m_row = inList == m_list.cend() ? -1 : inList - m_list.cbegin();
    // When several records share the number, the first one returned is shown.
    showRecord(found.first());
}

void TCategoryForm::saveClick()
{
    if (m_numberBox->text().trimmed().isEmpty()) {
        ArMessages::information(u"ادخل رقم الصنف"_s);
        return;
    }
    if (m_nameBox->text().trimmed().isEmpty()) {
        ArMessages::information(u"ادخل اسم الصنف"_s);
        return;
    }
    // parseNumber is checked after the emptiness tests, so each problem gets its own message.
    if (!CategoryStore::parseNumber(m_numberBox->text())) {
        ArMessages::information(u"رقم الصنف يجب أن يكون عدداً صحيحاً موجباً"_s);
        m_numberBox->setFocus();
        return;
    }
    try {
        CategoryStore::save(m_data, {m_guidBox->text(), m_numberBox->text(), m_nameBox->text(),
                                     m_notesBox->text()});
    } catch (const CategoryStore::NumberExists&) {
        // A number that is already taken gets its own informational message instead of the general
        // error.
        ArMessages::information(CategoryStore::NumberExists::message());
        return;
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر حفظ الصنف: "_s + e.message());
        return;
    }
    TDone_Msg_Fm::showDone(this);
    // Reloading refreshes the list and proposes the next number, so the card is ready for a new
    // record.
    reloadCategories();
}

void TCategoryForm::newClick()
{
    clearBoxes();
    m_nameBox->setFocus();
}
