/*
 * Loads the masked schema script and takes it apart as text. readMasked reads the whole file,
 * passes it through toggleScriptMask and then decodes UTF-8. Because the XOR with one constant
 * byte undoes itself, the same function both masks and unmasks. statements splits the unmasked
 * text at lines ending in ';', and createdObjects runs a pattern over those statements to list the
 * tables and indexes the script creates. withCopiedColumns works on the raw text, so it needs the
 * literal lowercase "create table if not exists" wording and a definition closed by a line
 * starting with ");".
 */
#include "BootScript.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace BootScript {

namespace {
constexpr char ScriptMask = 0x35;
}

QByteArray toggleScriptMask(const QByteArray& bytes)
{
    // The caller's array is left unchanged, and masking the result again gives the original bytes
    // back.
    QByteArray out(bytes);
    for (char& c : out)
        c = static_cast<char>(c ^ ScriptMask);
    return out;
}

QString defaultPath()
{
    return QCoreApplication::applicationDirPath() + u"/Boot.sys"_s;
}

QString readMasked(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    // The mask applies to the encoded bytes, so they are unmasked before the UTF-8 decoding.
    return QString::fromUtf8(toggleScriptMask(file.readAll()));
}

CreatedObjects createdObjects(const QString& script)
{
    // The pattern is anchored at the start of a statement, which statements() has trimmed. It
    // matches only the "if not exists" form, in any case, with or without "unique"; group 2 is the
    // kind and group 3 the name.
    static const QRegularExpression created(
        u"^create\\s+(unique\\s+)?(table|index)\\s+if\\s+not\\s+exists\\s+(\\w+)"_s,
        QRegularExpression::CaseInsensitiveOption);
    CreatedObjects objects;
    for (const QString& statement : statements(script)) {
        const QRegularExpressionMatch match = created.match(statement);
        if (!match.hasMatch())
            continue;
        // Any kind other than "table" is an index; for example "CREATE UNIQUE INDEX IF NOT EXISTS
        // ix_a on t(a)" adds ix_a to the indexes.
        QStringList& names = match.captured(2).compare(u"table"_s, Qt::CaseInsensitive) == 0
                                 ? objects.tables
                                 : objects.indexes;
        names << match.captured(3);
    }
    return objects;
}

QStringList statements(const QString& script)
{
    QStringList result;
    QString current;
    const QStringList lines = script.split(u'\n');
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        // Lines are trimmed, so indentation is lost, and blank lines and whole "--" lines never
        // reach a statement.
        if (line.isEmpty() || line.startsWith(u"--"_s))
            continue;
        current += line + u'\n';
        if (line.endsWith(u';')) {
            // Each line was appended with its ';' and a newline, so chopping two characters drops
            // both. For example "create table t (", "a int", ");" gives "create table t (\na
            // int\n)".
            current.chop(2);
            result << current.trimmed();
            current.clear();
        }
    }
    // Text after the last ';' still becomes a final statement.
    if (!current.trimmed().isEmpty())
        result << current.trimmed();
    return result;
}

QString withCopiedColumns(const QString& script)
{
    static const QRegularExpression copy(uR"(\$\{COLUMNS OF (\w+)\})"_s);
    QString result = script;
    QRegularExpressionMatch match;
    // Each pass replaces the first placeholder still left in result, so the loop ends when none
    // remains.
    while ((match = copy.match(result)).hasMatch()) {
        const QString table = match.captured(1);
        const QRegularExpression definition(u"create table if not exists "_s + table +
                                                uR"( \((.*?)\n\);)"_s,
                                            QRegularExpression::DotMatchesEverythingOption);
        // The definition is looked up in the original script, and the lazy group stops at the
        // first newline followed by ");".
        const QRegularExpressionMatch columns = definition.match(script);
        if (!columns.hasMatch())
            throw std::runtime_error("the schema script does not create " + table.toStdString());
        // Only the matched placeholder is replaced; "${COLUMNS OF Sales}" becomes the text between
        // "(" and "\n);" of the definition of Sales.
        result.replace(match.capturedStart(), match.capturedLength(), columns.captured(1));
    }
    return result;
}

} // namespace BootScript
