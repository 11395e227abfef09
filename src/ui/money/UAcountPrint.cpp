/*
 * Builds the statement dialog for one supplier or customer: a kind combo, a party lookup searched
 * under that kind, a period and three ticks. Each non-spontaneous show, and each change of kind,
 * resets the request to suppliers, today on both dates, all ticks on and an empty party. Printing
 * sends request() to PartyStatement::prepare, which yields either a report to preview or a text to
 * show as information.
 */
#include "UAcountPrint.h"

#include "core/parties/PartyStore.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/ReportPreview.h"
#include "ui/kit/RequestBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int PartyPickMode = 14;

} // namespace

TAcountPrint_Form::TAcountPrint_Form(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule)
{
    setObjectName(u"AcountPrint_Form"_s);
    setWindowTitle(u"حساب مورد/زبون"_s);
    setLayoutDirection(Qt::RightToLeft);

    m_fromDate = dateBox(u"FromD"_s);
    m_toDate = dateBox(u"ToD"_s);
    QPushButton* print =
        keyboardButton(this, u"طباعة"_s, u"PrintButton"_s, {}, &TAcountPrint_Form::printClick);

    auto* column = new QVBoxLayout(this);
    column->addLayout(createPartyRow());
    column->addLayout(periodRow(m_fromDate, m_toDate));
    column->addLayout(createTicksRow());
    column->addLayout(exitRow(this, u"ExitButton"_s, {print}));
    m_partyBox->setFocusAfter(m_fromDate);
}

QLayout* TAcountPrint_Form::createPartyRow()
{
    m_partyKindCombo = new QComboBox;
    m_partyKindCombo->setObjectName(u"Comp"_s);
    m_partyKindCombo->addItems({u"مورد"_s, u"زبون"_s});
    connect(m_partyKindCombo, &QComboBox::currentIndexChanged, this,
            &TAcountPrint_Form::resetRequest);
    // The lookup calls kind() on every search, so the combo's current choice decides whether
    // suppliers or customers are searched.
    m_partyBox = new LookupBox(u"PName"_s, PartyPickMode, [this](const QString& text) {
        return PartyStore::lookup(m_data, kind(), text);
    });
    m_partyBox->setCaption(LookupBox::Caption::NumberNameOrJoined);
    m_partyBox->edit()->setMinimumWidth(260);

    auto* row = new QHBoxLayout;
    row->addWidget(m_partyKindCombo);
    row->addWidget(new QLabel(u"اسم العميل"_s));
    row->addWidget(m_partyBox, 1);
    return row;
}

QLayout* TAcountPrint_Form::createTicksRow()
{
    m_cashCheck = tickBox(u"نقدي"_s, u"CHCach"_s);
    m_deferredCheck = tickBox(u"آجل"_s, u"CHLater"_s);
    m_paymentsCheck = tickBox(u"مدفوعات"_s, u"CHBayed"_s);
    return tickRow({m_cashCheck, m_deferredCheck, m_paymentsCheck});
}

// Index 1 means customer and any other index means supplier, matching the order given to addItems.
PartyKind TAcountPrint_Form::kind() const
{
    return m_partyKindCombo->currentIndex() == 1 ? PartyKind::Customer : PartyKind::Supplier;
}

// The request reads the widgets as they stand; the party guid is empty when no party is chosen,
// and prepare decides what follows.
PartyStatement::Request TAcountPrint_Form::request() const
{
    PartyStatement::Request request;
    request.party = m_partyBox->guid();
    request.partyName = m_partyBox->text();
    request.kind = kind();
    request.period = {m_fromDate->date(), m_toDate->date()};
    request.cash = m_cashCheck->isChecked();
    request.deferred = m_deferredCheck->isChecked();
    request.payments = m_paymentsCheck->isChecked();
    return request;
}

void TAcountPrint_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as a restore from minimized, keep what was entered; only shows made
    // by the program reset it.
    if (event->spontaneous())
        return;
    // Suppliers again, and one reset whether or not the kind changed.
    const QSignalBlocker quiet(m_partyKindCombo);
    // With the signal blocked, setting the index cannot call resetRequest, so the reset below runs
    // exactly once.
    m_partyKindCombo->setCurrentIndex(0);
    resetRequest();
}

void TAcountPrint_Form::resetRequest()
{
    m_partyBox->clear();
    m_fromDate->setDate(QDate::currentDate());
    m_toDate->setDate(QDate::currentDate());
    for (QCheckBox* tick : {m_cashCheck, m_deferredCheck, m_paymentsCheck})
        tick->setChecked(true);
    m_partyBox->setFocus();
}

void TAcountPrint_Form::printClick()
{
    std::variant<ReportDefinition, QString> report;
    // prepare returns either a report definition or a refusal text; a failed read ends here
    // without a message of this method's own.
    if (!ArMessages::readOrReport([&] { report = PartyStatement::prepare(m_data, request()); }))
        return;
    if (const auto* refusal = std::get_if<QString>(&report)) {
        ArMessages::information(*refusal);
        return;
    }
    // The preview runs modally, and the report is not kept after it closes.
    TReportPreview preview(std::get<ReportDefinition>(report), this);
    preview.exec();
}
