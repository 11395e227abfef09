#include "WriteTransaction.h"

#include <QRandomGenerator>

namespace WriteTransaction {

namespace {

// A short pause that grows with the attempt, spread so that two workstations that met once do not
// meet again on the next try.
void pauseBefore(int attempt)
{
    const int base = 20 * attempt;
    QThread::msleep(base + QRandomGenerator::global()->bounded(base * 4));
}

} // namespace

void retryOrThrow(const DbError& failure, int attempt, bool nested)
{
    if (nested || !Dialect::isConflict(failure))
        throw failure;
    if (attempt >= Attempts)
        throw DbError(Transaction::BusyMessage, failure.statement(), failure.engineCode());
    pauseBefore(attempt);
}

} // namespace WriteTransaction
