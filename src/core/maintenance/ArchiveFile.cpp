/*
 * Moves rows between databases for backups and restores. Columns reads each database's catalog
 * once. copyRows takes the columns both databases share for a table, reads them with a
 * forward-only query and hands each row to a RowWriter, which gathers rows into multi-row inserts
 * and flushes what is left at the end. Connection opens an archive file as a SQLite TDataMod of
 * its own. ReadSnapshot holds a read-only repeatable-read transaction on a server database while
 * reads run. tables, rowCount and checkIntegrity read an archive.
 */
#include "ArchiveFile.h"

#include "Backup.h"
#include "core/db/DbError.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Archive {

namespace {

// A statement of many rows saves round trips, but preparing one costs more than its length
// (SQLite looks each marker up among the others): a thousand values at most.
constexpr int ValuesPerStatement = 1000;
// This caps the rows in one statement even when tables have few columns.
constexpr int MostRowsPerStatement = 64;

// Failures become DbError, carrying the driver's text and the statement.
void run(QSqlQuery& query)
{
    if (!query.exec())
        throw DbError(query.lastError().text(), query.lastQuery());
}

// The columns of every table, by lower-case table name, in one read of the catalog.
QHash<QString, QStringList> columnsByTable(const TDataMod& data)
{
    QHash<QString, QStringList> columns;
    DbQuery query = data.query(data.dialect().tableColumns());
    query.exec();
    while (query.next())
        columns[query.text(0)] << query.text(1);
    return columns;
}

// For example, the columns a and b with 2 rows give "insert into t(a,b) values (?,?),(?,?)".
QString insertStatement(const QString& table, const QStringList& columns, int rows)
{
    const QString row = u"("_s + QStringList(columns.size(), u"?"_s).join(u',') + u')';
    return u"insert into %1(%2) values "_s.arg(table, columns.join(u',')) +
           QStringList(rows, row).join(u',');
}

// Inserts the rows gathered so far, in one statement.
class RowWriter
{
public:
    // Rows per statement are the value limit divided by the column count, kept between 1 and 64.
    // For example, 10 columns give 100, capped to 64; 30 give 33; and 1500 give 0, raised to 1.
    RowWriter(const TDataMod& target, const QString& table, const QStringList& columns)
        : m_target(target), m_table(table), m_columns(columns),
          m_rowsPerStatement(
              std::clamp(ValuesPerStatement / int(std::max<qsizetype>(columns.size(), 1)), 1,
                         MostRowsPerStatement)),
          m_full(target.db())
    {
    }

    // Takes the first m_columns.size() values of the read row, in the order of the columns it was
    // selected with.
    void add(const QSqlQuery& row)
    {
        for (int i = 0; i < m_columns.size(); ++i)
            m_values << row.value(i);
        if (++m_rows == m_rowsPerStatement)
            flush();
    }

    // Full batches reuse m_full, which is prepared once. A shorter final batch needs its own
    // placeholder count, so it is prepared on a fresh query each time.
    void flush()
    {
        if (m_rows == 0)
            return;
        QSqlQuery last(m_target.db());
        QSqlQuery& insert = m_rows == m_rowsPerStatement ? m_full : last;
        if (&insert == &last || !m_fullPrepared) {
            insert.prepare(insertStatement(m_table, m_columns, m_rows));
            m_fullPrepared = m_fullPrepared || &insert == &m_full;
        }
        for (const QVariant& value : std::as_const(m_values))
            insert.addBindValue(value);
        run(insert);
        m_values.clear();
        m_rows = 0;
    }

private:
    const TDataMod& m_target;
    QString m_table;
    QStringList m_columns;
    int m_rowsPerStatement;
    QSqlQuery m_full; // prepared at its first use
    bool m_fullPrepared = false;
    QVariantList m_values;
    int m_rows = 0;
};

// A table with no shared columns is neither read nor written. The read is forward-only, so the
// driver need not keep earlier rows.
qint64 copyColumns(const TDataMod& source, const TDataMod& target, const QString& table,
                   const QStringList& columns)
{
    if (columns.isEmpty())
        return 0;
    QSqlQuery read(source.db());
    read.setForwardOnly(true);
    read.prepare(u"select %1 from %2"_s.arg(columns.join(u','), table));
    run(read);
    RowWriter writer(target, table, columns);
    qint64 copied = 0;
    while (read.next()) {
        writer.add(read);
        ++copied;
    }
    writer.flush();
    return copied;
}

} // namespace

// A unique connection name lets several archives, and the main database, be open at once.
Connection::Connection(const QString& file)
    : m_data(std::make_unique<TDataMod>(u"archive-"_s + QUuid::createUuid().toString()))
{
    ConnectionSettings settings;
    settings.engine = Dialect::Engine::SQLite;
    settings.sqliteFile = file;
    m_data->open(settings);
    // The archive stays one file.
    m_data->query(u"pragma journal_mode=delete"_s).exec();
}

// SQLite returns here without a transaction, and m_open stays false.
ReadSnapshot::ReadSnapshot(const TDataMod& data) : m_db(data.db())
{
    if (data.dialect().isSQLite())
        return;
    QSqlQuery begin(m_db);
    const QString statement = u"begin transaction isolation level repeatable read, read only"_s;
    if (!begin.exec(statement))
        throw DbError(begin.lastError().text(), statement);
    m_open = true;
}

// A read-only snapshot has nothing to keep, so it is rolled back.
ReadSnapshot::~ReadSnapshot()
{
    if (m_open)
        QSqlQuery(m_db).exec(u"rollback"_s);
}

QStringList tables(const TDataMod& archive)
{
    QStringList names;
    DbQuery query = archive.query(u"select name from sqlite_master where type='table' and name "
                                  u"not like 'sqlite%' order by name"_s);
    query.exec();
    while (query.next())
        names << query.text(0);
    return names;
}

qint64 rowCount(const TDataMod& data, const QString& table)
{
    return scalar(data.db(), u"select count(*) from %1"_s.arg(table)).toLongLong();
}

// The integrity check returns "ok" when the file is sound. Any other first result is passed on as
// the failure's detail.
void checkIntegrity(const TDataMod& archive)
{
    const QString verdict = scalar(archive.db(), u"pragma integrity_check"_s).toString();
    if (verdict != u"ok"_s)
        throw Backup::Failed(u"ملف النسخة الاحتياطية تالف"_s, verdict);
}

Columns::Columns(const TDataMod& source, const TDataMod& target)
    : m_source(columnsByTable(source)), m_target(columnsByTable(target))
{
}

// The columns come in the source catalog's order. A table missing from either catalog gives none.
QStringList Columns::shared(const QString& table) const
{
    const QStringList& target = m_target[table.toLower()];
    QStringList columns;
    for (const QString& column : m_source.value(table.toLower())) {
        if (target.contains(column))
            columns << column;
    }
    return columns;
}

qint64 copyRows(const TDataMod& source, const TDataMod& target, const QString& table,
                const Columns& columns)
{
    return copyColumns(source, target, table, columns.shared(table));
}

} // namespace Archive
