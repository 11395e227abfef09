/*
 * Copies and removes a site's database for the runs, choosing the way by engine. The embedded
 * database is handled file by file: the database file, its -wal and its -shm. A server database is
 * handled through a ServerSession on the maintenance database "postgres", which drops the target,
 * ends the other sessions on the source and creates the target with the source as its template.
 * Ending sessions polls pg_stat_activity, terminating and sleeping, until no other client session
 * is left or the round limit makes it throw.
 */
#include "Scratch.h"

#include "Site.h"
#include "core/db/DbQuery.h"
#include "core/setup/OptionsIni.h"

#include <QFile>
#include <QThread>
#include <QUuid>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace Scratch {

namespace {

// The files of an embedded database: the file, its write-ahead log and the log's index.
const QStringList EmbeddedSuffixes{QString(), u"-wal"_s, u"-shm"_s};

// A session ended by the server is gone within a few milliseconds; this bounds the wait for a
// server that cannot end it at all.
constexpr int SessionWaitRounds = 500;
// With 500 rounds of 20 ms, endSessionsOn waits about ten seconds before it throws.
constexpr int SessionWaitMilliseconds = 20;

// The sessions of programs, not the server's own workers (autovacuum), other than this one.
const QString OtherClients = u"backend_type='client backend' and pid<>pg_backend_pid()"_s;

// Doubles each double quote and wraps the name in quotes, because database names cannot be bound
// as parameters; e.g. a"b becomes "a""b".
QString quoted(QString identifier)
{
    identifier.replace(u'"', u"\"\""_s);
    return u'"' + identifier + u'"';
}

// A session on the server's maintenance database, with the site's login.
class ServerSession
{
public:
    // A new UUID in the connection name lets several sessions exist at once. The site's login is
    // kept, but the database becomes "postgres", so the target database can be dropped or created
    // from outside it.
    explicit ServerSession(const Site& site)
        : m_data(u"torture-server-"_s + QUuid::createUuid().toString(QUuid::Id128))
    {
        ConnectionSettings settings = OptionsIni::readConnection(site.folder());
        settings.database = u"postgres"_s;
        m_data.open(settings);
    }

    void run(const QString& statement) const { m_data.query(statement).exec(); }

    int sessionsOn(const QString& database) const
    {
        return scalar(m_data.db(),
                      u"select count(*) from pg_stat_activity where datname=? and "_s +
                          OtherClients,
                      database)
            .toInt();
    }

    void terminateSessionsOn(const QString& database) const
    {
        DbQuery terminate = m_data.query(
            u"select pg_terminate_backend(pid) from pg_stat_activity where datname=? and "_s +
            OtherClients);
        terminate.bind(database).exec();
        // Reads every row of the result; the rows themselves are not used.
        while (terminate.next()) {
        }
    }

private:
    TDataMod m_data;
};

void endSessionsOn(const ServerSession& server, const QString& database)
{
    // The count is taken before every round, so a database with no sessions returns at once
    // without terminating anything.
    for (int round = 0; server.sessionsOn(database) > 0; ++round) {
        if (round == SessionWaitRounds)
            throw std::runtime_error("the server does not end the sessions on " +
                                     database.toStdString());
        server.terminateSessionsOn(database);
        QThread::msleep(SessionWaitMilliseconds);
    }
}

void dropDatabase(const ServerSession& server, const QString& database)
{
    // "if exists" makes removing a database that is not there no error; "with (force)" has the
    // server end the sessions still on it as part of the drop.
    server.run(u"drop database if exists "_s + quoted(database) + u" with (force)"_s);
}

void removeEmbedded(const Site& site)
{
    for (const QString& suffix : EmbeddedSuffixes) {
        const QString file = site.embeddedFile() + suffix;
        // Files that are not there are skipped, so a site that has no log files is still removed
        // without error.
        if (QFile::exists(file) && !QFile::remove(file))
            throw std::runtime_error("cannot remove " + file.toStdString());
    }
}

void copyEmbedded(const Site& from, const Site& to)
{
    // The old target files go first, so none of them is left beside the copy when the source lacks
    // that file.
    removeEmbedded(to);
    if (!to.folder().ensureExists())
        throw std::runtime_error("cannot create " + to.home.toStdString());
    for (const QString& suffix : EmbeddedSuffixes) {
        const QString source = from.embeddedFile() + suffix;
        if (QFile::exists(source) && !QFile::copy(source, to.embeddedFile() + suffix))
            throw std::runtime_error("cannot copy " + source.toStdString());
    }
}

void copyServer(const Site& from, const Site& to)
{
    const ServerSession server(from);
    dropDatabase(server, to.database);
    // The source must have no other session while it serves as the template for the create.
    endSessionsOn(server, from.database);
    server.run(u"create database "_s + quoted(to.database) + u" template "_s +
               quoted(from.database));
}

} // namespace

void copy(const Site& from, const Site& to)
{
    if (from.onServer())
        copyServer(from, to);
    else
        copyEmbedded(from, to);
}

void remove(const Site& site)
{
    if (site.onServer())
        dropDatabase(ServerSession(site), site.database);
    else
        removeEmbedded(site);
}

void endSessions(const Site& site)
{
    if (site.onServer())
        endSessionsOn(ServerSession(site), site.database);
}

} // namespace Scratch
