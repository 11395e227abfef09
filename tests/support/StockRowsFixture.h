#pragma once

#include "MoneyFixture.h"

#include <QString>

// The money shop whose document lines also carry the unit name the invoice window writes
// (MoneyRows leaves it NULL), and the header columns only the invoice window writes: the
// insurance tick and the user. The stock reports read all of them.
class StockRowsFixture : public MoneyFixture
{
protected:
    // Writes the document and names each line's unit as its item card names the unit its key
    // gives; a key of none of the item's units leaves the name NULL.
    QString addNamed(const Document& document)
    {
        const QString guid = add(document);
        data->query(QStringLiteral(
                        "update pu00 set nunit=(select case when pu00.unitguid=m.u1guid then "
                        "m.unit1 when pu00.unitguid=m.u2guid then m.unit2 when "
                        "pu00.unitguid=m.u3guid then m.unit3 end from mat00 m where "
                        "m.guid=pu00.matguid) where pguid=?"))
            .bind(guid)
            .exec();
        return guid;
    }

    // Line `number` (from 1) of the document shows `name`: "" an empty name, a null text NULL.
    void nameUnit(const QString& document, int number, const QString& name)
    {
        DbQuery query =
            data->query(QStringLiteral("update pu00 set nunit=? where pguid=? and num=?"));
        if (name.isNull())
            query.bindNull();
        else
            query.bind(name);
        query.bindAll(document, number).exec();
    }

    // An insured invoice: its percentage discount is the insurer's share.
    void setInsured(const QString& document)
    {
        data->query(QStringLiteral("update au00 set tach=1 where guid=?")).bind(document).exec();
    }

    // The header's and the lines' percentage discounts NULL, as a module that never set them
    // leaves them.
    void dropDiscounts(const QString& document)
    {
        data->query(QStringLiteral("update au00 set bdisc=null where guid=?"))
            .bind(document)
            .exec();
        data->query(QStringLiteral("update pu00 set bdisc=null where pguid=?"))
            .bind(document)
            .exec();
    }

    void setUser(const QString& document, const QString& user)
    {
        data->query(QStringLiteral("update au00 set userguid=? where guid=?"))
            .bindAll(user, document)
            .exec();
    }
};
