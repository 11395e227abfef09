#pragma once

#include "core/reports/ReportGrid.h"
#include "core/reports/Workbook.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <variant>

class TDataMod;

// What sold: the yearly sales table of one store ("تقرير سنوي بالمبيعات") and the most and least
// sold items of a period ("تقرير باكثر/اقل حركة للمواد").
namespace SalesReports {

inline constexpr int FirstYear = 1900;
inline constexpr int LastYear = 9999;

QString yearlyTitle();
QString yearlyFile(); // "MD_Year.xlsx"
// Every item by its sort key: code, name, the first units sold in each month of the year in the
// store (sale-side documents other than transfers, written-off sales included, gifts not), the
// average round3(total / 12) (hidden) and the total. Fields: item, code, name, m1 … m12, average,
// total. Refusals: "ادخل العام" without a year in 1900–9999, "ادخل المستودع" without a store.
std::variant<ReportGrid, QString> yearly(const TDataMod& data, int year, const QString& store);
// Two title cells in column 4 of rows 2 and 3, the headings in row 4 and each item with a code
// from row 5: the code in column 2, the name in 3, the months, the average and the total after
// them.
Workbook yearlyWorkbook(const ReportGrid& grid);

QString mostSoldTitle();
// Every item of the sale-side documents of [from, to] other than the opening stock and transfers
// with its PeriodSoldQuantity (0 for an item only given back to its supplier), most sold first;
// equal quantities by name. Fields: item, name, sold.
ReportGrid mostSold(const TDataMod& data, const QDate& from, const QDate& to);

// The classification box of the general table and the reorder list: "duty" (items whose lbp is
// 0), "Bonded" (1), or every item ("ShrinKage").
enum class Classification
{
    Duty = 0,
    Bonded = 1,
    All = 2
};
QStringList classificationNames(); // "duty", "Bonded", "ShrinKage"

enum class Side
{
    Purchases, // suppliers, purchase-side documents
    Sales      // customers, sale-side documents
};

QString generalTitle(); // "تقرير شامل بالمشتريات"
QString generalFile();  // "MD_Delivering.xlsx"
// Every party of the side (by number) is a column (field: the party's key, title: its name),
// then "الاجمالي" (total). Rows: each category (by its number) that holds items traded on the side
// in [from, to], then those items (by sort key), with the first units each party took or gave
// (units by key, an unnamed unit is the first, gifts not counted; transfers and the opening stock
// are no trade); a category row carries no figures. Fields: key (the category's or item's),
// category (true on a category row), item (the item's key; none on a category row), code, name,
// one per party, total.
ReportGrid generalTable(const TDataMod& data, Side side, const QDate& from, const QDate& to,
                        Classification classification);
// "STORES ISSUE SHEET" and "DUTY PAID ITEMS - CONSUMABLES" in column 4 of rows 2 and 3; row 4 the
// party names, row 5 "الكمية" under each and "الاجمالي"; each row of the grid from row 7, code in
// column 1, name in 2, the parties from 3.
Workbook generalWorkbook(const ReportGrid& grid);

} // namespace SalesReports
