#pragma once

#include "core/db/CardWalk.h"
#include "core/db/Refusal.h"

#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

class TDataMod;

// One row of the currency or insurer grid, as shown and as typed.
struct ReferenceLine
{
    int number = 0; // the stored row's number, otherwise the grid row's own number
    QString name;
    QString value; // the rate or the opening balance, as typed
    QString guid;  // empty for a row not saved yet
};

// A grid save refused before anything was written: a value that is not a number.
// Its message names the row and the column.
class InvalidGridValue : public Refusal
{
public:
    InvalidGridValue(int gridRow, const QString& columnCaption, const QString& text);

    int gridRow() const { return m_gridRow; } // 1-based position in the grid

private:
    int m_gridRow;
};

// A store card save refused before anything was written.
class StoreNotSaved : public Refusal
{
public:
    enum class Reason
    {
        NoNumber,
        NoName,
        NotAWholeNumber,
        NumberExists
    };

    explicit StoreNotSaved(Reason reason);

    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

// A store as its card edits it.
struct StoreRecord
{
    QString guid; // empty for a store not saved yet
    QString number;
    QString name;
    QString notes;
    int nnum = 0;
};

namespace ReferenceLists {

constexpr int GridRows = 99;
constexpr int ReferenceCurrencyNumber = 1;
constexpr int MainStoreNumber = 1;

// The currency grid: each currency on the row of its number, so that the reference currency is
// always on row 1. A currency whose number has no row of its own (outside 1..99, or shared with
// another) takes the first free row after row 1 and shows its own number there.
QList<ReferenceLine> currencyGrid(const TDataMod& data);
// Updates every row with a key (its number kept) and inserts every other row with a name, in one
// transaction. A new currency takes its row's number, or the next free number when that one
// belongs to a stored currency. An empty value stores 1. Throws InvalidGridValue (nothing
// written) or DbError (rolled back).
void saveCurrencies(const TDataMod& data, const QList<ReferenceLine>& lines);
// The value of the reference currency (number 1); nothing when there is none.
std::optional<double> referenceCurrencyRate(const TDataMod& data);

// The insurer grid in number order, from row 1.
QList<ReferenceLine> insurerGrid(const TDataMod& data);
// Updates every row with a key (an emptied name included), inserts every other row with a name
// under the number shown on its row, in one transaction. An empty balance stores 0. Throws
// InvalidGridValue (nothing written) or DbError (rolled back).
void saveInsurers(const TDataMod& data, const QList<ReferenceLine>& lines);

// The store the store card steps to, in number order; nothing beyond either end. The card
// stands on a number alone (`from` without a key): the loaded store's, or the one proposed for a
// new store.
std::optional<StoreRecord> walkStores(const TDataMod& data, CardStep step,
                                      const CardPosition& from = {});
// The store with the number typed in the card's number box.
std::optional<StoreRecord> findStore(const TDataMod& data, const QString& number);
// The store with number 1, which imports, postings and the carry-over use.
std::optional<StoreRecord> mainStore(const TDataMod& data);
// Inserts the store when `record.guid` is empty, otherwise updates that row; returns its key.
// The number is stored in its plain digit form; `record.nnum` is ignored. Throws StoreNotSaved or
// DbError.
QString saveStore(const TDataMod& data, const StoreRecord& record);

} // namespace ReferenceLists
