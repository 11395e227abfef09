/*
 * A small modal dialog that asks for one date: a calendar-popup date edit that starts at today,
 * with OK and cancel buttons wired to accept and reject. askDate runs it on the stack and returns
 * the date only when it is accepted, and askDateText formats that same result through
 * DisplayFormat::date. Each show resets the proposed date to today.
 */
#include "UDateDir.h"

#include "core/db/DisplayFormat.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TDateDir::TDateDir(QWidget* parent) : QDialog(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(u"التاريخ"_s);

    m_date = new QDateEdit(this);
    m_date->setCalendarPopup(true);
    // Latin digits in the box, as dates are written everywhere else; the calendar keeps the
    // user's month and day names.
    m_date->setLocale(QLocale::c());
    m_date->calendarWidget()->setLocale(QLocale());
    // With the C locale set just above, this shared pattern decides the order and digits shown in
    // the box.
    m_date->setDisplayFormat(DisplayFormat::datePattern());
    m_date->setDate(QDate::currentDate());

    auto* ok = new QPushButton(u"موافق"_s, this);
    ok->setObjectName(u"ok"_s);
    ok->setDefault(true);
    auto* cancel = new QPushButton(u"إلغاء"_s, this);
    cancel->setObjectName(u"cancel"_s);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* column = new QVBoxLayout(this);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(m_date);
    column->addLayout(buttons);
}

std::optional<QDate> TDateDir::askDate(QWidget* parent)
{
    TDateDir dialog(parent);
    // Any result but Accepted, including closing the window from its frame, yields nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.date();
}

std::optional<QString> TDateDir::askDateText(QWidget* parent)
{
    const std::optional<QDate> chosen = askDate(parent);
    if (!chosen)
        return std::nullopt;
    return DisplayFormat::date(*chosen);
}

QDate TDateDir::date() const
{
    return m_date->date();
}

void TDateDir::showEvent(QShowEvent* event)
{
    m_date->setDate(QDate::currentDate());
    m_date->setFocus();
    QDialog::showEvent(event);
}
