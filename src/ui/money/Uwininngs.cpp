#include "Uwininngs.h"

#include "core/money/ProfitReport.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/DateBox.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/ReportPreview.h"

#include <QDateEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TWininngs_Form::TWininngs_Form(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule)
{
    setObjectName(u"Wininngs_Form"_s);
    setWindowTitle(u"تقرير بالارباح"_s);
    setLayoutDirection(Qt::RightToLeft);

    m_fromDate = dateBox(u"FromD"_s);
    m_toDate = dateBox(u"ToD"_s);
    QPushButton* print =
        keyboardButton(this, u"طباعة"_s, u"PrintButton"_s, {}, &TWininngs_Form::printClick);

    auto* column = new QVBoxLayout(this);
    column->addLayout(periodRow(m_fromDate, m_toDate));
    column->addLayout(exitRow(this, u"ExitButton"_s, {print}));
}

Period TWininngs_Form::period() const
{
    return {m_fromDate->date(), m_toDate->date()};
}

void TWininngs_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_fromDate->setDate(QDate::currentDate());
    m_toDate->setDate(QDate::currentDate());
    m_fromDate->setFocus();
}

void TWininngs_Form::printClick()
{
    ReportDefinition report;
    if (!ArMessages::readOrReport([&] { report = ProfitReport::build(m_data, period()); }))
        return;
    TReportPreview preview(report, this);
    preview.exec();
}
