/*
 * Collects a store, an item and a category filter, and prints the quantity report built from them
 * in a preview. The three lookup boxes are made in createFilterRows(), each with its own pick
 * mode. Every show made by the program empties them and focuses the store box. printClick() reads
 * the data for request() and previews the report, stamped with the current time.
 */
#include "UAmountsPrint.h"

#include "core/catalogue/ItemStore.h"
#include "core/documents/InvoiceLookups.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/ReportPreview.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int StorePickMode = 8;
constexpr int ItemPickMode = 9;
constexpr int CategoryPickMode = 68;

} // namespace

TAmountsPrintForm::TAmountsPrintForm(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule)
{
    setObjectName(u"AmountsPrintForm"_s);
    setWindowTitle(QuantityReports::title());
    setLayoutDirection(Qt::RightToLeft);

    QPushButton* print =
        keyboardButton(this, u"طباعة"_s, u"PrintButton"_s, {}, &TAmountsPrintForm::printClick);
    auto* column = new QVBoxLayout(this);
    column->addLayout(createFilterRows());
    column->addLayout(exitRow(this, u"ExitButton"_s, {print}));
}

QLayout* TAmountsPrintForm::createFilterRows()
{
    m_storeBox = new LookupBox(u"DepotName"_s, StorePickMode, [this](const QString& text) {
        return InvoiceLookups::findStores(m_data, text);
    });
    m_itemBox = new LookupBox(u"MatName"_s, ItemPickMode, [this](const QString& text) {
        return InvoiceLookups::findLineItems(m_data, text);
    });
    m_categoryBox = new LookupBox(u"CatName"_s, CategoryPickMode, [this](const QString& text) {
        QList<LookupRow> rows;
        // Categories come from the company search; each match gives a lookup row of name, key and
        // number.
        for (const CompanyMatch& category : ItemStore::findCompanies(m_data, text))
            rows << LookupRow{category.name, category.guid, category.number};
        return rows;
    });
    // Focus runs store, item, then category.
    m_storeBox->setFocusAfter(m_itemBox);
    m_itemBox->setFocusAfter(m_categoryBox);

    auto* rows = new QGridLayout;
    const std::pair<QString, LookupBox*> boxes[] = {
        {u"اسم الصيدلية"_s, m_storeBox},
        {u"اسم المادة"_s, m_itemBox},
        {u"اسم الصنف"_s, m_categoryBox},
    };
    int row = 0;
    for (const auto& [caption, box] : boxes) {
        box->setCaption(LookupBox::Caption::Name);
        box->edit()->setMinimumWidth(280);
        rows->addWidget(new QLabel(caption), row, 0);
        rows->addWidget(box, row, 1);
        ++row;
    }
    return rows;
}

QuantityReports::Request TAmountsPrintForm::request() const
{
    // The initialization is positional: the Request's fields take the store, item and category
    // keys in this order.
    return {m_storeBox->guid(), m_itemBox->guid(), m_categoryBox->guid()};
}

void TAmountsPrintForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show made by the program resets the boxes; a spontaneous one from the window system,
    // such as restoring, keeps the picks.
    if (!event->spontaneous())
        resetRequest();
}

void TAmountsPrintForm::resetRequest()
{
    for (LookupBox* box : {m_storeBox, m_itemBox, m_categoryBox})
        box->clear();
    m_storeBox->setFocus();
}

void TAmountsPrintForm::printClick()
{
    ReportDefinition report;
    // When the read or the build fails, readOrReport returns false and no preview opens.
    if (!ArMessages::readOrReport([&] {
            report = QuantityReports::build(QuantityReports::read(m_data, request()),
                                            QDateTime::currentDateTime());
        }))
        return;
    // The preview runs modally over this window, and the filters stay as they were after it
    // closes.
    TReportPreview preview(report, this);
    preview.exec();
}
