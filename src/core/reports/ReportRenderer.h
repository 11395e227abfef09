#pragma once

#include "ReportDefinition.h"

class QPagedPaintDevice;

// Lays a report out on pages and paints it, one page at a time: a page is finished before the
// next row is read, so a long report never holds more than its current page. The data is walked
// twice, first to count the pages for "{@pages}".
class ReportRenderer
{
public:
    explicit ReportRenderer(const ReportDefinition& definition);

    // Paints on `device` in the page layout it has; returns the number of pages. Throws what the
    // data sources throw (DbError).
    int render(QPagedPaintDevice& device);

    // The pages the report takes on a printable area of this size in millimetres.
    int countPages(const QSizeF& printableArea);

private:
    const ReportDefinition& m_definition;
};
