#pragma once

#include <QSqlDatabase>
#include <QString>

class Dialect;

// One database transaction for a multi-statement write. Writers are serialised from the start
// (see Dialect::beginWriteTransaction). Rolls back on destruction unless commit() was called.
// Opened while another is open on the same connection, it becomes a savepoint of that one: a
// batch of saves then shares one commit, and each save still rolls back alone. A writer waits a
// bounded time for the others.
class Transaction
{
public:
    Transaction(const QSqlDatabase& db, const Dialect& dialect);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

    // Whether a transaction is open on the connection in this thread.
    static bool isOpenOn(const QSqlDatabase& db);

    // Thrown (as DbError) when another workstation's write held the database longer than a
    // writer waits (Dialect::WriterWaitMilliseconds).
    static inline const QString BusyMessage =
        QStringLiteral("قاعدة البيانات مشغولة بعملية على جهاز آخر، أعد المحاولة بعد قليل");

private:
    void takeWriterLock(const Dialect& dialect);
    void rollback() noexcept;
    void close();

    QSqlDatabase m_db;
    QString m_savepoint; // empty: the outermost transaction
    bool m_open = false;
};
