#pragma once

#include "core/db/Period.h"
#include "core/db/Refusal.h"
#include "core/parties/PartyStore.h"

#include <QDate>
#include <QList>
#include <QString>

class TDataMod;

// The kinds of sundry expense (Sundres00) and the bills paid for them (Sundres_Pay00), which the
// cash box counts as money paid.

// A kind as its grid row shows it and as typed.
struct ExpenseKind
{
    int number = 0; // snum: the grid row it was entered on
    QString name;
    QString guid; // empty for a kind not saved yet
};

// A bill as its grid row shows it and as typed.
struct ExpenseBill
{
    int number = 0; // snum: the grid row it was first entered on
    QString kindName;
    QString kindGuid; // empty for a kind typed but never looked up
    QString amount;   // as typed; empty stores 0
    QString date;     // as typed (the short date form); empty stores today
    QString notes;
    QString guid; // empty for a bill not saved yet
    QString userGuid = {};
};

// A bill save refused before anything was written; the message names the grid row.
class ExpenseBillRefused : public Refusal
{
public:
    ExpenseBillRefused(int gridRow, const QString& message);

    int gridRow() const { return m_gridRow; } // 1-based

private:
    int m_gridRow;
};

namespace Sundries {

// In number order.
QList<ExpenseKind> kinds(const TDataMod& data);
// Renames every kind with a key (an emptied name included: kinds are never deleted) and inserts
// every other row with a name under its number, in one transaction.
void saveKinds(const TDataMod& data, const QList<ExpenseKind>& kinds);
// Kinds whose name starts with `text`, for the bill grid's lookup (name, key).
QList<LookupRow> findKinds(const TDataMod& data, const QString& text);

// Every bill of the period by number then date, amounts and dates in their display form.
QList<ExpenseBill> bills(const TDataMod& data, const Period& period = Period::always());
// Checks every row first: a kind name that was never looked up is resolved by name (a single
// kind starting with it, or the one named exactly so), an amount must be a number and a date a
// date; the first row that fails refuses the save (ExpenseBillRefused). Then, in one transaction,
// inserts every new row with a kind and updates only the stored bills that changed, with
// `userGuid`; an unchanged bill keeps the user who entered it. `rows` are in grid order; a row's
// position is what a refusal names.
void saveBills(const TDataMod& data, const QList<ExpenseBill>& rows, const QString& userGuid,
               const QDate& today);
void removeBill(const TDataMod& data, const QString& guid);

} // namespace Sundries
