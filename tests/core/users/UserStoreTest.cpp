/*
 * Tests, on each database engine, how UserStore saves users and reads them back: permission flags,
 * hashed passwords, empty-password refusal, trimmed names, and keys and numbers. Each test starts
 * from a fresh schema database from SchemaEngineTest. addUser saves a StoredUser with an empty key
 * and number 0, and the key the save returns is what later saves, loads and logins use. The
 * helpers query the users table directly, so the checks see the stored columns rather than only
 * what UserStore returns.
 */
#include "core/users/UserStore.h"

#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/users/PasswordHash.h"
#include "core/users/Permissions.h"
#include "core/users/UserLogin.h"
#include "support/EngineTest.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

class UserStoreTest : public SchemaEngineTest
{
protected:
    QString addUser(const QString& name, const QString& password, const UserFlags& flags = {})
    {
        // An empty guid and number 0 make this a new user, so the save picks both and returns the
        // new key.
        return UserStore::save(*data, StoredUser{{}, 0, name, flags}, password);
    }

    QString storedPassword(const QString& key)
    {
        return scalar(db(), u"select password from users where guid=?"_s, key).toString();
    }

    int userCount() { return scalar(db(), u"select count(*) from users"_s).toInt(); }
};

TEST_P(UserStoreTest, EachFlagAloneSurvivesASaveAndAReload)
{
    StoredUser user{addUser(u"clerk"_s, u"pw"_s), 0, u"clerk"_s, {}};
    // Sets exactly one flag per pass, from 1 to FlagCount, so a flag stored in the wrong column or
    // lost on reload fails with its number.
    for (int flag = 1; flag <= Permissions::FlagCount; ++flag) {
        user.flags = {};
        user.flags.set(flag, true);
        // An empty password on an existing user keeps the stored one, so only the flags change
        // here.
        UserStore::save(*data, user, {});
        EXPECT_EQ(readUserFlags(*data, user.guid), user.flags) << "ch" << flag;
        const auto loaded = UserStore::load(*data, user.guid);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->flags, user.flags) << "ch" << flag;
        // The fresh database holds only this user, so the unkeyed select reads its chN column.
        EXPECT_EQ(scalar(db(), u"select ch%1 from users"_s.arg(flag)).toInt(), 1);
    }
}

TEST_P(UserStoreTest, PasswordIsStoredHashedAndKeptWhenLeftEmpty)
{
    // The password is typed with surrounding blanks, yet the login below with the bare text must
    // succeed.
    const QString key = addUser(u"clerk"_s, u"  s3cret "_s);
    EXPECT_FALSE(storedPassword(key).contains(u"s3cret"_s));
    EXPECT_EQ(UserLogin::authenticate(*data, u"clerk"_s, u"s3cret"_s), key);

    // The window sends an empty box (or blanks) for "keep the password".
    for (const QString& keep : {QString(), u"   "_s}) {
        UserStore::save(*data, StoredUser{key, 0, u"Clerk Two"_s, {}}, keep);
        // The saved name is "Clerk Two" and the login uses lower case, so the name lookup is
        // expected to ignore case.
        EXPECT_EQ(UserLogin::authenticate(*data, u"clerk two"_s, u"s3cret"_s), key);
    }

    UserStore::save(*data, StoredUser{key, 0, u"clerk"_s, {}}, u"n3w"_s);
    EXPECT_FALSE(UserLogin::authenticate(*data, u"clerk"_s, u"s3cret"_s).has_value());
    EXPECT_EQ(UserLogin::authenticate(*data, u"clerk"_s, u"n3w"_s), key);
    EXPECT_TRUE(PasswordHash::verify(storedPassword(key), u"n3w"_s));
}

TEST_P(UserStoreTest, NewUserWithoutPasswordIsRefused)
{
    for (const QString& password : {QString(), u"  "_s})
        EXPECT_THROW(addUser(u"clerk"_s, password), std::invalid_argument);
    // Neither refused save may leave a row behind.
    EXPECT_EQ(userCount(), 0);
}

TEST_P(UserStoreTest, NamesAreStoredTrimmed)
{
    const struct
    {
        QString typed, stored;
    } cases[] = {{u"  أحمد "_s, u"أحمد"_s}, {u"   "_s, QString()}};
    for (const auto& c : cases) {
        const QString key = addUser(c.typed, u"pw"_s);
        EXPECT_EQ(scalar(db(), u"select username from users where guid=?"_s, key).toString(),
                  c.stored);
    }
}

TEST_P(UserStoreTest, NewUsersGetAProgramKeyAndTheNextNumberAndListInNumberOrder)
{
    // A row placed directly with number 7 and no password; the new users must continue the
    // numbering at 8 and 9.
    data->query(u"insert into users(guid,num,username)values(?,?,?)"_s)
        .bindAll(Guid::create(), 7, u"old"_s)
        .exec();
    const QString first = addUser(u"first"_s, u"pw"_s);
    const QString second = addUser(u"second"_s, u"pw"_s);
    EXPECT_TRUE(Guid::isValid(first));
    EXPECT_NE(first, second);

    const QList<StoredUser> users = UserStore::list(*data);
    ASSERT_EQ(users.size(), 3);
    EXPECT_EQ(users.at(0).name, u"old"_s);
    EXPECT_EQ(users.at(1).guid, first);
    EXPECT_EQ(users.at(1).num, 8);
    EXPECT_EQ(users.at(2).guid, second);
    EXPECT_EQ(users.at(2).num, 9);
    // An unknown key yields no user instead of a throw.
    EXPECT_FALSE(UserStore::load(*data, Guid::create()).has_value());
}

VX_INSTANTIATE_ENGINE_TESTS(UserStoreTest);
