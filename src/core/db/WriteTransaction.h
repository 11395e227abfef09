#pragma once

#include "core/db/DbError.h"
#include "core/db/Dialect.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"

#include <QThread>
#include <type_traits>

// Runs `step` in one write transaction and commits it. When the engine ended the transaction to
// break a deadlock or a serialization conflict with another workstation, the whole step runs
// again, up to WriteTransaction::Attempts times in all; a conflict that persists is thrown as
// Transaction::BusyMessage with the engine's code. Inside an open transaction the step runs once:
// the outermost transaction is the one that may run again. `step` writes only to the database,
// so that running it again repeats nothing else.
template <typename Step> auto inWriteTransaction(const TDataMod& data, Step&& step);

namespace WriteTransaction {

inline constexpr int Attempts = 3;

// Whether a failed attempt is run again; throws the failure to report when it is not.
void retryOrThrow(const DbError& failure, int attempt, bool nested);

} // namespace WriteTransaction

template <typename Step> auto inWriteTransaction(const TDataMod& data, Step&& step)
{
    const bool nested = Transaction::isOpenOn(data.db());
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction transaction(data.db(), data.dialect());
            if constexpr (std::is_void_v<std::invoke_result_t<Step&>>) {
                step();
                transaction.commit();
                return;
            } else {
                auto result = step();
                transaction.commit();
                return result;
            }
        } catch (const DbError& failure) {
            WriteTransaction::retryOrThrow(failure, attempt, nested);
        }
    }
}
