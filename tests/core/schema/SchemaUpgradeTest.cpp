/*
 * Tests SchemaUpgrade::run, which applies numbered steps to an existing database and records the
 * steps done in SchemaSteps. Step 1 concerns the late flags ch55 and ch56 of users, and step 2
 * adds ExchangeRate to Option_Table. Each test builds older tables by hand, runs the upgrade, and
 * checks both the returned step list and recordedSteps. It then runs the upgrade again to show
 * that recorded steps are skipped.
 */
#include "core/schema/SchemaUpgrade.h"

#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/schema/BootScript.h"
#include "core/setup/Provisioning.h"
#include "support/EngineTest.h"

#include <QSqlRecord>

using namespace Qt::Literals::StringLiterals;

namespace {

// A flag value as read back: NULL stays distinguishable from 0.
QString flagValue(const QVariant& value)
{
    return value.isNull() ? u"NULL"_s : value.toString();
}

} // namespace

class SchemaUpgradeTest : public EngineTest
{
protected:
    // The users table of an earlier release: flags ch1..`lastFlag`, two users.
    void createOlderUsers(int lastFlag)
    {
        // Plain column types with no defaults, as an older release had them. Only ch1 is filled (0
        // for user1, 1 for user2), so every later flag starts as NULL.
        QStringList columns{u"guid varchar(38)"_s, u"num integer"_s, u"username text"_s,
                            u"password text"_s};
        for (int flag = 1; flag <= lastFlag; ++flag)
            columns << u"ch%1 integer"_s.arg(flag);
        data->query(u"create table users(%1)"_s.arg(columns.join(u','))).exec();
        for (int num = 1; num <= 2; ++num)
            data->query(u"insert into users(guid,num,username,ch1)values(?,?,?,?)"_s)
                .bindAll(Guid::create(), num, u"user%1"_s.arg(num), num - 1)
                .exec();
    }

    // One "ch55/ch56" string per user in num order, for example "NULL/1" when ch55 is NULL and
    // ch56 is 1.
    QStringList lateFlags()
    {
        QStringList values;
        DbQuery rows = data->query(u"select ch55,ch56 from users order by num"_s);
        rows.exec();
        while (rows.next())
            values << flagValue(rows.raw().value(0)) + u"/"_s + flagValue(rows.raw().value(1));
        return values;
    }
};

TEST_P(SchemaUpgradeTest, MissingLateFlagsAreAddedAndGrantedOnce)
{
    // lastFlag 54 leaves both late columns missing, and both are granted 1 for every user. With 56
    // nothing is missing, so nothing is granted and both stay NULL.
    const struct
    {
        int lastFlag;
        QStringList expected;
    } cases[] = {
        {54, {u"1/1"_s, u"1/1"_s}},
        // A column already there keeps its values; only the missing one is granted.
        {55, {u"NULL/1"_s, u"NULL/1"_s}},
        {56, {u"NULL/NULL"_s, u"NULL/NULL"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastFlag);
        // Dropping SchemaSteps as well makes each case start as a database that has never been
        // upgraded.
        data->query(u"drop table if exists users"_s).exec();
        data->query(u"drop table if exists SchemaSteps"_s).exec();
        createOlderUsers(c.lastFlag);

        // Both steps are reported even when the columns already exist or Option_Table is absent.
        EXPECT_EQ(SchemaUpgrade::run(*data), (QList<int>{1, 2}));
        EXPECT_EQ(lateFlags(), c.expected);
        EXPECT_EQ(SchemaUpgrade::recordedSteps(*data), (QList<int>{1, 2}));

        // Setting ch55 to 0 and running again shows the grant is not repeated: no step runs and
        // both zeros stay.
        data->query(u"update users set ch55=0"_s).exec();
        EXPECT_TRUE(SchemaUpgrade::run(*data).isEmpty());
        EXPECT_EQ(scalar(db(), u"select count(*) from users where ch55=0"_s).toInt(), 2);
    }
}

TEST_P(SchemaUpgradeTest, FreshDatabaseKeepsTheAdministratorsLateFlagsEmpty)
{
    // A freshly provisioned database already records both steps, so the upgrade never grants the
    // administrator the late flags.
    Provisioning::provision(*data, BootScript::readMasked(BootScript::defaultPath()), u"pelux"_s);
    EXPECT_EQ(SchemaUpgrade::recordedSteps(*data), (QList<int>{1, 2}));
    EXPECT_EQ(lateFlags(), QStringList{u"NULL/NULL"_s});
    EXPECT_TRUE(SchemaUpgrade::run(*data).isEmpty());
    EXPECT_EQ(lateFlags(), QStringList{u"NULL/NULL"_s});
}

TEST_P(SchemaUpgradeTest, AnOlderOptionRowGainsAnEmptyExchangeRateOnce)
{
    createOlderUsers(56);
    // Option_Table without ExchangeRate, as an older release had it, holding one row with
    // TablesCount 7.
    data->query(u"create table Option_Table(guid varchar(38), TablesCount integer)"_s).exec();
    data->query(u"insert into Option_Table(guid,TablesCount)values(?,?)"_s)
        .bindAll(Guid::create(), 7)
        .exec();

    EXPECT_EQ(SchemaUpgrade::run(*data), (QList<int>{1, 2}));
    // The new column is added empty, and the existing value 7 is kept.
    EXPECT_TRUE(scalar(db(), u"select ExchangeRate from Option_Table"_s).isNull());
    EXPECT_EQ(scalar(db(), u"select TablesCount from Option_Table"_s).toInt(), 7);

    // Applying the step again, as a second workstation might, finds the column and keeps it.
    data->query(u"update Option_Table set ExchangeRate=1500"_s).exec();
    // Removing step 2's record makes the next run apply that step again to a table that already
    // has the column.
    data->query(u"delete from SchemaSteps where step=2"_s).exec();
    EXPECT_EQ(SchemaUpgrade::run(*data), QList<int>{2});
    EXPECT_DOUBLE_EQ(scalar(db(), u"select ExchangeRate from Option_Table"_s).toDouble(), 1500);
}

VX_INSTANTIATE_ENGINE_TESTS(SchemaUpgradeTest);
