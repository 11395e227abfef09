/*
 * Shows a grid of quantities filled by a Kind's read function, and exports that grid to a
 * workbook. The Kind, given by a subclass, supplies the names, the read function and the file
 * name. Each show made by the program calls readGrid(). exportClick() saves whatever the model
 * holds to workbookPath() in the home folder.
 */
#include "QuantityGridForm.h"

#include "core/reports/Workbook.h"
#include "core/stock/QuantityReports.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/ReportGridModel.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

QuantityGridForm::QuantityGridForm(TDataMod& dataModule, const HomeFolder& home, Kind kind,
                                   QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_home(home), m_kind(std::move(kind)),
      m_model(new ReportGridModel(this))
{
    setObjectName(m_kind.name);
    setWindowTitle(m_kind.title);
    setLayoutDirection(Qt::RightToLeft);

    auto* grid = new QTableView;
    grid->setObjectName(u"StrVald"_s);
    showReportGrid(grid, m_model);
    grid->horizontalHeader()->setStretchLastSection(true);
    QPushButton* exportButton = keyboardButton(this, u"Export To Excle"_s, u"ExportButton"_s, {},
                                               &QuantityGridForm::exportClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(exitRow(this, u"ExitButton"_s, {exportButton}));
    resize(640, 520);
}

QString QuantityGridForm::workbookPath() const
{
    return m_home.file(m_kind.file);
}

void QuantityGridForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        readGrid();
}

void QuantityGridForm::readGrid()
{
    ReportGrid grid;
    // A failed read empties the grid, so rows from an earlier showing are not left on screen.
    if (ArMessages::readOrReport([&] { grid = m_kind.read(m_data); }))
        m_model->setGrid(std::move(grid));
    else
        m_model->clearRows();
}

void QuantityGridForm::exportClick()
{
    // Only WorkbookNotSaved is caught here; its message says why the file was not written, and the
    // done message is skipped.
    try {
        // The banner under "Vanto Drug" names the list.
        QuantityReports::workbook(m_model->grid(), m_kind.title).save(workbookPath());
    } catch (const WorkbookNotSaved& e) {
        ArMessages::error(e.message());
        return;
    }
    TDone_Msg_Fm::showDone(this);
}
