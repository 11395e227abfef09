#pragma once

#include "core/db/Numbering.h"

#include <QHash>
#include <QString>
#include <QStringList>

class TDataMod;

// What a party owes or is owed: its carried-over balance, plus the value of its executed deferred
// invoices of its side (sales for a customer, purchases for a supplier, balance variant of the
// invoice value), less every payment recorded for it; rounded to three decimals. Positive means
// the customer owes the shop, or the shop owes the supplier. Cash invoices and returns never
// enter a balance.
//
// The balances of the given parties of one kind, or of every party of that kind when `parties`
// is empty; computed with a few grouped queries, whatever the number of parties.
QHash<QString, double> PartyBalances(const TDataMod& data, PartyKind kind,
                                     const QStringList& parties = {});
double PartyBalance(const TDataMod& data, const QString& party, PartyKind kind);
