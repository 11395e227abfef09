/*
 * Tests DataImport::run against the fixture shop. Sheets of items, customers and suppliers are
 * built in memory through sheet() and request(). The tests then read mat00, Au00, Pu00, Customer00
 * and Depot00 back to check what the import wrote. Each test starts from the request() sheets and
 * changes only what its case needs, so every cell position used below refers to the row layout
 * that request() builds. The run() helper turns a refusal into a test failure, while the refusal
 * test calls DataImport::run itself and compares counts() before and after each case.
 */
#include "core/maintenance/DataImport.h"

#include "core/catalogue/ItemCode.h"
#include "core/stock/ExpiryBatches.h"
#include "support/InvoiceFixture.h"

#include <QSqlRecord>

using namespace Qt::Literals::StringLiterals;

// The invoice shop (boxes "علبة" and strips "شريط", stores 1 and 2, customer 1 and supplier 1)
// with its root category, taking in the sheets of a shop that kept its data in workbooks.
class DataImportTest : public InvoiceFixture
{
protected:
    // A new key for each test; prepareDatabase() stores the root category under it, and the first
    // test expects each new item's catguid to equal it.
    QString root = Guid::create();
    // A fixed day, passed in as request.today, so that valdate, dateupN and the header's chdate
    // can be compared exactly.
    QDate today{2026, 11, 20};

    void prepareDatabase() override
    {
        // The base fixture must build its tables and shop first; the category row is added into
        // that database.
        InvoiceFixture::prepareDatabase();
        data->query(u"insert into Category00(guid,cname,cnum,nnum)values(?,'Root','1',1)"_s)
            .bind(root)
            .exec();
    }

    // A sheet with a heading row, then `rows`: a text for a QString, a date for a QDate, a
    // number for a number, nothing for an invalid QVariant.
    static WorkbookSheet sheet(const QList<QVariantList>& rows)
    {
        WorkbookSheet sheet;
        sheet.rows.append({SheetCell::ofText(u"heading"_s)});
        for (const QVariantList& values : rows) {
            QList<SheetCell> cells;
            for (const QVariant& value : values) {
                if (value.typeId() == QMetaType::QString)
                    cells << SheetCell::ofText(value.toString());
                else if (value.typeId() == QMetaType::QDate)
                    cells << SheetCell::ofDate(value.toDate());
                else if (value.isValid())
                    cells << SheetCell::ofNumber(value.toDouble());
                else
                    cells << SheetCell();
            }
            sheet.rows.append(cells);
        }
        return sheet;
    }

    // An item row: two units (pieces, and boxes of 10), no third.
    static QVariantList itemRow(const QString& code, double quantity, const QVariant& expiry = {})
    {
        // The cells by index: 0 holds 1, 1 the code (column B), 2 and 3 the names, 4 the first
        // unit, 5 and 6 its two prices (F is 5), 7 the second unit, 8 and 9 its two prices, 10 its
        // factor (K), 11 to 14 left empty, 15 the quantity (P) and 16 the expiry (Q).
        return {1,
                code,
                u"دواء "_s + code,
                u"Drug "_s + code,
                u"حبة"_s,
                2.5,
                3.0,
                u"علبة"_s,
                25.0,
                30.0,
                10.0,
                {},
                {},
                {},
                {},
                quantity,
                expiry};
    }

    // The shop's sheets: two new items (one given by a number cell, one on two rows), one code
    // the catalogue has, two customers, a row without a number, one supplier.
    DataImport::Request request() const
    {
        QVariantList syrup = itemRow(u"6210001047292"_s, 12, QDate(2027, 5, 31));
        // The 13-digit code is exact in a double, and item() later finds it by its text form, so
        // the import must write it without an exponent or a decimal part.
        syrup[1] = 6210001047292.0; // the code as a number cell
        // The expiry is given here as text; the expected Pu00 line carries 2028-01-15, so a date
        // in text is accepted, whereas a plain number in that column is refused.
        QVariantList plain = itemRow(u"A-100"_s, 7, u"2028-01-15"_s);
        // An empty factor is stored as fact2 1 by the first test, but a factor of 0 is refused.
        plain[Factor2] = QVariant(); // an empty factor
        DataImport::Request request;
        // Items rows 1 to 4: the syrup, A-100 twice (7, then 5 with no expiry), and the code علبة,
        // which the fixture's catalogue already holds. That gives 2 new items, 1 existing item and
        // 4 opening lines.
        request.items = sheet({syrup, plain, itemRow(u"A-100"_s, 5), itemRow(u"علبة"_s, 24)});
        // Customers: rows[1] has a number cell 5, rows[2] is empty and is skipped, and rows[3]
        // gives its number as the text "7" with no balance, which is stored as 0.
        request.customers = sheet({{5, u"صيدلية النور"_s, 100.0}, {}, {u"7"_s, u"عيادة الشفاء"_s}});
        request.suppliers = sheet({{u"3"_s, u"مستودع الادوية"_s, -40.5}});
        request.today = today;
        return request;
    }

    // Index of the second unit's factor, column K.
    static constexpr int Factor2 = 10;

    // On a refusal this returns an empty Written, so the test goes on and reports both the failure
    // and the refusal's text.
    DataImport::Written run(const DataImport::Request& request,
                            const DataImport::Progress& progress = {})
    {
        try {
            return DataImport::run(*data, request, progress);
        } catch (const DataImport::Refused& e) {
            ADD_FAILURE() << "refused: " << e.what();
            return {};
        }
    }

    QSqlRecord item(const QString& code)
    {
        // Finds an item by its code in matnum; a missing code fails the check and names that code.
        DbQuery query = data->query(u"select * from mat00 where matnum=?"_s);
        query.bind(code).exec();
        EXPECT_TRUE(query.next()) << code.toStdString();
        return query.raw().record();
    }

    // Every table the import writes, with its row count.
    QStringList counts()
    {
        // A list of "table count" strings, so that when two lists are compared the changed table
        // is named.
        QStringList out;
        for (const QString& table : {u"mat00"_s, u"Customer00"_s, u"Depot00"_s, u"Au00"_s,
                                     u"Pu00"_s, u"MaterialAmounts00"_s})
            out << table + u" "_s + QString::number(rows(table));
        return out;
    }
};

TEST_P(DataImportTest, ASheetBecomesItemsPartiesAndAPostedOpeningStock)
{
    const DataImport::Written written = run(request());
    // Only one existing item is counted: the second A-100 row adds a line but not another item.
    EXPECT_EQ(written.newItems, 2);
    EXPECT_EQ(written.existingItems, 1);
    EXPECT_EQ(written.openingLines, 4);
    EXPECT_EQ(written.customers, 2);
    EXPECT_EQ(written.suppliers, 1);

    // A long code given as a number keeps its digits; the item is what the card would save.
    const QSqlRecord syrup = item(u"6210001047292"_s);
    EXPECT_EQ(syrup.value(u"matname"_s).toString(), u"دواء 6210001047292"_s);
    EXPECT_EQ(syrup.value(u"MatNameEng"_s).toString(), u"Drug 6210001047292"_s);
    EXPECT_EQ(Guid::normalize(syrup.value(u"catguid"_s).toString()), root);
    EXPECT_EQ(syrup.value(u"unit1"_s).toString(), u"حبة"_s);
    EXPECT_EQ(syrup.value(u"unit2"_s).toString(), u"علبة"_s);
    EXPECT_EQ(syrup.value(u"fact2"_s).toDouble(), 10);
    EXPECT_EQ(syrup.value(u"price1"_s).toDouble(), 2.5);
    EXPECT_EQ(syrup.value(u"salp"_s).toDouble(), 3);
    EXPECT_EQ(syrup.value(u"price2"_s).toDouble(), 25);
    EXPECT_EQ(syrup.value(u"salp2"_s).toDouble(), 30);
    EXPECT_EQ(syrup.value(u"CBVirt"_s).toInt(), 1);
    // mn must equal ItemSortKey of the code, as the card sets it.
    EXPECT_EQ(syrup.value(u"mn"_s).toInt(), ItemSortKey(u"6210001047292"_s));
    EXPECT_EQ(syrup.value(u"valdate"_s).toDate(), today);
    EXPECT_EQ(syrup.value(u"dateupN"_s).toDate(), today);
    const QString syrupKey = Guid::normalize(syrup.value(u"guid"_s).toString());
    const QString syrupPieces = Guid::normalize(syrup.value(u"u1guid"_s).toString());
    EXPECT_TRUE(Guid::isValid(syrupPieces));
    // Each unit gets a key of its own.
    EXPECT_NE(syrupPieces, Guid::normalize(syrup.value(u"u2guid"_s).toString()));
    // An empty factor is 1.
    const QSqlRecord plain = item(u"A-100"_s);
    EXPECT_EQ(plain.value(u"fact2"_s).toDouble(), 1);
    const QString plainKey = Guid::normalize(plain.value(u"guid"_s).toString());
    // The code the catalogue had keeps its card.
    EXPECT_EQ(item(u"علبة"_s).value(u"matname"_s).toString(), u"مادة علبة"_s);
    EXPECT_EQ(item(u"علبة"_s).value(u"price2"_s).toDouble(), 100);
    // The two new items plus the fixture's two.
    EXPECT_EQ(rows(u"mat00"_s), 4);

    // One opening-stock document in store 1, made under the key the import gives back.
    DbQuery header = data->query(u"select guid,ordernum,num,cguid,typef,ch,depGuid,chdate from "
                                 u"Au00"_s);
    header.exec();
    ASSERT_TRUE(header.next());
    EXPECT_EQ(header.guid(0), written.openingStock);
    EXPECT_EQ(header.integer(1), -1);
    EXPECT_EQ(header.integer(2), -1);
    // The header's party is PseudoParty::OpeningStock, not a customer or a supplier.
    EXPECT_EQ(header.guid(3), PseudoParty::OpeningStock);
    EXPECT_EQ(header.integer(4), 0);
    EXPECT_EQ(header.integer(5), 1);
    EXPECT_EQ(header.guid(6), store1);
    EXPECT_EQ(header.date(7), today);
    EXPECT_FALSE(header.next());

    // One expected Pu00 row.
    struct Line
    {
        QString item;
        double amount, price;
        QString unitName, unit;
        int num;
        QDate expiry;
    };
    // Lines are numbered in sheet order, and each of the two A-100 rows gives a line with its own
    // expiry. The amount is in the first unit and the price is the row's price1 of 2.5. This holds
    // even for the known item, whose card price is not used.
    const QList<Line> expected{
        {syrupKey, 12, 2.5, u"حبة"_s, syrupPieces, 1, {2027, 5, 31}},
        {plainKey,
         7,
         2.5,
         u"حبة"_s,
         Guid::normalize(plain.value(u"u1guid"_s).toString()),
         2,
         {2028, 1, 15}},
        {plainKey, 5, 2.5, u"حبة"_s, Guid::normalize(plain.value(u"u1guid"_s).toString()), 3,
         NoExpiryDate},
        // The line of a known item takes that item's first unit.
        {boxes.guid, 24, 2.5, boxes.units.unit1, boxes.units.u1guid, 4, NoExpiryDate},
    };
    DbQuery lines = data->query(u"select matguid,amount,price,nunit,unitguid,num,vald,depGuid,"
                                u"pguid from Pu00 order by num"_s);
    lines.exec();
    // The query orders lines by num, so the rows match this list in order.
    for (const Line& line : expected) {
        ASSERT_TRUE(lines.next());
        EXPECT_EQ(lines.guid(0), line.item) << line.num;
        EXPECT_EQ(lines.number(1), line.amount) << line.num;
        EXPECT_EQ(lines.number(2), line.price) << line.num;
        EXPECT_EQ(lines.text(3), line.unitName) << line.num;
        EXPECT_EQ(lines.guid(4), line.unit) << line.num;
        EXPECT_EQ(lines.integer(5), line.num);
        EXPECT_EQ(lines.date(6), line.expiry) << line.num;
        EXPECT_EQ(lines.guid(7), store1) << line.num;
        EXPECT_EQ(lines.guid(8), written.openingStock) << line.num;
    }
    EXPECT_FALSE(lines.next());

    EXPECT_EQ(PostedStockQuantity(*data, syrupKey, store1), 12);
    // The two A-100 lines sum: 7 + 5 = 12.
    EXPECT_EQ(PostedStockQuantity(*data, plainKey, store1), 12);
    EXPECT_EQ(posted(boxes, store1), 24);
    EXPECT_EQ(mismatches(), QStringList());

    // Parties as the card writes them: the number twice, no insurer.
    DbQuery parties = data->query(u"select Customer,num,nnum,cname,AmountTadoer,TaamGuid,TamNum "
                                  u"from Customer00 where nnum<>1 order by Customer,nnum"_s);
    parties.exec();
    const QStringList expectedParties{u"0 3 3 مستودع الادوية -40.5"_s, u"1 5 5 صيدلية النور 100"_s,
                                      u"1 7 7 عيادة الشفاء 0"_s};
    for (const QString& party : expectedParties) {
        ASSERT_TRUE(parties.next());
        EXPECT_EQ(QStringList({parties.text(0), parties.text(1), parties.text(2), parties.text(3),
                               QString::number(parties.number(4))})
                      .join(u' '),
                  party);
        EXPECT_EQ(parties.guid(5), Guid::Null);
        EXPECT_EQ(parties.number(6), -1);
    }
    EXPECT_FALSE(parties.next());
}

// Every refusal names its place and leaves every table as it was, whichever sheet the fault is
// in: the three sheets and the database are checked before the first write.
TEST_P(DataImportTest, ABadRowIsRefusedByItsPlaceAndNothingIsWritten)
{
    // Gives the strips item the extra barcode 999, so that the new-code case below collides with
    // it.
    data->query(u"insert into Barcode00(guid,parentGuid,Barcode,num)values(?,?,'999',1)"_s)
        .bind(Guid::create())
        .bind(strips.guid)
        .exec();
    struct Case
    {
        const char* what;
        std::function<void(DataImport::Request&)> change;
        QString message;
        DataImport::Progress progress = {};
    };
    const Case cases[] = {
        {"a price that is no number",
         [](auto& r) { r.items.rows[2][5] = SheetCell::ofText(u"abc"_s); },
         u"المواد، السطر 3، العمود F: «abc» ليس رقماً"_s},
        {"a quantity too large to keep (two of them would sum to infinity)",
         [](auto& r) { r.items.rows[2][15] = SheetCell::ofNumber(1e308); },
         u"المواد، السطر 3، العمود P: «1"_s + QString(308, u'0') + u"» ليس رقماً"_s},
        {"a marked row without a code", [](auto& r) { r.items.rows[1][1] = SheetCell(); },
         u"المواد، السطر 2، العمود B: رمز المادة فارغ"_s},
        {"an expiry that is no date",
         [](auto& r) { r.items.rows[1][16] = SheetCell::ofText(u"قريباً"_s); },
         u"المواد، السطر 2، العمود Q: «قريباً» ليس تاريخاً"_s},
        {"an expiry given as a plain number",
         [](auto& r) { r.items.rows[4][16] = SheetCell::ofNumber(46538); },
         u"المواد، السطر 5، العمود Q: «46538» ليس تاريخاً"_s},
        {"a date where a quantity goes",
         [](auto& r) {
             r.items.rows[4][15] = SheetCell::ofDate({2027, 1, 1});
         },
         u"المواد، السطر 5، العمود P: «2027-01-01» ليس رقماً"_s},
        {"a new code that is another item's barcode",
         [](auto& r) { r.items.rows[2][1] = SheetCell::ofText(u"999"_s); },
         u"المواد، السطر 3، العمود B: الرمز 999 باركود إضافي للمادة «مادة شريط»"_s},
        {"a new item without a name", [](auto& r) { r.items.rows[1][2] = SheetCell(); },
         u"المواد، السطر 2، العمود C: اسم المادة فارغ"_s},
        {"a named unit of no first units",
         [](auto& r) { r.items.rows[1][10] = SheetCell::ofNumber(0); },
         u"المواد، السطر 2، العمود K: عامل التحويل يجب أن يكون أكبر من صفر"_s},
        {"a customer number the shop has",
         [](auto& r) { r.customers.rows[3][0] = SheetCell::ofNumber(1); },
         u"الزبائن، السطر 4، العمود A: الرقم 1 مستخدم، هو رقم الزبون «زبون»"_s},
        {"a supplier number twice",
         [](auto& r) {
             r.suppliers.rows.append({SheetCell::ofNumber(3), SheetCell::ofText(u"ثان"_s)});
         },
         u"الموردين، السطر 3، العمود A: الرقم 3 مكرر، ورد في السطر 2"_s},
        {"a party number that is no whole number",
         [](auto& r) { r.suppliers.rows[1][0] = SheetCell::ofText(u"4.5"_s); },
         u"الموردين، السطر 2، العمود A: الرقم «4.5» ليس عدداً صحيحاً أكبر من صفر"_s},
        {"a party without a name", [](auto& r) { r.customers.rows[1][1] = SheetCell(); },
         u"الزبائن، السطر 2، العمود B: اسم الزبون فارغ"_s},
        {"a stop at the last row", [](auto&) {}, DataImport::CancelledMessage,
         [](int done, int total) { return done < total; }},
    };
    // Taken once; every case must leave each table's count unchanged.
    const QStringList before = counts();
    for (const Case& c : cases) {
        // Each case starts from a fresh request, so no change carries over into the next case.
        DataImport::Request changed = request();
        c.change(changed);
        try {
            DataImport::run(*data, changed, c.progress);
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const DataImport::Refused& e) {
            EXPECT_EQ(e.message(), c.message) << c.what;
        }
        EXPECT_EQ(counts(), before) << c.what;
    }
}

TEST_P(DataImportTest, ASecondImportOfTheSameSheetAddsOnlyItsLines)
{
    DataImport::Request first = request();
    // Only items, so that the second run can be compared on items and stock alone.
    first.customers = first.suppliers = {};
    run(first);
    const QSqlRecord before = item(u"A-100"_s);

    DataImport::Request again = first;
    // The second A-100 row gets a new name and price. The item record must stay equal to before,
    // so a known code's row only adds an opening line.
    again.items.rows[2][2] = SheetCell::ofText(u"اسم اخر"_s);
    again.items.rows[2][5] = SheetCell::ofNumber(4);
    const DataImport::Written written = run(again);
    EXPECT_EQ(written.newItems, 0);
    // Every code now exists: the syrup, A-100 and the fixture's item.
    EXPECT_EQ(written.existingItems, 3);
    EXPECT_EQ(written.openingLines, 4);
    EXPECT_EQ(item(u"A-100"_s), before);
    EXPECT_EQ(rows(u"mat00"_s), 4);
    // One opening document for each run.
    EXPECT_EQ(rows(u"Au00"_s), 2);
    EXPECT_EQ(
        scalar(db(), u"select count(*) from Pu00 where pguid=?"_s, written.openingStock).toInt(),
        4);
    // 24 from each run; A-100's total is likewise 12 + 12 = 24.
    EXPECT_EQ(posted(boxes, store1), 48);
    EXPECT_EQ(
        PostedStockQuantity(*data, Guid::normalize(before.value(u"guid"_s).toString()), store1),
        24);
    EXPECT_EQ(mismatches(), QStringList());
}

TEST_P(DataImportTest, AShopWithoutStoresGetsItsMainStore)
{
    // Empties the store table to start from a shop with no store.
    data->query(u"delete from Depot00"_s).exec();
    DataImport::Request parties = request();
    parties.items = {};
    run(parties);
    // Parties need no store, nor an opening stock.
    EXPECT_EQ(rows(u"Depot00"_s), 0);
    EXPECT_EQ(rows(u"Au00"_s), 0);

    DataImport::Request items = request();
    items.customers = items.suppliers = {};
    const DataImport::Written written = run(items);
    DbQuery store = data->query(u"select guid,dname,num,nnum from Depot00"_s);
    store.exec();
    ASSERT_TRUE(store.next());
    // The created store is named مستودع رئيسي, with num '1' and nnum 1, and the opening document
    // is made in it.
    EXPECT_EQ(store.text(1), u"مستودع رئيسي"_s);
    EXPECT_EQ(store.text(2), u"1"_s);
    EXPECT_EQ(store.integer(3), 1);
    EXPECT_EQ(
        scalar(db(), u"select depGuid from Au00 where guid=?"_s, written.openingStock).toString(),
        store.guid(0));
    EXPECT_EQ(posted(boxes, store.guid(0)), 24);
    EXPECT_EQ(mismatches(), QStringList());

    // Stores numbered otherwise leave the choice to the shop.
    data->query(u"update Depot00 set nnum=2,num='2'"_s).exec();
    // Once the only store is no longer numbered 1, the import refuses with NoMainStoreMessage
    // instead of using that store.
    try {
        DataImport::run(*data, items);
        ADD_FAILURE() << "not refused";
    } catch (const DataImport::Refused& e) {
        EXPECT_EQ(e.message(), DataImport::NoMainStoreMessage);
    }
}

// Instantiates the parameterised tests above through the project's engine macro.
VX_INSTANTIATE_ENGINE_TESTS(DataImportTest);
