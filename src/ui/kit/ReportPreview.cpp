#include "ReportPreview.h"

#include "ArDialogs.h"
#include "core/db/DbError.h"
#include "core/reports/ReportPdf.h"
#include "core/reports/ReportRenderer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int PrinterResolution = 600;

void showFailure(const QString& what, const std::exception& error)
{
    const auto* db = dynamic_cast<const DbError*>(&error);
    ArMessages::error(what + u"\n"_s + (db ? db->message() : QString::fromLocal8Bit(error.what())));
}

} // namespace

TReportPreview::TReportPreview(const ReportDefinition& definition, QWidget* parent)
    : QPrintPreviewDialog(parent), m_definition(definition)
{
    setObjectName(u"ReportPreview"_s);
    setWindowTitle(definition.title);
    printer()->setResolution(PrinterResolution);
    printer()->setPageLayout(definition.page);
    printer()->setDocName(definition.title);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &TReportPreview::paintReport);

    auto* save =
        new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), u"حفظ كملف PDF"_s, this);
    save->setObjectName(u"SavePdf"_s);
    connect(save, &QAction::triggered, this, &TReportPreview::saveAsPdf);
    if (auto* toolBar = findChild<QToolBar*>()) {
        toolBar->addSeparator();
        toolBar->addAction(save);
    }
    if (auto* pages = findChild<QPrintPreviewWidget*>())
        pages->fitToWidth();
    resize(1000, 760);
}

namespace {

// A long report shows how far it got and can be stopped: counting its pages first, then laying
// them out. A quick one shows nothing and lets no event in while it is laid out.
class ReportProgressDialog
{
public:
    explicit ReportProgressDialog(QWidget* parent) : m_parent(parent) { m_clock.start(); }

    ReportProgress progress()
    {
        return [this](int done, int total) {
            if (m_clock.elapsed() < ShowAfterMilliseconds)
                return true;
            if (!m_dialog)
                m_dialog = makeDialog();
            m_dialog->setMaximum(total);
            m_dialog->setLabelText(total == 0 ? u"عد الصفحات: %1"_s.arg(done)
                                              : u"الصفحة %1 من %2"_s.arg(done).arg(total));
            m_dialog->setValue(total == 0 ? 0 : done);
            QCoreApplication::processEvents();
            return !m_dialog->wasCanceled();
        };
    }

private:
    static constexpr qint64 ShowAfterMilliseconds = 500;

    std::unique_ptr<QProgressDialog> makeDialog() const
    {
        auto dialog =
            std::make_unique<QProgressDialog>(u"جاري تجهيز التقرير…"_s, u"إلغاء"_s, 0, 0, m_parent);
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setMinimumDuration(0);
        dialog->setLayoutDirection(Qt::RightToLeft);
        return dialog;
    }

    QWidget* m_parent;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace

void TReportPreview::paintReport(QPrinter* target)
{
    ReportProgressDialog progress(this);
    try {
        ReportRenderer(m_definition, progress.progress()).render(*target);
    } catch (const ReportCancelled&) {
        // The pages laid out so far stay in the preview.
    } catch (const std::exception& error) {
        showFailure(u"تعذر تجهيز التقرير"_s, error);
    }
}

void TReportPreview::saveAsPdf()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString fileName = QFileDialog::getSaveFileName(
        this, u"حفظ كملف PDF"_s, QDir(folder).filePath(m_definition.title + u".pdf"_s),
        u"PDF (*.pdf)"_s);
    if (fileName.isEmpty())
        return;
    if (!fileName.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        fileName += u".pdf"_s;
    ReportProgressDialog progress(this);
    try {
        ReportPdf::write(m_definition, fileName, progress.progress());
    } catch (const ReportCancelled&) {
        // Nothing is written.
    } catch (const std::exception& error) {
        showFailure(u"تعذر حفظ الملف"_s, error);
    }
}
