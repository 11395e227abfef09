/*
 * Rescales prices from an old exchange rate to a new one through PriceChanges::rescale. Each show
 * not sent by the window system calls resetWindow. resetWindow loads the last kept rate from
 * PriceChanges::lastRate and locks the old-rate box once that rate is above zero, so only the new
 * rate is typed. changeClick checks that both boxes are filled and asks for confirmation. It then
 * passes both texts and the excepted category's key and text as a RescaleRequest and runs it under
 * a progress window. After success it shows the done message and resets, so the old rate shown
 * next is whatever lastRate then returns.
 */
#include "UUpdateDolar.h"

#include "core/catalogue/ItemStore.h"
#include "core/catalogue/PriceChanges.h"
#include "core/db/DisplayFormat.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/WorkProgress.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int ExceptedCategoryPickMode = 69;

QLineEdit* createRateBox(const QString& name)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    // True is the same flag GoodsHeader::figureBox passes as `point`, so a rate may carry a
    // decimal point.
    box->setValidator(DisplayFormat::numberValidator(true, box));
    return box;
}

} // namespace

TUpdateDolar_Form::TUpdateDolar_Form(TDataMod& dataModule, const HomeFolder& home, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_home(home)
{
    setObjectName(u"UpdateDolar_Form"_s);
    setWindowTitle(u"تعديل اسعار حسب الدولار"_s);
    setLayoutDirection(Qt::RightToLeft);

    QPushButton* change =
        keyboardButton(this, u"تعديل"_s, u"ChangeButton"_s, {}, &TUpdateDolar_Form::changeClick);
    auto* column = new QVBoxLayout(this);
    column->addLayout(createEntryRows());
    column->addLayout(exitRow(this, u"ExitButton"_s, {change}));
}

QLayout* TUpdateDolar_Form::createEntryRows()
{
    m_oldRateBox = createRateBox(u"TOld"_s);
    m_newRateBox = createRateBox(u"TNew"_s);
    m_exceptedCategoryBox =
        new LookupBox(u"CatacgoryName"_s, ExceptedCategoryPickMode, [this](const QString& text) {
            QList<LookupRow> rows;
            for (const CompanyMatch& category : ItemStore::findCompanies(m_data, text))
                rows << LookupRow{category.name, category.guid, category.number};
            return rows;
        });
    m_exceptedCategoryBox->setCaption(LookupBox::Caption::Name);
    m_exceptedCategoryBox->edit()->setMinimumWidth(280);

    auto* grid = new QGridLayout;
    const std::pair<QString, QWidget*> rows[] = {{u"سعر الصرف القديم"_s, m_oldRateBox},
                                                 {u"سعر الصرف الجديد"_s, m_newRateBox},
                                                 {u"استثناء صنف"_s, m_exceptedCategoryBox}};
    int row = 0;
    for (const auto& [caption, box] : rows) {
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(box, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    return grid;
}

void TUpdateDolar_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shows sent by the window system, such as restoring a minimised window, keep what was typed.
    // Only a show from code starts the form fresh.
    if (!event->spontaneous())
        resetWindow();
}

void TUpdateDolar_Form::resetWindow()
{
    double rate = 0;
    // The rate stays 0 when the read fails. That leaves the old-rate box editable, as before a
    // first rescale.
    ArMessages::readOrReport([&] { rate = PriceChanges::lastRate(m_data, m_home); });
    m_oldRateBox->setText(DisplayFormat::number(rate));
    // Nothing to divide by yet: the first rescale starts from the rate the user types.
    m_oldRateBox->setReadOnly(rate > 0);
    m_newRateBox->setText(u"0"_s);
    m_exceptedCategoryBox->clear();
    (rate > 0 ? m_newRateBox : m_oldRateBox)->setFocus();
}

void TUpdateDolar_Form::changeClick()
{
    // This loop only checks for empty text. For each box it shows that box's own PriceChanges
    // message and focuses the box. Any check of the values themselves is left to rescale.
    for (const auto& [box, missing] : {std::pair{m_oldRateBox, PriceChanges::NoOldRateMessage},
                                       std::pair{m_newRateBox, PriceChanges::NoNewRateMessage}}) {
        if (box->text().trimmed().isEmpty()) {
            ArShowMessage(missing);
            box->setFocus();
            return;
        }
    }
    if (!ArMessages::askYesNo(u"هل انت متأكد من تعديل الاسعار؟"_s))
        return;
    const PriceChanges::RescaleRequest request{m_oldRateBox->text(), m_newRateBox->text(),
                                               m_exceptedCategoryBox->guid(),
                                               m_exceptedCategoryBox->text()};
    // There are two ways out without the done message: runOrReport returning false, and a
    // PriceChanges::Refused caught here, which is shown as its own message.
    try {
        if (!ArMessages::runOrReport(u"تعذر تعديل الاسعار"_s, [&] {
                // The progress window lives only inside the lambda, so it closes before any
                // message that follows.
                WorkProgress progress(this, PriceChanges::progressLabel);
                PriceChanges::rescale(m_data, request, progress.callback());
            }))
            return;
    } catch (const PriceChanges::Refused& refusal) {
        ArShowMessage(refusal.message());
        return;
    }
    TDone_Msg_Fm::showDone(this);
    resetWindow();
}
