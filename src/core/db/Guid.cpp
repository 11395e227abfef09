/*
 * Creates, normalizes and checks key texts in the braced upper-case form. normalize first asks
 * isNormal, so a key already in that form is returned without building a new string; otherwise it
 * trims, upper-cases and adds any missing brace. isNone builds on normalize, so a lower-case or
 * unbraced null key also counts as no reference.
 */
#include "Guid.h"

#include <QRegularExpression>
#include <QUuid>
#include <algorithm>

namespace Guid {

QString create()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

namespace {

// Already braced, upper-case and without surrounding blanks: what the database mostly returns.
bool isNormal(const QString& text)
{
    // Only brace-wrapped printable ASCII without lower-case letters passes; length and hyphen
    // layout are not checked here, which is isValid's job.
    if (text.size() < 2 || text.front() != QLatin1Char('{') || text.back() != QLatin1Char('}'))
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t code = c.unicode();
        return code > u' ' && code < 0x7f && !(code >= u'a' && code <= u'z');
    });
}

} // namespace

QString normalize(const QString& text)
{
    if (isNormal(text))
        return text; // shared, not copied: the common case costs no allocation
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
