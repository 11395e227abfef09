/*
 * Writes a backup of the database to a file and checks it before it takes the file's name. write
 * first builds the archive under a ".partial" name. SQLite sources copy themselves with vacuum
 * into; others get the archive schema and have each table streamed in under one read snapshot.
 * Either way the written file must pass its integrity check and match the expected row counts
 * before it is renamed over the target. On any failure the partial file is removed.
 */
#include "Backup.h"

#include "ArchiveFile.h"
#include "core/db/DbError.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"
#include "core/schema/BootScript.h"
#include "core/schema/SchemaUpgrade.h"
#include "core/setup/Provisioning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <filesystem>

using namespace Qt::Literals::StringLiterals;

namespace Backup {

namespace {

// Having no progress callback means never cancelled. A callback returning false cancels the
// backup.
bool stepDone(const Progress& progress, int done, int total)
{
    return !progress || progress(done, total);
}

// Every table of the database, read in one read-only snapshot and streamed into the archive.
QList<TableRows> copyIntoArchive(const TDataMod& source, TDataMod& archive,
                                 const Progress& progress)
{
    // The archive's writes are committed only after every table has been copied. The schema comes
    // from the boot script, so only tables in the archive's schema are copied.
    Transaction writing(archive.db(), archive.dialect());
    Provisioning::applySchema(archive, BootScript::readMasked(BootScript::defaultPath()));
    SchemaUpgrade::createStepTable(archive);
    const QStringList tables = Archive::tables(archive);
    QList<TableRows> copied;
    // The snapshot opens after the archive schema is applied and lasts through every table's copy.
    const Archive::ReadSnapshot snapshot(source);
    const Archive::Columns columns(source, archive);
    for (qsizetype i = 0; i < tables.size(); ++i) {
        if (!stepDone(progress, int(i), int(tables.size())))
            throw Failed(CancelledMessage);
        copied.append({tables.at(i), Archive::copyRows(source, archive, tables.at(i), columns)});
    }
    writing.commit();
    return copied;
}

// The embedded database copies itself, consistently, while it is in use; the counts are read
// from the copy.
QList<TableRows> vacuumInto(const TDataMod& source, const QString& file, const Progress& progress)
{
    if (!stepDone(progress, 0, 1))
        throw Failed(CancelledMessage);
    // Progress is reported once, as step 0 of 1, because the copy is one statement.
    source.query(u"vacuum into ?"_s).bindVerbatim(file).exec();
    const Archive::Connection archive(file);
    QList<TableRows> counted;
    for (const QString& table : Archive::tables(archive.data()))
        counted.append({table, Archive::rowCount(archive.data(), table)});
    return counted;
}

// Reopens the written file, checks its integrity, and compares each table's row count with the
// count recorded while writing.
void check(const QString& file, const QList<TableRows>& expected)
{
    // Opening a missing file would make an empty one.
    if (!QFileInfo::exists(file))
        throw Failed(u"لم تكتب النسخة الاحتياطية: %1"_s.arg(file));
    const Archive::Connection archive(file);
    Archive::checkIntegrity(archive.data());
    for (const TableRows& table : expected) {
        if (Archive::rowCount(archive.data(), table.table) != table.rows)
            throw Failed(u"النسخة الاحتياطية غير مكتملة: الجدول %1"_s.arg(table.table));
    }
}

// Renames the partial file over the target. A failed rename keeps the system's message as the
// detail.
void replace(const QString& written, const QString& file)
{
    std::error_code error;
    std::filesystem::rename(written.toStdString(), file.toStdString(), error);
    if (error)
        throw Failed(u"تعذر حفظ النسخة الاحتياطية في %1"_s.arg(file),
                     QString::fromStdString(error.message()));
}

} // namespace

QList<TableRows> write(const TDataMod& data, const QString& file, const Progress& progress)
{
    if (!QFileInfo(file).dir().exists())
        throw Failed(u"المجلد غير موجود: %1"_s.arg(QFileInfo(file).absolutePath()));
    const QString written = file + u".partial"_s;
    // Clears any partial file left from an earlier run before writing starts.
    QFile::remove(written);
    try {
        QList<TableRows> tables;
        if (data.dialect().isSQLite()) {
            tables = vacuumInto(data, written, progress);
        } else {
            // The connection is scoped to this branch, so it closes before check reopens the file
            // and before the rename.
            Archive::Connection archive(written);
            tables = copyIntoArchive(data, archive.data(), progress);
        }
        check(written, tables);
        replace(written, file);
        return tables;
    } catch (const DbError& e) {
        QFile::remove(written);
        throw Failed(u"تعذر كتابة النسخة الاحتياطية في %1"_s.arg(file), e.message());
    } catch (...) {
        QFile::remove(written);
        throw;
    }
}

// Day, month and year without zero padding, so day 5 of month 3 gives "5-3-" followed by the year.
QString proposedName(const QDate& day)
{
    return u"%1-%2-%3"_s.arg(day.day()).arg(day.month()).arg(day.year());
}

} // namespace Backup
