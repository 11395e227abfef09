/*
 * Records an increase or a decrease of the cash box and shows its current balance. Two radio
 * buttons decide which of two amount boxes is enabled, and amountBox() returns that same box for
 * focus and for saving. Every show that the window system did not cause, and every successful
 * save, resets the window. The reset sets both amounts to 0, chooses increase, sets the date to
 * today, empties the notes and re-reads the balance as of today. Save passes the direction, the
 * amount text, the date, the trimmed notes and today's date to CashBox::adjust. A CashBoxRefused
 * is shown as information, and the focus goes back to the amount.
 */
#include "UUpBox.h"

#include "core/db/DisplayFormat.h"
#include "core/money/CashBox.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/RequestBoxes.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both amount boxes get the same number validator, parented to the box it checks.
QLineEdit* createAmountBox(const QString& name)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setValidator(DisplayFormat::numberValidator(true, box));
    return box;
}

} // namespace

TUpBox_Form::TUpBox_Form(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule)
{
    setObjectName(u"UpBox_Form"_s);
    setWindowTitle(u"زيادة / انقاص الصندوق"_s);
    setLayoutDirection(Qt::RightToLeft);

    QPushButton* save =
        keyboardButton(this, u"حفظ"_s, u"SaveButton"_s, {}, &TUpBox_Form::saveClick);
    auto* column = new QVBoxLayout(this);
    column->addLayout(createEntryGrid());
    column->addLayout(createBalanceRow());
    column->addLayout(exitRow(this, u"ExitButton"_s, {save}));
}

QLayout* TUpBox_Form::createEntryGrid()
{
    m_increaseChoice = new QRadioButton(u"زيادة الصندوق"_s);
    m_increaseChoice->setObjectName(u"IncreaseChoice"_s);
    m_decreaseChoice = new QRadioButton(u"انقاص الصندوق"_s);
    m_decreaseChoice->setObjectName(u"DecreaseChoice"_s);
    // Only the increase button is connected. Radio buttons under one parent are exclusive, so
    // checking decrease unchecks increase, and this signal fires for both choices.
    connect(m_increaseChoice, &QRadioButton::toggled, this, &TUpBox_Form::followChoice);
    m_increaseBox = createAmountBox(u"Inc"_s);
    m_decreaseBox = createAmountBox(u"Dec"_s);
    m_date = dateBox(u"TDate"_s);
    m_notesBox = new QLineEdit;
    m_notesBox->setObjectName(u"Notes"_s);

    auto* grid = new QGridLayout;
    grid->addWidget(m_increaseChoice, 0, 0);
    grid->addWidget(m_increaseBox, 0, 1);
    grid->addWidget(m_decreaseChoice, 1, 0);
    grid->addWidget(m_decreaseBox, 1, 1);
    grid->addWidget(new QLabel(u"التاريخ"_s), 2, 0);
    grid->addWidget(m_date, 2, 1);
    grid->addWidget(new QLabel(u"ملاحظات"_s), 3, 0);
    grid->addWidget(m_notesBox, 3, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}

QLayout* TUpBox_Form::createBalanceRow()
{
    m_balanceLabel = new QLabel;
    m_balanceLabel->setObjectName(u"BalanceLabel"_s);
    m_balanceLabel->setMinimumWidth(200);
    m_balanceLabel->setFrameShape(QFrame::Panel);
    m_balanceLabel->setFrameShadow(QFrame::Sunken);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"المبالغ المتواجدة في الصندوق"_s));
    row->addWidget(m_balanceLabel);
    row->addStretch();
    return row;
}

void TUpBox_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        resetWindow();
}

void TUpBox_Form::resetWindow()
{
    m_increaseBox->setText(u"0"_s);
    m_decreaseBox->setText(u"0"_s);
    m_increaseChoice->setChecked(true);
    // setChecked(true) emits toggled only when the state changes. When increase is already
    // checked, followChoice would not run without this explicit call.
    followChoice();
    m_date->setDate(QDate::currentDate());
    m_notesBox->clear();
    showBalance();
}

void TUpBox_Form::showBalance()
{
    // Cleared first, so a failed read leaves the balance blank rather than showing an old figure.
    m_balanceLabel->clear();
    double balance = 0;
    if (ArMessages::readOrReport(
            [&] { balance = CashBox::currentBalance(m_data, QDate::currentDate()); }))
        m_balanceLabel->setText(DisplayFormat::number(balance));
}

void TUpBox_Form::followChoice()
{
    const bool increase = m_increaseChoice->isChecked();
    m_increaseBox->setEnabled(increase);
    m_decreaseBox->setEnabled(!increase);
    // The focus follows the choice into the box that is now enabled.
    amountBox()->setFocus();
}

QLineEdit* TUpBox_Form::amountBox() const
{
    return m_increaseChoice->isChecked() ? m_increaseBox : m_decreaseBox;
}

void TUpBox_Form::saveClick()
{
    // The direction is read once, and amountBox() inside the lambda picks the box that matches it.
    const bool increase = m_increaseChoice->isChecked();
    try {
        if (!ArMessages::runOrReport(u"تعذر حفظ البيانات"_s, [&] {
                // The amount goes as typed text; the date is the one chosen, and today's date is
                // passed as well.
                CashBox::adjust(m_data, increase, amountBox()->text(), m_date->date(),
                                m_notesBox->text().trimmed(), QDate::currentDate());
            }))
            return;
    } catch (const CashBoxRefused& refusal) {
        ArMessages::information(refusal.message());
        amountBox()->setFocus();
        return;
    }
    TDone_Msg_Fm::showDone(this);
    // The reset also re-reads the balance, so the label shows the effect of the change just saved.
    resetWindow();
}
