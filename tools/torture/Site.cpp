/*
 * Writes the Options.ini that makes a home folder open a chosen database, and opens that database
 * in this process. For the embedded engine it writes the default setup choice and leaves the
 * database name empty. For PostgreSQL the server, port and login come from the test cluster's
 * environment variables, and the database name is written after the setup choice.
 */
#include "Site.h"

#include "core/setup/OptionsIni.h"
#include "core/setup/Startup.h"

#include <QSettings>
#include <QUuid>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// An unset variable and an empty one both throw.
QString requiredEnvironment(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        throw std::runtime_error(std::string(name) + " is not set: start the PostgreSQL test "
                                                     "cluster first (scripts/pg-test-cluster.sh)");
    return value;
}

OptionsIni::SetupChoice serverChoice()
{
    OptionsIni::SetupChoice choice;
    choice.engine = Dialect::Engine::PostgreSQL;
    choice.serverName = requiredEnvironment("VANTORIXA_TEST_PG_HOST");
    choice.port = requiredEnvironment("VANTORIXA_TEST_PG_PORT").toInt();
    // Login by the given user name instead of the operating system user.
    choice.osUserAuth = false;
    choice.login = requiredEnvironment("VANTORIXA_TEST_PG_USER");
    return choice;
}

// The database name is not part of the setup choice: the window never changes it.
void writeDatabaseName(const HomeFolder& home, const QString& database)
{
    QSettings ini(home.optionsFile(), QSettings::IniFormat);
    ini.setValue(u"SqlServer/Database"_s, database);
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw std::runtime_error("cannot write " + home.optionsFile().toStdString());
}

} // namespace

namespace Sites {

Site create(Dialect::Engine engine, const QString& home, const QString& database)
{
    // The database name is kept only for PostgreSQL; an embedded site always has an empty one.
    const Site site{engine, HomeFolder(home).path(),
                    engine == Dialect::Engine::PostgreSQL ? database : QString()};
    if (!site.onServer()) {
        OptionsIni::writeSetupChoice(site.folder(), OptionsIni::SetupChoice{});
        return site;
    }
    OptionsIni::writeSetupChoice(site.folder(), serverChoice());
    writeDatabaseName(site.folder(), site.database);
    return site;
}

Site beside(const Site& of, const QString& home, const QString& suffix)
{
    // E.g. database vx_torture_ab and suffix "copy" give vx_torture_ab_copy; on the embedded
    // engine create drops the name.
    return create(of.engine, home, of.database + u'_' + suffix);
}

QString uniqueDatabaseName(const QString& prefix)
{
    // The Id128 form is 32 lower-case hex digits without braces or dashes, of which the first 16
    // are kept.
    return prefix + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

} // namespace Sites

// A new UUID in the connection name keeps each SiteConnection apart from any other open in this
// process.
SiteConnection::SiteConnection(const Site& site)
    : m_data(u"torture-"_s + QUuid::createUuid().toString(QUuid::Id128))
{
    Startup::connect(m_data, site.folder());
}
