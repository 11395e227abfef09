/*
 * Manages each test's database. SetUp makes a temporary home folder, creates a fresh database for
 * the parameter's engine, opens a TDataMod on it, and then calls prepareDatabase. TearDown closes
 * that connection and drops the database. SQLite's database is a file inside the temporary home;
 * PostgreSQL gets a uniquely named database on the cluster named by the environment, dropped later
 * through the postgres maintenance database.
 */
#include "EngineTest.h"

#include "core/db/DbQuery.h"
#include "core/schema/BootScript.h"
#include "core/setup/Provisioning.h"

#include <QSqlDatabase>
#include <QUuid>

using namespace Qt::Literals::StringLiterals;

namespace {

bool serverConfigured()
{
    return !qEnvironmentVariableIsEmpty("VANTORIXA_TEST_PG_HOST");
}

QString uniqueName(const QString& prefix)
{
    // Id128 gives hex digits without braces or dashes, so the name can go unquoted into
    // statements; 20 of them are kept.
    return prefix + QUuid::createUuid().toString(QUuid::Id128).left(20);
}

} // namespace

std::string engineTestName(const ::testing::TestParamInfo<Dialect::Engine>& info)
{
    return info.param == Dialect::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

ConnectionSettings EngineTest::freshDatabase(Dialect::Engine engine, const QString& homeDir)
{
    ConnectionSettings s;
    s.engine = engine;
    if (engine == Dialect::Engine::SQLite) {
        s.sqliteFile = homeDir + u"/data/VantoParmaM1.db"_s;
        return s;
    }
    s.host = qEnvironmentVariable("VANTORIXA_TEST_PG_HOST");
    s.port = qEnvironmentVariableIntValue("VANTORIXA_TEST_PG_PORT");
    s.osUserAuth = false;
    s.login = qEnvironmentVariable("VANTORIXA_TEST_PG_USER");
    s.database = uniqueName(u"vx_test_"_s);
    // Creates the named database on the server before any connection opens it.
    TDataMod::ensureServerDatabase(s);
    return s;
}

void EngineTest::dropDatabase(const ConnectionSettings& s)
{
    if (s.engine != Dialect::Engine::PostgreSQL)
        return;
    const QString name = uniqueName(u"drop_"_s);
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(u"QPSQL"_s, name);
        admin.setHostName(s.host);
        admin.setPort(s.port);
        admin.setUserName(s.login);
        admin.setDatabaseName(u"postgres"_s);
        if (admin.open())
            DbQuery(admin, u"drop database if exists "_s + s.database + u" with (force)"_s).exec();
    }
    QSqlDatabase::removeDatabase(name);
}

void EngineTest::SetUp()
{
    if (GetParam() == Dialect::Engine::PostgreSQL && !serverConfigured()) {
        if (!qEnvironmentVariableIsEmpty("VANTORIXA_REQUIRE_PG"))
            FAIL() << "VANTORIXA_REQUIRE_PG is set but no PostgreSQL test cluster is configured";
        GTEST_SKIP() << "no PostgreSQL test cluster (run the README's test command)";
    }
    m_home = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_home->isValid());
    settings = freshDatabase(GetParam(), m_home->path());
    // A unique connection name keeps one test's connection from colliding with another's.
    data = std::make_unique<TDataMod>(uniqueName(u"test_"_s));
    data->open(settings);
    // Runs last, so a fixture finds the database open and the settings filled.
    prepareDatabase();
}

void EngineTest::TearDown()
{
    // Closes the test's own connection first, so the drop does not meet it.
    data.reset();
    dropDatabase(settings);
}

void EngineTest::applySchema()
{
    Provisioning::applySchema(*data, BootScript::readMasked(BootScript::defaultPath()));
}
