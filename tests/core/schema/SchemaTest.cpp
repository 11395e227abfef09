/*
 * Checks the schema the fixture has already applied. Every listed table must exist with its
 * columns and with guid first. Applying the schema again must not fail. The year-end tables
 * Auyear00 and Puyear00 must match Au00 and Pu00 closely enough to copy rows back. Rows inserted
 * without keys must get valid generated guids, and MaterialAmounts00 must hold one row per item
 * and store pair. The static tables() list drives both the column check and the key check, so a
 * table added there is covered by both. All tests are TEST_P cases instantiated through
 * VX_INSTANTIATE_ENGINE_TESTS and work through the fixture's data object.
 */
#include "core/db/DbError.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "support/EngineTest.h"

#include <QSet>
#include <QSqlRecord>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// One expected table: its name and the columns that must exist in it. Extra columns in the
// database are allowed, and names are compared lower-cased.
struct TableColumns
{
    QString table;
    QStringList columns;
};

// Every table of the program with the columns the code reads and writes.
const QList<TableColumns>& tables()
{
    // A function-local static, so the list is built once on first use and the returned reference
    // stays valid for every test.
    static const QList<TableColumns> list = {
        {u"Option_Table"_s,
         {u"guid"_s, u"EndTimeBasic"_s, u"EndTimeValue"_s, u"winingsAcountGuid"_s, u"TablesCount"_s,
          u"DeliveryDays"_s, u"ExchangeRate"_s}},
        {u"users"_s, {u"guid"_s, u"num"_s, u"username"_s, u"password"_s, u"ch1"_s, u"ch56"_s}},
        {u"Address00"_s, {u"guid"_s, u"Address"_s, u"Address2"_s, u"botm"_s, u"botm1"_s}},
        {u"Category00"_s, {u"guid"_s, u"cname"_s, u"cnum"_s, u"nnum"_s, u"notes"_s}},
        {u"TreeView"_s,
         {u"guid"_s, u"CatGuidGuid"_s, u"parentGuid"_s, u"levl"_s, u"id"_s, u"ParentId"_s, u"num"_s,
          u"TypeNode"_s}},
        {u"Mat00"_s,
         {u"guid"_s,   u"matnum"_s,  u"matname"_s,    u"MatNameEng"_s, u"MatNamecop"_s, u"MatN"_s,
          u"FocN"_s,   u"ShapN"_s,   u"ShapPharmN"_s, u"contn"_s,      u"catguid"_s,    u"unit1"_s,
          u"unit2"_s,  u"unit3"_s,   u"u1guid"_s,     u"u2guid"_s,     u"u3guid"_s,     u"fact2"_s,
          u"fact3"_s,  u"price1"_s,  u"price2"_s,     u"price3"_s,     u"salp"_s,       u"salp2"_s,
          u"salp3"_s,  u"priceH1"_s, u"priceH2"_s,    u"priceH3"_s,    u"CBVirt"_s,     u"maxm"_s,
          u"minm"_s,   u"mn"_s,      u"valdate"_s,    u"indper"_s,     u"consump"_s,    u"lbp"_s,
          u"dateupN"_s}},
        {u"Barcode00"_s,
         {u"guid"_s, u"parentGuid"_s, u"Barcode"_s, u"Notes"_s, u"UnitGuid"_s, u"num"_s}},
        {u"Sim_Drug"_s, {u"guid"_s, u"guidm1"_s, u"guidm2"_s, u"num"_s, u"notes"_s}},
        {u"Customer00"_s,
         {u"guid"_s, u"Customer"_s, u"num"_s, u"nnum"_s, u"cname"_s, u"address"_s, u"mob"_s,
          u"phone"_s, u"email"_s, u"notes"_s, u"AmountTadoer"_s, u"TaamGuid"_s, u"TamNum"_s,
          u"TPers"_s}},
        {u"Connect_Table"_s, {u"guid"_s, u"SupGuid"_s, u"CoustGuid"_s, u"num"_s}},
        {u"Depot00"_s, {u"guid"_s, u"dname"_s, u"num"_s, u"nnum"_s, u"notes"_s}},
        {u"Currency00"_s, {u"guid"_s, u"curname"_s, u"balleb"_s, u"num"_s}},
        {u"Taameen00"_s, {u"guid"_s, u"tname"_s, u"tnum"_s, u"amount"_s}},
        {u"MaterialAmounts00"_s, {u"guid"_s, u"matguid"_s, u"depotguid"_s, u"amount"_s}},
        {u"Au00"_s, {u"guid"_s,     u"ordernum"_s, u"cguid"_s,  u"depGuid"_s, u"tdate"_s,
                     u"valdate"_s,  u"pr"_s,       u"po"_s,     u"notes"_s,   u"bdisc"_s,
                     u"ch"_s,       u"chdate"_s,   u"num"_s,    u"typef"_s,   u"typepay"_s,
                     u"userguid"_s, u"TaamGuid"_s, u"TamNum"_s, u"TPers"_s,   u"tach"_s}},
        {u"Pu00"_s,
         {u"guid"_s, u"pguid"_s, u"matguid"_s, u"amount"_s, u"price"_s, u"nunit"_s, u"bdisc"_s,
          u"depGuid"_s, u"guidcurr"_s, u"num"_s, u"currval"_s, u"vald"_s, u"geft"_s,
          u"unitguid"_s}},
        {u"payt00"_s,
         {u"guid"_s, u"pguid"_s, u"amount"_s, u"pdate"_s, u"customer"_s, u"userguid"_s,
          u"notes"_s}},
        {u"UpBox00"_s,
         {u"guid"_s, u"DecOrInc"_s, u"NowAmount"_s, u"DateUp"_s, u"Notes"_s, u"Amount"_s}},
        {u"Sundres00"_s, {u"guid"_s, u"sname"_s, u"snum"_s}},
        {u"Sundres_Pay00"_s,
         {u"guid"_s, u"sguid"_s, u"snum"_s, u"amount"_s, u"sdate"_s, u"notes"_s, u"userguid"_s}},
        {u"Auyear00"_s, {u"guid"_s, u"ordernum"_s, u"tach"_s}},
        {u"Puyear00"_s, {u"guid"_s, u"pguid"_s, u"unitguid"_s}},
        {u"MaterialAmounts00year"_s, {u"guid"_s, u"matguid"_s, u"depotguid"_s, u"amount"_s}},
        {u"Au00Trans"_s,
         {u"guid"_s, u"num"_s, u"DepGuid1"_s, u"DepGuid2"_s, u"datetrans"_s, u"notes"_s}},
        {u"Pu00Trans"_s,
         {u"guid"_s, u"PGuid"_s, u"matguid"_s, u"amount"_s, u"unitguid"_s, u"num"_s, u"notes"_s}},
        {u"Conserving00"_s,
         {u"guid"_s,     u"Num"_s,         u"GuidCoustomer"_s, u"devguid"_s,  u"markguid"_s,
          u"MatGuid"_s,  u"GuidProblem"_s, u"depguid"_s,       u"TypeP"_s,    u"FromDate"_s,
          u"HTime"_s,    u"todate"_s,      u"fdate"_s,         u"WorkStat"_s, u"CHClose"_s,
          u"Disc"_s,     u"TAmount"_s,     u"SubAmount"_s,     u"wings"_s,    u"notes"_s,
          u"GuidBill"_s, u"Serials"_s}},
        {u"ConvPart00"_s, {u"guid"_s, u"pguid"_s, u"matguid"_s, u"amount"_s, u"price"_s, u"num"_s}},
        {u"Charges00"_s,
         {u"guid"_s, u"pguid"_s, u"GuidFane"_s, u"GuidWork"_s, u"amount"_s, u"notes"_s, u"num"_s}},
        {u"Additional00"_s, {u"guid"_s, u"parentGuid"_s, u"num"_s, u"addname"_s}},
        {u"Fanie_Table00"_s,
         {u"guid"_s, u"fnum"_s, u"fname"_s, u"Mob"_s, u"Address"_s, u"notes"_s}},
        {u"Work_Table00"_s, {u"guid"_s, u"wnum"_s, u"wname"_s, u"notes"_s, u"matguid"_s}},
        {u"Problem00"_s, {u"guid"_s, u"num"_s, u"MatGuid"_s, u"NotesS"_s, u"NotesL"_s}},
        {u"ConstConsPart00"_s, {u"guid"_s, u"ProblemGuid"_s, u"matguid"_s, u"num"_s}},
        {u"ConstConsWork00"_s, {u"guid"_s, u"ProblemGuid"_s, u"workGuid"_s, u"num"_s}},
        {u"ConstConsAdditional00"_s, {u"guid"_s, u"MatGuid"_s, u"NameAdditional"_s, u"num"_s}},
        {u"FoodAu00"_s,
         {u"guid"_s, u"Num"_s, u"CGuid"_s, u"BDate"_s, u"NumTable"_s, u"IsOpen"_s, u"IsTravel"_s,
          u"DisAmount"_s}},
        {u"FoodBu00"_s,
         {u"guid"_s, u"ParentGuid"_s, u"matguid"_s, u"price"_s, u"amount"_s, u"notes"_s, u"num"_s}},
        {u"Food_Buttun_Table"_s,
         {u"guid"_s, u"BCaption"_s, u"mattguid"_s, u"BName"_s, u"SenderForm"_s, u"num"_s}},
        {u"BuildMat"_s, {u"guid"_s, u"matguid"_s, u"num"_s}},
        {u"SubBuildMat"_s, {u"guid"_s, u"Masteguid"_s, u"matguid"_s, u"num"_s, u"amount"_s}},
        {u"Convert_Table"_s,
         {u"guid"_s, u"matguid1"_s, u"matguid2"_s, u"condate"_s, u"amount1"_s, u"amount2"_s,
          u"num"_s, u"billguid1"_s, u"billguid2"_s}},
    };
    return list;
}

} // namespace

// Adds two readers over the fixture's connection. Both paste the table name into the SQL, so they
// are meant only for the fixed names of tables().
class SchemaTest : public SchemaEngineTest
{
protected:
    // Column names in table order, lower-cased: the server reports unquoted names that way.
    QStringList columnsOf(const QString& table)
    {
        // The condition 1=0 returns no rows but still describes the result, so the record gives
        // the table's columns in their stored order without reading any data.
        DbQuery query = data->query(u"select * from "_s + table + u" where 1=0"_s);
        query.exec();
        const QSqlRecord record = query.raw().record();
        QStringList names;
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i).toLower();
        return names;
    }

    QString onlyKeyOf(const QString& table)
    {
        // Takes the guid of the first row. Callers rely on the table holding only the row they
        // just inserted, and an empty table fails the expectation with the table name attached.
        DbQuery query = data->query(u"select guid from "_s + table);
        query.exec();
        EXPECT_TRUE(query.next()) << table.toStdString();
        return query.text(0);
    }
};

TEST_P(SchemaTest, RunsAgainOnAnExistingDatabase)
{
    // The fixture has already applied the schema once, so this second application meets tables
    // that already exist and must still not throw.
    EXPECT_NO_THROW(applySchema());
}

TEST_P(SchemaTest, EveryTableHasItsColumns)
{
    for (const TableColumns& expected : tables()) {
        SCOPED_TRACE(expected.table.toStdString());
        const QStringList actual = columnsOf(expected.table);
        for (const QString& column : expected.columns)
            EXPECT_TRUE(actual.contains(column.toLower())) << column.toStdString();
        // value(0) yields an empty string rather than crashing when no columns came back, so a
        // table with no columns fails here cleanly.
        EXPECT_EQ(actual.value(0), u"guid"_s);
    }
}

TEST_P(SchemaTest, YearEndCopiesMirrorDocumentsColumnForColumn)
{
    // The lists are compared in order, because the insert-select copies below map columns by
    // position, not by name.
    EXPECT_EQ(columnsOf(u"Auyear00"_s), columnsOf(u"Au00"_s));
    EXPECT_EQ(columnsOf(u"Puyear00"_s), columnsOf(u"Pu00"_s));

    // The carry-over copies rows back wholesale, which needs compatible types as well.
    data->query(u"insert into Auyear00(ordernum,chdate,typef,TamNum)values(?,?,?,?)"_s)
        .bindAll(-1, QDate(2026, 1, 1), 0, -1.0)
        .exec();
    // The Puyear00 row sets only a fractional amount, a date and an integer. Its guid comes from
    // the generated default, as with the Auyear00 row.
    data->query(u"insert into Puyear00(amount,vald,geft)values(?,?,?)"_s)
        .bindAll(2.5, QDate(1800, 1, 1), 3)
        .exec();
    // select * copies by position, so this succeeds only while both pairs of tables share column
    // order and compatible types. The copied rows keep the guids generated in the year tables.
    data->query(u"insert into au00 select * from auyear00"_s).exec();
    data->query(u"insert into pu00 select * from puyear00"_s).exec();
    // Reading back a date and a fractional number shows that values survive the copy, not just
    // that the insert was accepted.
    EXPECT_EQ(scalar(db(), u"select chdate from au00"_s).toDate(), QDate(2026, 1, 1));
    EXPECT_DOUBLE_EQ(scalar(db(), u"select amount from pu00"_s).toDouble(), 2.5);
}

TEST_P(SchemaTest, RowsInsertedWithoutKeysGetGeneratedKeys)
{
    // Each table receives one row of defaults only, so every column must be nullable or defaulted
    // and guid must be generated. Each table then holds exactly that one row for onlyKeyOf.
    for (const TableColumns& table : tables()) {
        SCOPED_TRACE(table.table.toStdString());
        // MaterialAmounts00 is the one table given values: its row names an item and a store, the
        // pair that StockHasOneRowPerItemAndStore shows must be unique.
        if (table.table == u"MaterialAmounts00"_s)
            data->query(u"insert into MaterialAmounts00(matguid,depotguid)values(?,?)"_s)
                .bindAll(Guid::create(), Guid::create())
                .exec();
        else
            data->query(u"insert into "_s + table.table + u" default values"_s).exec();
        const QString key = onlyKeyOf(table.table);
        EXPECT_TRUE(Guid::isValid(key)) << key.toStdString();
    }

    // mat00 now holds the single default row from the loop above. Its three unit key columns must
    // be filled by generated defaults as well.
    DbQuery item = data->query(u"select guid,u1guid,u2guid,u3guid,fact2,fact3 from mat00"_s);
    item.exec();
    ASSERT_TRUE(item.next());
    // The item guid and the three unit keys go into a set. A size of 4 means all four generated
    // values differ, so no two units share a key and none equals the item's own guid.
    const QSet<QString> keys = {item.text(0), item.text(1), item.text(2), item.text(3)};
    EXPECT_EQ(keys.size(), 4);
    for (int column : {1, 2, 3})
        EXPECT_TRUE(Guid::isValid(item.text(column))) << item.text(column).toStdString();
    // An item saved without factors converts its second and third units one to one.
    EXPECT_DOUBLE_EQ(item.number(4), 1.0);
    EXPECT_DOUBLE_EQ(item.number(5), 1.0);

    // Inserts a second item. A distinct count of 2 shows each row gets its own u1guid, not one
    // shared default value.
    data->query(u"insert into mat00(matname)values(?)"_s).bind(u"ثاني"_s).exec();
    EXPECT_EQ(scalar(db(), u"select count(distinct u1guid) from mat00"_s).toInt(), 2);
}

TEST_P(SchemaTest, StockHasOneRowPerItemAndStore)
{
    // Fresh guids, so these pairs cannot collide with any other row.
    const QString item = Guid::create();
    const QString store = Guid::create();
    const auto insert = [&](const QString& matguid, const QString& depotguid) {
        data->query(u"insert into MaterialAmounts00(matguid,depotguid,amount)values(?,?,?)"_s)
            .bindAll(matguid, depotguid, 1.0)
            .exec();
    };
    insert(item, store);
    // The same pair is rejected with DbError, while changing either side alone is accepted. So the
    // uniqueness rule covers the pair, not each column.
    EXPECT_THROW(insert(item, store), DbError);
    EXPECT_NO_THROW(insert(item, Guid::create()));
    EXPECT_NO_THROW(insert(Guid::create(), store));

    // The posting's upsert relies on exactly this pair being the conflict target.
    data->query(u"insert into MaterialAmounts00(matguid,depotguid,amount)values(?,?,?) "
                u"on conflict(matguid,depotguid) do update set amount=MaterialAmounts00.amount"
                u"+excluded.amount"_s)
        .bindAll(item, store, 2.5)
        .exec();
    // The conflicting insert adds onto the existing row instead of making a new one: 1.0 from the
    // first insert plus 2.5 gives 3.5.
    EXPECT_DOUBLE_EQ(scalar(db(),
                            u"select amount from MaterialAmounts00 where matguid=? and "
                            u"depotguid=?"_s,
                            item, store)
                         .toDouble(),
                     3.5);
}

VX_INSTANTIATE_ENGINE_TESTS(SchemaTest);
