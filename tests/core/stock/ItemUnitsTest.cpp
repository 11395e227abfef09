/*
 * Tests the unit arithmetic of ItemUnits. ToBaseUnits turns a quantity in one of an item's three
 * units into first units. LineStockDelta gives a document line's stock change between its earlier
 * and current state. The pure tests use a fixed item whose second unit is 10 first units and whose
 * third is 100. ItemUnitsReader then reads the units of a real mat00 row.
 */
#include "core/stock/ItemUnits.h"

#include "core/db/Guid.h"
#include "support/EngineTest.h"
#include "support/ItemUnitsReader.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Unit1 = u"{11111111-0000-0000-0000-000000000001}"_s;
const QString Unit2 = u"{11111111-0000-0000-0000-000000000002}"_s;
const QString Unit3 = u"{11111111-0000-0000-0000-000000000003}"_s;
const QString OtherItemsUnit = u"{22222222-0000-0000-0000-000000000002}"_s;

ItemUnits boxesAndCartons()
{
    return {Unit1, Unit2, Unit3, 10, 100, u"حبة"_s, u"علبة"_s, u"كرتونة"_s};
}

} // namespace

// Three third units are 300 first units, not 3 × 10 × 100.
TEST(ToBaseUnits, FactorsAreRelativeToTheFirstUnitAndOtherUnitsGiveZero)
{
    // Unit keys match without braces, in lower case and with outer spaces. For example, 0.3333
    // boxes give 3.333 first units, while a null guid, an empty key or another item's unit give 0.
    const struct
    {
        QString unit;
        double quantity, expected;
    } cases[] = {
        {Unit1, 3, 3},
        {Unit2, 3, 30},
        {Unit3, 3, 300},
        {Unit2, 0.3333, 3.333},
        {u" 11111111-0000-0000-0000-000000000003 "_s.toLower(), 2, 200},
        {Guid::Null, 5, 0},
        {u""_s, 5, 0},
        {OtherItemsUnit, 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ToBaseUnits(boxesAndCartons(), c.unit, c.quantity), c.expected)
            << c.unit.toStdString();

    ItemUnits zeroFactor = boxesAndCartons();
    zeroFactor.fact2 = 0;
    // A zero factor gives 0 rather than a quantity the unit cannot stand for.
    EXPECT_EQ(ToBaseUnits(zeroFactor, Unit2, 7), 0);
    // An empty cell must not match a unit key that is empty too.
    EXPECT_EQ(ToBaseUnits(ItemUnits{}, u""_s, 5), 0);
}

TEST(LineStockDelta, DifferenceOfBothSidesInFirstUnits)
{
    // Each line holds unit, quantity and gift. The quantity is converted by its unit and the gift
    // is added as first units, while a line in a unit the item lacks counts as 0, gift included.
    // For "boxes to first units" that is (2 + 1) − (2 × 10 + 1) = −18.
    const struct
    {
        const char* what;
        StockLine now, before;
        double expected;
    } cases[] = {
        {"unchanged", {Unit2, 2, 1}, {Unit2, 2, 1}, 0},
        {"one more box", {Unit2, 3, 1}, {Unit2, 2, 1}, 10},
        {"gift only", {Unit1, 2, 3}, {Unit1, 2, 1}, 2},
        {"boxes to first units", {Unit1, 2, 1}, {Unit2, 2, 1}, -18},
        {"quantity traded for gift", {Unit2, 2, 1}, {Unit2, 1, 2}, 9},
        {"now a foreign unit", {OtherItemsUnit, 2, 1}, {Unit2, 2, 1}, -21},
        {"both foreign", {OtherItemsUnit, 3, 1}, {OtherItemsUnit, 2, 1}, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LineStockDelta(boxesAndCartons(), c.now, c.before), c.expected) << c.what;
}

class ItemUnitsReader : public SchemaEngineTest
{
};

TEST_P(ItemUnitsReader, ReadsTheGeneratedUnitKeysAndTakesAnEmptyFactorAsOne)
{
    const QString item = Guid::create();
    // Named placeholders bound in order. The three unit key columns are left to their generated
    // defaults.
    data->query(u"insert into mat00(guid,matnum,unit1,unit2,unit3,fact2,fact3)"
                u"values(:a0,:a1,:a2,:a3,:a4,:a5,:a6)"_s)
        .bindAll(item, u"100"_s, u"حبة"_s, u"علبة"_s, u"كرتونة"_s, 12.0, 100.0)
        .exec();
    // Clearing fact2 after the insert tests the reader's rule that an empty factor counts as 1.
    data->query(u"update mat00 set fact2=null where guid= :a0"_s).bind(item).exec();

    const std::optional<ItemUnits> units = readItemUnits(*data, item);
    ASSERT_TRUE(units);
    for (const QString& key : {units->u1guid, units->u2guid, units->u3guid})
        EXPECT_TRUE(Guid::isValid(key)) << key.toStdString();
    // The generated keys of the second and third units must differ.
    EXPECT_NE(units->u2guid, units->u3guid);
    EXPECT_EQ(units->unit3, u"كرتونة"_s);
    EXPECT_EQ(units->fact2, 1);
    // An item that does not exist gives an empty optional.
    EXPECT_FALSE(readItemUnits(*data, Guid::create()));
}

VX_INSTANTIATE_ENGINE_TESTS(ItemUnitsReader);
