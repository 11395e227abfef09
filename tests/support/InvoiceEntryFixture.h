#pragma once

#include "InvoiceFixture.h"

// The invoice fixture with items priced in every unit and every price list: for unit n (1 to 3)
// the purchase price is 10^(n-1), the half-wholesale price twice that and the sale price three
// times that; a second unit holds 10 first units, a third 100.
class InvoiceEntryFixture : public InvoiceFixture
{
protected:
    Item addPricedItem(const QString& code, const QString& name, int defaultUnit,
                       bool thirdUnit = true)
    {
        Item item{Guid::create(),
                  {Guid::create(), Guid::create(), Guid::create(), 10, 100, QStringLiteral("حبة"),
                   QStringLiteral("شريط"), thirdUnit ? QStringLiteral("علبة") : QString()}};
        const ItemUnits& u = item.units;
        data->query(QStringLiteral(
                        "insert into mat00(guid,matnum,matname,u1guid,u2guid,u3guid,unit1,unit2,"
                        "unit3,fact2,fact3,CBVirt,price1,price2,price3,priceH1,priceH2,priceH3,"
                        "salp,salp2,salp3,maxm,minm)"
                        "values(?,?,?,?,?,?,?,?,?,?,?,?,1,10,100,2,20,200,3,30,300,0,0)"))
            .bindAll(item.guid, code, name, u.u1guid, u.u2guid, u.u3guid, u.unit1, u.unit2, u.unit3,
                     u.fact2, u.fact3, defaultUnit)
            .exec();
        return item;
    }
};
