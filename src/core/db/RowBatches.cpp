#include "RowBatches.h"

#include "DbQuery.h"
#include "TDataMod.h"

#include <QStringList>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype LargestBatch = 64;

} // namespace

void WriteRowBatches(const TDataMod& data, const QString& head, const QString& rowMarkers,
                     const QString& tail, qsizetype count,
                     const std::function<void(DbQuery&, qsizetype)>& bindRow)
{
    for (qsizetype first = 0; first < count;) {
        const qsizetype size = std::min(count - first, LargestBatch);
        DbQuery query =
            data.query(head + u" values"_s + QStringList(size, rowMarkers).join(u',') + tail);
        for (qsizetype index = first; index < first + size; ++index)
            bindRow(query, index);
        query.exec();
        first += size;
    }
}
