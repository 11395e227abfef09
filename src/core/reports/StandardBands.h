#pragma once

#include "ReportDefinition.h"

// The bands most reports share.
namespace StandardBands {

// The product's box ("Vantorixa", "KOLV") at the trailing edge and the title across the page, in
// the label named "title".
ReportBand pageHeader(const QString& title);
// "صفحة n من m" in the middle.
ReportBand pageFooter();

// A caption and its figure per line, framed, under "البيان" and "المبلغ".
struct Figure
{
    QString caption;
    double value = 0;
};
ReportSection figureTable(const QList<Figure>& figures);

} // namespace StandardBands
