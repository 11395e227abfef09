/*
 * Shows, for the side fixed at construction, what each party delivered or took of every item over
 * a period, with items under category rows, and writes the table to a workbook in the home folder.
 * showClick reads SalesReports::generalTable for the dates and the chosen classification into the
 * model. exportClick writes the model's current grid through generalWorkbook and confirms with the
 * done message. Each showing the program makes clears the rows, puts both dates on today and
 * selects the first classification.
 */
#include "UPDay.h"

#include "core/reports/Workbook.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/ReportGridModel.h"
#include "ui/kit/RequestBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A category row heads its items and carries no figures; bold sets it apart from them.
class GeneralTableModel : public ReportGridModel
{
public:
    using ReportGridModel::ReportGridModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        // The flag comes from the row's own category column; every other role, and every row whose
        // flag is false, falls through to the base model.
        if (role == Qt::FontRole && index.isValid() && value(index.row(), u"category"_s).toBool()) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return ReportGridModel::data(index, role);
    }
};

} // namespace

TPDay::TPDay(TDataMod& dataModule, const HomeFolder& home, SalesReports::Side side, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_home(home), m_side(side),
      m_model(new GeneralTableModel(this))
{
    setObjectName(u"PDay"_s);
    setWindowTitle(SalesReports::generalTitle());
    setLayoutDirection(Qt::RightToLeft);

    auto* grid = new QTableView;
    grid->setObjectName(u"STRGPrint"_s);
    showReportGrid(grid, m_model);

    QPushButton* show = keyboardButton(this, u"اظهار"_s, u"ShowButton"_s, {}, &TPDay::showClick);
    QPushButton* exportButton =
        keyboardButton(this, u"Export To Excle"_s, u"ExportButton"_s, {}, &TPDay::exportClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(createRequestRow());
    layout->addWidget(grid, 1);
    layout->addLayout(exitRow(this, u"ExitButton"_s, {show, exportButton}));
    resize(1000, 600);
}

QString TPDay::workbookPath() const
{
    return m_home.file(SalesReports::generalFile());
}

QLayout* TPDay::createRequestRow()
{
    m_fromDate = dateBox(u"FromD"_s);
    m_toDate = dateBox(u"ToD"_s);
    m_classification = new QComboBox;
    m_classification->setObjectName(u"Classification"_s);
    m_classification->addItems(SalesReports::classificationNames());

    QHBoxLayout* row = periodRow(m_fromDate, m_toDate);
    // Before the row's closing stretch, beside the period.
    row->insertSpacing(row->count() - 1, 12);
    // count() is read again after the spacing went in, so the box also lands just before the
    // stretch: with n items ending in the stretch, the spacing goes to n-1, and the box then goes
    // to n, between the spacing and the stretch.
    row->insertWidget(row->count() - 1, m_classification);
    return row;
}

void TPDay::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        resetWindow();
}

void TPDay::resetWindow()
{
    m_model->clearRows();
    m_fromDate->setDate(QDate::currentDate());
    m_toDate->setDate(QDate::currentDate());
    m_classification->setCurrentIndex(0);
    m_fromDate->setFocus();
}

void TPDay::showClick()
{
    // The combo index is cast straight to the Classification enum, so classificationNames must
    // list its names in the enum's order.
    const auto classification =
        static_cast<SalesReports::Classification>(m_classification->currentIndex());
    ReportGrid table;
    // Rows are cleared before reading, so a failed read leaves an empty grid rather than the
    // previous result.
    m_model->clearRows();
    if (!ArMessages::readOrReport([&] {
            table = SalesReports::generalTable(m_data, m_side, m_fromDate->date(), m_toDate->date(),
                                               classification);
        }))
        return;
    m_model->setGrid(std::move(table));
}

void TPDay::exportClick()
{
    // Before the first "اظهار" there is no table, not even its headings, to write.
    if (m_model->grid().columns.isEmpty())
        return;
    try {
        // The workbook is built from what the grid shows, not read again. A save failure is shown
        // and skips the done message.
        SalesReports::generalWorkbook(m_model->grid()).save(workbookPath());
    } catch (const WorkbookNotSaved& e) {
        ArMessages::error(e.message());
        return;
    }
    TDone_Msg_Fm::showDone(this);
}
