/*
 * Asks for a supplier and prints its inventory report. printClick reads the supplier's items
 * through InventoryReports, builds a report stamped with the current time and shows it in a modal
 * preview. showEvent empties and focuses the supplier box on each showing the program makes, so
 * every request starts blank.
 */
#include "UInvetory.h"

#include "core/stock/InventoryReports.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/ReportPreview.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Passed to LookupBox as the pick mode of the supplier list.
constexpr int SupplierPickMode = 11;

} // namespace

TInvetoryForm::TInvetoryForm(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule)
{
    setObjectName(u"InvetoryForm"_s);
    setWindowTitle(u"Inventory By Supplier"_s);
    setLayoutDirection(Qt::RightToLeft);

    QPushButton* print =
        keyboardButton(this, u"طباعة"_s, u"PrintButton"_s, {}, &TInvetoryForm::printClick);
    m_supplierBox = new LookupBox(u"SupplierName"_s, SupplierPickMode, [this](const QString& text) {
        return PartyStore::lookup(m_data, PartyKind::Supplier, text);
    });
    m_supplierBox->setCaption(LookupBox::Caption::NumberNameOrJoined);
    m_supplierBox->setFocusAfter(print);
    m_supplierBox->edit()->setMinimumWidth(280);

    auto* supplierRow = new QHBoxLayout;
    supplierRow->addWidget(new QLabel(u"اسم المورد"_s));
    supplierRow->addWidget(m_supplierBox, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(supplierRow);
    layout->addLayout(exitRow(this, u"ExitButton"_s, {print}));
}

QString TInvetoryForm::supplier() const
{
    return m_supplierBox->guid();
}

void TInvetoryForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example when a minimized window is
    // restored; only a show the program makes resets the box.
    if (event->spontaneous())
        return;
    m_supplierBox->clear();
    m_supplierBox->setFocus();
}

void TInvetoryForm::printClick()
{
    QList<InventoryReports::SupplierItem> items;
    // A failed read stops the print before any report is built.
    if (!ArMessages::readOrReport(
            [&] { items = InventoryReports::supplierInventory(m_data, supplier()); }))
        return;
    // No supplier with documents: nothing to print.
    if (items.isEmpty())
        return;
    // The preview runs modally on the stack and is only built once the item list is known to be
    // non-empty.
    TReportPreview preview(
        InventoryReports::supplierInventoryReport(items, QDateTime::currentDateTime()), this);
    preview.exec();
}
