/*
 * Begins a write transaction, then takes the dialect's writer lock when the dialect names one.
 */
#include "Transaction.h"

#include "DbQuery.h"
#include "Dialect.h"

using namespace Qt::Literals::StringLiterals;

Transaction::Transaction(const QSqlDatabase& db, const Dialect& dialect) : m_db(db)
{
    DbQuery(m_db, dialect.beginWriteTransaction()).exec();
    m_open = true;
    const QString lock = dialect.writerLock();
    if (lock.isEmpty())
        return;
    // A failed lock is rolled back here, because the destructor does not run for an object whose
    // constructor throws.
    try {
        DbQuery(m_db, lock).exec();
    } catch (...) {
        rollback();
        throw;
    }
}

void Transaction::rollback() noexcept
{
    m_open = false;
    try {
        DbQuery(m_db, u"rollback"_s).exec();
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
    DbQuery(m_db, u"commit"_s).exec();
    // The flag is cleared only after a successful commit, so a failed commit still rolls back in
    // the destructor.
    m_open = false;
}
