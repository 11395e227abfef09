#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The schema script ships masked as Boot.sys beside the executable. It is unmasked in memory only;
// the file on disk is never rewritten.
namespace BootScript {

// XOR of every byte with one fixed 7-bit mask; the same call masks and unmasks.
QByteArray toggleScriptMask(const QByteArray& bytes);

// Boot.sys beside the running executable.
QString defaultPath();

// Reads and unmasks the file; throws std::runtime_error when it cannot be read.
QString readMasked(const QString& path);

// The script's statements, each ending at a ";" that closes a line; "--" comment lines dropped.
QStringList statements(const QString& script);

// The names of the tables and of the indexes the script creates, in the script's spelling.
struct CreatedObjects
{
    QStringList tables;
    QStringList indexes;
};
CreatedObjects createdObjects(const QString& script);

// The script with every "${COLUMNS OF Name}" replaced by the column list of the script's own
// "create table if not exists Name (…);", so that a copy of a table keeps its columns by
// construction. Throws std::runtime_error for a table the script does not create.
QString withCopiedColumns(const QString& script);

} // namespace BootScript
