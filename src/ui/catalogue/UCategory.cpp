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
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

TCategoryForm::TCategoryForm(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule)
{
    setWindowTitle(u"بطاقة صنف"_s);
    setLayoutDirection(Qt::RightToLeft);

    TCNo = createBox(u"TCNo"_s);
    TCName = createBox(u"TCName"_s);
    TCNotes = createBox(u"TCNotes"_s);
    TGuid = createBox(u"TGuid"_s);
    TGuid->setParent(this);
    TGuid->hide();
    connect(TCNo, &QLineEdit::returnPressed, TCName, qOverload<>(&QWidget::setFocus));
    connect(TCName, &QLineEdit::returnPressed, TCNotes, qOverload<>(&QWidget::setFocus));
    connect(TCNotes, &QLineEdit::returnPressed, this, &TCategoryForm::saveClick);

    auto* card = new QGroupBox;
    auto* boxes = new QFormLayout(card);
    boxes->addRow(u"رقم الصنف"_s, TCNo);
    boxes->addRow(u"اسم الصنف"_s, TCName);
    boxes->addRow(u"ملاحظات"_s, TCNotes);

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

QPushButton* TCategoryForm::createButton(const QString& caption, const QString& name,
                                         const QKeySequence& shortcut,
                                         void (TCategoryForm::*slot)())
{
    return keyboardButton(this, caption, name, shortcut, slot);
}

QLayout* TCategoryForm::createNavigation()
{
    QNum = createBox(u"QNum"_s);
    QNum->setPlaceholderText(u"رقم الصنف"_s);
    QNum->setMaximumWidth(120);
    connect(QNum, &QLineEdit::returnPressed, this, &TCategoryForm::QNumEnter);

    auto* row = new QHBoxLayout;
    row->addWidget(NavigationButtons::forCard(
        this, NavigationButtons::Keys::Plain, &TCategoryForm::firstClick,
        &TCategoryForm::priorClick, &TCategoryForm::nextClick, &TCategoryForm::lastClick));
    row->addSpacing(12);
    row->addWidget(QNum);
    row->addStretch();
    return row;
}

QLayout* TCategoryForm::createButtons()
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(
        createButton(u"حفظ"_s, u"Save"_s, Qt::CTRL | Qt::Key_S, &TCategoryForm::saveClick));
    row->addWidget(
        createButton(u"جديد"_s, u"New"_s, Qt::CTRL | Qt::Key_N, &TCategoryForm::newClick));
    row->addWidget(createButton(u"خروج"_s, u"Exit"_s, {}, &QDialog::reject));
    return row;
}

void TCategoryForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TCategoryForm::FormShow()
{
    clearBoxes();
    loadList();
    TCName->setFocus();
}

void TCategoryForm::clearBoxes()
{
    for (QLineEdit* box : {TCNo, TCName, TCNotes, TGuid, QNum})
        box->clear();
    try {
        TCNo->setText(QString::number(CategoryStore::nextNumber(m_data)));
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر قراءة رقم الصنف التالي: "_s + e.message());
    }
}

void TCategoryForm::loadList()
{
    m_row = -1;
    try {
        m_list = CategoryStore::list(m_data);
    } catch (const DbError& e) {
        m_list.clear();
        ArMessages::error(u"تعذر قراءة الأصناف: "_s + e.message());
    }
}

void TCategoryForm::moveTo(qsizetype row)
{
    if (m_list.isEmpty()) {
        clearBoxes();
        return;
    }
    m_row = std::clamp<qsizetype>(row, 0, m_list.size() - 1);
    showRecord(m_list.at(m_row));
}

void TCategoryForm::showRecord(const CategoryRecord& record)
{
    TGuid->setText(record.guid);
    TCNo->setText(record.number);
    TCName->setText(record.name);
    TCNotes->setText(record.notes);
    QNum->setText(record.number);
}

void TCategoryForm::QNumEnter()
{
    QList<CategoryRecord> found;
    try {
        found = CategoryStore::findByNumber(m_data, QNum->text());
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر البحث عن الصنف: "_s + e.message());
        return;
    }
    if (found.isEmpty()) {
        clearBoxes();
        return;
    }
    const auto inList =
        std::find_if(m_list.cbegin(), m_list.cend(), [&found](const CategoryRecord& record) {
            return record.guid == found.first().guid;
        });
    m_row = inList == m_list.cend() ? -1 : inList - m_list.cbegin();
    showRecord(found.first());
}

void TCategoryForm::saveClick()
{
    if (TCNo->text().trimmed().isEmpty()) {
        ArMessages::information(u"ادخل رقم الصنف"_s);
        return;
    }
    if (TCName->text().trimmed().isEmpty()) {
        ArMessages::information(u"ادخل اسم الصنف"_s);
        return;
    }
    if (!CategoryStore::parseNumber(TCNo->text())) {
        ArMessages::information(u"رقم الصنف يجب أن يكون عدداً صحيحاً موجباً"_s);
        TCNo->setFocus();
        return;
    }
    try {
        CategoryStore::save(m_data, {TGuid->text(), TCNo->text(), TCName->text(), TCNotes->text()});
    } catch (const CategoryStore::NumberExists&) {
        ArMessages::information(CategoryStore::NumberExists::message());
        return;
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر حفظ الصنف: "_s + e.message());
        return;
    }
    TDone_Msg_Fm::showDone(this);
    FormShow();
}

void TCategoryForm::newClick()
{
    clearBoxes();
    TCName->setFocus();
}
