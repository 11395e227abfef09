#pragma once

#include "core/reports/ReportDefinition.h"
#include "core/reports/ReportGrid.h"
#include "core/reports/Workbook.h"

#include <QDateTime>
#include <QList>
#include <QString>

class TDataMod;

// What each store holds: the printed quantities report ("كميات المواد"), the negative quantities
// and the quantity export grids with their workbooks. Quantities are InvoiceStockQuantity (gifts
// counted), in first units.
namespace QuantityReports {

struct Request
{
    QString store;    // empty: every store
    QString item;     // empty: every item (of the category)
    QString category; // empty: any
};

struct Line
{
    QString store;
    QString storeName;
    QString item;
    QString code;
    QString name;
    double quantity = 0;
    double value = 0; // round3(quantity × round3(price1))
};

struct Quantities
{
    QList<Line> lines; // by store number, then by the item's sort key; zero quantities included
    double total = 0;  // Σ value
};

QString title(); // "كميات المواد"
Quantities read(const TDataMod& data, const Request& request);
ReportDefinition build(const Quantities& quantities, const QDateTime& printedAt);

// Rows: "اسم المادة", "اسم المستودع", "الكمية", with hidden item and store keys (fields item,
// itemName, store, storeName, quantity). Negative: only the pairs below zero; export: every item
// that has document lines in every store.
ReportGrid negativeGrid(const TDataMod& data);
ReportGrid exportGrid(const TDataMod& data);
QString negativeTitle(); // "المواد ذات الكميات السالبة"
QString exportTitle();   // "تصدير كميات المواد إلى اكسل"
QString negativeFile();  // "Negative Amount Materials.xlsx"
QString exportFile();    // "Amount Materials.xlsx"
// The workbook of either grid: "Vanto Drug" and a banner in column 4 of rows 2 and 3, the headings
// in row 4, the rows from row 5.
Workbook workbook(const ReportGrid& grid, const QString& banner);

} // namespace QuantityReports
