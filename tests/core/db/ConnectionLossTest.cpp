#include "core/db/DbError.h"
#include "core/db/Guid.h"
#include "core/db/Transaction.h"
#include "support/EngineTest.h"

#include <QUuid>

using namespace Qt::Literals::StringLiterals;

// The server ends the program's session in the middle of its work (a restart, a network drop, an
// administrator): the work in hand fails with the message that says so and keeps nothing, and
// the next piece of work finds the connection open again.
class ConnectionLossTest : public SchemaEngineTest
{
protected:
    void SetUp() override
    {
        SchemaEngineTest::SetUp();
        if (GetParam() != Dialect::Engine::PostgreSQL)
            GTEST_SKIP() << "only a server goes away";
    }

    // Ends this test's session from a second connection, as the server's administrator would.
    void endSession()
    {
        const int pid = scalar(db(), u"select pg_backend_pid()"_s).toInt();
        TDataMod administrator(u"administrator-"_s + QUuid::createUuid().toString(QUuid::Id128));
        administrator.open(settings);
        scalar(administrator.db(), u"select pg_terminate_backend(?)"_s, pid);
    }

    int expenseKinds() { return scalar(db(), u"select count(*) from Sundres00"_s).toInt(); }

    void addExpenseKind()
    {
        data->query(u"insert into Sundres00(guid,sname,snum)values(?,'rent',1)"_s)
            .bind(Guid::create())
            .exec();
    }

    static void expectConnectionLost(const std::function<void()>& work)
    {
        try {
            work();
            ADD_FAILURE() << "the work went on over a session the server had ended";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().startsWith(DbError::ConnectionLostMessage))
                << e.message().toStdString();
        }
    }
};

TEST_P(ConnectionLossTest, AReadFailsWithTheMessageAndTheNextOneFindsTheConnectionAgain)
{
    addExpenseKind();
    endSession();
    expectConnectionLost(
        [&] { scalar(db(), u"select count(*) from Sundres00 where snum=?"_s, 1); });
    EXPECT_EQ(expenseKinds(), 1);
    EXPECT_EQ(scalar(db(), u"show lock_timeout"_s).toString(), u"15s"_s)
        << "the new session is set up as the first was";
}

TEST_P(ConnectionLossTest, AWriteCutOffInItsTransactionKeepsNothingAndTheNextWriteIsKept)
{
    expectConnectionLost([&] {
        Transaction transaction(db(), data->dialect());
        addExpenseKind();
        endSession();
        addExpenseKind();
        transaction.commit();
    });
    EXPECT_FALSE(Transaction::isOpenOn(db()));
    EXPECT_EQ(expenseKinds(), 0);

    Transaction transaction(db(), data->dialect());
    addExpenseKind();
    transaction.commit();
    EXPECT_EQ(expenseKinds(), 1);
}

VX_INSTANTIATE_ENGINE_TESTS(ConnectionLossTest);
