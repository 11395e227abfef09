#pragma once

#include "Permissions.h"

#include <QList>
#include <QString>
#include <optional>

class TDataMod;

// A user as the permission window edits it. The password never leaves the database: it is
// written as a hash and never read back.
struct StoredUser
{
    QString guid; // empty for a user not saved yet
    int num = 0;
    QString name;
    UserFlags flags;
};

namespace UserStore {

// Every user in `num` order.
QList<StoredUser> list(TDataMod& data);
std::optional<StoredUser> load(TDataMod& data, const QString& guid);
// Users whose number is `text` (a whole number), else whose name starts with `text`, by number;
// at most a pick list's worth.
QList<StoredUser> findUsers(const TDataMod& data, const QString& text);

// Inserts the user when `user.guid` is empty (a new key, `num` after the highest), otherwise
// updates that row. The name is stored trimmed. A password that is empty once trimmed keeps the
// stored one on an update and is refused (std::invalid_argument) for a new user.
// Returns the user's key. Throws DbError when the database refuses.
QString save(TDataMod& data, const StoredUser& user, const QString& password);

} // namespace UserStore
