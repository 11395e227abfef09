#pragma once

#include "ReportDefinition.h"
#include "core/db/Refusal.h"

#include <functional>

class QPagedPaintDevice;

// Told after each page is laid out: the pages done and, once they are known, all of them (0 while
// the pages are still being counted). Returning false stops the report (ReportCancelled).
using ReportProgress = std::function<bool(int pagesDone, int pagesTotal)>;

// A report stopped by its reader before its last page.
class ReportCancelled : public Refusal
{
public:
    ReportCancelled() : Refusal(QStringLiteral("تم إلغاء التقرير")) {}
};

// Lays a report out on pages and paints it, one page at a time: a page is finished before the
// next row is read, so a long report never holds more than its current page. The data is walked
// twice, first to count the pages for "{@pages}".
class ReportRenderer
{
public:
    explicit ReportRenderer(const ReportDefinition& definition, ReportProgress progress = {});

    // Paints on `device` in the page layout it has; returns the number of pages. Throws what the
    // data sources throw (DbError).
    int render(QPagedPaintDevice& device);

    // The pages the report takes on a printable area of this size in millimetres.
    int countPages(const QSizeF& printableArea);

private:
    const ReportDefinition& m_definition;
    ReportProgress m_progress;
};
