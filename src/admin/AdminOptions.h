#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The options of a command: "--name VALUE", or "--name" alone for a tick of a window.
namespace AdminOptions {

struct Option
{
    enum class Kind
    {
        Text,
        Date,   // YYYY-MM-DD
        Number, // a plain number: 12 or 12.5, within what the database keeps
        Year,   // a whole year: 2026
        Key,    // a key: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, braces and case free
        Tick,
    };

    QString name;
    QString value = {}; // what the value is, for the usage line
    Kind kind = Kind::Text;
    bool required = false;

    QString usage() const;
};

Option dateOption(const QString& name, bool required = false);
Option keyOption(const QString& name, bool required = false);
Option tickOption(const QString& name);

// Option values by name without the dashes ("out" for "--out").
using Values = QHash<QString, QString>;

// The values, or nothing after a usage line on standard error ("COMMAND: bad option --x; USAGE").
std::optional<Values> parse(const QString& command, const QList<Option>& known,
                            const QStringList& arguments, const QString& usage);

// A date option's value; `otherwise` when it was not given.
QDate dateValue(const Values& values, const QString& name, const QDate& otherwise);
// The windows open with all their ticks ticked: without any of `ticks` every one is taken, with
// some only those.
bool ticked(const Values& values, const QStringList& ticks, const QString& name);

} // namespace AdminOptions
