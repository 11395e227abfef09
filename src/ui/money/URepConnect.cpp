#include "URepConnect.h"

#include "core/db/DisplayFormat.h"
#include "core/money/SupplierCustomerReport.h"
#include "core/parties/PartyStore.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/ReportPreview.h"
#include "ui/parties/PartyLookupBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SupplierPickMode = 65;

QDateEdit* createDateBox(const QString& name)
{
    auto* box = new QDateEdit;
    box->setObjectName(name);
    box->setCalendarPopup(true);
    // Latin digits, as dates are written everywhere else.
    box->setLocale(QLocale::c());
    box->setDisplayFormat(DisplayFormat::datePattern());
    return box;
}

QCheckBox* createTick(const QString& caption, const QString& name)
{
    auto* tick = new QCheckBox(caption);
    tick->setObjectName(name);
    return tick;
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

QString TRep_Connect_Form::customerName() const
{
    return PName2->text();
}

QLayout* TRep_Connect_Form::createSupplierRow()
{
    PName = new QLineEdit;
    PName->setObjectName(u"PName"_s);
    PName->setMinimumWidth(260);
    PName->installEventFilter(this);
    // Any change to the text drops the supplier chosen before.
    connect(PName, &QLineEdit::textEdited, this, [this] {
        PGuid.clear();
        PName2->clear();
    });
    auto* button = new QPushButton(u"..."_s);
    button->setObjectName(u"SupplierButton"_s);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &TRep_Connect_Form::lookUp);
    PName2 = new QLineEdit;
    PName2->setObjectName(u"PName2"_s);
    PName2->setReadOnly(true);
    PName2->setFocusPolicy(Qt::NoFocus);
    PName2->setMinimumWidth(200);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"اسم العميل"_s));
    row->addWidget(PName, 1);
    row->addWidget(button);
    row->addSpacing(12);
    row->addWidget(new QLabel(u"اسم المورد"_s));
    row->addWidget(PName2, 1);
    return row;
}

QLayout* TRep_Connect_Form::createPeriodRow()
{
    FDate = createDateBox(u"FDate"_s);
    TDate = createDateBox(u"TDate"_s);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"من تاريخ"_s));
    row->addWidget(FDate);
    row->addSpacing(12);
    row->addWidget(new QLabel(u"الى تاريخ"_s));
    row->addWidget(TDate);
    row->addStretch();
    return row;
}

QLayout* TRep_Connect_Form::createTicksRow()
{
    CashTick = createTick(u"نقدي"_s, u"CashTick"_s);
    LaterTick = createTick(u"آجل"_s, u"LaterTick"_s);
    PaymentsTick = createTick(u"مدفوعات"_s, u"PaymentsTick"_s);
    auto* row = new QHBoxLayout;
    for (QCheckBox* tick : {CashTick, LaterTick, PaymentsTick})
        row->addWidget(tick);
    row->addStretch();
    return row;
}

QLayout* TRep_Connect_Form::createButtonRow()
{
    m_print = new QPushButton(u"طباعة"_s);
    m_print->setObjectName(u"PrintButton"_s);
    m_print->setAutoDefault(false);
    connect(m_print, &QPushButton::clicked, this, &TRep_Connect_Form::printClick);
    auto* exit = new QPushButton(u"خروج"_s);
    exit->setObjectName(u"ExitButton"_s);
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_print);
    row->addWidget(exit);
    return row;
}

void TRep_Connect_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TRep_Connect_Form::FormShow()
{
    FDate->setDate(QDate::currentDate());
    TDate->setDate(QDate::currentDate());
    for (QCheckBox* tick : {CashTick, LaterTick, PaymentsTick})
        tick->setChecked(true);
    PName->setFocus();
}

bool TRep_Connect_Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lookUp();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TRep_Connect_Form::clearSupplier()
{
    PName->clear();
    PName2->clear();
    PGuid.clear();
}

void TRep_Connect_Form::lookUp()
{
    QList<LookupRow> suppliers;
    if (!ArMessages::readOrReport(
            [&] { suppliers = PartyStore::findLinkedSuppliers(m_data, PName->text()); }))
        return;
    const LookupChoice choice = chooseLookupRow(this, suppliers, SupplierPickMode);
    if (choice.outcome == LookupChoice::Outcome::Cancelled)
        return;
    std::optional<LookupRow> customer;
    if (choice.chosen() && !ArMessages::readOrReport([&] {
            customer = PartyStore::linkedCustomer(m_data, choice.row.guid);
        }))
        return;
    if (!customer) {
        clearSupplier();
        ArMessages::information(u"لا يوجد حساب مشترك"_s);
        return;
    }
    const bool picked = choice.outcome == LookupChoice::Outcome::Picked;
    PName->setText(picked ? choice.row.number + u'_' + choice.row.name : choice.row.shownAs());
    PGuid = choice.row.guid;
    PName2->setText(customer->name);
    FDate->setFocus();
}

void TRep_Connect_Form::printClick()
{
    const SupplierCustomerReport::Request request{PGuid,
                                                  FDate->date(),
                                                  TDate->date(),
                                                  CashTick->isChecked(),
                                                  LaterTick->isChecked(),
                                                  PaymentsTick->isChecked()};
    std::variant<ReportDefinition, QString> report;
    if (!ArMessages::readOrReport(
            [&] { report = SupplierCustomerReport::prepare(m_data, request); }))
        return;
    if (const auto* refusal = std::get_if<QString>(&report)) {
        ArMessages::information(*refusal);
        return;
    }
    TReportPreview preview(std::get<ReportDefinition>(report), this);
    preview.exec();
}
