/*
 * Tests CardWalk, which steps from one row to the next in a table ordered by a number column and
 * then by key, within a condition with bound values. Also tests stepInList, which does the same
 * over an in-memory list by index. Rows with no number or outside the condition are never reached.
 * A position can name a number and key, a number alone, or nothing.
 */
#include "core/db/CardWalk.h"

#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "support/EngineTest.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

class CardWalkTest : public SchemaEngineTest
{
protected:
    // Inserts a Customer00 row with the given Customer value and nnum, NULL when no number is
    // given, and returns its new key.
    QString add(int kind, const std::optional<int>& number)
    {
        const QString guid = Guid::create();
        DbQuery insert = data->query(u"insert into Customer00(guid,Customer,nnum)values(?,?,?)"_s);
        insert.bindAll(guid, kind);
        if (number)
            insert.bind(*number);
        else
            insert.bindNull();
        insert.exec();
        return guid;
    }
};

TEST_P(CardWalkTest, StepsInNumberThenKeyOrderWithinTheCondition)
{
    const QString one = add(1, 1);
    const QString twinA = add(1, 3);
    const QString twinB = add(1, 3);
    const QString five = add(1, 5);
    add(0, 2);            // another kind: outside the condition
    add(1, std::nullopt); // no number: never reached
    // Both twins have number 3, so their order comes from the key; min and max of the two strings
    // give the order the walk is expected to take.
    const QString firstTwin = std::min(twinA, twinB);
    const QString secondTwin = std::max(twinA, twinB);
    // Table, number column, condition and its bound values: only rows with Customer = 1 are
    // walked.
    const CardWalk customers{u"Customer00"_s, u"nnum"_s, u"Customer= ?"_s, {1}};

    const struct
    {
        const char* step;
        CardStep which;
        CardPosition from;
        QString expected; // empty: nothing
    } cases[] = {
        {"first", CardStep::First, {}, one},
        {"last", CardStep::Last, {}, five},
        {"next of 1", CardStep::Next, {1, one}, firstTwin},
        {"next between twins", CardStep::Next, {3, firstTwin}, secondTwin},
        {"next of the second twin", CardStep::Next, {3, secondTwin}, five},
        {"previous between twins", CardStep::Previous, {3, secondTwin}, firstTwin},
        {"previous of the first twin", CardStep::Previous, {3, firstTwin}, one},
        {"next of the last", CardStep::Next, {5, five}, {}},
        {"previous of the first", CardStep::Previous, {1, one}, {}},
        {"next of a number alone", CardStep::Next, {3}, five},
        {"previous of a number alone", CardStep::Previous, {3}, one},
        {"next of a new card", CardStep::Next, {}, one},
        {"previous of a new card", CardStep::Previous, {}, five},
    };
    // step returns the key it reaches, or nothing past either end. A number alone steps past every
    // row with that number, and an empty position starts from the first or last row.
    for (const auto& c : cases)
        EXPECT_EQ(customers.step(*data, c.which, c.from).value_or(QString()), c.expected) << c.step;
}

TEST(StepInList, StaysWithinTheList)
{
    const struct
    {
        CardStep which;
        qsizetype row, count, expected;
    } cases[] = {
        {CardStep::First, 3, 5, 0},  {CardStep::Last, -1, 5, 4},
        {CardStep::Next, -1, 5, 0},  {CardStep::Previous, -1, 5, 0},
        {CardStep::Next, 2, 5, 3},   {CardStep::Previous, 2, 5, 1},
        {CardStep::Next, 4, 5, 4},   {CardStep::Previous, 0, 5, 0},
        {CardStep::Next, -1, 0, -1}, {CardStep::Last, -1, 0, -1},
    };
    // Row −1 stands for no current row. Results stay within 0 to count − 1, or are −1 for an empty
    // list.
    for (const auto& c : cases)
        EXPECT_EQ(stepInList(c.which, c.row, c.count), c.expected)
            << int(c.which) << " from " << c.row << " of " << c.count;
}

VX_INSTANTIATE_ENGINE_TESTS(CardWalkTest);
