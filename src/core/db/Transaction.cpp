/*
 * Counts open transactions per thread and per connection name so that only the outermost one
 * begins and commits a real transaction, while each inner one uses a savepoint named after its
 * depth. The constructor begins the transaction or savepoint, raises the count and, when it is
 * outermost, takes the dialect's writer lock. commit() and rollback() both lower the count through
 * close().
 */
#include "Transaction.h"

#include "DbError.h"
#include "DbQuery.h"
#include "Dialect.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace {

// How many transactions are open on each connection of this thread.
QHash<QString, int>& openDepths()
{
    // thread_local, so a transaction open on one thread never turns another thread's into a
    // savepoint.
    thread_local QHash<QString, int> depths;
    return depths;
}

// Runs a statement that waits for the other writers; a wait that runs out is told as such.
void runWaitingForWriters(const QSqlDatabase& db, const QString& statement)
{
    try {
        DbQuery(db, statement).exec();
    } catch (const DbError& e) {
        if (!Dialect::isContention(e))
            throw;
        // Only contention becomes BusyMessage, keeping the statement and engine code; any other
        // failure passes through unchanged.
        throw DbError(Transaction::BusyMessage, e.statement(), e.engineCode());
    }
}

} // namespace

Transaction::Transaction(const QSqlDatabase& db, const Dialect& dialect) : m_db(db)
{
    const int depth = openDepths().value(m_db.connectionName());
    if (depth > 0)
        m_savepoint = u"vx_nested_%1"_s.arg(depth);
    if (depth > 0)
        DbQuery(m_db, u"savepoint "_s + m_savepoint).exec();
    else
        runWaitingForWriters(m_db, dialect.beginWriteTransaction());
    m_open = true;
    // The count is raised only after the begin succeeded, so a begin that throws leaves it as it
    // was.
    ++openDepths()[m_db.connectionName()];
    if (depth == 0)
        takeWriterLock(dialect);
}

bool Transaction::isOpenOn(const QSqlDatabase& db)
{
    return openDepths().value(db.connectionName()) > 0;
}

void Transaction::takeWriterLock(const Dialect& dialect)
{
    const QString lock = dialect.writerLock();
    if (lock.isEmpty())
        return;
    try {
        runWaitingForWriters(m_db, lock);
    } catch (...) {
        // A throwing constructor runs no destructor, so this undoes the begin and the count here.
        rollback();
        throw;
    }
}

void Transaction::close()
{
    m_open = false;
    if (--openDepths()[m_db.connectionName()] <= 0)
        openDepths().remove(m_db.connectionName());
}

void Transaction::rollback() noexcept
{
    // The count drops first, even when the rollback statement then fails.
    close();
    try {
        if (m_savepoint.isEmpty()) {
            DbQuery(m_db, u"rollback"_s).exec();
            return;
        }
        DbQuery(m_db, u"rollback to savepoint "_s + m_savepoint).exec();
        // A rollback to a savepoint keeps the savepoint, so it is released afterwards.
        DbQuery(m_db, u"release savepoint "_s + m_savepoint).exec();
    } catch (...) {
        // The connection is gone; the engine has dropped the transaction with it.
    }
}

Transaction::~Transaction()
{
    if (m_open)
        rollback();
}

void Transaction::commit()
{
    DbQuery(m_db, m_savepoint.isEmpty() ? u"commit"_s : u"release savepoint "_s + m_savepoint)
        .exec();
    // When commit throws, m_open stays true and the destructor rolls back.
    close();
}
