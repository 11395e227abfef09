/*
 * Drives the price change and rescale commands on the fixture's two items, after giving every item
 * known values in five price columns. Each test reads stored prices back with a plain query and
 * checks which columns moved and which stayed. One helper accepts a success row holding the
 * changed count, the other a refusal with exit code 1 and one error line. Rescale also reads a
 * rate file in the home folder, which the test writes before running the command.
 */
#include "core/catalogue/PriceChanges.h"
#include "support/AdminFixture.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

// The price commands, run as a script runs them, on the shop's two items.
class PriceAdminTest : public AdminFixture
{
protected:
    void prepareDatabase() override
    {
        AdminFixture::prepareDatabase();
        // With these starting values a 5 percent raise turns 10 into 10.5 and 30 into 31.5, and
        // doubling the rate turns 10 into 20 and 5 into 10, the figures the tests check.
        data->query(u"update mat00 set price1=8,salp=10,salp2=20,salp3=30,priceH1=5"_s).exec();
    }

    // Reads one price column of one item; the column name is pasted into the SQL text, and the
    // tests pass only fixed column names.
    double stored(const QString& column, const Item& item)
    {
        return scalar(db(), u"select %1 from mat00 where guid=?"_s.arg(column), item.guid)
            .toDouble();
    }

    static void expectChanged(const Result& result, int changed)
    {
        ASSERT_EQ(result.exitCode, 0) << result.errorLines.join(u'\n').toStdString();
        ASSERT_EQ(result.out.size(), 1);
        EXPECT_EQ(result.out.first(), (QJsonObject{{u"changed"_s, changed}}));
    }

    // A refusal must show nothing on the output: exit code 1, no JSON rows and a single error line
    // holding the message.
    static void expectRefused(const Result& result, const QString& message)
    {
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.out.isEmpty());
        ASSERT_EQ(result.errorLines.size(), 1);
        EXPECT_TRUE(result.errorLines.first().contains(message))
            << result.errorLines.first().toStdString();
    }
};

TEST_P(PriceAdminTest, ChangeRaisesTheChosenKindsAndRefusesANegativePrice)
{
    // Raising the retail kind moves salp and salp3 on both items, so two items change, while
    // price1 and priceH1 keep their values.
    expectChanged(admin({u"prices"_s, u"change"_s, u"--increase"_s, u"--percent"_s, u"5"_s,
                         u"--kinds"_s, u"retail"_s}),
                  2);
    for (const Item& item : {boxes, strips}) {
        EXPECT_DOUBLE_EQ(stored(u"salp"_s, item), 10.5);
        EXPECT_DOUBLE_EQ(stored(u"salp3"_s, item), 31.5);
        EXPECT_DOUBLE_EQ(stored(u"price1"_s, item), 8);
        EXPECT_DOUBLE_EQ(stored(u"priceH1"_s, item), 5);
    }

    // A cut of 6 would take one of the chosen prices below zero, so the whole change is refused
    // and salp of strips stays at 10.5.
    expectRefused(admin({u"prices"_s, u"change"_s, u"--decrease"_s, u"--amount"_s, u"6"_s,
                         u"--kinds"_s, u"retail,half-wholesale"_s, u"--item"_s, strips.guid}),
                  u"سالباً"_s);
    EXPECT_DOUBLE_EQ(stored(u"salp"_s, strips), 10.5);

    // Each line is a usage mistake with exit code 2: both directions, both percent and amount, a
    // kind the command does not accept, both an item and a category, and an unknown subcommand.
    const QStringList wrongLines[] = {
        {u"change"_s, u"--increase"_s, u"--decrease"_s, u"--percent"_s, u"5"_s, u"--kinds"_s,
         u"retail"_s},
        {u"change"_s, u"--increase"_s, u"--percent"_s, u"5"_s, u"--amount"_s, u"5"_s, u"--kinds"_s,
         u"retail"_s},
        {u"change"_s, u"--increase"_s, u"--percent"_s, u"5"_s, u"--kinds"_s, u"purchase"_s},
        {u"change"_s, u"--increase"_s, u"--percent"_s, u"5"_s, u"--kinds"_s, u"retail"_s,
         u"--item"_s, boxes.guid, u"--category"_s, Guid::create()},
        {u"adjust"_s},
    };
    for (const QStringList& line : wrongLines)
        EXPECT_EQ(admin(QStringList{u"prices"_s} + line).exitCode, 2)
            << line.join(u' ').toStdString();
}

TEST_P(PriceAdminTest, RescaleStartsFromTheWorkstationsRateAndIsNotAppliedTwice)
{
    // The kept rate is 1000, written to the file PriceChanges::RateFile names under the home
    // folder.
    QFile rateFile(HomeFolder(homePath()).file(PriceChanges::RateFile));
    ASSERT_TRUE(rateFile.open(QIODevice::WriteOnly));
    rateFile.write("1000\n");
    rateFile.close();

    const QStringList fromOld{u"prices"_s, u"rescale"_s, u"--old"_s,
                              u"1500"_s,   u"--new"_s,   u"3000"_s};
    // An old rate that differs from the kept one is refused as stale, and nothing changes.
    expectRefused(admin(fromOld), PriceChanges::StaleRateMessage);

    const QStringList fromKept{u"prices"_s, u"rescale"_s, u"--old"_s,
                               u"1000"_s,   u"--new"_s,   u"2000"_s};
    expectChanged(admin(fromKept), 2);
    // Running the same rescale a second time is refused, so prices are doubled only once: salp 20,
    // priceH1 10, while price1 keeps 8.
    expectRefused(admin(fromKept), PriceChanges::StaleRateMessage);
    for (const Item& item : {boxes, strips}) {
        EXPECT_DOUBLE_EQ(stored(u"salp"_s, item), 20);
        EXPECT_DOUBLE_EQ(stored(u"priceH1"_s, item), 10);
        EXPECT_DOUBLE_EQ(stored(u"price1"_s, item), 8);
    }
    // Leaving out --old is a usage mistake, exit code 2.
    EXPECT_EQ(admin({u"prices"_s, u"rescale"_s, u"--new"_s, u"2000"_s}).exitCode, 2);
}

VX_INSTANTIATE_ENGINE_TESTS(PriceAdminTest);
