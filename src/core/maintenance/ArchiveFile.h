#pragma once

#include "core/db/TDataMod.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

// The pieces backups and restores share: an archive file open as a database of its own, its
// tables, and rows streamed from one database into another.
namespace Archive {

// An archive (a SQLite file) open on a connection of its own, closed when this goes.
class Connection
{
public:
    explicit Connection(const QString& file);
    TDataMod& data() const { return *m_data; }

private:
    std::unique_ptr<TDataMod> m_data;
};

// One read-only snapshot of a server database for as long as this lives: every table read in it
// shows the same moment. The embedded engine's files are copied whole and need none.
class ReadSnapshot
{
public:
    explicit ReadSnapshot(const TDataMod& data);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

// The archive's tables, in name order.
QStringList tables(const TDataMod& archive);
qint64 rowCount(const TDataMod& data, const QString& table);
// Throws Backup::Failed unless the archive's integrity check passes.
void checkIntegrity(const TDataMod& archive);
// The columns two databases share, table by table, read once from each catalog.
class Columns
{
public:
    Columns(const TDataMod& source, const TDataMod& target);
    // The columns of `table` both have, in lower case.
    QStringList shared(const QString& table) const;

private:
    QHash<QString, QStringList> m_source;
    QHash<QString, QStringList> m_target;
};

// Every row of `table` read from `source` and inserted into the same table of `target`, in
// statements of many rows, the columns both have; returns how many. Runs inside the caller's
// transactions.
qint64 copyRows(const TDataMod& source, const TDataMod& target, const QString& table,
                const Columns& columns);

} // namespace Archive
