/*
 * A dialog base that asks for a from and to date. On print it passes the data module and the
 * chosen Period to the subclass's Build function, then shows the resulting report in a preview.
 * Both dates are set to today each time the program itself shows the dialog.
 */
#include "PeriodReportForm.h"

#include "ArDialogs.h"
#include "KeyboardButton.h"
#include "ReportPreview.h"
#include "RequestBoxes.h"

#include <QDateEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

PeriodReportForm::PeriodReportForm(TDataMod& dataModule, const QString& title, Build build,
                                   QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_build(std::move(build))
{
    setWindowTitle(title);
    // The dialog is laid out right to left.
    setLayoutDirection(Qt::RightToLeft);

    m_fromDate = dateBox(u"FromD"_s);
    m_toDate = dateBox(u"ToD"_s);
    QPushButton* print =
        keyboardButton(this, u"طباعة"_s, u"PrintButton"_s, {}, &PeriodReportForm::printClick);

    auto* column = new QVBoxLayout(this);
    column->addLayout(periodRow(m_fromDate, m_toDate));
    column->addLayout(exitRow(this, u"ExitButton"_s, {print}));
}

Period PeriodReportForm::period() const
{
    return {m_fromDate->date(), m_toDate->date()};
}

void PeriodReportForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring the window, so dates the
    // user already set survive them; only the program's own show() resets them.
    if (event->spontaneous())
        return;
    m_fromDate->setDate(QDate::currentDate());
    m_toDate->setDate(QDate::currentDate());
    m_fromDate->setFocus();
}

void PeriodReportForm::printClick()
{
    ReportDefinition report;
    // When readOrReport() returns false, no preview opens.
    if (!ArMessages::readOrReport([&] { report = m_build(m_data, period()); }))
        return;
    // The preview is modal; exec() returns only once it is closed.
    TReportPreview preview(report, this);
    preview.exec();
}
