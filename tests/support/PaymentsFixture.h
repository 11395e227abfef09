#pragma once

#include "InvoiceFixture.h"
#include "ModalSteps.h"
#include "core/money/Payments.h"

#include <QAction>
#include <functional>

// The classes of the windows `action` opened, each closed at once, and any message shown.
inline QStringList windowsOpenedBy(QAction* action)
{
    ModalWatcher watcher;
    QStringList windows;
    watcher.onOther = [&windows](QWidget* window) {
        windows << QString::fromLatin1(window->metaObject()->className());
        window->close();
    };
    action->trigger();
    return watcher.seen + windows;
}

// The invoice shop with deferred invoices, payments and a way to make the database refuse one
// payment amount.
class PaymentsFixture : public InvoiceFixture
{
protected:
    // An amount the database refuses once refusePayments() ran.
    static constexpr double RefusedAmount = 666;

    // A deferred sale to the customer: `quantity` strips at `price` with the header discounts.
    QString deferredSale(double quantity, double price, const QString& percent = {},
                         const QString& amount = {})
    {
        InvoiceDocument d =
            document(InvoiceMode::sale(), {line(strips, 1, quantity, 0, {}, price)});
        d.header.paymentType = 1;
        d.header.discountPercent = percent;
        d.header.discountAmount = amount;
        return save(d).guid;
    }

    QString pay(const QString& party, double amount, PartyKind kind = PartyKind::Customer,
                const QDate& date = QDate(2026, 12, 1))
    {
        return Payments::insert(*data, {party, kind, amount, date, {}, {}});
    }

    QString addCustomer(int number, const QString& name, double opening)
    {
        const QString guid = Guid::create();
        data->query(QStringLiteral("insert into Customer00(guid,Customer,cname,num,nnum,"
                                   "AmountTadoer)values(?,1,?,?,?,?)"))
            .bindAll(guid, name, QString::number(number), number, opening)
            .exec();
        return guid;
    }

    double storedAmount(const QString& payment)
    {
        return scalar(db(), QStringLiteral("select amount from payt00 where guid=?"), payment)
            .toDouble();
    }

    // Inserting or updating a payment of RefusedAmount fails in the database.
    void refusePayments()
    {
        const QStringList statements =
            GetParam() == Dialect::Engine::SQLite
                ? QStringList{QStringLiteral(
                                  "create trigger refuse_insert before insert on payt00 when "
                                  "new.amount=666 begin select raise(abort,'refused'); end"),
                              QStringLiteral(
                                  "create trigger refuse_update before update on payt00 when "
                                  "new.amount=666 begin select raise(abort,'refused'); end")}
                : QStringList{
                      QStringLiteral("create function refuse_payment() returns trigger language "
                                     "plpgsql as $$ begin if new.amount=666 then raise exception "
                                     "'refused'; end if; return new; end $$"),
                      QStringLiteral("create trigger refuse_payment before insert or update on "
                                     "payt00 for each row execute function refuse_payment()")};
        for (const QString& statement : statements)
            DbQuery(db(), statement).exec();
    }
};
