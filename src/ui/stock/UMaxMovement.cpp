/*
 * Shows in a grid the items sold over a chosen period. showClick asks SalesReports::mostSold for a
 * ReportGrid and hands it to the model. The two sort buttons reorder that grid by its sold column
 * without reading again. Each showing the program makes empties the grid, while the date boxes
 * keep their values.
 */
#include "UMaxMovement.h"

#include "core/stock/SalesReports.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/ReportGridModel.h"
#include "ui/kit/RequestBoxes.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TMaxMovement_Form::TMaxMovement_Form(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_model(new ReportGridModel(this))
{
    setObjectName(u"MaxMovement_Form"_s);
    setWindowTitle(SalesReports::mostSoldTitle());
    setLayoutDirection(Qt::RightToLeft);

    auto* grid = new QTableView;
    grid->setObjectName(u"stmat"_s);
    showReportGrid(grid, m_model);
    grid->horizontalHeader()->setStretchLastSection(true);

    QPushButton* show =
        keyboardButton(this, u"عرض"_s, u"ShowButton"_s, {}, &TMaxMovement_Form::showClick);
    QPushButton* descending = keyboardButton(u"ترتيب تنازلي"_s, u"DescendingButton"_s);
    // Both sort buttons go through sortBySold and only reorder the rows already loaded.
    connect(descending, &QPushButton::clicked, this, [this] { sortBySold(Qt::DescendingOrder); });
    QPushButton* ascending = keyboardButton(u"ترتيب تصاعدي"_s, u"AscendingButton"_s);
    connect(ascending, &QPushButton::clicked, this, [this] { sortBySold(Qt::AscendingOrder); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(createPeriodRow());
    layout->addWidget(grid, 1);
    layout->addLayout(exitRow(this, u"ExitButton"_s, {show, descending, ascending}));
    resize(560, 560);
}

QLayout* TMaxMovement_Form::createPeriodRow()
{
    // Set once: later showings keep the period last chosen.
    m_fromDate = dateBox(u"FromD"_s);
    m_fromDate->setDate(QDate::currentDate());
    m_toDate = dateBox(u"ToD"_s);
    m_toDate->setDate(QDate::currentDate());

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"من تاريخ"_s));
    row->addWidget(m_fromDate);
    row->addSpacing(12);
    row->addWidget(new QLabel(u"حتى تاريخ"_s));
    row->addWidget(m_toDate);
    row->addStretch();
    return row;
}

void TMaxMovement_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Rows from the last run are dropped; the dates are left as they were.
    m_model->clearRows();
    m_fromDate->setFocus();
}

void TMaxMovement_Form::showClick()
{
    ReportGrid sold;
    if (!ArMessages::readOrReport(
            [&] { sold = SalesReports::mostSold(m_data, m_fromDate->date(), m_toDate->date()); }))
        return;
    m_model->setGrid(std::move(sold));
}

void TMaxMovement_Form::sortBySold(Qt::SortOrder order)
{
    // The sold column is looked up by name in the current grid, so sorting follows the grid's own
    // layout rather than a fixed index.
    m_model->sort(m_model->grid().columnOf(u"sold"_s), order);
}
