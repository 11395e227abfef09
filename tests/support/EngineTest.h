#pragma once

#include "core/db/ConnectionSettings.h"
#include "core/db/Dialect.h"
#include "core/db/TDataMod.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A fresh home folder and a fresh, empty database for every test, on the engine of the test's
// parameter. PostgreSQL comes from the throw-away cluster the test command starts
// (VANTORIXA_TEST_PG_HOST, _PORT, _USER); without it those cases are skipped, unless
// VANTORIXA_REQUIRE_PG is set, which makes them fail.
class EngineTest : public ::testing::TestWithParam<Dialect::Engine>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Connection settings for a new empty database of this test's engine in `homeDir`.
    static ConnectionSettings freshDatabase(Dialect::Engine engine, const QString& homeDir);
    static void dropDatabase(const ConnectionSettings& settings);

    // Runs the schema script (Boot.sys beside the test executable) on `data`.
    void applySchema();
    // Called once the fresh database is open; a fixture fills it here.
    virtual void prepareDatabase() {}

    QString homePath() const { return m_home->path(); }
    QSqlDatabase db() const { return data->db(); }

    std::unique_ptr<QTemporaryDir> m_home;
    ConnectionSettings settings;
    std::unique_ptr<TDataMod> data;
};

// A fresh database holding the program's schema.
class SchemaEngineTest : public EngineTest
{
protected:
    void prepareDatabase() override { applySchema(); }
};

std::string engineTestName(const ::testing::TestParamInfo<Dialect::Engine>& info);

#define VX_INSTANTIATE_ENGINE_TESTS(Suite)                                                         \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Engines, Suite, ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL),   \
        engineTestName)

inline void PrintTo(Dialect::Engine engine, std::ostream* os)
{
    *os << (engine == Dialect::Engine::SQLite ? "SQLite" : "PostgreSQL");
}
