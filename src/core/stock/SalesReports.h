#pragma once

#include "core/reports/ReportGrid.h"
#include "core/reports/Workbook.h"

#include <QDate>
#include <QString>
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
// Two title cells, then every row of the grid (headings included) from sheet row 4, grid column c
// in sheet column c + 2.
Workbook yearlyWorkbook(const ReportGrid& grid);

QString mostSoldTitle();
// Every item sold in [from, to] (sale-side documents other than the opening stock) with its
// PeriodSoldQuantity, most sold first; equal quantities by name. Fields: item, name, sold.
ReportGrid mostSold(const TDataMod& data, const QDate& from, const QDate& to);

} // namespace SalesReports
