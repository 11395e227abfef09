#pragma once

#include "InvoiceSaver.h"
#include "core/db/CardWalk.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class TDataMod;

// The most lines one transfer holds: the window's grid has 999 line rows.
inline constexpr int MaxTransferLines = 999;

// One line of a transfer as the window or a script hands it over. The quantity is a text, as the
// grid holds it; the save reads and checks it before it writes anything.
struct TransferLine
{
    QString guid; // the stored Pu00Trans row; empty for a new line
    QString item;
    QString unit;     // empty: the item's default unit
    QString quantity; // in the line's unit; empty reads 0
    QString notes;
};

// A transfer of goods from one store to another. `lines` is the whole new content: a stored line
// that is not listed is deleted, and both stores get its stock back.
struct TransferDocument
{
    QString guid; // empty for a new transfer
    QString from;
    QString to;
    QDate date;
    QString notes;
    QList<TransferLine> lines;
};

struct LoadedTransferLine
{
    TransferLine line;
    QString itemName;
    QString itemCode;
    QString unitName;
};

struct LoadedTransfer
{
    TransferDocument document;
    int number = 0;
    QString fromName;
    QString toName;
    QList<LoadedTransferLine> lines; // in line order, the same lines as document.lines
    // Why the transfer may only be looked at; empty when it can be changed.
    QString readOnlyReason;
};

// Transfers between stores: each is kept in Au00Trans/Pu00Trans and mirrored by two goods
// documents numbered -4 (out of the source store, into the destination), so that the stock the
// documents give follows it. A line's identity is its stored key: a transfer line and its two
// mirrored lines share their line number, which a stored line keeps for its whole life.
namespace Transfers {

struct Saved
{
    QString guid;
    int number = 0;
};

// Saves a new or a stored transfer with both mirrored documents and the stock they move, in one
// transaction that reads the stored state under the writer lock. Throws InvoiceSaver::Refused,
// having written nothing.
Saved save(const TDataMod& data, const TransferDocument& document,
           const InvoiceSaver::Options& options);

// The stored transfer with its lines and names; nothing when there is none.
std::optional<LoadedTransfer> load(const TDataMod& data, const QString& guid);

// The transfer the navigation button `which` leads to from `from`, in number order; nothing past
// either end.
std::optional<QString> step(const TDataMod& data, CardStep which, const CardPosition& from = {});

// The transfer numbered `number`; nothing when there is none.
std::optional<QString> findByNumber(const TDataMod& data, int number);

} // namespace Transfers
