/*
 * Reads a database's fingerprint in two passes. First, one catalogue query from the dialect sorts
 * each table's number columns under its table name. Then one aggregate select per table returns
 * its row count and the sum of each of those columns. The QMap hands the tables back in key order.
 */
#include "Fingerprint.h"

#include "core/db/DbQuery.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace Fingerprint {

namespace {

// The number columns of every table, by lower-case table name.
QMap<QString, QStringList> numberColumns(const TDataMod& data)
{
    // A table is entered in the map on its first catalogue row, even if none of its columns are
    // numeric, so such a table still gets its row count.
    QMap<QString, QStringList> columns;
    DbQuery query = data.query(data.dialect().tableColumns());
    query.exec();
    while (query.next()) {
        const QString type = query.text(2);
        QStringList& ofTable = columns[query.text(0)];
        // A column counts as a number column when its type name contains one of these words, so
        // "bigint" counts through "int".
        if (type.contains(u"int"_s) || type.contains(u"real"_s) || type.contains(u"double"_s) ||
            type.contains(u"numeric"_s))
            ofTable << query.text(1);
    }
    return columns;
}

Table readTable(const TDataMod& data, const QString& name, const QStringList& columns)
{
    QStringList selected{u"count(*)"_s};
    // coalesce turns the null sum of an empty table into 0, so an empty table reads as 0 rows and
    // 0 per column.
    for (const QString& column : columns)
        selected << u"coalesce(sum(%1),0)"_s.arg(column);
    DbQuery query = data.query(u"select %1 from %2"_s.arg(selected.join(u','), name));
    query.exec();
    query.next();
    Table table{name, query.raw().value(0).toLongLong(), {}};
    for (int at = 0; at < columns.size(); ++at)
        table.sums.insert(columns.at(at), round3(query.number(at + 1)));
    return table;
}

} // namespace

QList<Table> read(const TDataMod& data)
{
    QList<Table> tables;
    const QMap<QString, QStringList> columns = numberColumns(data);
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        tables.append(readTable(data, it.key(), it.value()));
    return tables;
}

} // namespace Fingerprint
