/*
 * Makes the standard widgets of a report request: date boxes, the labelled from and to row, and
 * named tick boxes set side by side. The widgets and layouts are made without a parent; the window
 * they are added to takes them over.
 */
#include "RequestBoxes.h"

#include "core/db/DisplayFormat.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

using namespace Qt::Literals::StringLiterals;

QDateEdit* dateBox(const QString& name)
{
    auto* box = new QDateEdit;
    box->setObjectName(name);
    box->setCalendarPopup(true);
    // Latin digits, as dates are written everywhere else.
    box->setLocale(QLocale::c());
    // The display pattern comes from DisplayFormat, so these dates read like the others in the
    // program.
    box->setDisplayFormat(DisplayFormat::datePattern());
    return box;
}

QHBoxLayout* periodRow(QDateEdit* from, QDateEdit* to)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"من تاريخ"_s));
    row->addWidget(from);
    // A 12-pixel gap separates the two dates.
    row->addSpacing(12);
    row->addWidget(new QLabel(u"الى تاريخ"_s));
    row->addWidget(to);
    // The stretch keeps the boxes together at the row's start instead of spreading them out.
    row->addStretch();
    return row;
}

QCheckBox* tickBox(const QString& caption, const QString& name)
{
    auto* tick = new QCheckBox(caption);
    tick->setObjectName(name);
    return tick;
}

QHBoxLayout* tickRow(std::initializer_list<QCheckBox*> ticks)
{
    auto* row = new QHBoxLayout;
    for (QCheckBox* tick : ticks)
        row->addWidget(tick);
    row->addStretch();
    return row;
}
