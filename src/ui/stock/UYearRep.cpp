/*
 * Shows one store's yearly sales report in a grid and saves the shown grid as a workbook in the
 * home folder. The Show button reads the year and the store, asks SalesReports::yearly for the
 * grid, and then either fills the model or shows the refusal text. Export writes the grid that is
 * on screen at that moment. Each showing that the program starts empties the grid and the boxes,
 * so a report never carries over from an earlier opening.
 */
#include "UYearRep.h"

#include "core/db/DisplayFormat.h"
#include "core/documents/InvoiceLookups.h"
#include "core/reports/Workbook.h"
#include "core/stock/SalesReports.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/ReportGridModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int StorePickMode = 10;
// Limits the year box to four characters.
constexpr int YearDigits = 4;

} // namespace

TYearRepForm::TYearRepForm(TDataMod& dataModule, const HomeFolder& home, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_home(home), m_model(new ReportGridModel(this))
{
    setObjectName(u"YearRepForm"_s);
    setWindowTitle(SalesReports::yearlyTitle());
    setLayoutDirection(Qt::RightToLeft);

    auto* grid = new QTableView;
    grid->setObjectName(u"MatStr"_s);
    showReportGrid(grid, m_model);

    // The Show button must exist before createRequestRow runs, because the store box is told to
    // pass focus to it there.
    m_showButton = keyboardButton(this, u"اظهار"_s, u"ShowButton"_s, {}, &TYearRepForm::showClick);
    // Exports whatever the model holds right now, which is an empty grid if Show has not been
    // pressed since the last reset.
    QPushButton* exportButton = keyboardButton(this, u"Expot To Excel"_s, u"ExportButton"_s, {},
                                               &TYearRepForm::exportClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(createRequestRow());
    layout->addWidget(grid, 1);
    layout->addLayout(exitRow(this, u"ExitButton"_s, {m_showButton, exportButton}));
    resize(1000, 600);
}

QString TYearRepForm::workbookPath() const
{
    return m_home.file(SalesReports::yearlyFile());
}

QLayout* TYearRepForm::createRequestRow()
{
    m_yearBox = new QLineEdit;
    m_yearBox->setObjectName(u"Year"_s);
    m_yearBox->setMaxLength(YearDigits);
    m_yearBox->setValidator(DisplayFormat::numberValidator(false, m_yearBox));
    m_yearBox->setMaximumWidth(80);

    // The store box searches on each lookup with the text typed so far.
    m_storeBox = new LookupBox(u"Store"_s, StorePickMode, [this](const QString& text) {
        return InvoiceLookups::findStores(m_data, text);
    });
    m_storeBox->setCaption(LookupBox::Caption::NumberNameOrJoined);
    m_storeBox->setFocusAfter(m_showButton);
    // Enter in the year box moves on to the store box, and the store box then hands focus to Show,
    // so the whole request can be typed without the mouse.
    connect(m_yearBox, &QLineEdit::returnPressed, m_storeBox->edit(),
            [this] { m_storeBox->edit()->setFocus(); });

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"السنة"_s));
    row->addWidget(m_yearBox);
    row->addSpacing(12);
    row->addWidget(new QLabel(u"المستودع"_s));
    row->addWidget(m_storeBox, 1);
    return row;
}

void TYearRepForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only show events the program starts reset the window; a show from the window system, such as
    // restoring the window, keeps the report.
    if (!event->spontaneous())
        resetWindow();
}

void TYearRepForm::resetWindow()
{
    m_model->clearRows();
    m_yearBox->clear();
    m_storeBox->clear();
    m_yearBox->setFocus();
}

void TYearRepForm::showClick()
{
    // An empty or unreadable year reads as none, which the report refuses.
    const int year = int(DisplayFormat::parseNumber(m_yearBox->text()).value_or(0));
    // Holds either the finished grid or a refusal text, for example when no year was given.
    std::variant<ReportGrid, QString> report;
    if (!ArMessages::readOrReport(
            [&] { report = SalesReports::yearly(m_data, year, m_storeBox->guid()); }))
        return;
    // A refusal is shown as a message and the grid is left unchanged.
    if (const auto* refusal = std::get_if<QString>(&report)) {
        ArMessages::confirmation(*refusal);
        return;
    }
    m_model->setGrid(std::get<ReportGrid>(std::move(report)));
}

void TYearRepForm::exportClick()
{
    try {
        SalesReports::yearlyWorkbook(m_model->grid()).save(workbookPath());
    } catch (const WorkbookNotSaved& e) {
        ArMessages::error(e.message());
        return;
    }
    TDone_Msg_Fm::showDone(this);
}
