/*
 * Checks that DisplayFormat writes numbers and dates for a locale and reads them back, and that
 * Guid keys have one text form. The number tests also show that parsing accepts either decimal
 * separator, surrounding spaces and Arabic-Indic digits, and returns no value for text without a
 * number. The date tests show that dates keep a four-digit year, that ISO text always parses, and
 * that an impossible date gives an invalid QDate.
 */
#include "core/db/DisplayFormat.h"

#include "core/db/Guid.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(DisplayFormat, NumbersUseTheLocaleSeparatorAndReadBackFromAnyKeyboard)
{
    const QLocale german(QLocale::German);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // German writes a decimal comma. The English results have no thousands grouping. The sum 0.1 +
    // 0.2 keeps every digit needed to read back the same double, so it is not rounded to 0.3.
    EXPECT_EQ(DisplayFormat::number(12.5, german), u"12,5"_s);
    EXPECT_EQ(DisplayFormat::number(1234567.25, english), u"1234567.25"_s);
    EXPECT_EQ(DisplayFormat::number(0.1 + 0.2, english), u"0.30000000000000004"_s);
    EXPECT_EQ(DisplayFormat::number(3, english), u"3"_s);
    EXPECT_EQ(DisplayFormat::number(1000000, english), u"1000000"_s);
    EXPECT_EQ(DisplayFormat::number(0.000125, english), u"0.000125"_s);

    struct Case
    {
        QString text;
        QLocale locale;
        std::optional<double> value;
    };
    // Under German both the comma and the point parse as the decimal point, and surrounding spaces
    // are dropped. Arabic-Indic digits parse under an English locale. Text with no number,
    // including empty text, gives nullopt.
    const Case cases[] = {
        {u"12,5"_s, german, 12.5},      {u"12.5"_s, german, 12.5},
        {u" 7 "_s, english, 7.0},       {u"١٢٫٥"_s, english, 12.5},
        {u"-3.25"_s, english, -3.25},   {u"abc"_s, english, std::nullopt},
        {u""_s, english, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayFormat::parseNumber(c.text, c.locale), c.value) << c.text.toStdString();
    // Blank text has no number, so the OrZero variant falls back to 0.0.
    EXPECT_EQ(DisplayFormat::parseNumberOrZero(u"  "_s, english), 0.0);
}

TEST(DisplayFormat, DatesRoundTripWithAFourDigitYear)
{
    const QDate day(2026, 12, 1);
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedStates),
          QLocale(QLocale::Arabic, QLocale::Syria), QLocale(QLocale::German)}) {
        // Each locale's date text must keep all four year digits, so that parsing it gives back
        // the same day.
        const QString text = DisplayFormat::date(day, locale);
        EXPECT_TRUE(text.contains(u"2026"_s)) << text.toStdString();
        EXPECT_EQ(DisplayFormat::parseDate(text, locale), day) << text.toStdString();
    }
    // An ISO date parses whatever the locale. 31 February does not exist, so its result is an
    // invalid QDate.
    EXPECT_EQ(DisplayFormat::parseDate(u"2026-12-01"_s, QLocale::German), day);
    EXPECT_FALSE(DisplayFormat::parseDate(u"31/02/2026"_s, QLocale(QLocale::Arabic)).isValid());
}

TEST(GuidText, KeysAreBracedUpperCaseAndTheNullKeyMeansNone)
{
    const QString key = Guid::create();
    EXPECT_TRUE(Guid::isValid(key));
    // 38 characters: 32 hex digits, four hyphens and two braces.
    EXPECT_EQ(key.size(), 38);
    // Normalizing trims spaces, adds missing braces and upper-cases the hex digits. It leaves a
    // key that is already normal unchanged.
    EXPECT_EQ(Guid::normalize(u" 0a1b2c3d-0000-4000-8000-00000000000f "_s),
              u"{0A1B2C3D-0000-4000-8000-00000000000F}"_s);
    EXPECT_EQ(Guid::normalize(u"{0a1b2c3d-0000-4000-8000-00000000000f}"_s),
              u"{0A1B2C3D-0000-4000-8000-00000000000F}"_s);
    EXPECT_EQ(Guid::normalize(key), key);
    EXPECT_TRUE(Guid::isNone(u""_s));
    EXPECT_TRUE(Guid::isNone(u"{00000000-0000-0000-0000-000000000000}"_s));
    EXPECT_FALSE(Guid::isNone(key));
}
