/*
 * Tests InvoiceStockQuantities, InvoiceStockQuantity and StockMismatches, which rebuild each item
 * and store's stock from document lines and compare it with MaterialAmounts00. The fixture writes
 * two items, two stores and a line for each case the rule treats differently. Each test then reads
 * computed quantities, or plants posted rows with post() and reads the mismatches. A line counts
 * its amount times the unit's factor plus its gift. Lines in another item's unit are skipped
 * unless unnamed, documents with ch 0 are ignored, and each half of a transfer counts in its own
 * store.
 */
#include "core/stock/StockQuantity.h"

#include "core/db/Guid.h"
#include "core/stock/ItemUnits.h"
#include "support/EngineTest.h"

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

enum Side
{
    Purchase = 0,
    Sale = 1
};
// The num shared by the two halves of a move between stores, the −5 and +5 lines below.
constexpr int TransferNumber = -4;

// Each instance gets fresh keys for the item and its three units, with factors 10 and 100.
struct Item
{
    QString guid = Guid::create();
    ItemUnits units{Guid::create(), Guid::create(), Guid::create(), 10, 100,
                    u"حبة"_s,       u"علبة"_s,      u"كرتونة"_s};
};

using Pair = std::pair<std::string, std::string>;

Pair pair(const StockKey& key)
{
    return {key.matguid.toStdString(), key.depotguid.toStdString()};
}

// Ordered and printable, so that a failing comparison reads well.
std::map<Pair, double> sorted(const QHash<StockKey, double>& quantities)
{
    std::map<Pair, double> out;
    for (auto it = quantities.cbegin(); it != quantities.cend(); ++it)
        out[pair(it.key())] = it.value();
    return out;
}

} // namespace

// Two items in two stores, with every kind of line the rule treats differently.
class StockQuantityTest : public EngineTest
{
protected:
    Item cartons; // fact2 10, fact3 100
    Item boxes;   // fact2 12
    QString store1 = Guid::create();
    QString store2 = Guid::create();

    // Schema first, then items, then documents. The boxes' second factor must be set to 12 before
    // addItem writes it.
    void prepareDatabase() override
    {
        applySchema();
        boxes.units.fact2 = 12;
        addItem(cartons);
        addItem(boxes);

        const QString purchase = addDocument(Purchase, 1);
        addLine(purchase, cartons, store1, cartons.units.u3guid, 3, 2); // 3 × 100 + 2
        addLine(purchase, cartons, store1, cartons.units.u2guid, 1, 0); // 10
        // Its gift of 4 is skipped along with it.
        addLine(purchase, cartons, store1, boxes.units.u2guid, 5, 4);   // foreign unit: skipped
        addLine(purchase, cartons, store1, boxes.units.u2guid, 7, 0, u""_s); // unnamed: 7
        addLine(purchase, cartons, store2, cartons.units.u1guid, 4, 0);

        addLine(addDocument(Sale, 1), cartons, store1, cartons.units.u2guid, 2, 1); // -(20 + 1)
        // ch 0: the 100 pieces are never subtracted, which the expected 293 relies on.
        addLine(addDocument(Sale, 2, 0), cartons, store1, cartons.units.u1guid, 100, 0);
        // Transfer pair: store1 loses 5 and store2 gains 5, each counted in its own store.
        addLine(addDocument(Sale, TransferNumber), cartons, store1, cartons.units.u1guid, 5, 0);
        addLine(addDocument(Purchase, TransferNumber), cartons, store2, cartons.units.u1guid, 5, 0);
        addLine(addDocument(Sale, 3), boxes, store2, boxes.units.u2guid, 1, 0); // -12
    }

    void addItem(const Item& item)
    {
        const ItemUnits& u = item.units;
        data->query(u"insert into mat00(guid,u1guid,u2guid,u3guid,unit1,unit2,unit3,fact2,fact3)"
                    u"values(:a0,:a1,:a2,:a3,:a4,:a5,:a6,:a7,:a8)"_s)
            .bindAll(item.guid, u.u1guid, u.u2guid, u.u3guid, u.unit1, u.unit2, u.unit3, u.fact2,
                     u.fact3)
            .exec();
    }

    // ordernum and num both get num; ch defaults to 1, the value of every counted document.
    QString addDocument(Side side, int num, int ch = 1)
    {
        const QString guid = Guid::create();
        data->query(u"insert into au00(guid,ordernum,num,typef,ch)values(:a0,:a1,:a2,:a3,:a4)"_s)
            .bindAll(guid, num, num, int(side), ch)
            .exec();
        return guid;
    }

    // The default name "x" is none of the item's unit names, yet own-unit lines still count by
    // key. Passing an empty name reaches the unnamed rule.
    void addLine(const QString& document, const Item& item, const QString& store,
                 const QString& unit, double amount, int gift, const QString& unitName = u"x"_s)
    {
        data->query(u"insert into pu00(guid,pguid,matguid,depGuid,unitguid,nunit,amount,geft)"
                    u"values(:a0,:a1,:a2,:a3,:a4,:a5,:a6,:a7)"_s)
            .bindAll(Guid::create(), document, item.guid, store, unit, unitName, amount, gift)
            .exec();
    }

    // Plants a posted total directly, without PostStock, so mismatches can be staged.
    void post(const QString& item, const QString& store, double amount)
    {
        data->query(u"insert into MaterialAmounts00(matguid,depotguid,amount)values(:a0,:a1,:a2)"_s)
            .bindAll(item, store, amount)
            .exec();
    }
};

TEST_P(StockQuantityTest, FollowsTheLineRuleForEveryPair)
{
    // Only pairs with lines appear; the 100-piece order and the foreign-key line are absent from
    // the sums.
    const QHash<StockKey, double> expected{
        {{cartons.guid, store1}, 302 + 10 + 7 - 21 - 5},
        {{cartons.guid, store2}, 4 + 5},
        {{boxes.guid, store2}, -12},
    };
    EXPECT_EQ(sorted(InvoiceStockQuantities(*data)), sorted(expected));
}

TEST_P(StockQuantityTest, ChosenPairsIncludeThoseWithoutLines)
{
    // The lower-cased item key still reaches its lines and gives 9. Boxes in store1 have no line
    // yet still get an entry of 0.
    QList<StockKey> pairs{{cartons.guid.toLower(), store2}, {boxes.guid, store1}};
    // More items than one statement takes: the real ones must still be found.
    for (int i = 0; i < 1200; ++i)
        pairs.append({Guid::create(), store1});
    const QHash<StockKey, double> quantities = InvoiceStockQuantities(*data, pairs);

    // Every requested pair is returned, the 1200 unknown ones included, so there is one entry per
    // request.
    EXPECT_EQ(quantities.size(), pairs.size());
    EXPECT_EQ(quantities.value({cartons.guid, store2}, -1), 9);
    EXPECT_EQ(quantities.value({boxes.guid, store1}, -1), 0);
    // The single-pair call gives store1's 293 by the same rule.
    EXPECT_EQ(InvoiceStockQuantity(*data, cartons.guid, store1), 293);
}

TEST_P(StockQuantityTest, MismatchesListPairsMissingOnEitherSide)
{
    const QString gone = Guid::create();
    // 293 plus 1e-12 differs from the computed 293 only by float noise and is not reported.
    post(cartons.guid, store1, 293 + 1e-12);
    post(cartons.guid, store2, 8);
    // Three mismatches are expected: posted 8 against computed 9, no posted row (read as 0)
    // against −12, and a posted 3 for an item with no lines (computed 0).
    post(gone, store1, 3);

    std::map<Pair, std::pair<double, double>> found;
    for (const StockMismatch& m : StockMismatches(*data))
        found[pair(m.key)] = {m.posted, m.computed};
    const std::map<Pair, std::pair<double, double>> expected{
        {pair({cartons.guid, store2}), {8, 9}},
        {pair({boxes.guid, store2}), {0, -12}},
        {pair({gone, store1}), {3, 0}},
    };
    EXPECT_EQ(found, expected);
}

VX_INSTANTIATE_ENGINE_TESTS(StockQuantityTest);
