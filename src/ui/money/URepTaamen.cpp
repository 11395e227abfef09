/*
 * Builds the dialog for the insurers' amounts report over a period. A grid holds an insurer lookup
 * box, two date boxes and the print and exit row. Every show that the window system did not cause
 * sets both dates to today and puts the focus in the insurer box. Print first resolves a name that
 * was typed but not looked up. It then asks InsurerAmountsReport::prepare with the insurer key and
 * both dates. The result is either a definition shown in a modal preview or a refusal text shown
 * to the user.
 */
#include "URepTaamen.h"

#include "core/db/DisplayFormat.h"
#include "core/money/InsurerAmountsReport.h"
#include "core/parties/PartyStore.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/ReportPreview.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// As the customer card's insurer box.
constexpr int InsurerPickMode = 71;

} // namespace

TRep_Taamen::TRep_Taamen(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule)
{
    setObjectName(u"Rep_Taamen"_s);
    setWindowTitle(InsurerAmountsReport::title());
    setLayoutDirection(Qt::RightToLeft);

    // Each lookup queries the store for insurers matching the typed text.
    m_insurerBox = new LookupBox(u"Taameen"_s, InsurerPickMode, [this](const QString& text) {
        return PartyStore::findInsurers(m_data, text);
    });
    m_insurerBox->setCaption(LookupBox::Caption::Name);
    m_insurerBox->button()->setObjectName(u"InsurerButton"_s);
    m_insurerBox->edit()->setMinimumWidth(260);

    m_fromDate = new QDateEdit;
    m_toDate = new QDateEdit;
    // One loop gives both date boxes the same settings; each pair holds the box pointer and its
    // object name.
    for (auto [box, name] : {std::pair{m_fromDate, u"FDate"_s}, std::pair{m_toDate, u"TDate"_s}}) {
        box->setObjectName(name);
        box->setCalendarPopup(true);
        // Latin digits, as dates are written everywhere else.
        box->setLocale(QLocale::c());
        box->setDisplayFormat(DisplayFormat::datePattern());
    }
    // Once an insurer is taken, the cursor goes to the start of the period.
    m_insurerBox->setFocusAfter(m_fromDate);

    m_print = keyboardButton(this, u"طباعة"_s, u"PrintButton"_s, {}, &TRep_Taamen::printClick);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(u"شركة التأمين"_s), 0, 0);
    // The insurer box spans columns 1 to 4, over both date boxes and the label between them.
    grid->addWidget(m_insurerBox, 0, 1, 1, 4);
    grid->addWidget(new QLabel(u"من تاريخ"_s), 1, 0);
    grid->addWidget(m_fromDate, 1, 1);
    grid->addWidget(new QLabel(u"الى تاريخ"_s), 1, 2);
    grid->addWidget(m_toDate, 1, 3);
    grid->addLayout(exitRow(this, u"ExitButton"_s, {m_print}), 2, 0, 1, 5);
    // Only the two columns that hold the date boxes stretch, so the labels keep their width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void TRep_Taamen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A restore by the window system keeps the dates and the insurer as the user left them.
    if (event->spontaneous())
        return;
    m_fromDate->setDate(QDate::currentDate());
    m_toDate->setDate(QDate::currentDate());
    m_insurerBox->setFocus();
}

QString TRep_Taamen::insurerGuid() const
{
    return m_insurerBox->guid();
}

void TRep_Taamen::printClick()
{
    // A name typed but not looked up yet is looked up first, rather than printing every insurer.
    if (m_insurerBox->guid().isEmpty() && !m_insurerBox->text().trimmed().isEmpty()) {
        m_insurerBox->lookUp();
        // A key that is still empty after lookUp means no insurer was settled on, and nothing is
        // printed.
        if (m_insurerBox->guid().isEmpty())
            return;
    }
    std::variant<ReportDefinition, QString> report;
    if (!ArMessages::readOrReport([&] {
            // The key and the dates are read when Print is pressed, inside the guarded read.
            report = InsurerAmountsReport::prepare(
                m_data, {m_insurerBox->guid(), m_fromDate->date(), m_toDate->date()});
        }))
        return;
    if (const auto* refusal = std::get_if<QString>(&report)) {
        ArShowMessage(*refusal);
        return;
    }
    TReportPreview preview(std::get<ReportDefinition>(report), this);
    preview.exec();
}
