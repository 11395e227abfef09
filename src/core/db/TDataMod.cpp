#include "TDataMod.h"

#include "DbError.h"
#include "Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QUuid>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int ConnectTimeoutSeconds = 10;

QString quotedOption(const QString& value)
{
    QString escaped = value;
    escaped.replace(u'\\', u"\\\\"_s).replace(u'\'', u"\\'"_s);
    return u"'"_s + escaped + u"'"_s;
}

void configureServer(QSqlDatabase& db, const ConnectionSettings& s, const QString& database)
{
    db.setHostName(s.host);
    db.setPort(s.port);
    db.setDatabaseName(database);
    if (!s.osUserAuth)
        db.setUserName(s.login);
    QStringList options{u"connect_timeout=%1"_s.arg(ConnectTimeoutSeconds)};
    if (!s.osUserAuth && !s.passwordFile.isEmpty())
        options << u"passfile="_s + quotedOption(s.passwordFile);
    db.setConnectOptions(options.join(u';'));
}

void configureSqlite(QSqlDatabase& db, const ConnectionSettings& s)
{
    QDir().mkpath(QFileInfo(s.sqliteFile).absolutePath());
    db.setDatabaseName(s.sqliteFile);
    db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(Dialect::WriterWaitMilliseconds));
}

void openOrThrow(QSqlDatabase& db)
{
    if (!db.open())
        throw DbError(db.lastError().text());
}

// What every session of the program starts with.
void startSession(const QSqlDatabase& db, const Dialect& dialect)
{
    if (dialect.isSQLite()) {
        // Several programs may share the file: readers never block the one writer. Each commit
        // reaches the disk before it returns, so a saved document survives a power cut.
        DbQuery(db, u"pragma journal_mode=wal"_s).exec();
        DbQuery(db, u"pragma synchronous=full"_s).exec();
        return;
    }
    // The idempotent schema script would otherwise fill the log with "already exists" notes.
    DbQuery(db, u"set client_min_messages = warning"_s).exec();
    // Statements stay prepared for the session (see DbQuery); a plan made once for any value
    // would keep what suited the tables when they were small, so each run is planned anew.
    DbQuery(db, u"set plan_cache_mode = force_custom_plan"_s).exec();
    DbQuery(db, dialect.boundedLockWait()).exec();
}

} // namespace

TDataMod::TDataMod(const QString& connectionName) : m_connectionName(connectionName) {}

TDataMod::~TDataMod()
{
    close();
}

void TDataMod::open(const ConnectionSettings& settings)
{
    close();
    m_settings = settings;
    m_dialect = Dialect(settings.engine);
    QSqlDatabase db = QSqlDatabase::addDatabase(m_dialect.driverName(), m_connectionName);
    if (m_dialect.isSQLite())
        configureSqlite(db, settings);
    else
        configureServer(db, settings, settings.database);
    openOrThrow(db);
    startSession(db, m_dialect);
}

void TDataMod::reopenBroken() const
{
    DbQuery::forgetPrepared(m_connectionName);
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    db.close();
    try {
        openOrThrow(db);
        startSession(db, m_dialect);
    } catch (const DbError& e) {
        DbQuery::markBroken(m_connectionName); // tried again at the next use
        throw DbError(DbError::ConnectionLostMessage + u" ("_s + e.message().simplified() + u')');
    }
}

void TDataMod::close()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    DbQuery::forgetPrepared(m_connectionName);
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool TDataMod::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && connection().isOpen();
}

QSqlDatabase TDataMod::db() const
{
    if (DbQuery::isBroken(m_connectionName) && !Transaction::isOpenOn(connection()))
        reopenBroken();
    return connection();
}

QSqlDatabase TDataMod::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QString TDataMod::location() const
{
    if (m_dialect.isSQLite())
        return QDir::toNativeSeparators(QFileInfo(m_settings.sqliteFile).absoluteFilePath());
    const QString host = m_settings.host.isEmpty() ? u"local socket"_s : m_settings.host;
    return u"postgresql://%1:%2/%3"_s.arg(host).arg(m_settings.port).arg(m_settings.database);
}

void TDataMod::ensureServerDatabase(const ConnectionSettings& settings)
{
    if (settings.engine != Dialect::Engine::PostgreSQL)
        return;
    const QString name = u"maintenance-"_s + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, name);
        configureServer(db, settings, u"postgres"_s);
        openOrThrow(db);
        auto exists = [&] {
            return scalar(db, u"select 1 from pg_database where datname = ?"_s, settings.database)
                .isValid();
        };
        if (!exists()) {
            QString identifier = settings.database;
            identifier.replace(u'"', u"\"\""_s);
            try {
                DbQuery(db, u"create database \""_s + identifier + u"\""_s).exec();
            } catch (const DbError&) {
                // A second workstation may have created it in the meantime.
                if (!exists())
                    throw;
            }
        }
        // The statements kept for the connection are released while it is still open.
        DbQuery::forgetPrepared(name);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
