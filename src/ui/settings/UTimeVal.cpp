/*
 * Asks for a number of months in a small modal window. askMonths() runs it and returns months(),
 * which only confirm() sets, so leaving through "خروج" or closing the window yields nothing. Both
 * Enter in the box and "موافق" call confirm().
 */
#include "UTimeVal.h"

#include "core/db/DisplayFormat.h"
#include "ui/kit/ArDialogs.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TTimeVal_Form::TTimeVal_Form(QWidget* parent) : QDialog(parent), m_monthsBox(new QLineEdit(u"1"_s))
{
    setWindowTitle(u"تحديد فترة انتهاء الصلاحية"_s);
    setLayoutDirection(Qt::RightToLeft);
    m_monthsBox->setObjectName(u"TNum"_s);
    m_monthsBox->setValidator(DisplayFormat::numberValidator(false, m_monthsBox));
    // Four characters keep any value at or below 9999, well inside int.
    m_monthsBox->setMaxLength(4);
    connect(m_monthsBox, &QLineEdit::returnPressed, this, &TTimeVal_Form::confirm);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u" حدد الفترة الزمنية لانتهاء الصلاحية بالاشهر"_s));
    row->addWidget(m_monthsBox);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(u"موافق"_s, QDialogButtonBox::AcceptRole);
    QPushButton* exit = buttons->addButton(u"خروج"_s, QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TTimeVal_Form::confirm);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

std::optional<int> TTimeVal_Form::askMonths(QWidget* parent)
{
    TTimeVal_Form form(parent);
    form.exec();
    return form.months();
}

void TTimeVal_Form::confirm()
{
    // An empty box keeps the window open with a prompt instead of accepting.
    if (m_monthsBox->text().trimmed().isEmpty()) {
        ArShowMessage(u"حدد الفترة الزمنية"_s);
        return;
    }
    // Text that parseNumber cannot read is taken as 0 months.
    m_months = int(DisplayFormat::parseNumber(m_monthsBox->text()).value_or(0));
    accept();
}
