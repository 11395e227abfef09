/*
 * Tests the admin command-line program, run for each database engine the EngineTest parameter
 * names. Each test starts the program as a child process with --home and arguments, writes
 * optional standard input, and collects the exit code and both output streams. It then checks the
 * database through the test's own connection. For PostgreSQL, prepareDatabase first writes server
 * options into the home's options file, so the program opens the same database the test reads.
 */
#include "core/db/DbQuery.h"
#include "core/setup/HomeFolder.h"
#include "core/setup/OptionsIni.h"
#include "support/EngineTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

// Runs the real vantorixa-admin program against a fresh home folder on each engine.
class AdminCommandTest : public EngineTest
{
protected:
    struct Result
    {
        int exitCode;
        QString out;
        QString err;
    };

    void prepareDatabase() override
    {
        // Other engines get no options file written here.
        if (GetParam() == Dialect::Engine::PostgreSQL)
            writeServerOptions();
    }

    void writeServerOptions()
    {
        // QSettings writes its values when it is destroyed at the end of this method, before any
        // test starts the program.
        QSettings ini(HomeFolder(homePath()).optionsFile(), QSettings::IniFormat);
        ini.setValue(u"SqlServer/Engine"_s, u"postgresql"_s);
        ini.setValue(u"SqlServer/Name"_s, settings.host);
        ini.setValue(u"SqlServer/Port"_s, settings.port);
        ini.setValue(u"SqlServer/Database"_s, settings.database);
        ini.setValue(u"SqlServer/Windows"_s, 0);
        ini.setValue(u"SqlServer/LoginName"_s, settings.login);
    }

    // Runs the program on the test's home, or on `home`.
    Result admin(const QStringList& arguments, const QByteArray& input = {},
                 const QString& home = {})
    {
        QProcess process;
        // The program is looked up in the same folder as the test binary.
        process.start(QCoreApplication::applicationDirPath() + u"/vantorixa-admin"_s,
                      QStringList{u"--home"_s, home.isEmpty() ? homePath() : home} + arguments);
        // Closing the write channel after the input lets a program that reads standard input see
        // its end; with no input, the channel is closed at once.
        process.write(input);
        process.closeWriteChannel();
        // Waits at most 120000 ms, which is two minutes.
        process.waitForFinished(120000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    int rows(const QString& table)
    {
        return scalar(db(), u"select count(*) from "_s + table).toInt();
    }
};

TEST_P(AdminCommandTest, InitTwiceSeedsOnceAndKeepsNoPasswordInTheClear)
{
    // A second init must also succeed, and the counts below check that it adds no second copy of
    // the seed rows.
    for (int run = 0; run < 2; ++run) {
        const Result result = admin({u"init"_s});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(result.out.contains(u"\"database\""_s)) << result.out.toStdString();
    }
    EXPECT_EQ(rows(u"Option_Table"_s), 1);
    EXPECT_EQ(rows(u"users"_s), 1);
    EXPECT_EQ(scalar(db(), u"select count(*) from Category00 where cname='Root'"_s).toInt(), 1);
    EXPECT_EQ(rows(u"TreeView"_s), 1);
    // The same fixed text is searched for in the users table and, below, in every file under the
    // home folder, including subfolders.
    EXPECT_EQ(scalar(db(), u"select count(*) from users where password like '%pelux%'"_s).toInt(),
              0);

    QDirIterator files(homePath(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("pelux")) << file.fileName().toStdString();
    }
}

TEST_P(AdminCommandTest, CheckListsStockThatDiffersFromTheDocuments)
{
    ASSERT_EQ(admin({u"init"_s}).exitCode, 0);
    // A freshly initialised database has nothing to report, so the check exits 0.
    EXPECT_EQ(admin({u"check"_s}).exitCode, 0);

    const QString item = u"{11111111-1111-4111-8111-111111111111}"_s;
    const QString store = u"{22222222-2222-4222-8222-222222222222}"_s;
    // Adds a stock amount of 5 that no document accounts for, so the check must exit 1 and name
    // the item.
    data->query(u"insert into MaterialAmounts00(matguid,depotguid,amount)values(?,?,?)"_s)
        .bindAll(item, store, 5.0)
        .exec();
    const Result result = admin({u"check"_s});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.contains(item)) << result.out.toStdString();
}

TEST_P(AdminCommandTest, BadCommandLineExitsNonZeroWithAMessage)
{
    const Result result = admin({u"frobnicate"_s});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(result.err.contains(u"usage"_s));
}

// Surroundings the command cannot work in: one line on standard error, a non-zero exit, and
// nothing made where there was something.
TEST_P(AdminCommandTest, DamagedSurroundingsGiveOneLineAndANonZeroExit)
{
    // Four homes are tried. The first points at a server on port 1 of the local machine, the
    // second holds an embedded database file of bytes that are not a database, and the third path
    // is a plain file. The fourth is the real home with one table dropped.
    const QTemporaryDir unreachable;
    QSettings ini(HomeFolder(unreachable.path()).optionsFile(), QSettings::IniFormat);
    ini.setValue(u"SqlServer/Engine"_s, u"postgresql"_s);
    ini.setValue(u"SqlServer/Name"_s, u"127.0.0.1"_s);
    ini.setValue(u"SqlServer/Port"_s, 1);
    ini.setValue(u"SqlServer/Windows"_s, 0);
    ini.setValue(u"SqlServer/LoginName"_s, u"shop"_s);
    // The settings object lives until the end of the test, so sync writes the file now, before the
    // program reads it.
    ini.sync();
    const QTemporaryDir garbled;
    {
        QFile file(HomeFolder(garbled.path()).embeddedDatabase());
        QDir().mkpath(QFileInfo(file).absolutePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\x5a') + QByteArray("random bytes, not a database"));
    }
    const QTemporaryDir parent;
    const QString homeIsAFile = parent.filePath(u"home"_s);
    // Creates an empty file where a home folder is expected.
    QFile(homeIsAFile).open(QIODevice::WriteOnly);
    ASSERT_EQ(admin({u"init"_s}).exitCode, 0);
    data->query(u"drop table Sundres00"_s).exec();

    // Every case must fail with exactly one newline on standard error.
    for (const QString& home : {unreachable.path(), garbled.path(), homeIsAFile, homePath()}) {
        const Result result = admin({u"check"_s}, {}, home);
        EXPECT_NE(result.exitCode, 0) << home.toStdString();
        EXPECT_EQ(result.err.count(u'\n'), 1) << result.err.toStdString();
    }
    // The check must not have replaced the file with a folder or recreated the dropped table.
    EXPECT_EQ(QFileInfo(homeIsAFile).isFile(), true);
    EXPECT_FALSE(db().tables().contains(u"Sundres00"_s, Qt::CaseInsensitive));
}

TEST_P(AdminCommandTest, DocumentsSavedAndDeletedFromScriptsKeepStockInStep)
{
    ASSERT_EQ(admin({u"init"_s}).exitCode, 0);
    const QString item = u"{11111111-1111-4111-8111-111111111111}"_s;
    const QString store = u"{22222222-2222-4222-8222-222222222222}"_s;
    const QString supplier = u"{33333333-3333-4333-8333-333333333333}"_s;
    // Seeds an item, a store and a party with fixed guids, so that the JSON below can refer to
    // them.
    data->query(u"insert into mat00(guid,matnum,matname,unit1,CBVirt)values(?,'1',?,?,1)"_s)
        .bindAll(item, u"سيتامول"_s, u"علبة"_s)
        .exec();
    data->query(u"insert into Depot00(guid,dname,num,nnum)values(?,?,'1',1)"_s)
        .bindAll(store, u"الرئيسي"_s)
        .exec();
    data->query(u"insert into Customer00(guid,Customer,cname,num,nnum)values(?,0,?,'1',1)"_s)
        .bindAll(supplier, u"المستودع"_s)
        .exec();
    // Reads the unit guid the item row ended up with, for use as the line's unit.
    const QString unit = scalar(db(), u"select u1guid from mat00"_s).toString();
    const QByteArray purchase =
        uR"({"kind":"purchase","party":"%1","store":"%2","date":"2026-12-01","payment":"cash",
            "lines":[{"item":"%3","quantity":5,"unit":"%4","price":2,"gift":1}]})"_s
            .arg(supplier, store, item, unit)
            .toUtf8();

    const Result saved = admin({u"document"_s, u"save"_s, u"-"_s}, purchase);
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    // The first document saved gets number 1.
    EXPECT_TRUE(saved.out.contains(u"\"number\":1"_s)) << saved.out.toStdString();
    const Result stock = admin({u"stock"_s, u"--item"_s, item});
    // The posted stock is the quantity plus the gift, 5 + 1 = 6.
    EXPECT_TRUE(stock.out.contains(u"\"posted\":6"_s)) << stock.out.toStdString();
    EXPECT_EQ(admin({u"check"_s}).exitCode, 0);

    const QString guid = scalar(db(), u"select guid from au00"_s).toString();
    // Deleting the document removes its au00 row and brings the stored amount back to 0.
    EXPECT_EQ(admin({u"document"_s, u"delete"_s, guid}).exitCode, 0);
    EXPECT_EQ(rows(u"au00"_s), 0);
    EXPECT_EQ(scalar(db(), u"select amount from MaterialAmounts00"_s).toDouble(), 0.0);

    // A document of an unknown kind must fail with a message and store nothing.
    const Result bad = admin({u"document"_s, u"save"_s, u"-"_s}, "{\"kind\":\"gift\"}");
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_FALSE(bad.err.isEmpty());
    EXPECT_EQ(rows(u"au00"_s), 0);
}

VX_INSTANTIATE_ENGINE_TESTS(AdminCommandTest);
