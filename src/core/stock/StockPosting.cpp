/*
 * Turns document-line edits into stock moves and writes them to MaterialAmounts00 as batched
 * upserts that add to the stored amount. LineStockMoves works out the signed moves for one line
 * change. PostStockMoves merges moves per normalised item and store and drops zero sums, then
 * upsertMoves sends them through WriteRowBatches. PostStock is the path for a single move, and
 * DropItemStock deletes an item's rows outright.
 */
#include "StockPosting.h"

#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/RowBatches.h"
#include "core/db/TDataMod.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace {

// Portable upsert (SQLite 3.24+, PostgreSQL 9.5+) on the unique (matguid, depotguid).
const QString StockUpsertHead = u"insert into MaterialAmounts00(guid,matguid,depotguid,amount)"_s;
const QString StockUpsertRow = u"(?,?,?,?)"_s;
const QString StockUpsertTail = u" on conflict (matguid,depotguid) do update "
                                u"set amount=MaterialAmounts00.amount+excluded.amount"_s;

// First units a line moves; a line whose unit is none of its item's units moves nothing.
double baseQuantity(const LineStock& line)
{
    // Measuring against a default StockLine makes the delta stand for the line's whole quantity.
    return LineStockDelta(line.units, line.line, StockLine{});
}

double direction(int saleSide)
{
    // Any side other than 0 counts as taking goods out, so with saleSide 1 a move of 5 becomes -5.
    return saleSide == 0 ? 1.0 : -1.0;
}

bool sameItemAndStore(const LineStock& a, const LineStock& b)
{
    // Both keys are compared after normalising, so two spellings of the same guid still count as
    // one pair.
    return Guid::normalize(a.item) == Guid::normalize(b.item) &&
           Guid::normalize(a.store) == Guid::normalize(b.store);
}

// One statement for all the moves; no item and store may repeat in it, as an upsert requires.
void upsertMoves(const TDataMod& data, const QList<StockMove>& moves)
{
    WriteRowBatches(data, StockUpsertHead, StockUpsertRow, StockUpsertTail, moves.size(),
                    [&moves](DbQuery& query, qsizetype row) {
                        const StockMove& move = moves.at(row);
                        // Each row carries a fresh guid, but on conflict the existing row keeps
                        // its own guid and only its amount grows.
                        query.bindAll(Guid::create(), move.item, move.store, move.delta);
                    });
}

} // namespace

void PostStock(const TDataMod& data, const QString& item, const QString& store, double delta)
{
    // The keys are normalised, so the same item and store always meet the one row of their unique
    // pair.
    upsertMoves(data, {{Guid::normalize(item), Guid::normalize(store), delta}});
}

void DropItemStock(const TDataMod& data, const QString& item)
{
    data.query(u"delete from MaterialAmounts00 where matguid=?"_s)
        .bind(Guid::normalize(item))
        .exec();
}

void PostStockMoves(const TDataMod& data, const QList<StockMove>& moves)
{
    QList<StockMove> merged;
    QHash<std::pair<QString, QString>, qsizetype> index;
    for (const StockMove& move : moves) {
        // Moves for the same normalised pair fold into the first one met, so (A,S,+3) and (A,S,-1)
        // become (A,S,+2).
        const std::pair key{Guid::normalize(move.item), Guid::normalize(move.store)};
        const auto found = index.constFind(key);
        if (found != index.cend()) {
            merged[*found].delta += move.delta;
            continue;
        }
        index.insert(key, merged.size());
        merged.append({key.first, key.second, move.delta});
    }
    // Zero sums are removed only after merging, so +2 and -2 for one pair post nothing.
    merged.removeIf([](const StockMove& move) { return move.delta == 0; });
    upsertMoves(data, merged);
}

QList<StockMove> LineStockMoves(int saleSide, const std::optional<LineStock>& before,
                                const std::optional<LineStock>& after)
{
    const double sign = direction(saleSide);
    // For the same pair only the difference is posted: one move of sign times LineStockDelta, or
    // none when that is 0.
    if (before && after && sameItemAndStore(*before, *after)) {
        const double delta = LineStockDelta(after->units, after->line, before->line);
        if (delta == 0)
            return {};
        return {{after->item, after->store, sign * delta}};
    }
    QList<StockMove> moves;
    // The old line is reversed with the opposite sign, so a purchase line of 4 moved from store A
    // to store B gives -4 in A and +4 in B.
    if (before)
        moves.append({before->item, before->store, -sign * baseQuantity(*before)});
    if (after)
        moves.append({after->item, after->store, sign * baseQuantity(*after)});
    moves.removeIf([](const StockMove& move) { return move.delta == 0; });
    return moves;
}
