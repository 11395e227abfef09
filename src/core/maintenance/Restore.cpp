#include "ArchiveFile.h"
#include "Backup.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "core/schema/BootScript.h"
#include "core/schema/SchemaUpgrade.h"
#include "core/setup/Provisioning.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Backup {

namespace {

const QString NotABackupMessage = u"الملف ليس نسخة احتياطية من هذا البرنامج"_s;

// Tables every backup of the program holds.
const QStringList RequiredTables{u"schemasteps"_s, u"au00"_s,       u"pu00"_s,
                                 u"mat00"_s,       u"customer00"_s, u"users"_s};

// The tables of the archive; a file that is no database is no backup.
QStringList archiveTables(const QString& file)
{
    try {
        const Archive::Connection archive(file);
        return Archive::tables(archive.data());
    } catch (const DbError& e) {
        throw Failed(NotABackupMessage, e.message());
    }
}

void checkArchive(const QString& file)
{
    QStringList tables = archiveTables(file);
    const Archive::Connection archive(file);
    for (QString& table : tables)
        table = table.toLower();
    for (const QString& required : RequiredTables) {
        if (!tables.contains(required))
            throw Failed(NotABackupMessage);
    }
    Archive::checkIntegrity(archive.data());
    const QList<int> steps = SchemaUpgrade::recordedSteps(archive.data());
    if (!steps.isEmpty() && steps.last() > SchemaUpgrade::latestStep())
        throw Failed(u"النسخة الاحتياطية من اصدار احدث من البرنامج، حدث البرنامج اولا"_s);
}

// The copy gains what this program's schema has beyond the archive's: tables, columns, indexes.
void upgrade(const QString& copy)
{
    Archive::Connection archive(copy);
    {
        Transaction transaction(archive.data().db(), archive.data().dialect());
        Provisioning::applySchema(archive.data(),
                                  BootScript::readMasked(BootScript::defaultPath()));
        transaction.commit();
    }
    SchemaUpgrade::run(archive.data());
}

QString temporaryCopy(const QString& file, const QTemporaryDir& folder)
{
    const QString copy = folder.filePath(u"restore.db"_s);
    if (!QFile::copy(file, copy))
        throw Failed(u"تعذر قراءة ملف النسخة الاحتياطية"_s, file);
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

// The sessions other workstations hold on the server database are ended where this login may;
// those it may not end are named, and nothing is restored.
void endOtherSessions(const TDataMod& data)
{
    if (data.dialect().isSQLite())
        return; // the writer lock waits for the other workstations' writes
    DbQuery sessions =
        data.query(u"select pid,coalesce(usename,''),coalesce(client_addr::text,'local'),"
                   u"coalesce(application_name,'') from pg_stat_activity "
                   u"where datname=current_database() and pid<>pg_backend_pid()"_s);
    sessions.readToTheEndFirst().exec();
    QStringList remaining;
    while (sessions.next()) {
        bool ended = false;
        try {
            ended = scalar(data.db(), u"select pg_terminate_backend(?)"_s, sessions.integer(0))
                        .toBool();
        } catch (const DbError&) {
        }
        if (!ended)
            remaining << u"%1@%2 %3"_s.arg(sessions.text(1), sessions.text(2), sessions.text(3))
                             .trimmed();
    }
    if (!remaining.isEmpty())
        throw Failed(u"محطات اخرى متصلة بقاعدة البيانات، اغلق البرنامج عليها ثم اعد المحاولة: "_s +
                     remaining.join(u"، "_s));
}

void emptyTable(const TDataMod& data, const QString& table)
{
    data.query(
            (data.dialect().isSQLite() ? u"delete from %1"_s : u"truncate table %1"_s).arg(table))
        .exec();
}

// The archive attached to the embedded database for as long as this lives, so that each table is
// copied by one statement. Attaching is not allowed inside a transaction: this comes first.
class AttachedArchive
{
public:
    AttachedArchive(const TDataMod& data, const QString& file) : m_data(data)
    {
        if (data.dialect().isSQLite())
            data.query(u"attach database ? as archived"_s).bindVerbatim(file).exec();
    }
    ~AttachedArchive()
    {
        if (!m_data.dialect().isSQLite())
            return;
        try {
            m_data.query(u"detach database archived"_s).exec();
        } catch (const DbError&) {
            // The connection is gone, and the attachment with it.
        }
    }
    AttachedArchive(const AttachedArchive&) = delete;
    AttachedArchive& operator=(const AttachedArchive&) = delete;

    // The archive's rows of `table` written into the database; how many.
    qint64 copy(const Archive::Connection& archive, const QString& table,
                const Archive::Columns& columns) const
    {
        if (!m_data.dialect().isSQLite())
            return Archive::copyRows(archive.data(), m_data, table, columns);
        const QString shared = columns.shared(table).join(u',');
        if (shared.isEmpty())
            return 0;
        DbQuery insert = m_data.query(
            u"insert into main.%1(%2) select %2 from archived.%1"_s.arg(table, shared));
        insert.exec();
        return insert.rowsAffected();
    }

private:
    const TDataMod& m_data;
};

} // namespace

QList<TableRows> restore(TDataMod& data, const QString& file, const Progress& progress)
{
    // Only a copy is ever opened: the chosen file stays as it is.
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw Failed(u"تعذر انشاء مجلد مؤقت للاسترداد"_s);
    const QString copy = temporaryCopy(file, folder);
    checkArchive(copy);
    upgrade(copy);

    const Archive::Connection archive(copy);
    const QStringList tables = Archive::tables(archive.data());
    endOtherSessions(data);
    const AttachedArchive attached(data, copy);
    QList<TableRows> restored;
    Transaction transaction(data.db(), data.dialect());
    // A database that never ran the program, a new server say, gets the tables first.
    Provisioning::applySchema(data, BootScript::readMasked(BootScript::defaultPath()));
    SchemaUpgrade::createStepTable(data);
    const Archive::Columns columns(archive.data(), data);
    for (qsizetype i = 0; i < tables.size(); ++i) {
        if (progress && !progress(int(i), int(tables.size())))
            throw Failed(CancelledMessage);
        emptyTable(data, tables.at(i));
        restored.append({tables.at(i), attached.copy(archive, tables.at(i), columns)});
    }
    transaction.commit();
    return restored;
}

} // namespace Backup
