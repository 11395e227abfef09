#pragma once

#include <QDate>
#include <QString>

// What the database may hold, the same on both engines: finite numbers no larger than a
// trillion (amounts keep their thousandths exactly and sums of them stay finite), dates of the
// years 1 to 9999, and text of whole characters, without NUL, of at most LongestText characters.
// Every value a write binds is held to these limits, and the parsers of numbers typed or handed
// over refuse what lies outside them.
namespace ValueLimits {

inline constexpr double LargestNumber = 1e12;
// Far above any name or note, and short enough for the embedded engine's patterns.
inline constexpr qsizetype LongestText = 20000;

inline bool numberFits(double value)
{
    return value >= -LargestNumber && value <= LargestNumber; // false for NaN too
}

// An empty date is stored as nothing and fits.
inline bool dateFits(const QDate& date)
{
    return !date.isValid() || (date.year() >= 1 && date.year() <= 9999);
}

inline bool textFits(const QString& text)
{
    return text.size() <= LongestText && text.isValidUtf16() && !text.contains(QChar(0));
}

// Why a text does not fit, for the user.
inline QString whyTextDoesNotFit(const QString& text)
{
    if (text.size() > LongestText)
        return QStringLiteral("نص أطول من %1 حرف").arg(LongestText);
    return QStringLiteral("نص يحوي محارف غير صالحة");
}

// The text with each piece no stored text can hold (a lone surrogate, NUL) replaced by U+FFFD,
// so that looking it up finds nothing, as looking up the text itself must.
inline QString withUnstorablePartsReplaced(const QString& text)
{
    QString replaced;
    replaced.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        const bool pair =
            c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
        if (pair) {
            replaced.append(c).append(text.at(++at));
            continue;
        }
        replaced.append(c.isSurrogate() || c.isNull() ? QChar(QChar::ReplacementCharacter) : c);
    }
    return replaced;
}

} // namespace ValueLimits
