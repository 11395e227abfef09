#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class DbQuery;
class TDataMod;

// One statement for many rows: "head values (row),(row),... tail", up to 64 rows a statement, so
// that the texts kept prepared per connection stay few. `bindRow` binds the markers of row
// `index`, in the order `rowMarkers` has them.
void WriteRowBatches(const TDataMod& data, const QString& head, const QString& rowMarkers,
                     const QString& tail, qsizetype count,
                     const std::function<void(DbQuery&, qsizetype)>& bindRow);

// Runs `statement` over the keys, 500 at a time, and hands every row read to `onRow`; the
// statement's "%1" becomes the batch's markers.
void ReadByKeys(const TDataMod& data, const QString& statement, const QStringList& keys,
                const std::function<void(const DbQuery&)>& onRow);
