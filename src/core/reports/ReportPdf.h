#pragma once

#include "ReportRenderer.h"

#include <QString>

struct ReportDefinition;

namespace ReportPdf {

// Writes the report as a PDF file in its own page layout. The file appears only once complete:
// on any failure an existing file is left as it was and no partial one is left behind. Throws
// std::runtime_error when the file cannot be written, and what the data sources throw. Returns the
// number of pages. `progress` may stop it (ReportCancelled), leaving no file behind.
int write(const ReportDefinition& definition, const QString& fileName,
          const ReportProgress& progress = {});

} // namespace ReportPdf
