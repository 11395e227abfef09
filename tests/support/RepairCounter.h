/*
 * Generates fresh keys for the reference rows a repair card refers to, writes those rows and
 * builds cards that point at them. The keys are made once when an instance is built. Cards from
 * card() therefore match the rows from create() only when both calls are made on the same
 * instance. create writes two categories, two items, a fault, a technician and a work.
 */
#pragma once

#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/TDataMod.h"
#include "core/repair/RepairCards.h"

#include <QStringLiteral>

// The reference rows a repair card needs: a device category with a brand, a model, a fault, a
// technician, a work and a wages item.
struct RepairCounter
{
    QString device = Guid::create();
    QString brand = Guid::create();
    QString model = Guid::create();
    QString fault = Guid::create();
    QString technician = Guid::create();
    QString work = Guid::create();
    QString wagesItem = Guid::create();

    void create(const TDataMod& data) const
    {
        // The device and the brand both go into Category00, each with the code '1'.
        for (const auto& [guid, name] :
             {std::pair{device, QStringLiteral("هاتف")}, std::pair{brand, QStringLiteral("ماركة")}})
            data.query(QStringLiteral("insert into Category00(guid,cname,cnum,nnum)"
                                      "values(?,?,'1',1)"))
                .bindAll(guid, name)
                .exec();
        // Because of the pre-increment, the model is numbered 901 and the wages item 902.
        int number = 900;
        for (const auto& [guid, name] : {std::pair{model, QStringLiteral("جهاز")},
                                         std::pair{wagesItem, QStringLiteral("اجور الصيانة")}})
            data.query(QStringLiteral("insert into mat00(guid,matnum,matname,u1guid,unit1,fact2,"
                                      "fact3,CBVirt)values(?,?,?,?,?,1,1,1)"))
                .bindAll(guid, QString::number(++number), name, Guid::create(),
                         QStringLiteral("قطعة"))
                .exec();
        // The fault is tied to the device category through MatGuid.
        data.query(QStringLiteral("insert into Problem00(guid,num,MatGuid,NotesS)"
                                  "values(?,1,?,'شاشة')"))
            .bindAll(fault, device)
            .exec();
        data.query(QStringLiteral("insert into Fanie_Table00(guid,fnum,fname)values(?,1,'فني')"))
            .bind(technician)
            .exec();
        data.query(QStringLiteral("insert into Work_Table00(guid,wnum,wname)values(?,1,'تبديل')"))
            .bind(work)
            .exec();
    }

    // A card of the customer at the store, received on `day`, with one work of `charges`.
    RepairCard card(const QString& customer, const QString& store, const QDate& day,
                    double charges = 30) const
    {
        RepairCard c;
        c.customer = customer;
        c.device = device;
        c.brand = brand;
        c.model = model;
        c.fault = fault;
        c.store = store;
        c.wagesItem = wagesItem;
        c.received = day;
        c.receivedTime = QTime(10, 30);
        // Dates follow the receipt day. For a card received on the 1st, delivery falls on the 3rd
        // and the promise on the 4th.
        c.promised = day.addDays(3);
        c.delivered = day.addDays(2);
        // A charge of zero or less leaves the card with no works, while the single accessory is
        // always added.
        if (charges > 0)
            c.works = {{{}, 0, technician, work, QString::number(charges), QStringLiteral("تم")}};
        c.accessories = {{{}, 0, QStringLiteral("شاحن")}};
        return c;
    }
};
