/*
 * Prints one item's stock card for a date range. The item box looks items up through
 * InvoiceLookups, and the chosen row's name is kept apart. printClick hands the key, the name and
 * the period to InventoryReports::stockCardReport, which returns either a report to preview or a
 * message to show instead. Each showing the program makes resets the box, the kept name and both
 * dates.
 */
#include "UMaterMovone.h"

#include "core/documents/InvoiceLookups.h"
#include "core/stock/InventoryReports.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/ReportPreview.h"
#include "ui/kit/RequestBoxes.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int ItemPickMode = 12;

} // namespace

TMaterMovone::TMaterMovone(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule)
{
    setObjectName(u"MaterMovone"_s);
    setWindowTitle(u"حركة مادة واحدة"_s);
    setLayoutDirection(Qt::RightToLeft);

    m_fromDate = dateBox(u"FromD"_s);
    m_toDate = dateBox(u"ToD"_s);
    QPushButton* print =
        keyboardButton(this, u"طباعة"_s, u"PrintButton"_s, {}, &TMaterMovone::printClick);

    m_itemBox = new LookupBox(u"MatName"_s, ItemPickMode, [this](const QString& text) {
        return InvoiceLookups::findLineItems(m_data, text);
    });
    m_itemBox->setCaption(LookupBox::Caption::NumberNameOrJoined);
    m_itemBox->setFocusAfter(m_fromDate);
    m_itemBox->edit()->setMinimumWidth(280);
    // The card names the item by its name alone, whatever the box shows.
    connect(m_itemBox, &LookupBox::chosen, this,
            [this](const LookupRow& row) { m_itemName = row.name; });
    // Clearing the box drops the kept name too, so a stale name never goes out with an empty key.
    connect(m_itemBox, &LookupBox::cleared, this, [this] { m_itemName.clear(); });

    auto* itemRow = new QHBoxLayout;
    itemRow->addWidget(new QLabel(u"اسم المادة"_s));
    itemRow->addWidget(m_itemBox, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(itemRow);
    layout->addLayout(periodRow(m_fromDate, m_toDate));
    layout->addLayout(exitRow(this, u"ExitButton"_s, {print}));
}

QString TMaterMovone::item() const
{
    return m_itemBox->guid();
}

Period TMaterMovone::period() const
{
    // Both dates are passed as set; nothing here checks that the first precedes the second.
    return {m_fromDate->date(), m_toDate->date()};
}

void TMaterMovone::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_itemBox->clear();
    // The name is cleared here too, not only through the box's cleared signal.
    m_itemName.clear();
    m_fromDate->setDate(QDate::currentDate());
    m_toDate->setDate(QDate::currentDate());
    m_itemBox->setFocus();
}

void TMaterMovone::printClick()
{
    // The variant holds either a built report or a refusal text. A refusal is shown as information
    // and nothing is previewed.
    std::variant<ReportDefinition, QString> card;
    if (!ArMessages::readOrReport([&] {
            card = InventoryReports::stockCardReport(m_data, item(), m_itemName, period());
        }))
        return;
    if (const auto* refusal = std::get_if<QString>(&card)) {
        ArMessages::information(*refusal);
        return;
    }
    TReportPreview preview(std::get<ReportDefinition>(card), this);
    preview.exec();
}
