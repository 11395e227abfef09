/*
 * Checks which items are still named by document, card and recipe tables, and deletes an
 * unreferenced item together with the rows that hang on it. itemsInUse sends the keys in batches
 * to every reference table and gathers the keys it finds; deleteItem runs that check first and
 * throws before touching any row.
 */
#include "ItemDeletion.h"

#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/TDataMod.h"
#include "core/stock/StockPosting.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace ItemDeletion {

namespace {

// Every table and column that names an item for good.
const QList<std::pair<QString, QString>>& references()
{
    // Table and column names go straight into the SQL text, so only these fixed pairs are ever
    // spliced in; the list is built once.
    static const QList<std::pair<QString, QString>> table{
        {u"pu00"_s, u"matguid"_s},         {u"Pu00Trans"_s, u"matguid"_s},
        {u"ConvPart00"_s, u"matguid"_s},   {u"FoodBu00"_s, u"matguid"_s},
        {u"SubBuildMat"_s, u"matguid"_s},  {u"BuildMat"_s, u"matguid"_s},
        {u"Conserving00"_s, u"MatGuid"_s},
    };
    return table;
}

// Bounds the bound parameters per statement: 1200 keys give batches of 500, 500 and 200, each run
// against all seven tables, so 21 statements.
constexpr qsizetype ItemsPerStatement = 500;

} // namespace

QString inUseMessage(const QString& itemName)
{
    return u"لا يمكن حذف المادة %1 لأنها مستخدمة في فواتير أو طلبيات أو مناقلات أو بطاقات. "
           u"يمكن تعديلها بدلاً من حذفها."_s.arg(itemName);
}

QStringList itemsInUse(const TDataMod& data, const QStringList& items)
{
    QSet<QString> used;
    for (qsizetype first = 0; first < items.size(); first += ItemsPerStatement) {
        const QStringList batch = items.mid(first, ItemsPerStatement);
        // One "?" per key of this batch, in the same order as the binds below.
        const QString markers = QStringList(batch.size(), u"?"_s).join(u',');
        for (const auto& [table, column] : references()) {
            DbQuery query = data.query(
                u"select distinct %1 from %2 where %1 in (%3)"_s.arg(column, table, markers));
            for (const QString& item : batch)
                query.bind(Guid::normalize(item));
            query.exec();
            while (query.next())
                used.insert(query.guid(0));
        }
    }
    // The result keeps the caller's spelling and order of each key, and a key given twice is
    // listed twice.
    QStringList result;
    for (const QString& item : items)
        if (used.contains(Guid::normalize(item)))
            result << item;
    return result;
}

void deleteItem(const TDataMod& data, const QString& itemGuid)
{
    const QString item = Guid::normalize(itemGuid);
    // The check comes before any delete, so a thrown ItemInUse leaves the database as it was.
    if (!itemsInUse(data, {item}).isEmpty())
        throw ItemInUse(item);
    DropItemStock(data, item);
    data.query(u"delete from Barcode00 where parentGuid=?"_s).bind(item).exec();
    // A similar-item row can name the item on either side, so both columns are matched.
    data.query(u"delete from Sim_Drug where guidm1=? or guidm2=?"_s).bindAll(item, item).exec();
    // The item row itself goes last, after every row that names it.
    data.query(u"delete from mat00 where guid=?"_s).bind(item).exec();
}

} // namespace ItemDeletion
