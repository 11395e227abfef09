/*
 * Converts numbers and dates between stored values and the text a user sees or types. Output goes
 * through the C locale, then swaps in the locale's decimal separator or date pattern. Input is
 * first folded to Latin digits by latinDigits and then read with the C locale, so the same text
 * reads back whichever digits were typed. digitsPattern and numberValidator limit what a numeric
 * box accepts while typing, and parseNumber also holds results to ValueLimits.
 */
#include "DisplayFormat.h"

#include "ValueLimits.h"

#include <QRegularExpressionValidator>

using namespace Qt::Literals::StringLiterals;

namespace DisplayFormat {

namespace {

// Trims the text, then maps each Arabic-Indic and extended Arabic-Indic digit to a Latin digit by
// its offset from its block's start. The Arabic decimal separator becomes '.' and the Unicode
// minus sign becomes '-'; every other character passes unchanged.
QString latinDigits(const QString& text)
{
    QString out = text.trimmed();
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u == 0x066B)
            c = u'.';
        else if (u == 0x2212)
            c = u'-';
    }
    return out;
}

} // namespace

QString number(double value, const QLocale& locale)
{
    // Fixed notation: a large amount must stay editable in a box that takes digits and ".".
    QString text = QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
    const QString separator = locale.decimalPoint();
    if (separator != u"."_s)
        text.replace(u'.', separator);
    return text;
}

std::optional<double> parseNumber(const QString& text, const QLocale& locale)
{
    QString normal = latinDigits(text);
    const QString separator = locale.decimalPoint();
    // Only a separator other than '.' is swapped: with ',' as separator, "12,5" becomes "12.5"
    // before the C-locale read.
    if (separator != u"."_s)
        normal.replace(separator, u"."_s);
    bool ok = false;
    const double value = QLocale::c().toDouble(normal, &ok);
    if (!ok || !ValueLimits::numberFits(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseNumberOrZero(const QString& text, const QLocale& locale)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    return parseNumber(text, locale);
}

QRegularExpression digitsPattern(bool point, const QLocale& locale)
{
    QString allowed = u"0-9\\x{0660}-\\x{0669}\\x{06F0}-\\x{06F9}"_s;
    if (point)
        allowed += u".\\x{066B}"_s + QRegularExpression::escape(locale.decimalPoint());
    return QRegularExpression(u"["_s + allowed + u"]*"_s);
}

QValidator* numberValidator(bool point, QObject* parent)
{
    return new QRegularExpressionValidator(digitsPattern(point), parent);
}

QString datePattern(const QLocale& locale)
{
    QString pattern = locale.dateFormat(QLocale::ShortFormat);
    if (!pattern.contains(u"yyyy"_s))
        pattern.replace(u"yy"_s, u"yyyy"_s);
    return pattern;
}

QString date(const QDate& value, const QLocale& locale)
{
    return QLocale::c().toString(value, datePattern(locale));
}

QDate parseDate(const QString& text, const QLocale& locale)
{
    const QString normal = latinDigits(text);
    QDate value = QLocale::c().toDate(normal, datePattern(locale));
    if (!value.isValid())
        value = QDate::fromString(normal, Qt::ISODate);
    return value;
}

} // namespace DisplayFormat
