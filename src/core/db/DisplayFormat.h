#pragma once

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <optional>

class QObject;
class QValidator;

// Numbers and dates as the user sees and types them: Latin digits, the locale's decimal separator
// and short date order. Parsing also accepts "." and Arabic-Indic digits, so a value typed on any
// keyboard reads back.
namespace DisplayFormat {

// Shortest general form, no thousands separators: 12.5 -> "12,5" in a locale with a comma.
QString number(double value, const QLocale& locale = QLocale());
// A number typed or handed over; nullopt when unreadable or outside ValueLimits.
std::optional<double> parseNumber(const QString& text, const QLocale& locale = QLocale());
// An empty text reads as 0; anything else unreadable gives nullopt.
std::optional<double> parseNumberOrZero(const QString& text, const QLocale& locale = QLocale());
// What a numeric box accepts as typed: Latin and Arabic-Indic digits; with `point` also ".", the
// Arabic decimal separator and the locale's.
QRegularExpression digitsPattern(bool point, const QLocale& locale = QLocale());
// A validator for such a box, owned by `parent`.
QValidator* numberValidator(bool point, QObject* parent);

QString date(const QDate& date, const QLocale& locale = QLocale());
QDate parseDate(const QString& text, const QLocale& locale = QLocale());
// The short date pattern of the locale with a four-digit year.
QString datePattern(const QLocale& locale = QLocale());

} // namespace DisplayFormat
