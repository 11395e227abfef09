/*
 * Checks that DbError turns SQLite failures caused by the environment (a disk with no room, a
 * read-only file, a file that is not a database) into fixed messages with the engine's own text
 * after them in parentheses. Each case opens its own FileConnection on a file in a temporary
 * folder and captures the failure through failureOf. The message must start with the expected text
 * and end with a closing parenthesis.
 */
#include "core/db/DbError.h"
#include "core/db/DbQuery.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A connection of its own to an embedded file, closed and removed at the end.
class FileConnection
{
public:
    // A UUID in the connection name keeps several FileConnections apart in Qt's registry of named
    // connections.
    FileConnection(const QString& file, const QString& options = {})
        : m_name(u"outside-"_s + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(file);
        db.setConnectOptions(options);
        db.open();
    }
    // forgetPrepared clears whatever DbQuery holds under this connection name, before the
    // connection is closed and removed.
    ~FileConnection()
    {
        DbQuery::forgetPrepared(m_name);
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // Passing false looks the connection up without opening it again.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

// Returns the DbError message, or a text that starts with none of the expected messages, so a case
// that does not fail is reported.
QString failureOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DbError& e) {
        return e.message();
    }
    return u"(no failure)"_s;
}

} // namespace

// Failures whose cause lies outside the program reach the user in his words, the engine's text
// after them.
TEST(CausesOutsideTest, AFullDiskAReadOnlyFileAndADamagedFileAreToldAsSuch)
{
    QTemporaryDir home;
    const QString file = home.filePath(u"shop.db"_s);
    {
        FileConnection writer(file);
        DbQuery(writer.db(), u"create table t(x text)"_s).exec();
    }

    const struct
    {
        const char* name;
        std::function<QString()> failure;
        QString expected;
    } cases[] = {
        {"a full disk",
         [&] {
             FileConnection writer(file);
             // The file may not grow: the same answer as a disk with no room left.
             const int pages = scalar(writer.db(), u"pragma page_count"_s).toInt();
             // The limit is set to the page count the file already has, so the first insert that
             // needs a new page fails.
             DbQuery(writer.db(), u"pragma max_page_count=%1"_s.arg(pages)).exec();
             return failureOf([&] {
                 // 1000 rows of 500 characters need far more pages than the file has.
                 for (int i = 0; i < 1000; ++i)
                     DbQuery(writer.db(), u"insert into t values(?)"_s)
                         .bind(QString(500, u'x'))
                         .exec();
             });
         },
         DbError::DiskFullMessage},
        {"a read-only file",
         [&] {
             // The read-only option makes any write on this connection fail.
             FileConnection reader(file, u"QSQLITE_OPEN_READONLY"_s);
             return failureOf(
                 [&] { DbQuery(reader.db(), u"insert into t values(?)"_s).bind(u"x"_s).exec(); });
         },
         DbError::ReadOnlyMessage},
        {"random bytes",
         [&] {
             const QString garbled = home.filePath(u"garbled.db"_s);
             QFile bytes(garbled);
             EXPECT_TRUE(bytes.open(QIODevice::WriteOnly));
             // 8192 bytes of one repeated value carry no valid header, so the first read of the
             // schema fails.
             bytes.write(QByteArray(8192, '\x5a'));
             bytes.close();
             FileConnection reader(garbled);
             return failureOf(
                 [&] { scalar(reader.db(), u"select count(*) from sqlite_master"_s); });
         },
         DbError::DamagedFileMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString message = c.failure();
        EXPECT_TRUE(message.startsWith(c.expected)) << message.toStdString();
        // The engine's text, in parentheses, ends the message.
        EXPECT_TRUE(message.endsWith(u')')) << "the engine's text follows";
    }
}
