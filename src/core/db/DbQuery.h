#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// One statement on the connection, with its parameters bound strictly by position.
// Markers may be written ":a0", ":a1", ":13" or "?"; each marker is its own parameter, even when
// a name repeats (Qt would otherwise merge repeated names into one value).
// Texts are trimmed on the way in and on the way out. Failures throw DbError.
class DbQuery
{
public:
    DbQuery(const QSqlDatabase& db, const QString& statement);
    ~DbQuery();
    DbQuery(const DbQuery&) = delete;
    DbQuery& operator=(const DbQuery&) = delete;
    DbQuery(DbQuery&& other) noexcept;
    DbQuery& operator=(DbQuery&&) = delete;

    // Values are held to ValueLimits: a write refuses what does not fit with a DbError, before
    // anything runs. A read (select) looks a text that cannot be stored up as one that matches
    // nothing stored, so that a search for it finds nothing. Texts are trimmed.
    DbQuery& bind(const QString& text);
    // A text bound as it is, untrimmed: a file name.
    DbQuery& bindVerbatim(const QString& text);
    DbQuery& bind(int value);
    DbQuery& bind(qint64 value);
    DbQuery& bind(double value);
    DbQuery& bind(const QDate& date);
    DbQuery& bind(const QDateTime& moment);
    DbQuery& bindNull();

    template <typename... Values> DbQuery& bindAll(const Values&... values)
    {
        (bind(values), ...);
        return *this;
    }

    // Promises that the rows are read to the end before anything else runs on the connection,
    // so a server's rows may stream in one by one rather than be held whole. Call before exec().
    DbQuery& readToTheEndFirst();

    // Runs the statement; for a read, walk the rows with next().
    DbQuery& exec();
    bool next();

    // Field readers; a NULL field reads as an empty text, 0 or an invalid date.
    QString text(int column) const;
    QString text(const QString& column) const;
    QString guid(int column) const;
    int integer(int column) const;
    int integer(const QString& column) const;
    double number(int column) const;
    double number(const QString& column) const;
    QDate date(int column) const;
    bool isNull(int column) const;

    int rowsAffected() const { return m_query.numRowsAffected(); }
    QSqlQuery& raw() { return m_query; }

    // The statement with every named marker turned into "?", string literals and "::" casts kept.
    static QString toPositional(const QString& statement);

    // Drops the prepared statements kept for the connection, and its broken mark; called before
    // it closes or opens again.
    static void forgetPrepared(const QString& connectionName);
    // Whether a statement found the connection broken (the server went away or ended the
    // session); its owner opens it again before the next use (TDataMod::db).
    static bool isBroken(const QString& connectionName);
    static void markBroken(const QString& connectionName);

private:
    QVariant field(int column) const;
    QVariant field(const QString& column) const;
    DbQuery& add(const QVariant& value);
    bool isRead() const;
    // Throws the engine's failure of the statement; a cause outside the program (a full disk, a
    // read-only or damaged file, a server that went away) is told in the user's words, the
    // engine's text after it. A connection the server dropped is marked broken.
    [[noreturn]] void throwFailure() const;

    QSqlQuery m_query;
    QString m_statement;
    QString m_connectionName;
    int m_markers = 0;
    int m_bound = 0;
};

// The first column of the first row; an invalid QVariant when the result is empty.
template <typename... Values>
QVariant scalar(const QSqlDatabase& db, const QString& statement, const Values&... values)
{
    DbQuery query(db, statement);
    query.bindAll(values...).exec();
    return query.next() ? query.raw().value(0) : QVariant();
}
