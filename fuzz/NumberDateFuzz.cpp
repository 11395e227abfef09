// The readers of numbers and dates typed in a box, handed over in a file or a cell, or given to an
// admin command's date option. Each input is read as UTF-8 text and again as raw UTF-16 (lone
// surrogates and all), in the locales a shop may run. None of them throws; a fault is:
//  - a number read that is not finite or lies outside ValueLimits (a read is refused there);
//  - a number or a date that does not read back from what DisplayFormat shows of it;
//  - a day a workbook's date serial or a date option names that the database cannot hold.
// The first eight bytes are also taken as a double for DisplayFormat::number.

#include "FuzzTarget.h"
#include "admin/AdminOptions.h"
#include "core/db/DisplayFormat.h"
#include "core/db/ValueLimits.h"
#include "core/reports/WorkbookReader.h"

#include <QList>
#include <QLocale>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The machine's own locale, the C locale, and locales with a comma or the Arabic decimal separator
// and with day-first, month-first and right-to-left short dates.
const QList<QLocale>& locales()
{
    static const QList<QLocale> list{
        QLocale(),
        QLocale::c(),
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::Arabic, QLocale::Egypt),
        QLocale(QLocale::Arabic, QLocale::Syria),
    };
    return list;
}

QString described(const QString& text, const QLocale& locale)
{
    return u'"' + text + u"\" in "_s + locale.name();
}

void requireFits(const std::optional<double>& value, const QString& text, const QLocale& locale)
{
    if (value && (!std::isfinite(*value) || !ValueLimits::numberFits(*value)))
        FuzzTarget::fault("a number read outside ValueLimits",
                          described(text, locale) + u" -> "_s + QString::number(*value, 'g', 17));
}

void readsBack(double value, const QLocale& locale)
{
    const QString shown = DisplayFormat::number(value, locale);
    const std::optional<double> read = DisplayFormat::parseNumber(shown, locale);
    if (read != value)
        FuzzTarget::fault("a number does not read back from how it is shown",
                          QString::number(value, 'g', 17) + u" -> "_s + described(shown, locale));
}

void readsBack(const QDate& day, const QLocale& locale)
{
    const QString shown = DisplayFormat::date(day, locale);
    if (DisplayFormat::parseDate(shown, locale) != day)
        FuzzTarget::fault("a date does not read back from how it is shown",
                          day.toString(Qt::ISODate) + u" -> "_s + described(shown, locale));
}

void requireStorable(const QDate& day, const char* what, const QString& text)
{
    if (day.isValid() && !ValueLimits::dateFits(day))
        FuzzTarget::fault(what, u'"' + text + u"\" -> year "_s + QString::number(day.year()));
}

void readText(const QString& text)
{
    for (const QLocale& locale : locales()) {
        const std::optional<double> number = DisplayFormat::parseNumber(text, locale);
        requireFits(number, text, locale);
        requireFits(DisplayFormat::parseNumberOrZero(text, locale), text, locale);
        if (number)
            readsBack(*number, locale);
        const QDate day = DisplayFormat::parseDate(text, locale);
        if (day.isValid() && ValueLimits::dateFits(day))
            readsBack(day, locale);
    }

    // A cell's value as the workbook reader reads a number, then as a date serial.
    bool ok = false;
    const double serial = text.trimmed().toDouble(&ok);
    if (ok) {
        requireStorable(WorkbookReader::dateOfSerial(serial, false),
                        "a serial of the 1900 date system names a day the database cannot hold",
                        text);
        requireStorable(WorkbookReader::dateOfSerial(serial, true),
                        "a serial of the 1904 date system names a day the database cannot hold",
                        text);
    }

    const AdminOptions::Values options{{u"from"_s, text}};
    requireStorable(AdminOptions::dateValue(options, u"from"_s, {}),
                    "a date option names a day the database cannot hold", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    readText(FuzzTarget::utf8(data, size));
    readText(FuzzTarget::utf16(data, size));
    double value = 0;
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        for (const QLocale& locale : locales()) {
            // NaN, the infinities and 1e308 are shown all the same, but are never read.
            if (ValueLimits::numberFits(value))
                readsBack(value, locale);
            else
                DisplayFormat::number(value, locale);
        }
    }
    return 0;
}
