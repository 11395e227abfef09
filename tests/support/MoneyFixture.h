#pragma once

#include "InvoiceFixture.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/TDataMod.h"

#include <QDate>
#include <QList>
#include <QString>

// Money rows written straight into their tables, so that a test can hold any document the
// modules write (transfers, open orders, restaurant invoices, headers without lines) with any
// rate and discount, and payments, sundry bills and cash-box adjustments on any date.
namespace MoneyRows {

struct Line
{
    double amount = 1;
    double price = 0;
    double bdisc = 0; // percent
    double currval = 1;
    QString item = {};
    QString unit = {};
    int gift = 0; // first units
};

struct Document
{
    int typef = 1;
    QString party; // a party, a pseudo party or a transfer's key
    QDate date;    // chdate
    int typepay = 0;
    QList<Line> lines = {};
    double bdisc = 0; // percent
    double pr = 0;
    int ch = 1;
    int num = 1; // also the ordernum
    QString store = {};
};

inline QString write(const TDataMod& data, const Document& document)
{
    const QString guid = Guid::create();
    data.query(QStringLiteral("insert into au00(guid,ordernum,cguid,depGuid,tdate,valdate,pr,po,"
                              "notes,bdisc,ch,chdate,num,typef,typepay)"
                              "values(?,?,?,?,?,?,?,0,'',?,?,?,?,?,?)"))
        .bindAll(guid, document.num, document.party, document.store, document.date, document.date,
                 document.pr, document.bdisc, document.ch, document.date, document.num,
                 document.typef, document.typepay)
        .exec();
    int row = 0;
    for (const Line& line : document.lines)
        // The unit's name goes with its key, as the program writes a line.
        data.query(
                QStringLiteral("insert into pu00(guid,pguid,matguid,amount,price,bdisc,depGuid,"
                               "num,currval,vald,geft,unitguid,nunit)values(?,?,?,?,?,?,?,?,?,?,?,"
                               "?,(select case ? when u1guid then unit1 when u2guid then unit2 "
                               "when u3guid then unit3 end from mat00 where guid=?))"))
            .bindAll(Guid::create(), guid, line.item, line.amount, line.price, line.bdisc,
                     document.store, ++row, line.currval, QDate(1800, 1, 1), line.gift, line.unit,
                     line.unit, line.item)
            .exec();
    return guid;
}

// The two mirrored documents of a transfer between stores: price 0 lines, number -4, the
// transfer's key as their party.
inline void transfer(const TDataMod& data, const QString& item, const QString& unit, double amount,
                     const QDate& date, const QString& fromStore = {}, const QString& toStore = {})
{
    const QString key = Guid::create();
    const QList<Line> lines{{amount, 0, 0, 1, item, unit}};
    write(data, {1, key, date, 0, lines, 0, 0, 1, -4, fromStore});
    write(data, {0, key, date, 0, lines, 0, 0, 1, -4, toStore});
}

inline void payment(const TDataMod& data, const QString& party, bool fromCustomer, double amount,
                    const QDate& date)
{
    data.query(
            QStringLiteral("insert into payt00(guid,pguid,amount,pdate,customer)values(?,?,?,?,?)"))
        .bindAll(Guid::create(), party, amount, date, fromCustomer ? 1 : 0)
        .exec();
}

inline void expenseBill(const TDataMod& data, double amount, const QDate& date,
                        const QString& kind = {}, int number = 1)
{
    data.query(QStringLiteral(
                   "insert into Sundres_Pay00(guid,sguid,snum,amount,sdate)values(?,?,?,?,?)"))
        .bindAll(Guid::create(), kind, number, amount, date)
        .exec();
}

inline void adjustment(const TDataMod& data, bool increase, double amount, const QDate& date)
{
    data.query(QStringLiteral(
                   "insert into UpBox00(guid,DecOrInc,NowAmount,DateUp,Amount)values(?,?,0,?,?)"))
        .bindAll(Guid::create(), increase ? 1 : 0, date, amount)
        .exec();
}

} // namespace MoneyRows

// The invoice shop with its money rows written directly.
class MoneyFixture : public InvoiceFixture
{
protected:
    using Line = MoneyRows::Line;
    using Document = MoneyRows::Document;

    QString add(const Document& document) { return MoneyRows::write(*data, document); }
    void transfer(const Item& item, double amount, const QDate& date)
    {
        MoneyRows::transfer(*data, item.guid, item.units.u1guid, amount, date, store1, store2);
    }
    // Paid to the supplier; received from any other party.
    void pay(const QString& party, double amount, const QDate& date)
    {
        MoneyRows::payment(*data, party, party != supplier, amount, date);
    }
    void bill(double amount, const QDate& date) { MoneyRows::expenseBill(*data, amount, date); }
    void adjustment(bool increase, double amount, const QDate& date)
    {
        MoneyRows::adjustment(*data, increase, amount, date);
    }

    // `amount` of unit 1, 2 or 3 of the item at `price` a unit.
    static Line itemLine(const Item& item, int unit, double amount, double price, int gift = 0)
    {
        return {amount, price, 0, 1, item.guid, item.units.guid(unit), gift};
    }

    // Every document, payment, sundry bill and adjustment gone; the cards stay.
    void clearMoney()
    {
        for (const char* table : {"pu00", "au00", "payt00", "Sundres_Pay00", "UpBox00"})
            data->query(QStringLiteral("delete from ") + QLatin1String(table)).exec();
    }
};
