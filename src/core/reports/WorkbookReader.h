#pragma once

#include "core/db/Refusal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// One cell of a worksheet as its workbook stores it.
class SheetCell
{
public:
    enum class Kind
    {
        Empty,
        Text,
        Number,
        Boolean,
        Date, // a number shown with a date format, or a cell stored as a date
        Error,
    };

    SheetCell() = default;
    static SheetCell ofText(const QString& text);
    static SheetCell ofNumber(double value);
    static SheetCell ofBoolean(bool value);
    static SheetCell ofDate(const QDate& date);
    static SheetCell ofError(const QString& code);

    Kind kind() const { return m_kind; }
    // Nothing stored, or a text of spaces only.
    bool isBlank() const;
    // What the cell holds as text: a number in plain digits, never in exponent form
    // (6210001047292, not 6.21E+12); a date as YYYY-MM-DD; TRUE or FALSE; an error's code.
    QString text() const;
    // The value of a number cell; nothing for any other kind (a date included).
    std::optional<double> number() const;
    // The day of a date cell; invalid for any other kind.
    QDate date() const;

private:
    Kind m_kind = Kind::Empty;
    double m_value = 0; // a number, a boolean as 0 or 1, or a date's Julian day
    QString m_text;
};

// A worksheet's cells from A1 to its last cell that holds a value, row by row.
struct WorkbookSheet
{
    QString name;
    // rows[0] is the sheet's row 1; a row runs to its last cell that holds a value.
    QList<QList<SheetCell>> rows;

    int rowCount() const { return int(rows.size()); }
    // Counted from 0; an empty cell outside what the sheet holds.
    const SheetCell& cell(int row, int column) const;

    // The letters of a column counted from 0: A, …, Z, AA, AB, …
    static QString columnLetters(int column);
};

// A file that could not be read as a workbook; its message says why, in Arabic.
class WorkbookNotRead : public Refusal
{
public:
    using Refusal::Refusal;
};

namespace WorkbookReader {

inline const QString NotAWorkbookMessage = QStringLiteral("الملف ليس مصنف Excel بصيغة xlsx");
inline const QString DamagedMessage = QStringLiteral("تعذر قراءة المصنف، الملف تالف");
inline const QString MissingMessage = QStringLiteral("الملف غير موجود");
inline const QString TooLargeMessage = QStringLiteral("المصنف اكبر من ان يقرأ");

// The first worksheet, in the workbook's own order, of an .xlsx file (an Office Open XML
// spreadsheet): shared and inline strings, numbers, booleans, and dates of both date systems
// (1900, with its 29 February 1900, and 1904). Throws WorkbookNotRead for anything else (.xls,
// .ods, a damaged or missing file).
WorkbookSheet firstSheet(const QString& path);

// The day of a date serial of the workbook's date system; invalid for a serial that names no
// day (before the system's first day, 29 February 1900, past 9999).
QDate dateOfSerial(double serial, bool date1904);

// Whether cells of the number format `code` show dates (custom formats: a day, month or year part
// outside quotes and brackets; hours and minutes alone are a time).
bool isDateFormat(const QString& code);

} // namespace WorkbookReader
