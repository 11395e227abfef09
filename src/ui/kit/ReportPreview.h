#pragma once

#include "core/reports/ReportDefinition.h"

#include <QPrintPreviewDialog>

class QPrinter;

// The print preview of a report: pages, zoom, page setup, printing, and saving as a PDF file.
class TReportPreview : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    explicit TReportPreview(const ReportDefinition& definition, QWidget* parent = nullptr);

private:
    void paintReport(QPrinter* printer);
    void saveAsPdf();

    ReportDefinition m_definition;
};
