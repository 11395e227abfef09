#pragma once

#include "core/db/Period.h"
#include "core/db/Refusal.h"

#include <QDate>
#include <QString>

class TDataMod;

// The cash box is not kept anywhere: its movement and balance are read from the cash documents
// (cash invoices and returns), the installments, the sundry bills and the manual adjustments.
// Deferred invoices reach it only through their installments; transfers between stores never.

// The seven figures of a period, in the balance variant of the invoice value, unrounded.
struct CashBoxFigures
{
    double cashSales = 0;
    double cashPurchases = 0;
    double saleReturns = 0;
    double purchaseReturns = 0;
    double customerCollections = 0;
    double supplierPayments = 0;
    double sundryExpenses = 0;

    double received() const { return cashSales + customerCollections + purchaseReturns; }
    double paid() const { return cashPurchases + supplierPayments + sundryExpenses + saleReturns; }
    double balance() const { return received() - paid(); }
};

// The manual adjustments (UpBox00) of a period: increases less decreases.
struct CashBoxAdjustments
{
    int count = 0;
    double increases = 0;
    double decreases = 0;

    double net() const { return increases - decreases; }
};

// One manual adjustment as written.
struct CashBoxAdjustment
{
    QString guid;
    bool increase = true; // DecOrInc 1, else 0
    double amount = 0;
    double shownBalance = 0; // NowAmount: the balance shown when it was entered
    QDate date;
    QString notes;
};

// An adjustment refused before anything was written.
class CashBoxRefused : public Refusal
{
public:
    using Refusal::Refusal;
};

namespace CashBox {

inline const QString NoAmountMessage = QStringLiteral("ادخل المبلغ");

// A handful of grouped reads, whatever the number of documents.
CashBoxFigures figures(const TDataMod& data, const Period& period);
CashBoxAdjustments adjustments(const TDataMod& data, const Period& period);

// The balance the adjustment window shows: the cash documents up to `today` plus every
// adjustment, whatever its date (one dated tomorrow already counts).
double currentBalance(const TDataMod& data, const QDate& today);

// Records an adjustment with the current balance as its shown balance; returns the row written.
// `amount` is the text typed: empty, not a number ("." or "1.2.3") or negative is refused with
// NoAmountMessage (CashBoxRefused); 0 is a zero adjustment.
CashBoxAdjustment adjust(const TDataMod& data, bool increase, const QString& amount,
                         const QDate& date, const QString& notes, const QDate& today);

} // namespace CashBox

// What the cash documents of the period brought in less what they paid out; adjustments apart.
double CashBoxBalance(const TDataMod& data, const QDate& from, const QDate& to);
