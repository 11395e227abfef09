#pragma once

#include "ItemUnits.h"

#include <QList>
#include <QString>
#include <optional>

class TDataMod;

// Posted stock (MaterialAmounts00) changes only here. Every function writes and must run inside
// the caller's Transaction; a database failure is thrown as DbError, never swallowed.

// A change of the posted stock of one item in one store, in first units.
struct StockMove
{
    QString item;
    QString store;
    double delta = 0;
};

// Adds `delta` first units (a negative delta takes them away) in one atomic statement: the row is
// created the first time, and two workstations posting at once never lose an update.
void PostStock(const TDataMod& data, const QString& item, const QString& store, double delta);

// Posts every move, merged per item and store, in one statement for them all; pairs whose moves
// cancel out are skipped.
void PostStockMoves(const TDataMod& data, const QList<StockMove>& moves);

// Removes the posted stock of an item that is being deleted, in every store. Only an item no
// document refers to is deleted, so no document line moved what its rows still hold.
void DropItemStock(const TDataMod& data, const QString& item);

// What a document line moves: its item with that item's units, its store and its quantities.
struct LineStock
{
    QString item;
    QString store;
    ItemUnits units;
    StockLine line;
};

// The moves that turn the stock of line `before` into that of line `after` on a document of side
// `saleSide` (0 brings goods in, 1 takes them out). No `before`: a new line; no `after`: a deleted
// line, given back. The same item in the same store posts the LineStockDelta; another store or
// another item gives the old line back in full and posts the new one in full.
QList<StockMove> LineStockMoves(int saleSide, const std::optional<LineStock>& before,
                                const std::optional<LineStock>& after);
