#include "DbQuery.h"

#include "DbError.h"
#include "Guid.h"
#include "ValueLimits.h"

#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isMarkerChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

int countMarkers(const QString& positional)
{
    int count = 0;
    bool inString = false;
    for (const QChar c : positional) {
        if (c == u'\'')
            inString = !inString;
        else if (c == u'?' && !inString)
            ++count;
    }
    return count;
}

// Statements with parameters are prepared once per connection and kept for the next query of
// the same text: preparing costs a round trip to a server (and another to release it), and on
// SQLite about as much as running a small query. A statement in use is not shared; a second
// query of the same text meanwhile prepares its own.
class PreparedStatements
{
public:
    static PreparedStatements& ofThread()
    {
        thread_local PreparedStatements statements;
        return statements;
    }

    std::optional<QSqlQuery> take(const QSqlDatabase& db, const QString& statement)
    {
        Connection& connection = m_connections[db.connectionName()];
        if (connection.driver != db.driver()) // reopened: what was kept belongs to the old one
            connection = {db.driver(), {}, 0};
        QList<QSqlQuery>& idle = connection.idle[statement];
        if (idle.isEmpty())
            return std::nullopt;
        --connection.kept;
        return idle.takeLast();
    }

    void give(const QString& connectionName, const QString& statement, QSqlQuery& query)
    {
        Connection& connection = m_connections[connectionName];
        if (connection.driver != query.driver() || connection.kept >= MaxKept)
            return;
        query.finish();
        connection.idle[statement].append(std::move(query));
        ++connection.kept;
    }

    void forget(const QString& connectionName)
    {
        m_connections.remove(connectionName);
        m_broken.remove(connectionName);
    }

    void markBroken(const QString& connectionName) { m_broken.insert(connectionName); }
    bool isBroken(const QString& connectionName) const { return m_broken.contains(connectionName); }

private:
    // Enough for every fixed statement of the program; statements with a varying number of
    // markers beyond that are prepared each time.
    static constexpr int MaxKept = 400;

    struct Connection
    {
        const QSqlDriver* driver = nullptr;
        QHash<QString, QList<QSqlQuery>> idle;
        int kept = 0;
    };

    QHash<QString, Connection> m_connections;
    QSet<QString> m_broken;
};

bool isSessionGone(const QString& code)
{
    return code.startsWith(u"08"_s) || code.startsWith(u"57P0"_s);
}

// The server's session is gone: it ended the session or the connection failed (SQLSTATE classes
// 57P0x and 08). A failure with no code at all comes from the client's side; a probe tells
// whether the connection still answers.
bool lostTheServer(const QSqlQuery& failed, const QString& connectionName)
{
    if (failed.driver() == nullptr || failed.driver()->dbmsType() != QSqlDriver::PostgreSQL)
        return false;
    const QString code = failed.lastError().nativeErrorCode();
    if (!code.isEmpty())
        return isSessionGone(code);
    QSqlQuery probe(QSqlDatabase::database(connectionName, false));
    if (probe.exec(u"select 1"_s))
        return false;
    const QString probeCode = probe.lastError().nativeErrorCode();
    return probeCode.isEmpty() || isSessionGone(probeCode);
}

// The user's words for a failure whose cause lies outside the program (the disk, the file's
// place, the file itself); empty for any other. SQLite's extended codes keep the primary code in
// their low byte.
QString causeOutside(const QSqlQuery& failed)
{
    const QString code = failed.lastError().nativeErrorCode();
    if (failed.driver() == nullptr || failed.driver()->dbmsType() != QSqlDriver::SQLite)
        return code == u"53100"_s ? DbError::DiskFullMessage : QString();
    bool numeric = false;
    const int primary = code.toInt(&numeric) & 0xff;
    if (!numeric)
        return {};
    switch (primary) {
    case 13: // SQLITE_FULL
        return DbError::DiskFullMessage;
    case 8:  // SQLITE_READONLY
    case 14: // SQLITE_CANTOPEN
        return DbError::ReadOnlyMessage;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return DbError::DamagedFileMessage;
    default:
        return {};
    }
}

} // namespace

bool DbQuery::isBroken(const QString& connectionName)
{
    return PreparedStatements::ofThread().isBroken(connectionName);
}

void DbQuery::markBroken(const QString& connectionName)
{
    PreparedStatements::ofThread().markBroken(connectionName);
}

void DbQuery::forgetPrepared(const QString& connectionName)
{
    PreparedStatements::ofThread().forget(connectionName);
}

QString DbQuery::toPositional(const QString& statement)
{
    if (!statement.contains(u':'))
        return statement; // most statements: no named marker, nothing to copy
    QString out;
    out.reserve(statement.size());
    bool inString = false;
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement.at(i);
        if (c == u'\'') {
            inString = !inString;
            out.append(c);
            continue;
        }
        if (inString || c != u':') {
            out.append(c);
            continue;
        }
        const bool isCast = i + 1 < statement.size() && statement.at(i + 1) == u':';
        if (isCast) {
            out.append(u"::"_s);
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < statement.size() && isMarkerChar(statement.at(end)))
            ++end;
        if (end == i + 1) {
            out.append(c);
            continue;
        }
        out.append(u'?');
        i = end - 1;
    }
    return out;
}

DbQuery::DbQuery(const QSqlDatabase& db, const QString& statement)
    : m_query(db), m_statement(toPositional(statement)), m_connectionName(db.connectionName())
{
    m_markers = countMarkers(m_statement);
    // PostgreSQL streams a forward-only result row by row, and a second statement on the same
    // connection would then discard it; reading a result while running another is common here.
    const bool forwardOnly = db.driverName() == u"QSQLITE"_s;
    if (m_markers > 0) {
        if (std::optional<QSqlQuery> kept = PreparedStatements::ofThread().take(db, m_statement)) {
            m_query = std::move(*kept);
            m_query.setForwardOnly(forwardOnly); // whatever its last user asked for
            return;
        }
    }
    m_query.setForwardOnly(forwardOnly);
    if (m_markers > 0 && !m_query.prepare(m_statement))
        throwFailure();
}

DbQuery::DbQuery(DbQuery&& other) noexcept
    : m_query(std::move(other.m_query)), m_statement(std::move(other.m_statement)),
      m_connectionName(std::move(other.m_connectionName)), m_markers(other.m_markers),
      m_bound(other.m_bound)
{
    other.m_markers = 0; // the moved-from query gives nothing back
}

DbQuery::~DbQuery()
{
    // raw() may have run another text on it meanwhile.
    if (m_markers > 0 && m_query.lastQuery() == m_statement)
        PreparedStatements::ofThread().give(m_connectionName, m_statement, m_query);
}

DbQuery& DbQuery::readToTheEndFirst()
{
    m_query.setForwardOnly(true);
    return *this;
}

DbQuery& DbQuery::add(const QVariant& value)
{
    if (m_bound >= m_markers)
        throw DbError(u"more values than parameters"_s, m_statement);
    m_query.bindValue(m_bound, value); // by index: a kept statement may hold older values
    ++m_bound;
    return *this;
}

DbQuery& DbQuery::bind(const QString& text)
{
    if (ValueLimits::textFits(text))
        return add(text.trimmed());
    if (!isRead())
        throw DbError(ValueLimits::whyTextDoesNotFit(text), m_statement);
    return add(ValueLimits::withUnstorablePartsReplaced(text).trimmed());
}

DbQuery& DbQuery::bindVerbatim(const QString& text)
{
    if (!ValueLimits::textFits(text))
        throw DbError(ValueLimits::whyTextDoesNotFit(text), m_statement);
    return add(text);
}

bool DbQuery::isRead() const
{
    const QString start = m_statement.trimmed().left(6);
    return start.compare(u"select"_s, Qt::CaseInsensitive) == 0 ||
           start.startsWith(u"with"_s, Qt::CaseInsensitive);
}

DbQuery& DbQuery::bind(int value)
{
    return add(value);
}

DbQuery& DbQuery::bind(qint64 value)
{
    return add(value);
}

DbQuery& DbQuery::bind(double value)
{
    if (!ValueLimits::numberFits(value))
        throw DbError(u"رقم خارج الحدود المقبولة"_s, m_statement);
    return add(value);
}

DbQuery& DbQuery::bind(const QDate& date)
{
    if (!ValueLimits::dateFits(date))
        throw DbError(u"تاريخ خارج الحدود المقبولة"_s, m_statement);
    return add(date);
}

DbQuery& DbQuery::bind(const QDateTime& moment)
{
    if (!ValueLimits::dateFits(moment.date()))
        throw DbError(u"تاريخ خارج الحدود المقبولة"_s, m_statement);
    return add(moment);
}

DbQuery& DbQuery::bindNull()
{
    return add(QVariant());
}

DbQuery& DbQuery::exec()
{
    if (m_bound != m_markers)
        throw DbError(u"%1 parameters, %2 values bound"_s.arg(m_markers).arg(m_bound), m_statement);
    const bool ok = m_markers > 0 ? m_query.exec() : m_query.exec(m_statement);
    if (!ok)
        throwFailure();
    return *this;
}

void DbQuery::throwFailure() const
{
    const QSqlError error = m_query.lastError();
    QString message = causeOutside(m_query);
    if (message.isEmpty() && lostTheServer(m_query, m_connectionName)) {
        PreparedStatements::ofThread().markBroken(m_connectionName);
        message = DbError::ConnectionLostMessage;
    }
    if (message.isEmpty())
        throw DbError(error.text(), m_statement, error.nativeErrorCode());
    throw DbError(message + u" ("_s + error.text().simplified() + u')', m_statement,
                  error.nativeErrorCode());
}

bool DbQuery::next()
{
    return m_query.next();
}

QVariant DbQuery::field(int column) const
{
    return m_query.value(column);
}

QVariant DbQuery::field(const QString& column) const
{
    return m_query.value(column);
}

QString DbQuery::text(int column) const
{
    return field(column).toString().trimmed();
}

QString DbQuery::text(const QString& column) const
{
    return field(column).toString().trimmed();
}

QString DbQuery::guid(int column) const
{
    return Guid::normalize(field(column).toString());
}

int DbQuery::integer(int column) const
{
    return field(column).toInt();
}

int DbQuery::integer(const QString& column) const
{
    return field(column).toInt();
}

double DbQuery::number(int column) const
{
    return field(column).toDouble();
}

double DbQuery::number(const QString& column) const
{
    return field(column).toDouble();
}

QDate DbQuery::date(int column) const
{
    const QVariant value = field(column);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

bool DbQuery::isNull(int column) const
{
    return field(column).isNull();
}
