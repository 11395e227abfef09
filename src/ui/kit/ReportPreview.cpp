/*
 * Shows a ReportDefinition in Qt's print preview dialog. The dialog asks for pages through
 * paintRequested, and paintReport() renders the report onto the printer it is given, with a
 * progress window that can stop it. A PDF action added to the preview's toolbar writes the same
 * report to a file through ReportPdf. A failure on either path is shown as a message, and a
 * ReportCancelled passes without one.
 */
#include "ReportPreview.h"

#include "ArDialogs.h"
#include "WorkProgress.h"
#include "core/db/DbError.h"
#include "core/reports/ReportPdf.h"
#include "core/reports/ReportRenderer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// Printer resolution in dots per inch, set before any page is rendered.
constexpr int PrinterResolution = 600;

void showFailure(const QString& what, const std::exception& error)
{
    // A DbError shows its own message; any other exception shows what(), read as local 8-bit text.
    const auto* db = dynamic_cast<const DbError*>(&error);
    ArMessages::error(what + u"\n"_s + (db ? db->message() : QString::fromLocal8Bit(error.what())));
}

// A report counts its pages first, then lays them out.
QString pagesDone(int done, int total)
{
    // A total of 0 means pages are still being counted, so only the count is shown; pagesDone(3,
    // 10) shows page 3 of 10.
    return total == 0 ? u"عد الصفحات: %1"_s.arg(done) : u"الصفحة %1 من %2"_s.arg(done).arg(total);
}

} // namespace

TReportPreview::TReportPreview(const ReportDefinition& definition, QWidget* parent)
    : QPrintPreviewDialog(parent), m_definition(definition)
{
    setObjectName(u"ReportPreview"_s);
    setWindowTitle(definition.title);
    // The page layout comes from the definition, so preview and print use the report's own page.
    printer()->setResolution(PrinterResolution);
    printer()->setPageLayout(definition.page);
    printer()->setDocName(definition.title);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &TReportPreview::paintReport);

    auto* save =
        new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), u"حفظ كملف PDF"_s, this);
    save->setObjectName(u"SavePdf"_s);
    connect(save, &QAction::triggered, this, &TReportPreview::saveAsPdf);
    // The toolbar and the pages widget are QPrintPreviewDialog's own children; when one is not
    // found, that step is skipped.
    if (auto* toolBar = findChild<QToolBar*>()) {
        toolBar->addSeparator();
        toolBar->addAction(save);
    }
    if (auto* pages = findChild<QPrintPreviewWidget*>())
        pages->fitToWidth();
    resize(1000, 760);
}

void TReportPreview::paintReport(QPrinter* target)
{
    // The progress window lasts for the whole render, and its callback goes to the renderer.
    WorkProgress progress(this, pagesDone);
    try {
        // The target is the printer the dialog passes: its preview printer, or the real one when
        // printing.
        ReportRenderer(m_definition, progress.callback()).render(*target);
    } catch (const ReportCancelled&) {
        // The pages laid out so far stay in the preview.
    } catch (const std::exception& error) {
        showFailure(u"تعذر تجهيز التقرير"_s, error);
    }
}

void TReportPreview::saveAsPdf()
{
    // The save dialog starts in the Documents folder with a file named after the report title.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString fileName = QFileDialog::getSaveFileName(
        this, u"حفظ كملف PDF"_s, QDir(folder).filePath(m_definition.title + u".pdf"_s),
        u"PDF (*.pdf)"_s);
    // An empty name means the save dialog was cancelled.
    if (fileName.isEmpty())
        return;
    // The check ignores case, so "a.PDF" is kept as it is while "a" becomes "a.pdf".
    if (!fileName.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        fileName += u".pdf"_s;
    WorkProgress progress(this, pagesDone);
    try {
        ReportPdf::write(m_definition, fileName, progress.callback());
    } catch (const ReportCancelled&) {
        // Nothing is written.
    } catch (const std::exception& error) {
        showFailure(u"تعذر حفظ الملف"_s, error);
    }
}
