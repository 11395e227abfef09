/*
 * Tests ItemDeletion against rows inserted straight into mat00, without the item store. An
 * unreferenced item is deleted together with its stock, barcode and Sim_Drug rows. An item
 * referenced from any of several document tables raises ItemInUse and stays. The first test wraps
 * deleteItem in a Transaction and commits it.
 */
#include "core/catalogue/ItemDeletion.h"

#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/Transaction.h"
#include "support/EngineTest.h"

using namespace Qt::Literals::StringLiterals;

class ItemDeletionTest : public SchemaEngineTest
{
protected:
    QString addItem(const QString& code)
    {
        const QString guid = Guid::create();
        data->query(u"insert into mat00(guid,matnum,matname)values(?,?,?)"_s)
            .bindAll(guid, code, u"مادة "_s + code)
            .exec();
        return guid;
    }

    // Splices the table and the where clause into the statement with arg, and binds item as its
    // single parameter.
    int count(const QString& table, const QString& where, const QString& item)
    {
        return scalar(db(), u"select count(*) from %1 where %2"_s.arg(table, where), item).toInt();
    }
};

TEST_P(ItemDeletionTest, AnUnusedItemGoesWithItsStockBarcodesAndSimilarRowsOnBothSides)
{
    const QString item = addItem(u"1"_s);
    const QString other = addItem(u"2"_s);
    data->query(u"insert into MaterialAmounts00(matguid,depotguid,amount)values(?,?,3)"_s)
        .bindAll(item, Guid::create())
        .exec();
    data->query(u"insert into Barcode00(parentGuid,Barcode)values(?,?)"_s)
        .bindAll(item, u"6221"_s)
        .exec();
    // The similarity rows name the item on each side. The empty Sim_Drug table afterwards shows
    // that both directions are removed, while the other item itself stays.
    data->query(u"insert into Sim_Drug(guidm1,guidm2)values(?,?)"_s).bindAll(item, other).exec();
    data->query(u"insert into Sim_Drug(guidm1,guidm2)values(?,?)"_s).bindAll(other, item).exec();

    Transaction transaction(db(), data->dialect());
    ItemDeletion::deleteItem(*data, item);
    transaction.commit();

    EXPECT_EQ(count(u"mat00"_s, u"guid=?"_s, item), 0);
    EXPECT_EQ(count(u"MaterialAmounts00"_s, u"matguid=?"_s, item), 0);
    EXPECT_EQ(count(u"Barcode00"_s, u"parentGuid=?"_s, item), 0);
    EXPECT_EQ(scalar(db(), u"select count(*) from Sim_Drug"_s).toInt(), 0);
    EXPECT_EQ(count(u"mat00"_s, u"guid=?"_s, other), 1);
}

TEST_P(ItemDeletionTest, AnItemOnAnyDocumentLineIsRefusedAndKept)
{
    const struct
    {
        QString table;
        QString column;
    } references[] = {{u"pu00"_s, u"matguid"_s},        {u"Pu00Trans"_s, u"matguid"_s},
                      {u"ConvPart00"_s, u"matguid"_s},  {u"FoodBu00"_s, u"matguid"_s},
                      {u"SubBuildMat"_s, u"matguid"_s}, {u"Conserving00"_s, u"MatGuid"_s}};
    for (const auto& reference : references) {
        // The table name doubles as the item code, so each pass creates a distinct item.
        const QString item = addItem(reference.table);
        data->query(u"insert into %1(%2)values(?)"_s.arg(reference.table, reference.column))
            .bind(item)
            .exec();
        // The extra random guid is ignored: only the referenced item is reported as in use.
        EXPECT_EQ(ItemDeletion::itemsInUse(*data, {item, Guid::create()}), QStringList{item});
        EXPECT_THROW(ItemDeletion::deleteItem(*data, item), ItemDeletion::ItemInUse)
            << reference.table.toStdString();
        EXPECT_EQ(count(u"mat00"_s, u"guid=?"_s, item), 1);
    }
}

VX_INSTANTIATE_ENGINE_TESTS(ItemDeletionTest);
