/*
 * Turns a grid into a banded report definition. Every column's field goes to the data source so
 * rows keep their full width, but only columns that are not hidden are printed. The page turns
 * landscape when more than six columns print.
 */
#include "ReportGrid.h"

#include "ListReportSource.h"
#include "StandardBands.h"

int ReportGrid::columnOf(const QString& field) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).field == field)
            return i;
    return -1;
}

ReportDefinition ReportGrid::printed(const QString& title) const
{
    QStringList fields;
    QList<ReportColumn> printedColumns;
    for (const Column& column : columns) {
        fields.append(column.field);
        if (!column.hidden)
            printedColumns.append({column.title, column.field, column.number ? 1.0 : 2.0,
                                   column.number ? CellFormat::Number : CellFormat::Text});
    }
    ReportDefinition report;
    report.title = title;
    report.pageHeader = StandardBands::pageHeader(title);
    report.pageFooter = StandardBands::pageFooter();
    report.sections = {{.source = std::make_shared<ListReportSource>(fields, rows),
                        .groups = {{.header = {.height = 2, .columnHeadings = true}}},
                        .detail = {.columns = printedColumns}}};
    if (printedColumns.size() > 6)
        report.page.setOrientation(QPageLayout::Landscape);
    return report;
}
