/*
 * Parses "--name VALUE" pairs and lone "--name" ticks against a list of known options, checking
 * each value against its option's kind, then checks that every required option appeared. Any
 * failure prints one usage line through AdminOutput::fail and yields nullopt. Commands then read
 * the resulting hash with dateValue and ticked.
 */
#include "AdminOptions.h"

#include "AdminOutput.h"
#include "core/db/Guid.h"
#include "core/db/ValueLimits.h"

#include <QLocale>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace AdminOptions {

namespace {

const Option* findOption(const QList<Option>& known, const QString& argument)
{
    // The whole argument must match, so "--out=FILE" or a shortened "--ou" is not found.
    for (const Option& option : known)
        if (argument == u"--"_s + option.name)
            return &option;
    return nullptr;
}

bool fitsKind(const Option& option, const QString& value)
{
    // A NUL character is refused for every kind, Text included.
    if (value.contains(QChar(0)))
        return false;
    switch (option.kind) {
    case Option::Kind::Date:
        // Only the exact yyyy-MM-dd form that names a real date passes, so 2025-02-30 and 2025-2-3
        // are refused.
        return QDate::fromString(value, u"yyyy-MM-dd"_s).isValid();
    case Option::Kind::Number: {
        bool ok = false;
        // The C locale fixes the decimal point as a dot whatever the system locale, so 12.5 passes
        // and 12,5 does not.
        const double number = QLocale::c().toDouble(value, &ok);
        return ok && ValueLimits::numberFits(number);
    }
    case Option::Kind::Year: {
        bool ok = false;
        const int year = value.toInt(&ok);
        return ok && year >= 1 && year <= 9999;
    }
    case Option::Kind::Key:
        return Guid::isValid(Guid::normalize(value));
    case Option::Kind::Text:
    case Option::Kind::Tick:
        break;
    }
    return true;
}

// The option's value at `arguments[i]`, i moved past it; empty for a tick; nullopt when missing
// or not of the option's kind.
std::optional<QString> optionValue(const Option& option, const QStringList& arguments, qsizetype& i)
{
    // A tick takes no value, so i stays on the option itself.
    if (option.kind == Option::Kind::Tick)
        return QString();
    if (++i >= arguments.size())
        return std::nullopt;
    const QString value = arguments.at(i);
    if (!fitsKind(option, value))
        return std::nullopt;
    return value;
}

} // namespace

QString Option::usage() const
{
    const QString text = kind == Kind::Tick ? u"--"_s + name : u"--"_s + name + u' ' + value;
    return required ? text : u'[' + text + u']';
}

Option dateOption(const QString& name, bool required)
{
    return {name, u"DATE"_s, Option::Kind::Date, required};
}

Option keyOption(const QString& name, bool required)
{
    return {name, u"GUID"_s, Option::Kind::Key, required};
}

Option tickOption(const QString& name)
{
    return {name, {}, Option::Kind::Tick};
}

std::optional<Values> parse(const QString& command, const QList<Option>& known,
                            const QStringList& arguments, const QString& usage)
{
    const auto refuse = [&](const QString& what) {
        AdminOutput::fail(u"%1: %2; %3"_s.arg(command, what, usage), AdminOutput::ExitUsage);
        return std::nullopt;
    };
    Values values;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const Option* option = findOption(known, arguments.at(i));
        const std::optional<QString> value =
            option ? optionValue(*option, arguments, i) : std::nullopt;
        // Both an unknown argument and a bad value are refused. Once optionValue has moved i onto
        // the bad or missing value, i - 1 is the option, so "--from 2025-13-01" reports "bad
        // option --from".
        if (!value)
            return refuse(u"bad option "_s + arguments.at(option ? i - 1 : i));
        // A repeated option overwrites its earlier value, so the last one given wins.
        values.insert(option->name, *value);
    }
    // Required options are checked only after the whole list parsed, so their order on the command
    // line does not matter.
    for (const Option& option : known)
        if (option.required && !values.contains(option.name))
            return refuse(option.usage() + u" is required"_s);
    return values;
}

QDate dateValue(const Values& values, const QString& name, const QDate& otherwise)
{
    // parse has already checked the value as yyyy-MM-dd, which Qt::ISODate reads the same way.
    return values.contains(name) ? QDate::fromString(values.value(name), Qt::ISODate) : otherwise;
}

bool ticked(const Values& values, const QStringList& ticks, const QString& name)
{
    // With ticks cash, deferred and payments and only --cash given, cash gives true and deferred
    // false; with none of the three given, every name gives true.
    const bool anyGiven = std::any_of(ticks.cbegin(), ticks.cend(),
                                      [&](const QString& tick) { return values.contains(tick); });
    return !anyGiven || values.contains(name);
}

} // namespace AdminOptions
