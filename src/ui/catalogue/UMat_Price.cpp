/*
 * Shows a small dialog with a print button and an exit button; printing builds the price list
 * report from the data module and shows it in a modal print preview, while exit rejects the
 * dialog.
 */
#include "UMat_Price.h"

#include "core/catalogue/PriceListReport.h"
#include "ui/kit/ReportPreview.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

TMat_Price::TMat_Price(TDataMod& dataModule, QWidget* parent) : QDialog(parent), m_data(dataModule)
{
    setObjectName(u"Mat_Price"_s);
    setWindowTitle(PriceListReport::title());
    setLayoutDirection(Qt::RightToLeft);

    auto* print = new QPushButton(u"طباعة"_s);
    print->setObjectName(u"TeButton1"_s);
    print->setDefault(true);
    connect(print, &QPushButton::clicked, this, &TMat_Price::printClick);
    auto* exit = new QPushButton(u"خروج"_s);
    exit->setObjectName(u"TeButton2"_s);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(print);
    layout->addWidget(exit);
    setMinimumWidth(320);
}

void TMat_Price::printClick()
{
    // The report is built again on each click, so the preview shows the data as it stands then.
    TReportPreview preview(PriceListReport::build(m_data), this);
    preview.exec();
}
