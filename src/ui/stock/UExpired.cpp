/*
 * Lists purchase batches close to expiry in a table. The constructor builds the grid over a
 * seven-column text model, then fills it once from ExpiryBatches, using the limit that expiryLimit
 * derives from the day count. The rows are filled only at construction; the exit button just
 * rejects the dialog.
 */
#include "UExpired.h"

#include "core/db/DisplayFormat.h"
#include "core/stock/ExpiryBatches.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/TextTableModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Columns from index 5 on, the item key and the store key, travel in every row but are hidden from
// view.
constexpr int FirstHiddenColumn = 5;

} // namespace

TExpired_Form::TExpired_Form(TDataMod& dataModule, int daysAhead, QWidget* parent)
    : QDialog(parent), m_model(new TextTableModel({u"اسم المادة"_s, u"اسم المستودع"_s, u"الكمية"_s,
                                                   u"تاريخ انتهاء الصلاحية"_s, u"رقم الفاتورة"_s,
                                                   u"matguid"_s, u"Depotguid"_s},
                                                  this))
{
    setObjectName(u"Vald_Form"_s);
    setWindowTitle(u"المواد المنتهية الصلاحية"_s);
    setLayoutDirection(Qt::RightToLeft);

    auto* grid = new QTableView;
    grid->setObjectName(u"StrVald"_s);
    grid->setModel(m_model);
    for (int column = FirstHiddenColumn; column < m_model->columnCount(); ++column)
        grid->setColumnHidden(column, true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    auto* exit = new QPushButton(u"خروج"_s);
    exit->setObjectName(u"ExitButton"_s);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(820, 540);
    fill(dataModule, daysAhead);
}

void TExpired_Form::fill(TDataMod& dataModule, int daysAhead)
{
    QList<ExpiryBatch> batches;
    // When the read does not succeed, readOrReport returns false and the model is left without
    // rows.
    if (!ArMessages::readOrReport(
            [&] { batches = ExpiryBatches(dataModule, expiryLimit(daysAhead)); }))
        return;
    QList<QStringList> rows;
    rows.reserve(batches.size());
    // Each row follows the header order: the quantity and date go through DisplayFormat, the
    // invoice number is plain digits, and the two keys come last for the hidden columns.
    for (const ExpiryBatch& batch : batches)
        rows.append({batch.itemName, batch.storeName, DisplayFormat::number(batch.remaining),
                     DisplayFormat::date(batch.expiry), QString::number(batch.invoiceNumber),
                     batch.item, batch.store});
    m_model->setRows(rows);
}
