/*
 * Shows a live search grid: each edit in either name box runs CategoryStore::searchItems with both
 * texts and RowLimit, and the rows returned replace the table model's contents. Each row shows a
 * running number, the category and item names, three sets of purchase, retail and half-wholesale
 * prices, and a hidden item guid. m_rows keeps the store rows in grid order, so a double click or
 * activation opens the matching item card by its code; a saved card reruns the search.
 */
#include "USearchCategory.h"

#include "UMat.h"
#include "core/db/DisplayFormat.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/TextTableModel.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Thirteen headers, one per cell gridRow builds: number, two names, nine prices and the guid,
// which lands in column 12, GuidColumn.
QStringList headers()
{
    return {QString(),         u"الصنف"_s,        u"المادة"_s, u"شراء 1"_s,       u"مفرق 1"_s,
            u"نصف الجملة 1"_s, u"شراء 2"_s,       u"مفرق 2"_s, u"نصف الجملة 2"_s, u"شراء 3"_s,
            u"مفرق 3"_s,       u"نصف الجملة 3"_s, u"MatGuid"_s};
}

QStringList gridRow(int number, const CategorySearchRow& row)
{
    QStringList cells{QString::number(number), row.categoryName, row.itemName};
    // Cells go unit by unit, so columns 3 to 5 are unit 0, 6 to 8 unit 1 and 9 to 11 unit 2.
    for (int unit = 0; unit < 3; ++unit)
        cells << DisplayFormat::number(row.purchase[unit])
              << DisplayFormat::number(row.retail[unit])
              << DisplayFormat::number(row.halfWholesale[unit]);
    cells << row.itemGuid;
    return cells;
}

} // namespace

TSearch_Category_Form::TSearch_Category_Form(TDataMod& dataModule, const HomeFolder& home,
                                             QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_home(home),
      m_model(new TextTableModel(headers(), this))
{
    setWindowTitle(u"بحث حسب الاصناف والمواد"_s);
    setLayoutDirection(Qt::RightToLeft);
    resize(1180, 600);

    m_categoryNameBox = createBox(u"TCatName"_s);
    m_itemNameBox = createBox(u"TMatName"_s);
    auto* boxes = new QFormLayout;
    boxes->addRow(u"حسب الصنف"_s, m_categoryNameBox);
    boxes->addRow(u"حسب المادة"_s, m_itemNameBox);

    m_grid = new QTableView;
    m_grid->setObjectName(u"StringGrid1"_s);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    m_grid->setColumnHidden(GuidColumn, true);
    m_grid->horizontalHeader()->setDefaultSectionSize(80);
    m_grid->setColumnWidth(0, 44);
    m_grid->setColumnWidth(1, 150);
    m_grid->setColumnWidth(2, 230);
    connect(m_grid, &QTableView::doubleClicked, this, &TSearch_Category_Form::openItem);
    connect(m_grid, &QTableView::activated, this, &TSearch_Category_Form::openItem);

    m_limitNotice = new QLabel(
        u"تم عرض أول %1 مادة فقط، اكتب جزءاً أطول من الاسم لتضييق البحث."_s.arg(RowLimit));
    m_limitNotice->setObjectName(u"limitNotice"_s);
    m_limitNotice->setStyleSheet(u"color: #b00020; font-weight: bold;"_s);
    m_limitNotice->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_limitNotice);
}

QLineEdit* TSearch_Category_Form::createBox(const QString& name)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    // Every text change, each typed letter included, reruns the search.
    connect(box, &QLineEdit::textChanged, this, &TSearch_Category_Form::refresh);
    return box;
}

void TSearch_Category_Form::refresh()
{
    CategorySearchResult result;
    if (!ArMessages::runOrReport(u"تعذر البحث"_s, [&] {
            result = CategoryStore::searchItems(m_data, m_categoryNameBox->text(),
                                                m_itemNameBox->text(), RowLimit);
        }))
        return;
    // m_rows and the grid are replaced only after a successful search; on failure both keep the
    // previous results, so row numbers still match.
    m_rows = result.rows;
    QList<QStringList> cells;
    cells.reserve(m_rows.size());
    // The first column numbers rows from 1.
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        cells << gridRow(int(i + 1), m_rows.at(i));
    m_model->setRows(std::move(cells));
    // The notice shows only when the store reports the result was cut at RowLimit.
    m_limitNotice->setVisible(result.truncated);
}

void TSearch_Category_Form::openItem(const QModelIndex& index)
{
    // index.row() addresses m_rows directly; this holds because the grid is not sorted and the
    // model holds the same rows in the same order.
    if (!index.isValid() || index.row() >= m_rows.size())
        return;
    ItemCardRequest request;
    request.purpose = ItemCardRequest::Purpose::OpenCode;
    request.code = m_rows.at(index.row()).itemCode;
    TMatForm card(m_data, m_home, request, this);
    card.exec();
    // Only a saved card reruns the search, so a changed price or name shows in the grid.
    if (card.result().saved())
        refresh();
}
