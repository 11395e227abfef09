/*
 * Tests the stock posting rules in two layers. LineStockMoves is a pure function that turns a
 * line's before and after state into signed deltas per item and store. PostStock and
 * PostStockMoves write those deltas into MaterialAmounts00 through the engine fixture. A line's
 * stock is its quantity times the unit's factor, plus the gift counted in single pieces; purchases
 * add and sales take away. Moves are merged per item and store, item keys differing only in case
 * fall together, and a pair whose deltas cancel writes no row.
 */
#include "core/stock/StockPosting.h"

#include "core/db/DbError.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "support/EngineTest.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Side values as passed to LineStockMoves: 0 adds to stock, 1 takes away.
enum Side
{
    Purchase = 0,
    Sale = 1
};

const QString Store1 = u"{00000000-0000-4000-8000-0000000000A1}"_s;
const QString Store2 = u"{00000000-0000-4000-8000-0000000000A2}"_s;

// Boxes of 12 pieces, cartons of 144; and an item sold in strips of 10.
const ItemUnits Boxes{u"{B0000000-0000-4000-8000-000000000001}"_s,
                      u"{B0000000-0000-4000-8000-000000000002}"_s,
                      u"{B0000000-0000-4000-8000-000000000003}"_s,
                      12,
                      144,
                      u"حبة"_s,
                      u"علبة"_s,
                      u"كرتونة"_s};
// Third factor 1 with no third name; a line of 3 strips with a gift of 1 counts 3 × 10 + 1 = 31
// pieces.
const ItemUnits Strips{u"{C0000000-0000-4000-8000-000000000001}"_s,
                       u"{C0000000-0000-4000-8000-000000000002}"_s,
                       u"{C0000000-0000-4000-8000-000000000003}"_s,
                       10,
                       1,
                       u"حبة"_s,
                       u"شريط"_s,
                       QString()};
// Fixed item keys so expected moves can be spelled out; the lower-cased BoxesItem below checks
// case handling.
const QString BoxesItem = u"{B0000000-0000-4000-8000-0000000000FF}"_s;
const QString StripsItem = u"{C0000000-0000-4000-8000-0000000000FF}"_s;

// Builds the stock part of a Boxes line. The unit key need not belong to Boxes, which the last
// case uses.
LineStock boxes(const QString& unit, double quantity, double gift, const QString& store = Store1)
{
    return {BoxesItem, store, Boxes, {unit, quantity, gift}};
}

LineStock strips(const QString& unit, double quantity, double gift)
{
    return {StripsItem, Store1, Strips, {unit, quantity, gift}};
}

using Moves = std::vector<std::tuple<std::string, std::string, double>>;

// Converts to std strings and tuples so gtest can compare and print them. Order is kept, so
// expected moves must follow LineStockMoves' order, old state before new.
Moves plain(const QList<StockMove>& moves)
{
    Moves out;
    for (const StockMove& m : moves)
        out.emplace_back(m.item.toStdString(), m.store.toStdString(), m.delta);
    return out;
}

Moves moves(std::initializer_list<std::tuple<QString, QString, double>> list)
{
    Moves out;
    for (const auto& [item, store, delta] : list)
        out.emplace_back(item.toStdString(), store.toStdString(), delta);
    return out;
}

} // namespace

TEST(LineStockMovesTest, FollowTheStockRule)
{
    // A missing before is a new line and a missing after a deleted one; side applies to both
    // states. Unchanged totals yield no move at all.
    struct Case
    {
        const char* what;
        int side;
        std::optional<LineStock> before;
        std::optional<LineStock> after;
        Moves expected;
    };
    // Worked figures: 2 boxes with a gift of 1 are 2 × 12 + 1 = 25 pieces, and 2 boxes becoming 3
    // on a sale moves −(37 − 25) = −12. Switching to unit 1 turns 25 into 2 + 1 = 3, which a sale
    // returns as +22. One carton with a gift (145) becoming 2 cartons (288) is +143 on a purchase.
    const QList<Case> cases{
        {"a sale of 2 boxes with a gift of 1",
         Sale,
         {},
         boxes(Boxes.u2guid, 2, 1),
         moves({{BoxesItem, Store1, -25}})},
        {"a purchase of the same",
         Purchase,
         {},
         boxes(Boxes.u2guid, 2, 1),
         moves({{BoxesItem, Store1, 25}})},
        {"2 boxes become 3 on a sale", Sale, boxes(Boxes.u2guid, 2, 1), boxes(Boxes.u2guid, 3, 1),
         moves({{BoxesItem, Store1, -12}})},
        {"only the store changes", Sale, boxes(Boxes.u2guid, 2, 1),
         boxes(Boxes.u2guid, 2, 1, Store2),
         moves({{BoxesItem, Store1, 25}, {BoxesItem, Store2, -25}})},
        {"unit 2 becomes unit 1, same numbers", Sale, boxes(Boxes.u2guid, 2, 1),
         boxes(Boxes.u1guid, 2, 1), moves({{BoxesItem, Store1, 22}})},
        {"nothing changes", Sale, boxes(Boxes.u3guid, 1, 0), boxes(Boxes.u3guid, 1, 0), {}},
        {"gift traded for quantity in cartons", Purchase, boxes(Boxes.u3guid, 1, 1),
         boxes(Boxes.u3guid, 2, 0), moves({{BoxesItem, Store1, 143}})},
        {"a purchase line is deleted",
         Purchase,
         boxes(Boxes.u2guid, 2, 1),
         {},
         moves({{BoxesItem, Store1, -25}})},
        {"a sale line is deleted",
         Sale,
         boxes(Boxes.u2guid, 2, 1),
         {},
         moves({{BoxesItem, Store1, 25}})},
        {"the item is replaced", Sale, strips(Strips.u2guid, 3, 1), boxes(Boxes.u1guid, 3, 0),
         moves({{StripsItem, Store1, 31}, {BoxesItem, Store1, -3}})},
        {"a unit of another item moves nothing, gift included",
         Purchase,
         {},
         boxes(Strips.u2guid, 5, 4),
         {}},
    };
    // The case text is streamed after the check so a failure names its case.
    for (const Case& c : cases)
        EXPECT_EQ(plain(LineStockMoves(c.side, c.before, c.after)), c.expected) << c.what;
}

class StockPostingTest : public SchemaEngineTest
{
protected:
    // Reads the posted total straight from MaterialAmounts00. An invalid value, as when no row
    // matches, becomes nullopt, so a missing row is told apart from zero.
    std::optional<double> posted(const QString& item, const QString& store)
    {
        const QVariant amount =
            scalar(db(), u"select amount from MaterialAmounts00 where matguid=? and depotguid=?"_s,
                   item, store);
        return amount.isValid() ? std::optional(amount.toDouble()) : std::nullopt;
    }
};

// 25 − 30 = −5 stays in one Store1 row. The lower-case item key posted to Store2 is found by the
// upper-case lookup, and two rows exist in all.
TEST_P(StockPostingTest, PostsIntoOneRowPerItemAndStore)
{
    PostStock(*data, BoxesItem, Store1, 25);
    PostStock(*data, BoxesItem, Store1, -30);
    PostStock(*data, BoxesItem.toLower(), Store2, -2.5);
    EXPECT_EQ(posted(BoxesItem, Store1), -5);
    EXPECT_EQ(posted(BoxesItem, Store2), -2.5);
    EXPECT_EQ(scalar(db(), u"select count(*) from MaterialAmounts00"_s).toInt(), 2);
}

// Store1 gets 3 + 2 = 5, the lower-case key merging into the same pair. Store2's +4 and −4 cancel,
// so no row is written for it.
TEST_P(StockPostingTest, MovesAreMergedPerPairAndCancellingPairsWriteNothing)
{
    PostStockMoves(*data, {{BoxesItem, Store1, 3},
                           {BoxesItem, Store2, 4},
                           {BoxesItem.toLower(), Store1, 2},
                           {BoxesItem, Store2, -4}});
    EXPECT_EQ(posted(BoxesItem, Store1), 5);
    EXPECT_EQ(posted(BoxesItem, Store2), std::nullopt);
}

TEST_P(StockPostingTest, AFailureIsThrownNotSwallowed)
{
    // With the table gone the write fails, and PostStock must let DbError out to the caller.
    DbQuery(db(), u"drop table MaterialAmounts00"_s).exec();
    EXPECT_THROW(PostStock(*data, BoxesItem, Store1, 1), DbError);
}

VX_INSTANTIATE_ENGINE_TESTS(StockPostingTest);
