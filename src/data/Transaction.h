#pragma once

#include <QSqlDatabase>

class Dialect;

// One database transaction for a multi-statement write. Writers are serialised from the start
// (see Dialect::beginWriteTransaction). Rolls back on destruction unless commit() was called.
class Transaction
{
public:
    Transaction(const QSqlDatabase& db, const Dialect& dialect);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    void rollback() noexcept;

    QSqlDatabase m_db;
    bool m_open = false;
};
