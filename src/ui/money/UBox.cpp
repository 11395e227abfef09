#include "UBox.h"

#include "core/money/CashBoxReport.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/DateBox.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/ReportPreview.h"

#include <QDateEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TBoxForm::TBoxForm(TDataMod& dataModule, QWidget* parent) : QDialog(parent), m_data(dataModule)
{
    setObjectName(u"BoxForm"_s);
    setWindowTitle(u"حركة الصندوق"_s);
    setLayoutDirection(Qt::RightToLeft);

    m_fromDate = dateBox(u"FromD"_s);
    m_toDate = dateBox(u"ToD"_s);
    QPushButton* print =
        keyboardButton(this, u"طباعة"_s, u"PrintButton"_s, {}, &TBoxForm::printClick);

    auto* column = new QVBoxLayout(this);
    column->addLayout(periodRow(m_fromDate, m_toDate));
    column->addLayout(exitRow(this, u"ExitButton"_s, {print}));
}

Period TBoxForm::period() const
{
    return {m_fromDate->date(), m_toDate->date()};
}

void TBoxForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_fromDate->setDate(QDate::currentDate());
    m_toDate->setDate(QDate::currentDate());
    m_fromDate->setFocus();
}

void TBoxForm::printClick()
{
    ReportDefinition report;
    if (!ArMessages::readOrReport([&] { report = CashBoxReport::build(m_data, period()); }))
        return;
    TReportPreview preview(report, this);
    preview.exec();
}
