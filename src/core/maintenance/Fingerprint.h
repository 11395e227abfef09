#pragma once

#include <QList>
#include <QMap>
#include <QString>

class TDataMod;

// What a database holds, told without its keys: per table, the number of rows and the sum of each
// number column. Two databases that went through the same operations from the same start have
// the same fingerprint whatever keys the operations made, so that a database after a stopped
// operation can be compared with the one before it and the one after it.
namespace Fingerprint {

struct Table
{
    QString name; // lower case
    qint64 rows = 0;
    QMap<QString, double> sums; // by lower-case column name, rounded to thousandths
};

// Every table of the database, in name order.
QList<Table> read(const TDataMod& data);

} // namespace Fingerprint
