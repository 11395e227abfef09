#pragma once

#include <QString>
#include <QStringList>

class DbError;

// Every difference between the embedded engine (SQLite) and the shared server (PostgreSQL)
// lives here, so that a further engine is a contained addition.
class Dialect
{
public:
    enum class Engine
    {
        SQLite,
        PostgreSQL
    };

    explicit Dialect(Engine engine = Engine::SQLite) : m_engine(engine) {}

    Engine engine() const { return m_engine; }
    bool isSQLite() const { return m_engine == Engine::SQLite; }
    QString driverName() const;
    QString engineName() const;

    // The schema script is written once with ${TOKENS} for column types and key defaults.
    QString expandSchema(const QString& script) const;

    // The names of the indexes of the program's tables, one a row.
    QString indexNames() const;
    // Every column of the program's tables: table, column and type, each in lower case, a row
    // each.
    QString tableColumns() const;

    // Writers are serialised from the first statement of a transaction, so that a check-then-write
    // (a next number, a seed row) never races a second workstation.
    QString beginWriteTransaction() const;
    // Extra statement run right after the begin; empty where the begin itself locks.
    QString writerLock() const;
    // Session settings that bound every wait for a lock, as the embedded engine's busy timeout
    // does; empty where the connection options already bound it.
    QString boundedLockWait() const;
    // How long a writer waits for another workstation's write before it gives up.
    static constexpr int WriterWaitMilliseconds = 15000;

    // True when a statement failed only because other writers were in the way: the wait for the
    // lock ran out, or the engine ended it to break a deadlock or a serialization conflict.
    // The same work may succeed when tried again.
    static bool isContention(const DbError& error);
    // True when the engine ended the transaction to break a deadlock or a serialization conflict:
    // the part of contention that is worth running again at once.
    static bool isConflict(const DbError& error);

    // Lets the planner see the rows written so far, those of the open transaction included, so
    // that a long batch is not planned for the empty tables it started from; empty where the
    // engine plans without gathered statistics.
    QString refreshPlannerStatistics(const QStringList& tables) const;

    // "Starts with" on a text column: case-insensitive, '%' and '_' of the user taken literally.
    // Bind the value made by startsWithPattern().
    QString startsWith(const QString& column) const;
    static QString startsWithPattern(const QString& prefix);

    // The month (1 to 12) of a date column, as an integer.
    QString monthOf(const QString& column) const;

private:
    Engine m_engine;
};
