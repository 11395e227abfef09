#pragma once

#include "core/db/Refusal.h"
#include "core/reports/WorkbookReader.h"

#include <QDate>
#include <QString>
#include <functional>

class TDataMod;

// Moves a shop's data in from the workbooks it kept before: items with their units, prices and
// opening quantities, customers and suppliers, one sheet each, row 1 a heading row.
//
// Items (a row counts when column A holds anything): B code, C name, D foreign name, then per
// unit its name, purchase price and sale price (E–G first unit; H–J second, K its factor; L–N
// third, O its factor), P the opening quantity in first units, Q the expiry date. Customers and
// suppliers (a row counts when column A holds its number): A number, B name, C opening balance.
// Empty numbers are 0, an empty factor 1, an empty expiry none.
//
// A new code becomes an item as the item card makes one: the root category, the first unit as
// its default, today's date, the sort key of its code. Every item row, new or not, adds one
// opening-stock line of its quantity to the main store, at its first-unit purchase price: all the
// lines of an import share one new opening-stock document, and the stock they bring is posted.
namespace DataImport {

// An import that wrote nothing; the message names the sheet, row and column of a bad cell.
class Refused : public Refusal
{
public:
    using Refusal::Refusal;
};

enum class SheetKind
{
    Items,
    Customers,
    Suppliers,
};

// "المواد", "الزبائن", "الموردين".
QString sheetCaption(SheetKind kind);

struct Request
{
    // A sheet with no rows past the heading imports nothing of its kind.
    WorkbookSheet items;
    WorkbookSheet customers;
    WorkbookSheet suppliers;
    QString userGuid; // written into the opening-stock document
    QDate today = QDate::currentDate();
};

struct Written
{
    int newItems = 0;
    int existingItems = 0; // codes found in the catalogue: only their opening lines were added
    int openingLines = 0;
    int customers = 0;
    int suppliers = 0;
    QString openingStock; // the opening-stock document's key; empty without item rows
};

// Told how many rows are written; returning false stops the import, which then writes nothing
// (Refused with CancelledMessage).
using Progress = std::function<bool(int done, int total)>;
// What a progress dialog says meanwhile.
QString progressLabel(int done, int total);

inline const QString CancelledMessage = QStringLiteral("اوقف نقل البيانات، لم يكتب شيء");
inline const QString NoRootCategoryMessage =
    QStringLiteral("لا يوجد الصنف الرئيسي (رقم 1) لإضافة المواد الجديدة إليه");
inline const QString NoMainStoreMessage =
    QStringLiteral("لا يوجد المستودع الرئيسي (رقم 1) لإدخال بضاعة اول المدة فيه");

// Checks every row of the three sheets, then, under the writer lock, their codes and numbers
// against the database; only then writes everything in one transaction: the main store when
// there is no store yet, the parties, the new items, the opening-stock document with its lines,
// and the stock they post. Throws Refused (nothing written) or DbError.
Written run(const TDataMod& data, const Request& request, const Progress& progress = {});

} // namespace DataImport
