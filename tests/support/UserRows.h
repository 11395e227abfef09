/*
 * Inserts one user row with every permission column from ch1 to chFlagCount filled: 1 for each
 * number listed in flags and 0 for every other column.
 */
#pragma once

#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/TDataMod.h"
#include "core/users/Permissions.h"

#include <QList>
#include <QStringList>

// A user named "user" holding exactly the given permission flags; returns its key.
inline QString addUserWithFlags(const TDataMod& data, const QList<int>& flags)
{
    const QString guid = Guid::create();
    QStringList columns{QStringLiteral("guid"), QStringLiteral("username")};
    for (int n = 1; n <= Permissions::FlagCount; ++n)
        columns << QStringLiteral("ch%1").arg(n);
    // Columns and placeholders come from the same list, so their counts always match.
    DbQuery insert = data.query(
        QStringLiteral("insert into users(%1)values(%2)")
            .arg(columns.join(QLatin1Char(',')),
                 QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))));
    insert.bindAll(guid, QStringLiteral("user"));
    // Numbers in flags outside the range 1 to FlagCount set no column and are ignored.
    for (int n = 1; n <= Permissions::FlagCount; ++n)
        insert.bind(flags.contains(n) ? 1 : 0);
    insert.exec();
    return guid;
}
