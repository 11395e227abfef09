#pragma once

#include <QString>
#include <QStringList>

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

    // Writers are serialised from the first statement of a transaction, so that a check-then-write
    // (a next number, a seed row) never races a second workstation.
    QString beginWriteTransaction() const;
    // Extra statement run right after the begin; empty where the begin itself locks.
    QString writerLock() const;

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
