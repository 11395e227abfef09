#pragma once

#include "ReportDefinition.h"

// The bands most reports share.
namespace StandardBands {

// The product's box ("Vantorixa", "KOLV") at the trailing edge and the title across the page, in
// the label named "title".
ReportBand pageHeader(const QString& title);
// "صفحة n من m" in the middle.
ReportBand pageFooter();

} // namespace StandardBands
