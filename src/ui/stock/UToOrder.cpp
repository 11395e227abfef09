/*
 * Lists the items to reorder for a chosen classification and writes them to a workbook in the home
 * folder. showClick reads InventoryReports::toOrder into the model. exportClick turns the model's
 * current grid into a workbook, saves it under workbookPath and confirms with the done message.
 * Each showing the program makes resets the classification to the first entry but keeps any rows
 * already shown.
 */
#include "UToOrder.h"

#include "core/reports/Workbook.h"
#include "core/stock/InventoryReports.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/ReportGridModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TToOrderForm::TToOrderForm(TDataMod& dataModule, const HomeFolder& home, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_home(home), m_model(new ReportGridModel(this))
{
    setObjectName(u"ToOrderForm"_s);
    setWindowTitle(InventoryReports::toOrderTitle());
    setLayoutDirection(Qt::RightToLeft);

    auto* heading = new QLabel(u"Inventory to reorder"_s);
    heading->setObjectName(u"ToOrderLabel"_s);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);

    m_classification = new QComboBox;
    m_classification->setObjectName(u"Classification"_s);
    // The names come from SalesReports, and showClick casts the combo index to its Classification
    // enum, so the two orders must agree.
    m_classification->addItems(SalesReports::classificationNames());
    auto* requestRow = new QHBoxLayout;
    requestRow->addWidget(heading);
    requestRow->addSpacing(12);
    requestRow->addWidget(m_classification);
    requestRow->addStretch();

    auto* grid = new QTableView;
    grid->setObjectName(u"STRGr"_s);
    showReportGrid(grid, m_model);
    grid->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(requestRow);
    layout->addWidget(grid, 1);
    layout->addLayout(createButtonRow());
    resize(760, 560);
}

QLayout* TToOrderForm::createButtonRow()
{
    // The window speaks English throughout, its closing button included.
    QPushButton* close = exitButton(this, u"ExitButton"_s);
    close->setText(u"Close"_s);

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(keyboardButton(this, u"Show"_s, u"ShowButton"_s, {}, &TToOrderForm::showClick));
    row->addWidget(keyboardButton(this, u"Export To Excel"_s, u"ExportButton"_s, {},
                                  &TToOrderForm::exportClick));
    row->addWidget(close);
    return row;
}

QString TToOrderForm::workbookPath() const
{
    return m_home.file(InventoryReports::toOrderFile());
}

void TToOrderForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        m_classification->setCurrentIndex(0);
}

void TToOrderForm::showClick()
{
    const auto classification =
        static_cast<SalesReports::Classification>(m_classification->currentIndex());
    ReportGrid items;
    // Rows are cleared before reading, so a failed read leaves an empty grid instead of the
    // previous result.
    m_model->clearRows();
    if (!ArMessages::readOrReport(
            [&] { items = InventoryReports::toOrder(m_data, classification); }))
        return;
    m_model->setGrid(std::move(items));
}

void TToOrderForm::exportClick()
{
    try {
        // Nothing checks here whether Show has run; the model's grid is exported as it stands. A
        // save failure is shown and skips the done message.
        InventoryReports::toOrderWorkbook(m_model->grid()).save(workbookPath());
    } catch (const WorkbookNotSaved& e) {
        ArMessages::error(e.message());
        return;
    }
    TDone_Msg_Fm::showDone(this);
}
