/*
 * Builds the dialog for the report on a supplier and its linked customer. A lookup box offers only
 * suppliers that the store returns as linked, and choosing one fills the read-only customer name.
 * The constructor stacks four rows, and each create* method sets the member pointers that the
 * later handlers use. Every show that the window system did not cause resets the period to today
 * and ticks all three payment types. Print gathers the supplier key, the period and the ticks into
 * one request. The result is either a report definition, shown in a modal preview, or a refusal
 * text, shown as information.
 */
#include "URepConnect.h"

#include "core/money/SupplierCustomerReport.h"
#include "core/parties/PartyStore.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/ReportPreview.h"
#include "ui/kit/RequestBoxes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pick mode for the supplier pick list; the account-linking dialog uses the same value for its
// supplier box.
constexpr int SupplierPickMode = 65;

// Used both when the lookup finds nothing and when a chosen supplier has no linked customer, so
// the user gets one message for both cases.
void showNoLink()
{
    ArMessages::information(u"لا يوجد حساب مشترك"_s);
}

} // namespace

TRep_Connect_Form::TRep_Connect_Form(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule)
{
    setObjectName(u"Rep_Connect_Form"_s);
    setWindowTitle(SupplierCustomerReport::title());
    setLayoutDirection(Qt::RightToLeft);

    auto* column = new QVBoxLayout(this);
    column->addLayout(createSupplierRow());
    column->addLayout(createPeriodRow());
    column->addLayout(createTicksRow());
    column->addLayout(createButtonRow());
}

QString TRep_Connect_Form::supplierGuid() const
{
    return m_supplierBox->guid();
}

QString TRep_Connect_Form::customerName() const
{
    return m_customerNameBox->text();
}

QLayout* TRep_Connect_Form::createSupplierRow()
{
    // The lambda runs the store query with the text typed so far each time the box looks up, so
    // the list holds only suppliers that have a linked account.
    m_supplierBox = new LookupBox(u"PName"_s, SupplierPickMode, [this](const QString& text) {
        return PartyStore::findLinkedSuppliers(m_data, text);
    });
    m_supplierBox->setCaption(LookupBox::Caption::NumberNameOrJoined);
    m_supplierBox->button()->setObjectName(u"SupplierButton"_s);
    m_supplierBox->edit()->setMinimumWidth(260);
    // Dropping the supplier, by typing or finding none, drops its customer.
    connect(m_supplierBox, &LookupBox::cleared, this, [this] { m_customerNameBox->clear(); });
    connect(m_supplierBox, &LookupBox::nothingFound, this, showNoLink);
    connect(m_supplierBox, &LookupBox::chosen, this, &TRep_Connect_Form::supplierChosen);
    // The cleared handler above uses this pointer, but it only runs when the signal fires, after
    // the constructor has finished.
    m_customerNameBox = new QLineEdit;
    m_customerNameBox->setObjectName(u"PName2"_s);
    // Read-only and skipped by Tab: its text is set only by supplierChosen and cleared with the
    // supplier.
    m_customerNameBox->setReadOnly(true);
    m_customerNameBox->setFocusPolicy(Qt::NoFocus);
    m_customerNameBox->setMinimumWidth(200);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"اسم العميل"_s));
    row->addWidget(m_supplierBox, 1);
    row->addSpacing(12);
    row->addWidget(new QLabel(u"اسم المورد"_s));
    row->addWidget(m_customerNameBox, 1);
    return row;
}

QLayout* TRep_Connect_Form::createPeriodRow()
{
    m_fromDate = dateBox(u"FDate"_s);
    m_toDate = dateBox(u"TDate"_s);
    return periodRow(m_fromDate, m_toDate);
}

QLayout* TRep_Connect_Form::createTicksRow()
{
    m_cashCheck = tickBox(u"نقدي"_s, u"CashTick"_s);
    m_deferredCheck = tickBox(u"آجل"_s, u"LaterTick"_s);
    m_paymentsCheck = tickBox(u"مدفوعات"_s, u"PaymentsTick"_s);
    return tickRow({m_cashCheck, m_deferredCheck, m_paymentsCheck});
}

QLayout* TRep_Connect_Form::createButtonRow()
{
    m_print =
        keyboardButton(this, u"طباعة"_s, u"PrintButton"_s, {}, &TRep_Connect_Form::printClick);
    return exitRow(this, u"ExitButton"_s, {m_print});
}

void TRep_Connect_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when the window is
    // restored. Only the show from show() or exec() resets the request, so restoring the window
    // keeps what was entered.
    if (!event->spontaneous())
        resetRequest();
}

void TRep_Connect_Form::resetRequest()
{
    m_fromDate->setDate(QDate::currentDate());
    m_toDate->setDate(QDate::currentDate());
    for (QCheckBox* tick : {m_cashCheck, m_deferredCheck, m_paymentsCheck})
        tick->setChecked(true);
    // Typing starts in the supplier box, the first field of the request.
    m_supplierBox->setFocus();
}

void TRep_Connect_Form::clearSupplier()
{
    m_supplierBox->clear();
    m_customerNameBox->clear();
}

void TRep_Connect_Form::supplierChosen(const LookupRow& supplier)
{
    std::optional<LookupRow> customer;
    // readOrReport returns false when the read failed and was reported. The supplier is then
    // dropped too, so no supplier stays chosen without its customer.
    if (!ArMessages::readOrReport(
            [&] { customer = PartyStore::linkedCustomer(m_data, supplier.guid); })) {
        clearSupplier();
        return;
    }
    // A supplier that the store gives no linked customer is treated like one that was never found.
    if (!customer) {
        clearSupplier();
        showNoLink();
        return;
    }
    m_customerNameBox->setText(customer->name);
    // The cursor moves on to the period, the next part of the request.
    m_fromDate->setFocus();
}

void TRep_Connect_Form::printClick()
{
    // The supplier key is empty when no supplier is chosen; prepare receives it as is, with the
    // period and the three ticks in that order.
    const SupplierCustomerReport::Request request{
        m_supplierBox->guid(),    m_fromDate->date(),           m_toDate->date(),
        m_cashCheck->isChecked(), m_deferredCheck->isChecked(), m_paymentsCheck->isChecked()};
    std::variant<ReportDefinition, QString> report;
    // On a failed read, readOrReport has already told the user, so nothing else is shown.
    if (!ArMessages::readOrReport(
            [&] { report = SupplierCustomerReport::prepare(m_data, request); }))
        return;
    if (const auto* refusal = std::get_if<QString>(&report)) {
        ArMessages::information(*refusal);
        return;
    }
    // The preview lives on the stack, and exec() blocks until the user closes it.
    TReportPreview preview(std::get<ReportDefinition>(report), this);
    preview.exec();
}
