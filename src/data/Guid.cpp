/*
 * Makes and checks record keys in the braced, upper-case UUID form.
 */
#include "Guid.h"

#include <QRegularExpression>
#include <QUuid>

namespace Guid {

QString create()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// Upper-cases and trims the text, and adds any missing brace, but leaves an empty text empty. It
// does not check the form; isValid does that.
QString normalize(const QString& text)
{
    QString key = text.trimmed().toUpper();
    if (key.isEmpty())
        return key;
    if (!key.startsWith(QLatin1Char('{')))
        key.prepend(QLatin1Char('{'));
    if (!key.endsWith(QLatin1Char('}')))
        key.append(QLatin1Char('}'));
    return key;
}

bool isValid(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    return form.match(text).hasMatch();
}

bool isNone(const QString& text)
{
    const QString key = normalize(text);
    return key.isEmpty() || key == Null;
}

} // namespace Guid
