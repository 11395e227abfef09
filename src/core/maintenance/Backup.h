#pragma once

#include "core/db/Refusal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TDataMod;

// Backups of the whole database in one archive format for both engines: a SQLite file holding
// every table of the schema and the upgrade steps recorded. An archive restores onto either
// engine, which is also how a shop moves from the embedded database to a server.
namespace Backup {

// A backup or restore that could not be done; nothing was replaced. The message says why.
class Failed : public Refusal
{
public:
    using Refusal::Refusal;
};

// Told how many of the tables are done; returning false stops the work, which then leaves
// nothing behind (Failed with CancelledMessage).
using Progress = std::function<bool(int done, int total)>;

inline const QString CancelledMessage = QStringLiteral("اوقف النسخ، لم يكتب شيء");

struct TableRows
{
    QString table;
    qint64 rows = 0;
};

// Writes the archive of the database to `file`: first beside it, then checked (it opens, its
// integrity check passes, every table holds the rows read), then renamed over it. Throws Failed
// (the file as it was) or DbError.
QList<TableRows> write(const TDataMod& data, const QString& file, const Progress& progress = {});

// Replaces every row of the database with the archive's, in one transaction under the writer
// lock. The archive is checked first (a backup of this program, not of a newer one, it opens, its
// integrity check passes) and upgraded in a temporary copy; a failure at any point leaves the
// database as it was. On a server, the other sessions on the database are ended first where the
// login may end them; otherwise they are named and nothing is restored. Throws Failed or DbError.
QList<TableRows> restore(TDataMod& data, const QString& file, const Progress& progress = {});

// The name a backup of `day` is proposed under: day-month-year without leading zeros, e.g.
// "7-12-2026".
QString proposedName(const QDate& day);

} // namespace Backup
