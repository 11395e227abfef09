/*
 * Reads and writes rows of the users table as StoredUser values. Reads select guid, num, username
 * and then ch1 to ch56, and readUser decodes them by position. Writes bind the same flag columns
 * in the same order through bindFlags. save chooses between insertUser and updateUser by whether
 * the key is empty, and runs either one inside a Transaction.
 */
#include "UserStore.h"

#include "PasswordHash.h"
#include "core/db/DbQuery.h"
#include "core/db/Dialect.h"
#include "core/db/Guid.h"
#include "core/db/PickRow.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace UserStore {

namespace {

// This is the column index of ch1 in a row from selectUsers. Guid, num and username take columns 0
// to 2, so flag n sits at column 2 + n; for example, ch56 is at column 58.
constexpr int FirstFlagColumn = 3;

QStringList flagColumns()
{
    QStringList columns;
    for (int n = 1; n <= Permissions::FlagCount; ++n)
        columns << u"ch%1"_s.arg(n);
    return columns;
}

QString selectUsers(const QString& condition)
{
    return u"select guid,num,username,%1 from users %2"_s.arg(flagColumns().join(u','), condition);
}

StoredUser readUser(const DbQuery& row)
{
    StoredUser user{row.guid(0), row.integer(1), row.text(2), {}};
    for (int n = 1; n <= Permissions::FlagCount; ++n)
        user.flags.set(n, row.integer(FirstFlagColumn + n - 1) != 0);
    return user;
}

void bindFlags(DbQuery& query, const UserFlags& flags)
{
    for (int n = 1; n <= Permissions::FlagCount; ++n)
        query.bind(flags.allows(n) ? 1 : 0);
}

// Returns count question marks joined by commas; for example, a count of 3 gives ?,?,?.
QString markers(qsizetype count)
{
    QStringList list;
    list.fill(u"?"_s, count);
    return list.join(u',');
}

QString insertUser(TDataMod& data, const StoredUser& user, const QString& password)
{
    const QString key = Guid::create();
    // The new number is one past the highest, or 1 when the table is empty. It is read and used
    // inside save's transaction.
    const int num = scalar(data.db(), u"select coalesce(max(num),0)+1 from users"_s).toInt();
    const QStringList columns =
        QStringList{u"guid"_s, u"num"_s, u"username"_s, u"password"_s} + flagColumns();
    DbQuery insert = data.query(
        u"insert into users(%1)values(%2)"_s.arg(columns.join(u','), markers(columns.size())));
    insert.bindAll(key, num, user.name, PasswordHash::hash(password));
    bindFlags(insert, user.flags);
    insert.exec();
    return key;
}

void updateUser(TDataMod& data, const StoredUser& user, const QString& password)
{
    QStringList assignments{u"username=?"_s};
    // An empty password leaves the password column out of the statement, so the stored hash stays
    // as it is.
    if (!password.isEmpty())
        assignments << u"password=?"_s;
    for (const QString& column : flagColumns())
        assignments << column + u"=?"_s;
    DbQuery update = data.query(u"update users set %1 where guid=?"_s.arg(assignments.join(u',')));
    update.bind(user.name);
    if (!password.isEmpty())
        update.bind(PasswordHash::hash(password));
    bindFlags(update, user.flags);
    update.bind(Guid::normalize(user.guid)).exec();
}

} // namespace

QList<StoredUser> list(TDataMod& data)
{
    QList<StoredUser> users;
    DbQuery rows = data.query(selectUsers(u"order by num"_s));
    rows.exec();
    while (rows.next())
        users << readUser(rows);
    return users;
}

QList<StoredUser> findUsers(const TDataMod& data, const QString& text)
{
    bool whole = false;
    // A text that parses as a whole number searches by num only. For example, "12" finds user
    // number 12 but not a user named "12abc".
    const int number = text.trimmed().toInt(&whole);
    DbQuery rows = data.query(selectUsers(
        (whole ? u"where num=?"_s : u"where "_s + data.dialect().startsWith(u"username"_s)) +
        u" order by num,guid limit ?"_s));
    if (whole)
        rows.bind(number);
    else
        rows.bind(Dialect::startsWithPattern(text));
    rows.bind(SearchListQueryLimit).exec();
    QList<StoredUser> users;
    while (rows.next())
        users << readUser(rows);
    return users;
}

std::optional<StoredUser> load(TDataMod& data, const QString& guid)
{
    DbQuery row = data.query(selectUsers(u"where guid=?"_s));
    row.bind(Guid::normalize(guid)).exec();
    if (!row.next())
        return std::nullopt;
    return readUser(row);
}

QString save(TDataMod& data, const StoredUser& user, const QString& password)
{
    const QString clear = password.trimmed();
    const bool isNew = user.guid.trimmed().isEmpty();
    if (isNew && clear.isEmpty())
        throw std::invalid_argument("a new user needs a password");
    // The number is taken and used under the writer lock, so two workstations never share one.
    Transaction transaction(data.db(), data.dialect());
    // The caller's key is used as given for an update. The returned key is normalised either way.
    QString key = user.guid;
    if (isNew)
        key = insertUser(data, user, clear);
    else
        updateUser(data, user, clear);
    transaction.commit();
    return Guid::normalize(key);
}

} // namespace UserStore
