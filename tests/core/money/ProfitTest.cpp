/*
 * Checks Profit for a period. It covers the sales and sale-returns values, taken as in the
 * balance; the quantities sold and returned per item in its first unit; and an average cost built
 * from purchases of every date. Costs are the rounded quantity times the rounded average, expenses
 * come from bills, and read gathers all of these into Figures with per-item lines and a profit.
 * The buy, sell and giveBack helpers add documents through MoneyFixture on the fixture's day
 * unless a date is given. The cost test clears money and first prices before each case.
 */
#include "core/money/Profit.h"

#include "support/MoneyFixture.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

class ProfitTest : public MoneyFixture
{
protected:
    const Period december{QDate(2026, 12, 1), QDate(2026, 12, 31)};
    // Pieces and boxes of three.
    Item trio{
        Guid::create(),
        {Guid::create(), Guid::create(), Guid::create(), 3, 1, u"حبة"_s, u"علبة"_s, QString()}};

    void prepareDatabase() override
    {
        MoneyFixture::prepareDatabase();
        addItem(trio, 1, 0, 0);
    }

    // An invalid date falls back to the fixture's day.
    void buy(const QList<Line>& lines, const QDate& date = {})
    {
        add({.typef = 0, .party = supplier, .date = date.isValid() ? date : day, .lines = lines});
    }
    void sell(const QList<Line>& lines, const QDate& date = {})
    {
        add({.typef = 1, .party = customer, .date = date.isValid() ? date : day, .lines = lines});
    }
    void giveBack(const QList<Line>& lines)
    {
        add({.typef = 0, .party = PseudoParty::SaleReturn, .date = day, .lines = lines});
    }
    void setPrice1(const Item& item, double price)
    {
        data->query(u"update mat00 set price1=? where guid=?"_s).bindAll(price, item.guid).exec();
    }
    // The unit guid is new, so it matches none of the item's units.
    static Line inUnknownUnit(const Item& item, double amount, double price)
    {
        return {amount, price, 0, 1, item.guid, Guid::create()};
    }

    // The pointer points into figures.items and is valid only while figures lives; it is null when
    // the item has no line.
    static const Profit::ItemLine* lineOf(const Profit::Figures& figures, const Item& item)
    {
        for (const Profit::ItemLine& line : figures.items)
            if (line.item == item.guid)
                return &line;
        return nullptr;
    }
};

TEST_P(ProfitTest, TheCostOfWhatWasSold)
{
    const struct
    {
        const char* what;
        std::function<void()> write;
        QString item;
        double quantity; // first units sold in December
        double average;
        double cost; // of every sale in December
    } cases[] = {
        {"ten boxes of twelve of an item bought as 240 pieces for 480",
         [&] {
             // 240 pieces for 480 make an average of 2; 10 boxes of twelve are 120 pieces, costing
             // 240.
             buy({itemLine(boxes, 1, 240, 2)});
             sell({itemLine(boxes, 2, 10, 30)});
         },
         boxes.guid, 120, 2, 240},
        {"the average is rounded before it is multiplied",
         [&] {
             // One box of three for 1 gives 1/3 a piece, rounded to 0.333; three pieces then cost
             // 0.999, not 1.
             buy({itemLine(trio, 2, 1, 1)});
             sell({itemLine(trio, 1, 3, 1)});
         },
         trio.guid, 3, 0.333, 0.999},
        {"the quantity is rounded before it is multiplied",
         [&] {
             // 0.1234 + 0.1234 = 0.2468, rounded to 0.247, times an average of 3 gives 0.741.
             buy({itemLine(strips, 1, 1, 3)});
             sell({itemLine(strips, 1, 0.1234, 5), itemLine(strips, 1, 0.1234, 5)});
         },
         strips.guid, 0.247, 3, 0.741},
        {"an item never bought costs its first price",
         [&] {
             // Two of the second unit are 20 first units, each at the first price of 4.5: 90.
             setPrice1(strips, 4.5);
             sell({itemLine(strips, 2, 2, 50)});
         },
         strips.guid, 20, 4.5, 90},
        {"an item bought in no unit of its own costs its first price",
         [&] {
             setPrice1(strips, 4.5);
             buy({inUnknownUnit(strips, 10, 1)});
             sell({itemLine(strips, 1, 2, 5)});
         },
         strips.guid, 2, 4.5, 9},
        {"purchase returns and the opening stock are no purchases",
         [&] {
             // The opening stock at 0.5 and the return at 100 would both move the average; it
             // stays at the purchase's 2.
             buy({itemLine(strips, 1, 10, 2)});
             add({.typef = 0,
                  .party = PseudoParty::OpeningStock,
                  .date = day,
                  .lines = {itemLine(strips, 1, 100, 0.5)}});
             add({.typef = 1,
                  .party = PseudoParty::PurchaseReturn,
                  .date = day,
                  .lines = {itemLine(strips, 1, 5, 100)}});
             sell({itemLine(strips, 1, 3, 5)});
         },
         strips.guid, 3, 2, 6},
        {"a transfer is neither sold nor bought",
         [&] {
             buy({itemLine(strips, 1, 10, 2)});
             transfer(strips, 5, day);
             sell({itemLine(strips, 1, 3, 5)});
         },
         strips.guid, 3, 2, 6},
        {"gifts are neither sold nor bought",
         [&] {
             // Counting the gifts would make 20 pieces for 20, an average of 1; the expected 2 and
             // the 3 sold leave them out.
             buy({itemLine(strips, 1, 10, 2, 10)});
             sell({itemLine(strips, 1, 3, 5, 5)});
         },
         strips.guid, 3, 2, 6},
        {"a sale in a unit that is none of the item's counts nothing",
         [&] {
             buy({itemLine(strips, 1, 10, 2)});
             sell({inUnknownUnit(strips, 3, 5)});
         },
         strips.guid, 0, 2, 0},
        {"the line discount is taken on the converted value; header discounts are ignored",
         [&] {
             // 10 × 2 at rate 3 is 60, and 10 % off gives 54, or 5.4 a piece; the header's 50 %
             // and 7 don't change it.
             add({.typef = 0,
                  .party = supplier,
                  .date = day,
                  .lines = {{10, 2, 10, 3, strips.guid, strips.units.u1guid}},
                  .bdisc = 50,
                  .pr = 7});
             sell({itemLine(strips, 1, 1, 9)});
         },
         strips.guid, 1, 5.4, 5.4},
        {"purchases of every date make the average",
         [&] {
             // (10 × 1 + 10 × 3 + 20 × 6) / 40 = 160 / 40 = 4, June and February counting as much
             // as December.
             buy({itemLine(strips, 1, 10, 1)}, {2026, 6, 1});
             buy({itemLine(strips, 1, 10, 3)});
             buy({itemLine(strips, 1, 20, 6)}, {2027, 2, 1});
             sell({itemLine(strips, 1, 1, 9)});
         },
         strips.guid, 1, 4, 4},
        {"open orders and sales beyond the period are not sold",
         [&] {
             buy({itemLine(strips, 1, 10, 2)});
             // The open purchase at 100 leaves the average at 2; only the last sale of 1 is an
             // executed December sale.
             add({.typef = 0,
                  .party = supplier,
                  .date = day,
                  .lines = {itemLine(strips, 1, 10, 100)},
                  .ch = 0});
             add({.typef = 1,
                  .party = customer,
                  .date = day,
                  .lines = {itemLine(strips, 1, 5, 5)},
                  .ch = 0});
             sell({itemLine(strips, 1, 4, 5)}, {2026, 11, 30});
             sell({itemLine(strips, 1, 7, 5)}, {2027, 1, 1});
             sell({itemLine(strips, 1, 1, 5)});
         },
         strips.guid, 1, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no documents and first prices of 0, so earlier cases leave no
        // trace.
        clearMoney();
        data->query(u"update mat00 set price1=0"_s).exec();
        c.write();
        EXPECT_DOUBLE_EQ(Profit::QuantitySold(*data, december).value(c.item), c.quantity);
        EXPECT_DOUBLE_EQ(Profit::AverageCost(*data, {c.item}).value(c.item), c.average);
        EXPECT_DOUBLE_EQ(Profit::CostOfSales(*data, december), c.cost);
    }
}

TEST_P(ProfitTest, SalesAndReturnsTakeTheBalanceValueOfTheirDocuments)
{
    // Sales: a line at rate 2 worth 190, a deferred sale worth 850, a restaurant invoice of 40.
    sell({{1, 100, 10, 2}});
    add({.typef = 1,
         .party = customer,
         .date = day,
         .typepay = 1,
         .lines = {{10, 100}},
         .bdisc = 10,
         .pr = 50});
    // Dated on the last day of the period, so the end of the range counts.
    add({.typef = 1, .party = PseudoParty::Restaurant, .date = december.to, .lines = {{2, 20}}});
    // No sales: a purchase return, an open order, a purchase, a sale beyond the period.
    add({.typef = 1, .party = PseudoParty::PurchaseReturn, .date = day, .lines = {{1, 500}}});
    add({.typef = 1, .party = customer, .date = day, .lines = {{1, 999}}, .ch = 0});
    buy({{1, 300}});
    sell({{1, 1000}}, {2026, 11, 30});
    // Sale returns, cash or not: 30 + 5.
    giveBack({{2, 15}});
    add({.typef = 0,
         .party = PseudoParty::SaleReturn,
         .date = day,
         .typepay = 1,
         .lines = {{1, 5}}});

    // The purchase return, the open order, the purchase and November's sale add nothing.
    EXPECT_DOUBLE_EQ(Profit::SalesValue(*data, december), 190 + 850 + 40);
    EXPECT_DOUBLE_EQ(Profit::SaleReturnsValue(*data, december), 35);
}

TEST_P(ProfitTest, SaleReturnsLowerTheSalesAndTheirCost)
{
    // Strips cost 20 / 10 = 2 and boxes 24 / 24 = 1 a piece; one box of the second unit is 12
    // pieces.
    buy({itemLine(strips, 1, 10, 2), itemLine(boxes, 1, 24, 1)});
    sell({itemLine(strips, 1, 10, 5), itemLine(boxes, 2, 1, 20)});
    giveBack({itemLine(strips, 1, 4, 5)});

    EXPECT_DOUBLE_EQ(Profit::QuantityReturned(*data, december).value(strips.guid), 4);
    EXPECT_FALSE(Profit::QuantityReturned(*data, december).contains(boxes.guid));
    // The four strips returned, at the average of 2, give 8.
    EXPECT_DOUBLE_EQ(Profit::CostOfReturns(*data, december), 8);

    const Profit::Figures figures = Profit::read(*data, december);
    // Sales are 10 × 5 + 20 = 70 and returns 4 × 5 = 20, so net sales are 50, net cost 32 - 8 = 24
    // and profit 26.
    EXPECT_DOUBLE_EQ(figures.salesValue, 70);
    EXPECT_DOUBLE_EQ(figures.saleReturnsValue, 20);
    EXPECT_DOUBLE_EQ(figures.costOfSales, 20 + 12);
    EXPECT_DOUBLE_EQ(figures.costOfReturns, 8);
    EXPECT_DOUBLE_EQ(figures.netSales(), 50);
    EXPECT_DOUBLE_EQ(figures.netCost(), 24);
    EXPECT_DOUBLE_EQ(figures.profit(), 26);

    ASSERT_EQ(figures.items.size(), 2);
    const Profit::ItemLine* stripsLine = lineOf(figures, strips);
    ASSERT_TRUE(stripsLine);
    EXPECT_DOUBLE_EQ(stripsLine->quantitySold, 10);
    EXPECT_DOUBLE_EQ(stripsLine->quantityReturned, 4);
    EXPECT_DOUBLE_EQ(stripsLine->averageCost, 2);
    EXPECT_DOUBLE_EQ(stripsLine->costSold, 20);
    EXPECT_DOUBLE_EQ(stripsLine->costReturned, 8);
    const Profit::ItemLine* boxesLine = lineOf(figures, boxes);
    ASSERT_TRUE(boxesLine);
    EXPECT_DOUBLE_EQ(boxesLine->quantitySold, 12);
    EXPECT_DOUBLE_EQ(boxesLine->quantityReturned, 0);
    EXPECT_DOUBLE_EQ(boxesLine->costSold, 12);
}

TEST_P(ProfitTest, OnlyTheProfitIsRoundedAsAWhole)
{
    // 10.0004 - 3 - 1.75 = 5.2504 rounds to 5.25, while the sales value keeps its 10.0004.
    buy({itemLine(strips, 1, 1, 3)});
    sell({itemLine(strips, 1, 1, 10.0004)});
    bill(1.5004, december.from);
    bill(0.25, december.to);
    // The bills just before and just after the period are left out, and both ends count, giving
    // 1.5004 + 0.25 = 1.75.
    bill(100, december.from.addDays(-1));
    bill(100, december.to.addDays(1));

    EXPECT_DOUBLE_EQ(Profit::ExpensesTotal(*data, december), 1.75);
    const Profit::Figures figures = Profit::read(*data, december);
    EXPECT_DOUBLE_EQ(figures.salesValue, 10.0004);
    EXPECT_DOUBLE_EQ(figures.costOfSales, 3);
    EXPECT_DOUBLE_EQ(figures.expenses, 1.75);
    EXPECT_DOUBLE_EQ(figures.profit(), 5.25);
}

TEST_P(ProfitTest, ARangeWithoutDocumentsGivesZeros)
{
    buy({itemLine(strips, 1, 10, 2)});
    sell({itemLine(strips, 1, 3, 5)});
    giveBack({itemLine(strips, 1, 1, 5)});
    bill(40, day);

    // The buying, selling, return and bill all fall in December, so January gives zeros and no
    // item lines.
    const Period january{QDate(2027, 1, 1), QDate(2027, 1, 31)};
    const Profit::Figures figures = Profit::read(*data, january);
    EXPECT_EQ(figures.salesValue, 0);
    EXPECT_EQ(figures.saleReturnsValue, 0);
    EXPECT_EQ(figures.costOfSales, 0);
    EXPECT_EQ(figures.costOfReturns, 0);
    EXPECT_EQ(figures.expenses, 0);
    EXPECT_EQ(figures.profit(), 0);
    EXPECT_TRUE(figures.items.isEmpty());
    EXPECT_TRUE(Profit::QuantitySold(*data, january).isEmpty());
}

VX_INSTANTIATE_ENGINE_TESTS(ProfitTest);
