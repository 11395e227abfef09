/*
 * Tests DbQuery and Transaction on each engine. It covers the rewrite of named markers into
 * positional ones, binding and trimming of values, refusal of values the engines would not store
 * alike, nesting of transactions and case-insensitive prefix search. The last test reuses one
 * statement after a straight-through read. Every engine test works on a table t whose column types
 * come from the dialect's schema placeholders.
 */
#include "core/db/DbQuery.h"

#include "core/db/DbError.h"
#include "core/db/Guid.h"
#include "core/db/Transaction.h"
#include "core/db/ValueLimits.h"
#include "support/EngineTest.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

// Each named marker becomes its own ?, even when a name repeats, so :a1 used three times needs
// three bound values. Numeric names such as :13 are rewritten too, while a quoted ':a1' and a ::
// cast are left as they are.
TEST(DbQueryPositional, EveryMarkerBecomesItsOwnPosition)
{
    EXPECT_EQ(
        DbQuery::toPositional(u"update payt00 set amount= :a0,userguid=:a1 where guid= :a1"_s),
        u"update payt00 set amount= ?,userguid=? where guid= ?"_s);
    EXPECT_EQ(DbQuery::toPositional(u"ch11=:13,ch30= :32 and x=?"_s), u"ch11=?,ch30= ? and x=?"_s);
    EXPECT_EQ(DbQuery::toPositional(u"select ':a1', x::text from t where y=:a"_s),
              u"select ':a1', x::text from t where y=?"_s);
}

class DbQueryTest : public EngineTest
{
protected:
    // The column types come from ${KEY}, ${TEXT}, ${NUMBER}, ${DATE} and ${INTEGER} expanded for
    // the engine under test.
    void prepareDatabase() override
    {
        data->query(u"create table t (guid %1, name %2, qty %3, d %4, n %5)"_s.arg(
                        data->dialect().expandSchema(u"${KEY}"_s),
                        data->dialect().expandSchema(u"${TEXT}"_s),
                        data->dialect().expandSchema(u"${NUMBER}"_s),
                        data->dialect().expandSchema(u"${DATE}"_s),
                        data->dialect().expandSchema(u"${INTEGER}"_s)))
            .exec();
    }

    // Row count of t, read through a separate statement.
    int count() { return scalar(db(), u"select count(*) from t"_s).toInt(); }
};

TEST_P(DbQueryTest, RepeatedNamesBindSeparatelyAndTextsAreTrimmed)
{
    // The four :a1 markers take the four values in order; the name is stored with its surrounding
    // spaces trimmed.
    data->query(u"insert into t(name,qty,d,n)values(:a1,:a1,:a1,:a1)"_s)
        .bindAll(u"  اسبرين  "_s, 2.5, QDate(2026, 12, 1), 7)
        .exec();
    DbQuery read = data->query(u"select guid,name,qty,d,n from t where name=:a and n=:a"_s);
    // The bound search text is trimmed as well, so the trailing space still matches.
    read.bindAll(u"اسبرين "_s, 7).exec();
    ASSERT_TRUE(read.next());
    // The guid column, left out of the insert, still reads back as a valid key.
    EXPECT_TRUE(Guid::isValid(read.text(0))) << read.text(0).toStdString();
    EXPECT_EQ(read.text(1), u"اسبرين"_s);
    EXPECT_DOUBLE_EQ(read.number(2), 2.5);
    EXPECT_EQ(read.date(3), QDate(2026, 12, 1));
    EXPECT_EQ(read.integer(4), 7);
    EXPECT_FALSE(read.next());
}

TEST_P(DbQueryTest, DateRangesIncludeBothEnds)
{
    for (int day : {1, 15, 31})
        data->query(u"insert into t(d)values(?)"_s).bind(QDate(2026, 1, day)).exec();
    // Both end dates are included: days 1 and 31 count along with 15.
    EXPECT_EQ(scalar(db(), u"select count(*) from t where d between ? and ?"_s, QDate(2026, 1, 1),
                     QDate(2026, 1, 31))
                  .toInt(),
              3);
}

TEST_P(DbQueryTest, WrongParameterCountAndBadStatementsThrow)
{
    // Two markers with one value bound must throw, and nothing is inserted.
    EXPECT_THROW(data->query(u"insert into t(name,qty)values(:a0,:a1)"_s).bind(u"x"_s).exec(),
                 DbError);
    EXPECT_THROW(data->query(u"select nope from t"_s).exec(), DbError);
    EXPECT_EQ(count(), 0);
}

// What one engine would store mangled and the other refuse is refused by both, before the
// statement runs; a search for a text that cannot be stored finds nothing.
TEST_P(DbQueryTest, ValuesNoEngineKeepsAlikeAreRefusedAndLookedUpAsNothing)
{
    const QString insert = u"insert into t(name,qty,d)values(?,?,?)"_s;
    // Each of these values must throw before anything is stored; 1e308 is refused because two of
    // it would sum past the largest double.
    const struct
    {
        const char* what;
        QString name;
        double quantity;
        QDate date;
    } refused[] = {
        {"infinity", u"a"_s, std::numeric_limits<double>::infinity(), {}},
        {"not a number", u"a"_s, std::numeric_limits<double>::quiet_NaN(), {}},
        {"a number that two of would sum past the largest", u"a"_s, 1e308, {}},
        {"a date before the year 1", u"a"_s, 1, QDate(-5, 1, 1)},
        {"a date past the year 9999", u"a"_s, 1, QDate(10000, 1, 1)},
        {"a lone surrogate", u"a"_s + QChar(0xD800), 1, {}},
        {"a NUL inside", u"Pan"_s + QChar(0) + u"adol"_s, 1, {}},
        {"a text longer than any note", QString(ValueLimits::LongestText + 1, u'x'), 1, {}},
    };
    for (const auto& c : refused) {
        EXPECT_THROW(data->query(insert).bindAll(c.name, c.quantity, c.date).exec(), DbError)
            << c.what;
        EXPECT_EQ(count(), 0) << c.what;
    }
    // The limits themselves are accepted: LargestNumber and the first day of year 1.
    data->query(insert).bindAll(u"Pan"_s, ValueLimits::LargestNumber, QDate(1, 1, 1)).exec();
    // Looking up an unstorable text returns no row instead of throwing.
    for (const QString& sought : {u"Pan"_s + QChar(0xD800), u"Pan"_s + QChar(0) + u"x"_s})
        EXPECT_FALSE(scalar(db(), u"select 1 from t where name=?"_s, sought).isValid());
    // A prefix longer than LongestText also finds nothing.
    EXPECT_FALSE(scalar(db(), u"select 1 from t where "_s + data->dialect().startsWith(u"name"_s),
                        Dialect::startsWithPattern(QString(ValueLimits::LongestText + 5, u'P')))
                     .isValid());
}

TEST_P(DbQueryTest, TransactionRollsBackUnlessCommitted)
{
    {
        // Leaving the scope without commit rolls the insert back.
        Transaction transaction(db(), data->dialect());
        data->query(u"insert into t(name)values(?)"_s).bind(u"lost"_s).exec();
    }
    EXPECT_EQ(count(), 0);
    {
        Transaction transaction(db(), data->dialect());
        data->query(u"insert into t(name)values(?)"_s).bind(u"kept"_s).exec();
        transaction.commit();
    }
    EXPECT_EQ(count(), 1);
}

// The demo data saves a batch of documents in one transaction; each save inside it still
// rolls back alone.
TEST_P(DbQueryTest, InnerTransactionRollsBackOnlyItsOwnWrites)
{
    const auto insert = [&](const QString& name) {
        data->query(u"insert into t(name)values(?)"_s).bind(name).exec();
    };
    {
        // Inner transactions nest inside batch; each inner one commits or rolls back only its own
        // writes.
        Transaction batch(db(), data->dialect());
        insert(u"outer"_s);
        {
            Transaction refused(db(), data->dialect());
            insert(u"refused"_s);
        }
        {
            Transaction saved(db(), data->dialect());
            insert(u"saved"_s);
            saved.commit();
        }
        {
            // A failed statement leaves the outer transaction usable after the inner rollback.
            Transaction failed(db(), data->dialect());
            EXPECT_THROW(data->query(u"select nope from t"_s).exec(), DbError);
        }
        insert(u"after"_s);
        batch.commit();
    }
    EXPECT_EQ(
        scalar(db(), u"select count(*) from t where name in ('outer','saved','after')"_s).toInt(),
        3);
    // The rows from refused and failed are gone; only the three names above remain.
    EXPECT_EQ(count(), 3);
    {
        // An inner commit is undone when the outer transaction rolls back.
        Transaction lost(db(), data->dialect());
        Transaction inner(db(), data->dialect());
        insert(u"lost"_s);
        inner.commit();
    }
    EXPECT_EQ(count(), 3);
}

TEST_P(DbQueryTest, StartsWithIsCaseInsensitiveAndTakesWildcardsLiterally)
{
    for (const QString& name : {u"Panadol"_s, u"panadol extra"_s, u"50% cream"_s, u"500 mg"_s})
        data->query(u"insert into t(name)values(?)"_s).bind(name).exec();
    // startsWith builds the condition for the column, and startsWithPattern turns the prefix into
    // the matching bound value.
    auto matches = [&](const QString& prefix) {
        return scalar(db(),
                      u"select count(*) from t where "_s + data->dialect().startsWith(u"name"_s),
                      Dialect::startsWithPattern(prefix))
            .toInt();
    };
    EXPECT_EQ(matches(u"PANA"_s), 2);
    // The % is matched as itself: 50% cream matches, 500 mg does not.
    EXPECT_EQ(matches(u"50%"_s), 1);
    // The _ is matched as itself, so no name matches.
    EXPECT_EQ(matches(u"5_0"_s), 0);
}

// A statement once read straight through goes back to the pool like any other: its next user may
// run further statements while it walks the rows.
TEST_P(DbQueryTest, AKeptStatementForgetsThatItsLastUserReadStraightThrough)
{
    for (const QString& name : {u"a"_s, u"b"_s, u"c"_s})
        data->query(u"insert into t(name)values(?)"_s).bind(name).exec();
    const QString byName = u"select name from t where name>=? order by name"_s;
    {
        DbQuery streamed = data->query(byName);
        // readToTheEndFirst makes exec read every row before the loop walks them.
        streamed.bind(u"a"_s).readToTheEndFirst().exec();
        while (streamed.next()) {
        }
    }

    // The same SQL text is run again after the statement above has finished.
    DbQuery rows = data->query(byName);
    rows.bind(u"a"_s).exec();
    QStringList names;
    while (rows.next()) {
        names << rows.text(0);
        // count() runs another statement while rows are still being walked, which must work here.
        EXPECT_EQ(count(), 3);
    }
    EXPECT_EQ(names, (QStringList{u"a"_s, u"b"_s, u"c"_s}));
}

VX_INSTANTIATE_ENGINE_TESTS(DbQueryTest);
