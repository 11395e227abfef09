#pragma once

#include "core/db/Numbering.h"
#include "core/db/Refusal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <stdexcept>

class TDataMod;

// One installment recorded for a party (payt00).
struct Payment
{
    QString guid;
    double amount = 0;
    QDate date;
    QString notes;
};

// A party's account as the payments window shows it, unrounded.
struct PaymentTotals
{
    double owed = 0;      // carried-over balance plus the party's deferred invoices
    double paid = 0;      // every payment recorded for the party
    double remaining = 0; // owed − paid
};

// A party with its balance (PartyBalance).
struct PartyBalanceRow
{
    QString guid;
    QString name;
    double balance = 0;
};

struct NewPayment
{
    QString party;
    PartyKind kind = PartyKind::Supplier; // stored as payt00.customer
    double amount = 0;
    QDate date;
    QString userGuid;
    QString notes;
};

// The amount typed in the grid for a stored payment; an empty text stores 0.
struct PaymentChange
{
    QString guid;
    QString amount;
};

// A payment write refused before anything was written.
class PaymentRefused : public Refusal
{
public:
    using Refusal::Refusal;
};

// Installments and the deferred list. Writes throw PaymentRefused for unusable input and DbError
// when the database refuses; either way nothing is written.
namespace Payments {

inline const QString NoPartyMessage = QStringLiteral("ادخل اسم العميل");
inline const QString NoAmountMessage = QStringLiteral("ادخل قيمة الدفعة");

// The party's payments by date.
QList<Payment> list(const TDataMod& data, const QString& party);
// Owed, paid and remaining of the party as a party of `kind`, by the balance rule: rounding the
// remainder to three decimals gives PartyBalance.
PaymentTotals totals(const TDataMod& data, const QString& party, PartyKind kind);
// A total as the window shows it: a customer's to two decimals, a supplier's unrounded (to the
// fifteen significant digits a double holds).
double shownTotal(double value, PartyKind kind);

// Records a payment; returns its key.
QString insert(const TDataMod& data, const NewPayment& payment);
// Sets the amounts of stored payments, every amount read before the first write, all in one
// transaction.
void change(const TDataMod& data, const QList<PaymentChange>& changes, const QString& userGuid);
void remove(const TDataMod& data, const QString& paymentGuid);

// Every party of the kind in number order with its balance.
QList<PartyBalanceRow> balances(const TDataMod& data, PartyKind kind);
// Those of them whose balance is not 0: what a deferred invoice left open, however many.
QList<PartyBalanceRow> deferredParties(const TDataMod& data, PartyKind kind);

} // namespace Payments
