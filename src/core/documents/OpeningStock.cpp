/*
 * Writes an opening-stock document straight into the documents' tables. It writes one Au00 header
 * row under a key made here, then the pu00 lines in batches of 640 through WriteRowBatches, then,
 * when asked, their stock through PostStockMoves. The header goes in before any line, and stock is
 * posted only after every batch, so a throw from afterBatch ends the write before any stock moves;
 * the caller's transaction then decides what stays.
 */
#include "OpeningStock.h"

#include "InvoiceMode.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/RowBatches.h"
#include "core/db/TDataMod.h"
#include "core/stock/ExpiryBatches.h"
#include "core/stock/StockPosting.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Lines written between two calls of the caller's `afterBatch`.
constexpr qsizetype LinesPerBatch = 640;

void writeHeader(const TDataMod& data, const QString& guid, const OpeningStockHeader& header)
{
    // The opening-stock number fills both ordernum and num, and a user key that Guid::isNone
    // accepts is stored as Guid::Null.
    data.query(u"insert into Au00(guid,ordernum,cguid,depGuid,tdate,valdate,pr,po,notes,bdisc,"
               u"ch,chdate,num,typef,typepay,userguid,TaamGuid,TamNum,TPers,tach)"
               u"values(?,?,?,?,?,?,0,0,?,0,1,?,?,0,0,?,?,-1,0,0)"_s)
        .bindAll(guid, OpeningStockNumber, PseudoParty::OpeningStock, header.store, header.date,
                 NoExpiryDate, header.notes, header.date, OpeningStockNumber,
                 Guid::isNone(header.userGuid) ? Guid::Null : Guid::normalize(header.userGuid),
                 Guid::Null)
        .exec();
}

void writeLines(const TDataMod& data, const QString& document, const QList<OpeningStockLine>& lines,
                qsizetype first, qsizetype count)
{
    WriteRowBatches(data,
                    u"insert into pu00(guid,pguid,matguid,amount,price,nunit,bdisc,depGuid,"
                    u"guidcurr,num,currval,vald,geft,unitguid)"_s,
                    u"(?,?,?,?,?,?,0,?,?,?,1,?,0,?)"_s, {}, count,
                    [&](DbQuery& query, qsizetype at) {
                        const OpeningStockLine& line = lines.at(first + at);
                        // Each line gets a fresh key, Guid::Null as its currency with a currency
                        // value of 1, and its own store rather than the header's.
                        query.bindAll(Guid::create(), document, line.item, line.quantity,
                                      line.price, line.unitName, line.store, Guid::Null,
                                      line.number, line.expiry, line.unitGuid);
                    });
}

// In first units and without a gift, a line brings its quantity.
void postLines(const TDataMod& data, const QList<OpeningStockLine>& lines)
{
    QList<StockMove> moves;
    moves.reserve(lines.size());
    for (const OpeningStockLine& line : lines)
        moves.append({line.item, line.store, line.quantity});
    PostStockMoves(data, moves);
}

} // namespace

QString WriteOpeningStock(const TDataMod& data, const OpeningStockHeader& header,
                          const QList<OpeningStockLine>& lines, OpeningStockPosting posting,
                          const std::function<void(qsizetype written)>& afterBatch)
{
    const QString document = Guid::create();
    writeHeader(data, document, header);
    for (qsizetype first = 0; first < lines.size(); first += LinesPerBatch) {
        // With 1500 lines the batches hold 640, 640 and 220 lines, and afterBatch is told 640,
        // 1280 and 1500.
        const qsizetype count = std::min(LinesPerBatch, lines.size() - first);
        writeLines(data, document, lines, first, count);
        if (afterBatch)
            afterBatch(first + count);
    }
    if (posting == OpeningStockPosting::Post)
        postLines(data, lines);
    return document;
}
