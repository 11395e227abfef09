#include "URepTaamen.h"

#include "core/db/DisplayFormat.h"
#include "core/money/InsurerAmountsReport.h"
#include "core/parties/PartyStore.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/ReportPreview.h"
#include "ui/parties/PartyLookupBox.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

    m_insurerBox = new QLineEdit;
    m_insurerBox->setObjectName(u"Taameen"_s);
    m_insurerBox->setMinimumWidth(260);
    m_insurerBox->installEventFilter(this);
    // Typing a new name drops the insurer chosen before.
    connect(m_insurerBox, &QLineEdit::textEdited, this, [this] { m_insurerGuid.clear(); });
    auto* lookUpButton = new QPushButton(u"..."_s);
    lookUpButton->setObjectName(u"InsurerButton"_s);
    lookUpButton->setAutoDefault(false);
    connect(lookUpButton, &QPushButton::clicked, this, &TRep_Taamen::lookUp);

    m_fromDate = new QDateEdit;
    m_toDate = new QDateEdit;
    for (auto [box, name] : {std::pair{m_fromDate, u"FDate"_s}, std::pair{m_toDate, u"TDate"_s}}) {
        box->setObjectName(name);
        box->setCalendarPopup(true);
        // Latin digits, as dates are written everywhere else.
        box->setLocale(QLocale::c());
        box->setDisplayFormat(DisplayFormat::datePattern());
    }

    m_print = new QPushButton(u"طباعة"_s);
    m_print->setObjectName(u"PrintButton"_s);
    m_print->setAutoDefault(false);
    connect(m_print, &QPushButton::clicked, this, &TRep_Taamen::printClick);
    auto* exit = new QPushButton(u"خروج"_s);
    exit->setObjectName(u"ExitButton"_s);
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(u"شركة التأمين"_s), 0, 0);
    grid->addWidget(m_insurerBox, 0, 1, 1, 3);
    grid->addWidget(lookUpButton, 0, 4);
    grid->addWidget(new QLabel(u"من تاريخ"_s), 1, 0);
    grid->addWidget(m_fromDate, 1, 1);
    grid->addWidget(new QLabel(u"الى تاريخ"_s), 1, 2);
    grid->addWidget(m_toDate, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(exit);
    grid->addLayout(buttons, 2, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void TRep_Taamen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_fromDate->setDate(QDate::currentDate());
    m_toDate->setDate(QDate::currentDate());
    m_insurerBox->setFocus();
}

bool TRep_Taamen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_insurerBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lookUp();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TRep_Taamen::lookUp()
{
    QList<LookupRow> rows;
    if (!ArMessages::readOrReport(
            [&] { rows = PartyStore::findInsurers(m_data, m_insurerBox->text()); }))
        return;
    const LookupChoice choice = chooseLookupRow(this, rows, InsurerPickMode);
    if (choice.outcome == LookupChoice::Outcome::Cancelled)
        return;
    m_insurerBox->setText(choice.row.name);
    m_insurerGuid = choice.row.guid;
    if (choice.chosen())
        m_fromDate->setFocus();
}

void TRep_Taamen::printClick()
{
    // A name typed but not looked up yet is looked up first, rather than printing every insurer.
    if (m_insurerGuid.isEmpty() && !m_insurerBox->text().trimmed().isEmpty()) {
        lookUp();
        if (m_insurerGuid.isEmpty())
            return;
    }
    std::variant<ReportDefinition, QString> report;
    if (!ArMessages::readOrReport([&] {
            report = InsurerAmountsReport::prepare(
                m_data, {m_insurerGuid, m_fromDate->date(), m_toDate->date()});
        }))
        return;
    if (const auto* refusal = std::get_if<QString>(&report)) {
        ArShowMessage(*refusal);
        return;
    }
    TReportPreview preview(std::get<ReportDefinition>(report), this);
    preview.exec();
}
