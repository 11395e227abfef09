/*
 * Checks the retry rule of inWriteTransaction on each engine the fixture is instantiated for. A
 * step writes one row and then throws a DbError with a chosen engine code. The step is run again
 * for the codes the cases treat as conflicts, and it is reported at once for any other code. The
 * table's row count shows whether the last run committed. A second test nests the helper inside an
 * open Transaction, where the step runs once and the outer transaction's commit decides what
 * stays.
 */
#include "core/db/WriteTransaction.h"

#include "core/db/Guid.h"
#include "support/EngineTest.h"

using namespace Qt::Literals::StringLiterals;

class WriteTransactionTest : public SchemaEngineTest
{
protected:
    // Inserts one expense kind under a new key; counting these rows afterwards shows which runs
    // survived their rollback.
    void addExpenseKind(const QString& name)
    {
        data->query(u"insert into Sundres00(guid,sname,snum)values(?,?,1)"_s)
            .bindAll(Guid::create(), name)
            .exec();
    }
    int expenseKinds() { return scalar(db(), u"select count(*) from Sundres00"_s).toInt(); }
    // Only the engine code varies, so "engine failure" is the message seen when a code is not
    // retried.
    static DbError failure(const QString& engineCode)
    {
        return DbError(u"engine failure"_s, u"update"_s, engineCode);
    }
};

// A step that writes a row, then fails with `code` for its first `failures` runs.
TEST_P(WriteTransactionTest, ADeadlockRunsTheWholeStepAgainAndAPersistentOneIsReported)
{
    // Runs equal failures + 1 for a retried code that clears (1 → 2, 2 → 3); a conflict that never
    // clears stops at WriteTransaction::Attempts and surfaces as the busy message; other codes run
    // once.
    const struct
    {
        const char* name;
        QString code;
        int failures;
        int expectedRuns;
        int expectedRows;
        QString expectedMessage; // empty: the step succeeds
    } cases[] = {
        {"deadlock once", u"40P01"_s, 1, 2, 1, {}},
        {"serialization twice", u"40001"_s, 2, 3, 1, {}},
        {"snapshot busy for good", u"517"_s, 99, WriteTransaction::Attempts, 0,
         Transaction::BusyMessage},
        {"not a conflict", u"23505"_s, 99, 1, 0, u"engine failure"_s},
        {"a wait that ran out", u"55P03"_s, 99, 1, 0, u"engine failure"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the table so expectedRows counts only this case's surviving insert.
        data->query(u"delete from Sundres00"_s).exec();
        int runs = 0;
        QString message;
        QString engineCode;
        try {
            const int result = inWriteTransaction(*data, [&] {
                addExpenseKind(u"rent"_s);
                // The counter is raised before the comparison, so with failures = 1 the first run
                // throws and the second returns 7.
                if (++runs <= c.failures)
                    throw failure(c.code);
                return 7;
            });
            EXPECT_EQ(result, 7);
        } catch (const DbError& e) {
            message = e.message();
            engineCode = e.engineCode();
        }
        EXPECT_EQ(runs, c.expectedRuns);
        EXPECT_EQ(message, c.expectedMessage);
        if (!message.isEmpty()) {
            EXPECT_EQ(engineCode, c.code) << "the engine's code is kept for whoever reports it";
        }
        EXPECT_EQ(expenseKinds(), c.expectedRows) << "each run is rolled back before the next";
        // Whether the step succeeded or was reported, no transaction may remain open on the
        // connection.
        EXPECT_FALSE(Transaction::isOpenOn(db()));
    }
}

TEST_P(WriteTransactionTest, InsideAnOpenTransactionTheStepRunsOnceAndTheOuterOneDecides)
{
    int runs = 0;
    {
        Transaction outer(db(), data->dialect());
        addExpenseKind(u"outer"_s);
        // The same deadlock code that is retried at top level is thrown once here, because a retry
        // cannot restart the outer transaction; only the inner insert is undone.
        EXPECT_THROW(inWriteTransaction(*data,
                                        [&] {
                                            ++runs;
                                            addExpenseKind(u"inner"_s);
                                            throw failure(u"40P01"_s);
                                        }),
                     DbError);
        inWriteTransaction(*data, [&] { addExpenseKind(u"second inner"_s); });
        outer.commit();
    }
    EXPECT_EQ(runs, 1);
    // The two rows left are "outer" and "second inner", committed together by outer.commit().
    EXPECT_EQ(expenseKinds(), 2) << "the failed inner step alone was rolled back";
}

VX_INSTANTIATE_ENGINE_TESTS(WriteTransactionTest);
