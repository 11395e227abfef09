/*
 * Tests Provisioning::provision, which applies the schema from the boot script, seeds a new
 * database and returns ProgramGlobals. The seeded rows are the option row, the administrator and
 * the root category, and the globals are loaded from the option and address rows. The tests check
 * that seeding happens only once, however many times or from however many workstations
 * provisioning runs. They also check that the administrator's password is stored hashed and that
 * login matches names loosely. A database missing a table must be refused rather than rebuilt. A
 * ready database must open while another connection holds a write transaction.
 */
#include "core/setup/Provisioning.h"

#include "core/db/DbError.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/Refusal.h"
#include "core/db/Transaction.h"
#include "core/schema/BootScript.h"
#include "core/users/PasswordHash.h"
#include "core/users/UserLogin.h"
#include "support/EngineTest.h"

#include <QSqlRecord>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {

QString bootScript()
{
    return BootScript::readMasked(BootScript::defaultPath());
}

} // namespace

class ProvisioningTest : public EngineTest
{
protected:
    // Uses the default administrator password unless a test passes its own.
    ProgramGlobals provision(const QString& password = u"pelux"_s)
    {
        return Provisioning::provision(*data, bootScript(), password);
    }

    int rows(const QString& table)
    {
        return scalar(db(), u"select count(*) from "_s + table).toInt();
    }
};

TEST_P(ProvisioningTest, SecondStartSeedsNothingMore)
{
    provision();
    provision();
    EXPECT_EQ(rows(u"Option_Table"_s), 1);
    EXPECT_EQ(rows(u"users"_s), 1);
    EXPECT_EQ(rows(u"Category00"_s), 1);
    EXPECT_EQ(rows(u"TreeView"_s), 1);

    // The root category is the one with nnum 1. Its tree node has no parent: a null parent guid,
    // level 0, ParentId -1 and num 1.
    DbQuery root = data->query(
        u"select c.cname, c.cnum, t.parentGuid, t.levl, t.ParentId, t.num from Category00 c "
        u"join TreeView t on t.CatGuidGuid = c.guid where c.nnum = 1"_s);
    root.exec();
    ASSERT_TRUE(root.next());
    EXPECT_EQ(root.text(0), u"Root"_s);
    EXPECT_EQ(root.text(1), u"1"_s);
    EXPECT_EQ(root.guid(2), Guid::Null);
    EXPECT_EQ(root.integer(3), 0);
    EXPECT_EQ(root.integer(4), -1);
    EXPECT_EQ(root.integer(5), 1);
}

TEST_P(ProvisioningTest, AdministratorHasFlagsOneToFiftyFourAndAHashedPassword)
{
    provision(u"s3cret"_s);
    DbQuery admin = data->query(u"select * from users"_s);
    admin.exec();
    ASSERT_TRUE(admin.next());
    const QSqlRecord record = admin.raw().record();
    EXPECT_EQ(admin.text(u"username"_s), u"admin"_s);
    const QString stored = admin.text(u"password"_s);
    // The stored value must not contain the plain password, yet it must verify against it.
    EXPECT_FALSE(stored.contains(u"s3cret"_s));
    EXPECT_TRUE(PasswordHash::verify(stored, u"s3cret"_s));
    // Flags ch1 to ch54 are granted, while ch55 and ch56 stay NULL; SchemaUpgradeTest relies on
    // the same split.
    for (int flag = 1; flag <= 54; ++flag)
        EXPECT_EQ(admin.integer(u"ch%1"_s.arg(flag)), 1) << "ch" << flag;
    EXPECT_TRUE(admin.raw().value(u"ch55"_s).isNull());
    EXPECT_TRUE(admin.raw().value(u"ch56"_s).isNull());
}

TEST_P(ProvisioningTest, ExistingOptionRowAndPrintHeaderAreLoaded)
{
    // A fresh option row gives 0. After the option columns are set, the second provision loads
    // them instead of reseeding.
    EXPECT_EQ(provision().autoPublicPrices, 0);
    data->query(u"update Option_Table set EndTimeValue=1, EndTimeBasic=1, TablesCount=12, "
                u"DeliveryDays=3"_s)
        .exec();
    data->query(u"insert into Address00(Address,Address2,botm,botm1)values(?,?,?,?)"_s)
        .bindAll(u" صيدلية الشفاء "_s, u"دمشق"_s, u"شكرا لزيارتكم"_s, QString())
        .exec();
    const ProgramGlobals globals = provision();
    EXPECT_EQ(globals.autoPublicPrices, 1);
    EXPECT_EQ(globals.purchasePriceFollowsLast, 1);
    // Each setting keeps its own column: the table count no longer overwrites the price option.
    EXPECT_EQ(globals.tablesCount, 12);
    EXPECT_EQ(globals.repairDeliveryDays, 3);
    // The surrounding spaces of the stored address are trimmed on loading.
    EXPECT_EQ(globals.address, u"صيدلية الشفاء"_s);
    EXPECT_EQ(globals.botm, u"شكرا لزيارتكم"_s);
}

TEST_P(ProvisioningTest, CategoriesWithoutTheRootAreNotReseeded)
{
    // Applies the schema only, without seeding. A non-root category (nnum 7) then stops provision
    // from adding the root category or its tree node.
    Provisioning::applySchema(*data, bootScript());
    data->query(u"insert into Category00(cname,cnum,nnum,notes)values(?,?,?,?)"_s)
        .bindAll(u"Pharma"_s, u"7"_s, 7, QString())
        .exec();
    provision();
    EXPECT_EQ(rows(u"Category00"_s), 1);
    EXPECT_EQ(rows(u"TreeView"_s), 0);
}

TEST_P(ProvisioningTest, LoginIgnoresNameCaseAndSurroundingBlanks)
{
    provision(u"Pel ux"_s);
    const auto admin = scalar(db(), u"select guid from users"_s).toString();
    struct Case
    {
        QString name, password;
        bool accepted;
    };
    // The name ignores case and outer blanks, and the password ignores outer blanks. Password case
    // and the inner space still matter, and an empty name with an empty password is refused.
    const Case cases[] = {
        {u"admin"_s, u"Pel ux"_s, true},  {u"  ADMIN "_s, u" Pel ux  "_s, true},
        {u"admin"_s, u"pel ux"_s, false}, {u"admin"_s, u"Pelux"_s, false},
        {u"root"_s, u"Pel ux"_s, false},  {QString(), QString(), false},
    };
    for (const Case& c : cases) {
        const auto user = UserLogin::authenticate(*data, c.name, c.password);
        EXPECT_EQ(user.has_value(), c.accepted)
            << c.name.toStdString() << "/" << c.password.toStdString();
        if (user) {
            // The returned key is the normalized form of the stored guid.
            EXPECT_EQ(*user, Guid::normalize(admin));
        }
    }
}

TEST_P(ProvisioningTest, TwoWorkstationsStartingAtOnceSeedOnce)
{
    const QString script = bootScript();
    // Each thread opens its own connection and provisions three times. Any exception is reported
    // as a failure and leaves its flag false.
    auto workstation = [&](int n, bool* ok) {
        try {
            TDataMod other(u"workstation-%1"_s.arg(n));
            other.open(settings);
            for (int attempt = 0; attempt < 3; ++attempt)
                Provisioning::provision(other, script, u"pelux"_s);
            *ok = true;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "workstation " << n << ": " << e.what();
        }
    };
    bool ok1 = false, ok2 = false;
    std::thread first(workstation, 1, &ok1);
    std::thread second(workstation, 2, &ok2);
    first.join();
    second.join();
    EXPECT_TRUE(ok1 && ok2);
    // Six concurrent provisions still leave one option row, one user and one category.
    EXPECT_EQ(rows(u"Option_Table"_s), 1);
    EXPECT_EQ(rows(u"users"_s), 1);
    EXPECT_EQ(rows(u"Category00"_s), 1);
}

// A dropped table is not made again, empty, behind the shop's back (a dropped users table would
// bring the administrator back with the password everyone knows).
TEST_P(ProvisioningTest, ADatabaseMissingATableIsRefusedAndLeftAsItIs)
{
    provision();
    data->query(u"drop table users"_s).exec();
    try {
        provision();
        FAIL() << "a database without its users was opened";
    } catch (const Refusal& e) {
        // The refusal names the missing table, and the table is still absent afterwards.
        EXPECT_TRUE(e.message().contains(u"users"_s)) << e.message().toStdString();
    }
    EXPECT_FALSE(db().tables().contains(u"users"_s, Qt::CaseInsensitive));
}

// Workstations starting while another writes neither wait for it nor queue behind each other;
// a writer waiting past its limit is told the database is busy.
TEST_P(ProvisioningTest, AReadyDatabaseOpensWithoutTheWriterLockAndWritersWaitBoundedTimes)
{
    provision();
    TDataMod other(u"writing-workstation"_s);
    other.open(settings);
    // The other connection holds an open write transaction for the rest of the test.
    Transaction writing(other.db(), other.dialect());
    // A short lock wait makes the blocked writer fail quickly. SQLite and PostgreSQL need
    // different statements for it.
    data->query(data->dialect().isSQLite() ? u"pragma busy_timeout=200"_s
                                           : u"set lock_timeout=200"_s)
        .exec();
    // Provisioning an already ready database must succeed without taking the writer lock.
    EXPECT_NO_THROW(provision());
    try {
        // Beginning a transaction here must wait for the other writer, and it fails with
        // Transaction::BusyMessage once the timeout passes.
        Transaction waiting(db(), data->dialect());
        FAIL() << "the writer lock was taken twice";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), Transaction::BusyMessage);
    }
}

VX_INSTANTIATE_ENGINE_TESTS(ProvisioningTest);
