/*
 * Imports items, customers and suppliers from .xlsx workbooks into the database. Each sheet kind
 * gets a panel holding a table view over a TextTableModel and a fetch button. Fetching reads a
 * workbook's first sheet, shows it in that kind's grid and keeps the parsed sheet in its Loaded
 * slot. Install gathers the three kept sheets into one DataImport::Request and runs the import,
 * with progress shown in both the bar and a WorkProgress. It then clears all three grids and
 * sheets. The panels are created in the constructor, before any fetch, because showSheet works on
 * the view that createSheetPanel set up.
 */
#include "UFix2.h"

#include "core/db/DisplayFormat.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/TextTableModel.h"
#include "ui/kit/WorkProgress.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;
using DataImport::SheetKind;

namespace {

// The fixed captions, object names and column count of one sheet kind's panel.
struct SheetPanel
{
    QString fetchCaption;
    QString buttonName;
    QString gridName;
    int columns; // those the sheet is read from; a wider sheet shows its further columns too
};

const SheetPanel& panelOf(SheetKind kind)
{
    // Looked up by size_t(kind), so each entry's position is its SheetKind value: items read 17
    // columns, while customers and suppliers read 3 each.
    static const std::array<SheetPanel, 3> panels{{
        {u"احضار المواد"_s, u"ItemsButton"_s, u"ItemsGrid"_s, 17},
        {u"احضار الزبائن"_s, u"CustomersButton"_s, u"CustomersGrid"_s, 3},
        {u"احضار الموردين"_s, u"SuppliersButton"_s, u"SuppliersGrid"_s, 3},
    }};
    return panels[size_t(kind)];
}

QStringList columnHeaders(int count)
{
    QStringList headers;
    for (int column = 0; column < count; ++column)
        headers << WorkbookSheet::columnLetters(column);
    return headers;
}

QString shownText(const SheetCell& cell)
{
    // Date cells are shown in the program's date format, and every other kind shows its text as
    // read.
    return cell.kind() == SheetCell::Kind::Date ? DisplayFormat::date(cell.date()) : cell.text();
}

} // namespace

TFix2_Form::TFix2_Form(TDataMod& dataModule, const QString& userGuid, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_userGuid(userGuid)
{
    setObjectName(u"Fix2_Form"_s);
    setWindowTitle(u"نقل بيانات برنامج"_s);
    setLayoutDirection(Qt::RightToLeft);

    auto* parties = new QHBoxLayout;
    parties->addWidget(createSheetPanel(SheetKind::Customers));
    parties->addWidget(createSheetPanel(SheetKind::Suppliers));

    m_progressBar = new QProgressBar;
    m_progressBar->setObjectName(u"ProgressBar1"_s);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);

    auto* column = new QVBoxLayout(this);
    // The stretch factors give the items panel 3 parts of the spare height and the customers and
    // suppliers row 2 parts.
    column->addWidget(createSheetPanel(SheetKind::Items), 3);
    column->addLayout(parties, 2);
    column->addWidget(m_progressBar);
    column->addLayout(exitRow(this, u"Exit"_s,
                              {keyboardButton(this, u"تثبيت البيانات في البرنامج"_s,
                                              u"InstallButton"_s, {}, &TFix2_Form::install)}));
    resize(1000, 700);
}

QWidget* TFix2_Form::createSheetPanel(SheetKind kind)
{
    const SheetPanel& panel = panelOf(kind);
    Loaded& sheet = loaded(kind);
    sheet.view = new QTableView;
    sheet.view->setObjectName(panel.gridName);
    sheet.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The first model has no rows and the panel's own column count, so the grid shows its headers
    // before anything is fetched.
    sheet.model = new TextTableModel(columnHeaders(panel.columns), this);
    sheet.view->setModel(sheet.model);

    QPushButton* fetch = keyboardButton(panel.fetchCaption, panel.buttonName);
    connect(fetch, &QPushButton::clicked, this, [this, kind] { fetchClick(kind); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fetch);
    buttons->addStretch();

    auto* box = new QGroupBox(DataImport::sheetCaption(kind));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(sheet.view);
    layout->addLayout(buttons);
    return box;
}

const TextTableModel& TFix2_Form::grid(SheetKind kind) const
{
    return *m_loaded[size_t(kind)].model;
}

void TFix2_Form::fetchClick(SheetKind kind)
{
    const QString path =
        QFileDialog::getOpenFileName(this, DataImport::sheetCaption(kind), {}, u"Excel (*.xlsx)"_s);
    // Cancelling gives an empty path and leaves the grid and kept sheet as they were.
    if (!path.isEmpty())
        loadWorkbook(kind, path);
}

bool TFix2_Form::loadWorkbook(SheetKind kind, const QString& path)
{
    try {
        // Only the first sheet is read; if reading fails, the previous grid and sheet stay in
        // place.
        showSheet(kind, WorkbookReader::firstSheet(path));
    } catch (const WorkbookNotRead& refusal) {
        ArMessages::refused(refusal);
        return false;
    }
    // Clears the bar, which may still show the 100 left by an earlier install.
    m_progressBar->setValue(0);
    return true;
}

// Sheet row r is grid row r - 1 and keeps its number beside it, as the messages name rows.
void TFix2_Form::showSheet(SheetKind kind, WorkbookSheet sheet)
{
    // The grid is as wide as the panel's count or the widest row, whichever is larger: an items
    // row of 20 cells gives 20 headers, and a customer sheet of 2-cell rows still gets 3.
    int columns = panelOf(kind).columns;
    for (const QList<SheetCell>& cells : std::as_const(sheet.rows))
        columns = std::max(columns, int(cells.size()));
    QList<QStringList> rows;
    rows.reserve(sheet.rows.size());
    for (const QList<SheetCell>& cells : std::as_const(sheet.rows)) {
        QStringList texts;
        texts.reserve(cells.size());
        for (const SheetCell& cell : cells)
            texts << shownText(cell);
        rows.append(std::move(texts));
    }
    Loaded& shown = loaded(kind);
    TextTableModel* previous = shown.model;
    // Taken before setModel, which gives the view a new selection model.
    QItemSelectionModel* previousSelection = shown.view->selectionModel();
    shown.model = new TextTableModel(columnHeaders(columns), this);
    shown.model->setRows(std::move(rows));
    shown.view->setModel(shown.model);
    // The view leaves both to their owner.
    delete previousSelection;
    delete previous;
    // The kept sheet is what install imports, so showing an empty sheet also clears what would be
    // imported.
    shown.sheet = std::move(sheet);
}

void TFix2_Form::install()
{
    DataImport::Request request;
    request.items = loaded(SheetKind::Items).sheet;
    request.customers = loaded(SheetKind::Customers).sheet;
    request.suppliers = loaded(SheetKind::Suppliers).sheet;
    request.userGuid = m_userGuid;
    // Install goes on only when at least one sheet has two or more rows; sheets of zero or one row
    // count as nothing fetched.
    if (request.items.rowCount() < 2 && request.customers.rowCount() < 2 &&
        request.suppliers.rowCount() < 2) {
        ArMessages::information(u"احضر المواد او الزبائن او الموردين اولاً"_s);
        return;
    }
    m_progressBar->setValue(0);
    try {
        if (!ArMessages::runOrReport(u"تعذر نقل البيانات"_s, [&] {
                WorkProgress progress(this, DataImport::progressLabel);
                DataImport::run(m_data, request, [&](int done, int total) {
                    // The percentage is computed in 64 bits so that done times 100 cannot
                    // overflow; 37 of 250 gives 14, and a zero total shows 100.
                    m_progressBar->setValue(total == 0 ? 100 : int(qint64(done) * 100 / total));
                    return progress.step(done, total);
                });
            })) {
            // A reported failure returns the bar to 0 and keeps the grids, so the user can install
            // again.
            m_progressBar->setValue(0);
            return;
        }
    } catch (const DataImport::Refused& refusal) {
        m_progressBar->setValue(0);
        ArMessages::refused(refusal);
        return;
    }
    m_progressBar->setValue(100);
    // Clears every grid and kept sheet, so a second install without fetching again finds nothing
    // and asks for sheets.
    for (const SheetKind kind : {SheetKind::Items, SheetKind::Customers, SheetKind::Suppliers})
        showSheet(kind, {});
    TDone_Msg_Fm::showDone(this);
}
