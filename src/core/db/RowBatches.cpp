/*
 * Splits bulk writes and key lookups into statements of bounded size, each obtained from
 * TDataMod::query. Each batch builds its statement text, binds its values in row order and then
 * runs; an empty input runs no statement.
 */
#include "RowBatches.h"

#include "DbQuery.h"
#include "TDataMod.h"

#include <QStringList>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype LargestBatch = 64;
constexpr qsizetype KeysPerStatement = 500;

} // namespace

void WriteRowBatches(const TDataMod& data, const QString& head, const QString& rowMarkers,
                     const QString& tail, qsizetype count,
                     const std::function<void(DbQuery&, qsizetype)>& bindRow)
{
    for (qsizetype first = 0; first < count;) {
        // 130 rows run as batches of 64, 64 and 2, so one call builds at most two statement texts:
        // the full batch and the remainder.
        const qsizetype size = std::min(count - first, LargestBatch);
        DbQuery query =
            data.query(head + u" values"_s + QStringList(size, rowMarkers).join(u',') + tail);
        for (qsizetype index = first; index < first + size; ++index)
            bindRow(query, index);
        query.exec();
        first += size;
    }
}

void ReadByKeys(const TDataMod& data, const QString& statement, const QStringList& keys,
                const std::function<void(const DbQuery&)>& onRow)
{
    for (qsizetype first = 0; first < keys.size(); first += KeysPerStatement) {
        // 1200 keys run as 500, 500 and 200; mid clips the last batch to the keys left.
        const QStringList batch = keys.mid(first, KeysPerStatement);
        DbQuery query = data.query(statement.arg(QStringList(batch.size(), u"?"_s).join(u',')));
        for (const QString& key : batch)
            query.bind(key);
        query.exec();
        while (query.next())
            onRow(query);
    }
}
