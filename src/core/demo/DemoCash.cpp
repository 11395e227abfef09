/*
 * Writes the demo's cash movements in one transaction: payments against about three quarters of
 * the deferred invoices, the sundry expense kinds with their payments day by day, and monthly
 * cash-box adjustments. save() runs the three writers in a fixed order on the same DemoRandom, so
 * that order decides which draws each writer gets. The counts of rows written are returned in
 * DemoCash.
 */
#include "DemoCash.h"

#include "DemoRandom.h"
#include "core/db/Guid.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"
#include "core/money/Payments.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// An expense kind with a fixed day is due once a month on that day. Every fixed day here is at
// most 28, so each month has it.
struct ExpenseKind
{
    QString name;
    int dayOfMonth; // 0: paid now and then rather than monthly
    // low and high bound the amount drawn for one payment.
    int low;        // in whole money units
    int high;
};

const QList<ExpenseKind>& expenseKinds()
{
    static const QList<ExpenseKind> kinds{
        {u"إيجار"_s, 1, 400, 400}, {u"كهرباء"_s, 10, 40, 120},  {u"ماء"_s, 15, 10, 30},
        {u"إنترنت"_s, 5, 25, 25},  {u"رواتب"_s, 28, 900, 1100}, {u"نظافة"_s, 0, 5, 20},
        {u"صيانة"_s, 0, 10, 150},  {u"ضيافة"_s, 0, 2, 15},
    };
    return kinds;
}

// Installments go through the payments window's own rule.
int savePayments(const TDataMod& data, DemoRandom& random, const QList<DeferredInvoice>& deferred,
                 const QDate& until, const QString& userGuid)
{
    int count = 0;
    for (const DeferredInvoice& invoice : deferred) {
        if (!random.percent(75))
            continue;
        const QDate date = invoice.date.addDays(random.between(5, 60));
        // The value is taken in hundredths and 30 to 100 percent of it is paid. For example, 12345
        // at 40 percent gives 4938, bound as 49.38.
        const qint64 amount = invoice.value * random.between(30, 100) / 100;
        // A payment dated after the last day is dropped, and so is one that rounds to zero.
        if (date > until || amount <= 0)
            continue;
        // Side 1 means a customer; any other side means a supplier.
        const PartyKind kind = invoice.side == 1 ? PartyKind::Customer : PartyKind::Supplier;
        Payments::insert(
            data, {invoice.party, kind, amount / 100.0, date, userGuid, u"دفعة على الحساب"_s});
        ++count;
    }
    return count;
}

QList<QString> saveExpenseKinds(const TDataMod& data)
{
    QList<QString> keys;
    for (qsizetype i = 0; i < expenseKinds().size(); ++i) {
        // The keys follow the order of expenseKinds(), so index k in saveExpenses refers to the
        // same kind in both lists.
        keys << Guid::create();
        data.query(u"insert into Sundres00(guid,sname,snum)values(?,?,?)"_s)
            .bindAll(keys.last(), expenseKinds().at(i).name, int(i + 1))
            .exec();
    }
    return keys;
}

int saveExpenses(const TDataMod& data, DemoRandom& random, const QDate& firstDay,
                 const QDate& until, const QString& userGuid)
{
    const QList<QString> kinds = saveExpenseKinds(data);
    const QString insert = u"insert into Sundres_Pay00(guid,sguid,snum,amount,sdate,notes,userguid)"
                           u"values(?,?,?,?,?,?,?)"_s;
    int count = 0;
    for (QDate day = firstDay; day <= until; day = day.addDays(1)) {
        for (qsizetype k = 0; k < kinds.size(); ++k) {
            const ExpenseKind& kind = expenseKinds().at(k);
            const bool due =
                kind.dayOfMonth == 0 ? random.percent(6) : day.day() == kind.dayOfMonth;
            if (!due)
                continue;
            data.query(insert)
                .bindAll(Guid::create(), kinds.at(k), ++count,
                         random.between(kind.low * 100, kind.high * 100) / 100.0, day, kind.name,
                         userGuid)
                .exec();
        }
    }
    return count;
}

int saveAdjustments(const TDataMod& data, DemoRandom& random, const QDate& firstDay,
                    const QDate& until)
{
    const QString insert = u"insert into UpBox00(guid,DecOrInc,NowAmount,DateUp,Notes,Amount)"
                           u"values(?,?,?,?,?,?)"_s;
    // NowAmount is what the adjustment window showed; here the adjustments so far stand for it.
    double shown = 0;
    const auto adjust = [&](int increase, double amount, const QDate& date, const QString& notes) {
        // NowAmount binds the running total before this adjustment. The opening 1000 shows 0, and
        // the next adjustment shows 1000.
        data.query(insert).bindAll(Guid::create(), increase, shown, date, notes, amount).exec();
        shown += increase == 1 ? amount : -amount;
    };
    adjust(1, 1000, firstDay, u"رصيد افتتاحي للصندوق"_s);
    int count = 1;
    // count starts at 1 for the opening adjustment and grows by one for each following month up to
    // the last day.
    for (QDate month = firstDay.addMonths(1); month <= until; month = month.addMonths(1), ++count)
        adjust(random.percent(50) ? 1 : 0, random.between(1000, 20000) / 100.0, month,
               u"تسوية جرد الصندوق"_s);
    return count;
}

} // namespace

DemoCash DemoCash::save(const TDataMod& data, DemoRandom& random,
                        const QList<DeferredInvoice>& deferred, const QDate& firstDay,
                        const QDate& until, const QString& userGuid)
{
    // A failure in any of the three writers rolls back all of them.
    Transaction transaction(data.db(), data.dialect());
    DemoCash cash;
    cash.payments = savePayments(data, random, deferred, until, userGuid);
    cash.expenses = saveExpenses(data, random, firstDay, until, userGuid);
    cash.adjustments = saveAdjustments(data, random, firstDay, until);
    transaction.commit();
    return cash;
}
