/*
 * Tests the PriceChanges functions change, rescale and lastRate against a database set up by
 * PriceChangesFixture, once per engine. Each test seeds items with addPricedItem or setPrices,
 * calls the function on *data, and reads back with prices, allPrices and keptRate. A refusal
 * arrives as a thrown Refused. The tests check its message and also that allPrices() and the kept
 * rate match a snapshot taken before, so a refused or stopped run must leave the database as it
 * was. Progress callbacks receive (done, total) and stop the run by returning false.
 */
#include "core/catalogue/PriceChanges.h"

#include "core/setup/HomeFolder.h"
#include "support/PriceChangesFixture.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;
using namespace PriceChanges;

class PriceChangesTest : public PriceChangesFixture
{
protected:
    // Returns the Refused message, or an empty string when change went through; in that case its
    // writes have already happened.
    QString refusal(const ChangeRequest& request)
    {
        try {
            change(*data, request);
        } catch (const Refused& e) {
            return e.message();
        }
        return {};
    }

    // Same as the overload above, for rescale: the message, or an empty string once the rescale
    // has been written.
    QString refusal(const RescaleRequest& request)
    {
        try {
            rescale(*data, request);
        } catch (const Refused& e) {
            return e.message();
        }
        return {};
    }

    // Replaces the whole content of RateFile in the test's home folder. ASSERT_TRUE in a void
    // helper only returns from the helper, so the calling test keeps running after a failed open.
    void writeRateFile(const QByteArray& content)
    {
        QFile file(HomeFolder(homePath()).file(RateFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
};

TEST_P(PriceChangesTest, EachTickedKindChangesByPercentageRoundedOrByAmountAsIs)
{
    const PriceKinds everyKind =
        PriceKind::Wholesale | PriceKind::Retail | PriceKind::HalfWholesale;
    // Each case sets all nine prices to before and expects the ticked kinds at after. A percentage
    // result is rounded to three decimals: 1.111 plus 10% is 1.2221, stored as 1.222. An amount is
    // added as given: 10 plus 0.0001 stays 10.0001.
    const struct
    {
        double before;
        Direction direction;
        Measure measure;
        QString value;
        PriceKinds kinds;
        double after;
    } cases[] = {
        {10, Direction::Increase, Measure::Percentage, u"5"_s, PriceKind::Retail, 10.5},
        {10, Direction::Decrease, Measure::Percentage, u"3"_s, PriceKind::Wholesale, 9.7},
        {0.25, Direction::Decrease, Measure::Percentage, u"10"_s, PriceKind::HalfWholesale, 0.225},
        {1.111, Direction::Increase, Measure::Percentage, u"10"_s, everyKind, 1.222},
        {10, Direction::Increase, Measure::Amount, u"0.0001"_s, everyKind, 10.0001},
        {10, Direction::Decrease, Measure::Amount, u"10"_s,
         PriceKind::Retail | PriceKind::HalfWholesale, 0},
        // A negative price stored long ago may still be lowered by a percentage: towards zero.
        {-10, Direction::Decrease, Measure::Percentage, u"10"_s, PriceKind::Retail, -9},
    };
    // The only item in the database, so every case expects exactly one changed item.
    const QString item = addPricedItem(u"اسبرين"_s, addCategory(u"شركة"_s, 1), same(0));
    // Columns come in groups of three per kind: column / 3 picks 0–2 wholesale, 3–5 retail and 6–8
    // half wholesale.
    const PriceKind kindOfColumn[] = {PriceKind::Wholesale, PriceKind::Retail,
                                      PriceKind::HalfWholesale};
    for (const auto& c : cases) {
        SCOPED_TRACE(u"%1 %2"_s.arg(c.before).arg(c.value).toStdString());
        setPrices(item, same(c.before));
        EXPECT_EQ(change(*data, {.direction = c.direction,
                                 .measure = c.measure,
                                 .value = c.value,
                                 .kinds = c.kinds,
                                 .itemGuid = item}),
                  1);
        const Prices stored = prices(item);
        // Columns of kinds left unticked must keep the before value.
        for (int column = 0; column < 9; ++column)
            EXPECT_DOUBLE_EQ(stored[column],
                             c.kinds.testFlag(kindOfColumn[column / 3]) ? c.after : c.before)
                << "column " << column;
    }
}

TEST_P(PriceChangesTest, OneItemOneCategoryOrEveryItemIsChanged)
{
    const QString company = addCategory(u"شركة"_s, 1);
    const QString other = addCategory(u"اخرى"_s, 2);
    const QString first = addPricedItem(u"اسبرين"_s, company, same(10));
    const QString second = addPricedItem(u"بنادول"_s, company, same(10));
    const QString elsewhere = addPricedItem(u"فيتامين"_s, other, same(10));
    // An empty category key: the item belongs to no category and is still reached when neither
    // item nor category is given.
    const QString uncategorised = addPricedItem(u"شاش"_s, {}, same(10));
    // Its prices stay 0 under any percentage: not counted as changed.
    addPricedItem(u"هدية"_s, {}, same(0));

    // An item key narrows the change to that item, a category key to its items, and neither means
    // every item.
    const struct
    {
        QString item;
        QString category;
        QStringList changed;
    } cases[] = {
        {first, {}, {first}},
        {{}, company, {first, second}},
        {{}, {}, {first, second, elsewhere, uncategorised}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed.size());
        // Prices are reset before each case because the previous case changed some of them.
        for (const QString& item : {first, second, elsewhere, uncategorised})
            setPrices(item, same(10));
        // Direction and measure are left at their defaults, which the expectations show to be a
        // percentage increase: 10 becomes 11.
        EXPECT_EQ(change(*data, {.value = u"10"_s,
                                 .kinds = PriceKind::Retail,
                                 .itemGuid = c.item,
                                 .categoryGuid = c.category}),
                  c.changed.size());
        for (const QString& item : {first, second, elsewhere, uncategorised})
            EXPECT_DOUBLE_EQ(prices(item)[3], c.changed.contains(item) ? 11 : 10);
    }
}

TEST_P(PriceChangesTest, ARefusedChangeWritesNothing)
{
    const QString company = addCategory(u"شركة"_s, 1);
    addPricedItem(u"اسبرين"_s, company, same(10));
    addPricedItem(u"بنادول"_s, company, same(3));
    // Snapshot that every refused request below must leave untouched.
    const QStringList before = allPrices();

    // Leaving out direction and measure gives the default percentage increase, so only the value
    // and kinds vary.
    const auto percent = [](const QString& value, PriceKinds kinds = PriceKind::Retail) {
        return ChangeRequest{.value = value, .kinds = kinds};
    };
    const auto amount = [](Direction direction, const QString& value) {
        return ChangeRequest{.direction = direction,
                             .measure = Measure::Amount,
                             .value = value,
                             .kinds = PriceKind::Retail};
    };
    // In the last case a 150% decrease would turn a wholesale price of 10 into 10 − 15 = −5, so it
    // is refused.
    const struct
    {
        ChangeRequest request;
        QString message; // the refusal contains it
    } cases[] = {
        {percent({}), NoPercentageMessage},
        {amount(Direction::Increase, u" "_s), NoAmountMessage},
        {percent(u"5"_s, {}), NoKindMessage},
        {percent(u"0"_s), u"اكبر من الصفر"_s},
        {percent(u"-5"_s), u"اكبر من الصفر"_s},
        {percent(u"abc"_s), u"ليست رقماً"_s},
        {amount(Direction::Increase, u"1.2.3"_s), u"ليس رقماً"_s},
        // A name typed and never looked up, or a key no row has, never means every item.
        {{.value = u"5"_s, .kinds = PriceKind::Retail, .itemName = u"اسب"_s}, u"«اسب»"_s},
        {{.value = u"5"_s,
          .kinds = PriceKind::Retail,
          .itemGuid = Guid::create(),
          .itemName = u"محذوفة"_s},
         u"«محذوفة»"_s},
        {{.value = u"5"_s, .kinds = PriceKind::Retail, .categoryName = u"شر"_s}, u"«شر»"_s},
        // 10 - 5 would be stored; 3 - 5 would not, so neither is.
        {amount(Direction::Decrease, u"5"_s), u"«بنادول»"_s},
        {{.direction = Direction::Decrease, .value = u"150"_s, .kinds = PriceKind::Wholesale},
         u"سالباً"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // refusal runs a second time only to print the message when the check fails; both calls
        // must refuse.
        EXPECT_TRUE(refusal(c.request).contains(c.message)) << refusal(c.request).toStdString();
        EXPECT_EQ(allPrices(), before);
    }
}

TEST_P(PriceChangesTest, RescaleChangesSellingPricesOutsideTheExceptedCategoryOnly)
{
    const QString company = addCategory(u"شركة"_s, 1);
    const QString other = addCategory(u"اخرى"_s, 2);
    // After a rescale, columns 0–2 keep their values and columns 3–8 are scaled.
    const Prices start{100, 200, 300, 1, 2, 3, 0.5, 1.5, 2.5};
    const QString kept = addPricedItem(u"اسبرين"_s, company, start);
    const QString elsewhere = addPricedItem(u"فيتامين"_s, other, start);
    const QString withoutCategory = addPricedItem(u"شاش"_s, {}, start);
    // A Guid::Null category is treated like no category, so this item is rescaled too.
    const QString nullCategory = addPricedItem(u"قطن"_s, Guid::Null, start);
    const QStringList rescaled{elsewhere, withoutCategory, nullCategory};

    // New over old is 3000 / 1500 = 2: columns 3–8 double and columns 0–2 stay as they were.
    const Prices doubled{100, 200, 300, 2, 4, 6, 1, 3, 5};
    // Fields are old rate, new rate, excepted category key and its name; with no exception, all
    // four items change.
    EXPECT_EQ(rescale(*data, {u"1500"_s, u"3000"_s, {}, {}}), 4);
    for (const QString& item : rescaled + QStringList{kept})
        expectPrices(item, doubled);
    // The new rate becomes the kept rate, which the next rescale must start from.
    EXPECT_DOUBLE_EQ(keptRate(), 3000);

    // A third, rounded to three decimals; the excepted category keeps its prices.
    EXPECT_EQ(rescale(*data, {u"3000"_s, u"1000"_s, company, u"شركة"_s}), 3);
    // 1000 / 3000 applied to the doubled prices: 2 → 0.667, 4 → 1.333, 6 → 2, 1 → 0.333, 3 → 1, 5
    // → 1.667.
    const Prices third{100, 200, 300, 0.667, 1.333, 2, 0.333, 1, 1.667};
    for (const QString& item : rescaled)
        expectPrices(item, third);
    expectPrices(kept, doubled);
    EXPECT_DOUBLE_EQ(keptRate(), 1000);
}

TEST_P(PriceChangesTest, ARefusedRescaleWritesNothing)
{
    addPricedItem(u"اسبرين"_s, addCategory(u"شركة"_s, 1), same(2));
    // The kept rate is set straight in the table, so old rates other than 1500 count as stale.
    data->query(u"update Option_Table set ExchangeRate=1500"_s).exec();
    const QStringList before = allPrices();

    const struct
    {
        RescaleRequest request;
        QString message; // the refusal contains it
    } cases[] = {
        {{{}, u"3000"_s}, NoOldRateMessage},
        {{u"1500"_s, u" "_s}, NoNewRateMessage},
        {{u"0"_s, u"3000"_s}, u"اكبر من الصفر"_s},
        {{u"1500"_s, u"-2"_s}, u"اكبر من الصفر"_s},
        {{u"1500"_s, u"abc"_s}, u"ليس رقماً"_s},
        {{u"1500"_s, u"3000"_s, {}, u"شر"_s}, u"«شر»"_s},
        {{u"1500"_s, u"3000"_s, Guid::create(), {}}, u"غير معروف"_s},
        // Another workstation rescaled from 1000 to 1500 meanwhile.
        {{u"1000"_s, u"3000"_s}, StaleRateMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_TRUE(refusal(c.request).contains(c.message)) << refusal(c.request).toStdString();
        EXPECT_EQ(allPrices(), before);
        // A refused rescale must not touch the kept rate either.
        EXPECT_DOUBLE_EQ(keptRate(), 1500);
    }
}

TEST_P(PriceChangesTest, ARunStoppedPartWayWritesNothingAndReportsItsSteps)
{
    // 600 items are enough for the run to report twice before it is stopped.
    for (int n = 0; n < 600; ++n)
        addPricedItem(u"مادة %1"_s.arg(n), {}, same(2));
    data->query(u"update Option_Table set ExchangeRate=1500"_s).exec();
    const QStringList before = allPrices();
    QList<int> steps;
    // Returns true on the first call and false on the second, so the run stops at its second
    // report.
    const auto stopAtSecondStep = [&steps](int done, int total) {
        EXPECT_EQ(total, 600);
        steps << done;
        return steps.size() < 2;
    };
    ChangeRequest raise;
    raise.value = u"10"_s;
    raise.kinds = PriceKind::Retail;
    // change and rescale are run in turn with the same stopping callback.
    for (const auto& run : std::initializer_list<std::function<void()>>{
             [&] { change(*data, raise, stopAtSecondStep); },
             [&] {
                 rescale(*data, {u"1500"_s, u"3000"_s}, stopAtSecondStep);
             }}) {
        steps.clear();
        try {
            run();
            ADD_FAILURE() << "the run was not stopped";
        } catch (const Refused& e) {
            EXPECT_EQ(e.message(), CancelledMessage);
        }
        // The callback is called before the first item and again after 250, so these two reports
        // are all it sees.
        EXPECT_EQ(steps, (QList<int>{0, 250}));
        EXPECT_EQ(allPrices(), before);
        EXPECT_DOUBLE_EQ(keptRate(), 1500);
    }
}

// The old rate in the request must equal the kept rate, so repeating a rescale is refused once the
// first has moved the kept rate on.
TEST_P(PriceChangesTest, TheSameRescaleIsAppliedOnce)
{
    const QString item = addPricedItem(u"اسبرين"_s, {}, same(2));
    // No rate kept yet: the first rescale starts from the rate given.
    EXPECT_EQ(rescale(*data, {u"1500"_s, u"3000"_s}), 1);
    // A second workstation that still shows 1500 sends the same rescale.
    EXPECT_EQ(refusal(RescaleRequest{u"1500"_s, u"3000"_s}), StaleRateMessage);
    // 2 was doubled once to 4, not twice to 8.
    EXPECT_DOUBLE_EQ(prices(item)[3], 4);
}

// lastRate returns the rate kept in the database. Only while none is kept does it read the first
// line of the workstation's rate file, and a number found there becomes the kept rate.
TEST_P(PriceChangesTest, TheRateIsKeptInTheDatabaseAndTakenFromTheWorkstationFileOnce)
{
    const HomeFolder home(homePath());
    // With no file and no kept rate, the result is 0.
    EXPECT_EQ(lastRate(*data, home), 0);
    // A first line that is not a number gives 0 and stores nothing.
    writeRateFile("no rate\n");
    EXPECT_EQ(lastRate(*data, home), 0);
    EXPECT_EQ(keptRate(), 0);

    // Only the first line is read: 1500, not 2000.
    writeRateFile("1500\n2000\n");
    EXPECT_DOUBLE_EQ(lastRate(*data, home), 1500);
    EXPECT_DOUBLE_EQ(keptRate(), 1500);
    // Once a rate is kept, the file is no longer consulted.
    writeRateFile("2500\n");
    EXPECT_DOUBLE_EQ(lastRate(*data, home), 1500);

    // A rescale updates the kept rate, and lastRate returns it from then on.
    rescale(*data, {u"1500"_s, u"1750.5"_s});
    EXPECT_DOUBLE_EQ(lastRate(*data, home), 1750.5);
}

VX_INSTANTIATE_ENGINE_TESTS(PriceChangesTest);
