/*
 * Wraps QSqlQuery so that callers can write statements with :name or ? markers and bind values in
 * order. The constructor rewrites named markers as positional ones and counts the markers outside
 * quoted text. It prepares the statement only when there is at least one marker. add refuses a
 * value beyond that count, and exec refuses to run until every marker has a value.
 */
#include "DbQuery.h"

#include "DbError.h"
#include "Guid.h"

#include <QSqlError>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isMarkerChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Counts ? only outside single-quoted literals. A doubled quote inside a literal flips the flag
// twice, so the flag ends where it started.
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

} // namespace

// Turns each :name into ? and leaves :: casts and quoted text untouched. For example, "where a=:x
// and b::int>0" becomes "where a=? and b::int>0". A colon that is not followed by a letter, digit
// or underscore is kept as it is.
QString DbQuery::toPositional(const QString& statement)
{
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
    : m_query(db), m_statement(toPositional(statement))
{
    // PostgreSQL streams a forward-only result row by row, and a second statement on the same
    // connection would then discard it; reading a result while running another is common here.
    m_query.setForwardOnly(db.driverName() == u"QSQLITE"_s);
    m_markers = countMarkers(m_statement);
    if (m_markers > 0 && !m_query.prepare(m_statement))
        throw DbError(m_query.lastError().text(), statement);
}

DbQuery& DbQuery::add(const QVariant& value)
{
    if (m_bound >= m_markers)
        throw DbError(u"more values than parameters"_s, m_statement);
    m_query.addBindValue(value);
    ++m_bound;
    return *this;
}

DbQuery& DbQuery::bind(const QString& text)
{
    // Text is trimmed before binding, so surrounding blanks never reach the database.
    return add(text.trimmed());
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
    return add(value);
}

DbQuery& DbQuery::bind(const QDate& date)
{
    return add(date);
}

DbQuery& DbQuery::bindNull()
{
    return add(QVariant());
}

DbQuery& DbQuery::exec()
{
    if (m_bound != m_markers)
        throw DbError(u"%1 parameters, %2 values bound"_s.arg(m_markers).arg(m_bound), m_statement);
    // A statement with no markers was never prepared, so it is run from its text instead.
    const bool ok = m_markers > 0 ? m_query.exec() : m_query.exec(m_statement);
    if (!ok)
        throw DbError(m_query.lastError().text(), m_statement);
    return *this;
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
    // A value that is not a QDate is read from its first ten characters as an ISO date, so text
    // with a time after the day still gives the day. Anything that cannot be parsed gives an
    // invalid QDate.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

bool DbQuery::isNull(int column) const
{
    return field(column).isNull();
}
