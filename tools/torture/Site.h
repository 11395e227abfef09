#pragma once

#include "core/db/Dialect.h"
#include "core/db/TDataMod.h"
#include "core/setup/HomeFolder.h"

#include <QString>

// One home folder and the database its Options.ini names: the shop under test, or a copy of it.
struct Site
{
    Dialect::Engine engine = Dialect::Engine::SQLite;
    QString home;
    QString database; // the server database; empty for the embedded one

    bool onServer() const { return engine == Dialect::Engine::PostgreSQL; }
    HomeFolder folder() const { return HomeFolder(home); }
    // The embedded database file (its log files are named after it).
    QString embeddedFile() const { return folder().embeddedDatabase(); }
};

namespace Sites {

// Writes the home folder's Options.ini for the engine and gives the site: the embedded database
// in the folder, or the server database `database` on the server the test cluster's environment
// names (VANTORIXA_TEST_PG_HOST, _PORT, _USER). Throws std::runtime_error when it cannot.
Site create(Dialect::Engine engine, const QString& home, const QString& database);

// A site in `home` of the same engine, whose server database is named after `of`'s.
Site beside(const Site& of, const QString& home, const QString& suffix);

// A new lower-case server database name.
QString uniqueDatabaseName(const QString& prefix);

} // namespace Sites

// The site's database opened in this process as the program opens it, closed when this goes.
// On the embedded engine no other program may write while it is open, and a copy is only taken
// with none open.
class SiteConnection
{
public:
    explicit SiteConnection(const Site& site);
    SiteConnection(const SiteConnection&) = delete;
    SiteConnection& operator=(const SiteConnection&) = delete;

    const TDataMod& data() const { return m_data; }

private:
    TDataMod m_data;
};
