/*
 * Tests OptionsIni, which reads and writes the connection choice kept in a HomeFolder. Each test
 * gets its own temporary directory, so no file carries over between tests. It covers the defaults
 * when no file exists and a server login whose password goes to a separate password file rather
 * than the options file. It also covers later writes that must keep earlier stored values.
 */
#include "core/setup/OptionsIni.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

class OptionsIniTest : public ::testing::Test
{
protected:
    // Declared before home: members are built in declaration order, so the directory exists when
    // home takes its path.
    QTemporaryDir dir;
    HomeFolder home{dir.path()};

    QString optionsText()
    {
        QFile file(home.optionsFile());
        // Returns an empty string when the file cannot be opened, so a missing file reads like an
        // empty one.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(OptionsIniTest, NoFileMeansTheEmbeddedDatabaseInTheHomeFolder)
{
    const ConnectionSettings settings = OptionsIni::readConnection(home);
    EXPECT_EQ(settings.engine, Dialect::Engine::SQLite);
    EXPECT_EQ(settings.sqliteFile, dir.path() + u"/data/VantoParmaM1.db"_s);
    EXPECT_EQ(OptionsIni::adminPassword(home), u"pelux"_s);
}

TEST_F(OptionsIniTest, ServerPasswordGoesToAnOwnerOnlyPasswordFileNotToTheIni)
{
    OptionsIni::SetupChoice choice;
    choice.engine = Dialect::Engine::PostgreSQL;
    choice.serverName = u"db.shop.lan"_s;
    choice.port = 5433;
    choice.osUserAuth = false;
    choice.login = u"pharma"_s;
    // A colon and a backslash in the password exercise the escaping of the password file.
    choice.password = u"a:b\\c"_s;
    OptionsIni::writeSetupChoice(home, choice);

    EXPECT_FALSE(optionsText().contains(u"a:b"_s));
    QFile passFile(OptionsIni::passwordFile(home));
    ASSERT_TRUE(passFile.open(QIODevice::ReadOnly));
    // PostgreSQL password file line with host, port and database as wildcards, then the login and
    // the password. Each ':' is written as '\:' and each '\' as '\\'.
    EXPECT_EQ(QString::fromUtf8(passFile.readAll()), u"*:*:*:pharma:a\\:b\\\\c\n"_s);
    // Neither group nor others may read the password file.
    EXPECT_EQ(passFile.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    const ConnectionSettings settings = OptionsIni::readConnection(home);
    EXPECT_EQ(settings.engine, Dialect::Engine::PostgreSQL);
    EXPECT_EQ(settings.host, u"db.shop.lan"_s);
    EXPECT_EQ(settings.port, 5433);
    EXPECT_FALSE(settings.osUserAuth);
    EXPECT_EQ(settings.login, u"pharma"_s);
    EXPECT_EQ(settings.passwordFile, OptionsIni::passwordFile(home));
}

TEST_F(OptionsIniTest, OperatingSystemLoginKeepsTheStoredLoginAndAnEmptyPasswordKeepsThePassword)
{
    OptionsIni::SetupChoice choice;
    choice.engine = Dialect::Engine::PostgreSQL;
    choice.osUserAuth = false;
    choice.login = u"pharma"_s;
    choice.password = u"first"_s;
    OptionsIni::writeSetupChoice(home, choice);

    // Writing again with an empty password keeps the stored "first" rather than clearing it.
    choice.password.clear();
    OptionsIni::writeSetupChoice(home, choice);
    QFile passFile(OptionsIni::passwordFile(home));
    ASSERT_TRUE(passFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(passFile.readAll().endsWith(":first\n"));

    // With operating-system login the new login is not stored: the earlier login stays, and the
    // connection gets no password file.
    choice.osUserAuth = true;
    choice.login = u"someone-else"_s;
    OptionsIni::writeSetupChoice(home, choice);
    const OptionsIni::SetupChoice read = OptionsIni::readSetupChoice(home);
    EXPECT_TRUE(read.osUserAuth);
    EXPECT_EQ(read.login, u"pharma"_s);
    EXPECT_TRUE(OptionsIni::readConnection(home).passwordFile.isEmpty());
}
