/*
 * Renders a report into a QPdfWriter that writes to a QSaveFile, so the target file is replaced
 * only when commit succeeds.
 */
#include "ReportPdf.h"

#include "ReportDefinition.h"
#include "ReportRenderer.h"

#include <QPdfWriter>
#include <QSaveFile>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace ReportPdf {

namespace {

[[noreturn]] void fail(const QSaveFile& file)
{
    throw std::runtime_error(
        u"cannot write %1: %2"_s.arg(file.fileName(), file.errorString()).toStdString());
}

} // namespace

int write(const ReportDefinition& definition, const QString& fileName,
          const ReportProgress& progress)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        fail(file);
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(definition.page);
        writer.setTitle(definition.title);
        writer.setCreator(u"Vantorixa"_s);
        pages = ReportRenderer(definition, progress).render(writer);
    }
    if (!file.commit())
        fail(file);
    return pages;
}

} // namespace ReportPdf
