#include "Dialect.h"

#include "DbError.h"
#include "ValueLimits.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace {

// A fresh key in the program's text form, made by the engine when a row is inserted without one.
const QString sqliteNewGuid =
    u"('{' || upper(hex(randomblob(4))) || '-' || upper(hex(randomblob(2))) || '-4' || "
    u"substr(upper(hex(randomblob(2))), 2) || '-' || substr('89AB', 1 + (abs(random()) % 4), 1) || "
    u"substr(upper(hex(randomblob(2))), 2) || '-' || upper(hex(randomblob(6))) || '}')"_s;
const QString postgresNewGuid = u"('{' || upper(gen_random_uuid()::text) || '}')"_s;

QHash<QString, QString> schemaTokens(Dialect::Engine engine)
{
    const bool lite = engine == Dialect::Engine::SQLite;
    const QString newGuid = lite ? sqliteNewGuid : postgresNewGuid;
    return {
        {u"${KEY}"_s, u"varchar(38) not null primary key default "_s + newGuid},
        {u"${NEWGUID}"_s, u"varchar(38) not null default "_s + newGuid},
        {u"${GUID}"_s, u"varchar(38)"_s},
        {u"${TEXT}"_s, lite ? u"text collate nocase"_s : u"text"_s},
        {u"${NUMBER}"_s, lite ? u"real"_s : u"double precision"_s},
        {u"${INTEGER}"_s, u"integer"_s},
        {u"${DATE}"_s, lite ? u"text"_s : u"date"_s},
        {u"${DATETIME}"_s, lite ? u"text"_s : u"timestamp"_s},
        // Case-insensitive prefix searches use an index on the lower-cased text in PostgreSQL.
        {u"${PREFIX_INDEX_OPS}"_s, lite ? u""_s : u" text_pattern_ops"_s},
    };
}

} // namespace

QString Dialect::driverName() const
{
    return isSQLite() ? u"QSQLITE"_s : u"QPSQL"_s;
}

QString Dialect::engineName() const
{
    return isSQLite() ? u"SQLite"_s : u"PostgreSQL"_s;
}

QString Dialect::expandSchema(const QString& script) const
{
    QString text = script;
    const auto tokens = schemaTokens(m_engine);
    for (auto it = tokens.cbegin(); it != tokens.cend(); ++it)
        text.replace(it.key(), it.value());
    return text;
}

QString Dialect::indexNames() const
{
    return isSQLite() ? u"select name from sqlite_master where type='index'"_s
                      : u"select indexname from pg_indexes where schemaname=current_schema()"_s;
}

QString Dialect::tableColumns() const
{
    return isSQLite() ? u"select lower(t.name),lower(c.name),lower(c.type) from sqlite_master t,"
                        u" pragma_table_info(t.name) c where t.type='table'"
                        u" and t.name not like 'sqlite%'"_s
                      : u"select lower(table_name),lower(column_name),lower(data_type)"
                        u" from information_schema.columns where table_schema=current_schema()"_s;
}

QString Dialect::beginWriteTransaction() const
{
    return isSQLite() ? u"begin immediate"_s : u"begin"_s;
}

QString Dialect::writerLock() const
{
    // One application-wide advisory lock, released at commit or rollback.
    return isSQLite() ? QString() : u"select pg_advisory_xact_lock(7305119)"_s;
}

QString Dialect::boundedLockWait() const
{
    return isSQLite() ? QString() : u"set lock_timeout = %1"_s.arg(WriterWaitMilliseconds);
}

bool Dialect::isContention(const DbError& error)
{
    // SQLite: SQLITE_BUSY, SQLITE_LOCKED and their extended codes. PostgreSQL: lock not available,
    // deadlock detected, serialization failure.
    static const QStringList codes{u"5"_s,     u"6"_s,     u"261"_s,  u"517"_s,
                                   u"55P03"_s, u"40P01"_s, u"40001"_s};
    return codes.contains(error.engineCode());
}

bool Dialect::isConflict(const DbError& error)
{
    // SQLite: SQLITE_BUSY_SNAPSHOT. PostgreSQL: deadlock detected, serialization failure.
    static const QStringList codes{u"517"_s, u"40P01"_s, u"40001"_s};
    return codes.contains(error.engineCode());
}

QString Dialect::refreshPlannerStatistics(const QStringList& tables) const
{
    if (isSQLite() || tables.isEmpty())
        return {};
    return u"analyze "_s + tables.join(u", "_s);
}

QString Dialect::startsWith(const QString& column) const
{
    if (isSQLite())
        return column + u" like ? escape '\\'"_s;
    return u"lower("_s + column + u") like lower(?) escape '\\'"_s;
}

QString Dialect::monthOf(const QString& column) const
{
    if (isSQLite())
        return u"cast(strftime('%m',"_s + column + u") as integer)"_s;
    return u"cast(extract(month from "_s + column + u") as integer)"_s;
}

QString Dialect::startsWithPattern(const QString& prefix)
{
    // No stored text is longer than this, so nothing starts with a longer prefix; the pattern
    // says so in a length the embedded engine accepts.
    if (prefix.trimmed().size() > ValueLimits::LongestText)
        return QString(ValueLimits::LongestText + 1, u'_');
    QString escaped;
    escaped.reserve(prefix.size() + 1);
    for (const QChar c : prefix.trimmed()) {
        if (c == u'%' || c == u'_' || c == u'\\')
            escaped.append(u'\\');
        escaped.append(c);
    }
    return escaped + u'%';
}
