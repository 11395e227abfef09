#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TDataMod;

// One line of an opening stock, in the item's first unit, already checked by its writer.
struct OpeningStockLine
{
    QString item;
    QString store;
    double quantity = 0;
    double price = 0;
    QString unitName;
    QString unitGuid;
    int number = 0;
    QDate expiry;
};

struct OpeningStockHeader
{
    QDate date;
    QString store;
    QString notes;
    QString userGuid; // none: Guid::Null
};

// Whether the writer posts the lines' stock, or the stock table already holds it (a carried year
// keeps every item's stock as it stood).
enum class OpeningStockPosting
{
    Post,
    AlreadyPosted
};

// Writes one opening-stock document in bulk, inside the caller's transaction: its header, whose
// key is made before its insert, with the fixed opening-stock number, and its lines in
// multi-row statements. `afterBatch(written)` is called after each batch of lines, so that the
// caller can tell its progress or stop by throwing. Returns the document's key.
QString WriteOpeningStock(const TDataMod& data, const OpeningStockHeader& header,
                          const QList<OpeningStockLine>& lines, OpeningStockPosting posting,
                          const std::function<void(qsizetype written)>& afterBatch = {});
