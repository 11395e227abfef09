/*
 * Builds the carry-over dialog from a note, a date box, a progress bar and a selectable result
 * label. A click reads a preview of what the carry-over will remove and asks for confirmation with
 * its counts; only then does CarryOver::run start, with the date and the current user, reporting
 * each percentage to both the bar and a WorkProgress. A refusal restores the button and empties
 * the bar, while a finished run shows the returned summary and a done message. The button stays
 * disabled while the run is in progress.
 */
#include "UTadoer.h"

#include "core/db/DisplayFormat.h"
#include "core/setup/ProgramGlobals.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/RequestBoxes.h"
#include "ui/kit/WorkProgress.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Word wrap lets the long note lines fit within the dialog's minimum width instead of widening it.
QLabel* redLine(const QString& text)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(u"color: red;"_s);
    label->setWordWrap(true);
    return label;
}

// The total argument is ignored because the run reports percentages, so for example done = 40
// reads "... 40%".
QString progressLabel(int done, int)
{
    return u"جاري تدوير الارصدة ... %1%"_s.arg(done);
}

} // namespace

TTadoer_Form::TTadoer_Form(TDataMod& dataModule, const HomeFolder& home,
                           const ProgramGlobals& globals, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_home(home), m_globals(globals)
{
    setObjectName(u"Tadoer_Form"_s);
    setWindowTitle(u"تدوير الارصدة"_s);
    setLayoutDirection(Qt::RightToLeft);

    // The date starts at today each time the dialog is constructed.
    m_date = dateBox(u"CarryOverDate"_s);
    m_date->setDate(QDate::currentDate());
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(u"تاريخ التدوير"_s));
    dateRow->addWidget(m_date);
    dateRow->addStretch();

    m_bar = new QProgressBar;
    m_bar->setObjectName(u"ProgressBar1"_s);
    // The range matches the 0 to 100 percentages that the run's callback passes.
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_result = new QLabel;
    m_result->setObjectName(u"ResultLabel"_s);
    m_result->setWordWrap(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_carryOver =
        keyboardButton(this, u"تدوير"_s, u"TeButton1"_s, {}, &TTadoer_Form::carryOverClick);

    auto* column = new QVBoxLayout(this);
    column->addLayout(createNoteBox());
    column->addLayout(dateRow);
    column->addWidget(m_bar);
    column->addWidget(m_result);
    column->addLayout(exitRow(this, u"TeButton2"_s, {m_carryOver}));
    // The wrapped lines keep their height when the result below them grows.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    setMinimumWidth(520);
}

QLayout* TTadoer_Form::createNoteBox()
{
    auto* note = new QGroupBox(u"ملاحظة"_s);
    note->setObjectName(u"GroupBox1"_s);
    auto* lines = new QVBoxLayout(note);
    lines->addWidget(redLine(u"سوف يتم اخذ نسخة احتياطية ومن ثم ترصيد جميع المواد والحسابات"_s));
    lines->addWidget(redLine(u"قد تستغرق العملية بعض الوقت,يرجى عدم الاغلاق بشكل قسري"_s));
    auto* row = new QVBoxLayout;
    row->addWidget(note);
    return row;
}

// Static, so it can be called without a window. For example, a preview with 3 open orders and 12
// post-dated documents fills %2 with 3 and %3 with 12, and the date is formatted through
// DisplayFormat.
QString TTadoer_Form::confirmationText(const CarryOver::Preview& preview, const QDate& date)
{
    return u"سيتم اخذ نسخة احتياطية ثم تدوير الارصدة بتاريخ %1\n"
           u"الطلبيات المفتوحة التي ستحذف: %2\n"
           u"المستندات المؤرخة بعد تاريخ التدوير التي ستحذف وتدخل مبالغها في الارصدة: %3\n"
           u"هل تريد بالفعل تدوير الارصدة؟"_s.arg(DisplayFormat::date(date))
               .arg(preview.openOrders)
               .arg(preview.postDated);
}

void TTadoer_Form::carryOverClick()
{
    const QDate date = m_date->date();
    CarryOver::Preview preview;
    // If readOrReport returns false, the user is never asked and nothing is carried over.
    if (!ArMessages::readOrReport([&] { preview = CarryOver::preview(m_data, date); }))
        return;
    if (!ArMessages::askNoOk(confirmationText(preview, date)))
        return;

    // Clearing the result and the bar first keeps the last run's figures from showing beside the
    // new run. Disabling the button blocks a second click until this run ends.
    m_result->clear();
    m_bar->setValue(0);
    m_carryOver->setEnabled(false);
    std::optional<CarryOver::Summary> summary;
    try {
        // The WorkProgress lives only for the run. The callback hands the result of work.step back
        // to run unchanged.
        WorkProgress work(this, progressLabel);
        summary =
            CarryOver::run(m_data, m_home, {date, m_globals.currentUserGuid}, [&](int percent) {
                m_bar->setValue(percent);
                return work.step(percent, 100);
            });
    } catch (const CarryOver::Refused& refusal) {
        m_carryOver->setEnabled(true);
        m_bar->setValue(0);
        ArMessages::refused(refusal);
        return;
    }
    m_carryOver->setEnabled(true);
    // The summary is set only when run returned normally, so dereferencing it here follows the
    // try.
    showSummary(*summary);
    TDone_Msg_Fm::showDone(this);
}

// The multi-argument arg substitutes all four values in one pass, so a '%' inside the backup file
// name is not read as a placeholder.
void TTadoer_Form::showSummary(const CarryOver::Summary& summary)
{
    m_result->setText(u"النسخة الاحتياطية: %1\n"
                      u"المستندات المحذوفة: %2\n"
                      u"اسطر بضاعة اول المدة: %3\n"
                      u"رصيد الصندوق المدور: %4"_s.arg(summary.backupFile,
                                                       QString::number(summary.documents),
                                                       QString::number(summary.openingLines),
                                                       DisplayFormat::number(summary.cash)));
}
