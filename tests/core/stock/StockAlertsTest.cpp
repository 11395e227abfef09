/*
 * Tests the stock and repair alert queries against the schema engine fixture. Helpers write items,
 * stores and one-line executed documents straight into the tables. StockAlerts, NegativeStocks and
 * RepairAlerts::openCards are then read back and compared with worked expectations. Every row gets
 * a fresh key from Guid::create, and move() needs addItem to have run first, because it reads the
 * item's first-unit key. Limit alerts sum all stores and count gifts, negative stock is reported
 * per store, and open repair cards filter by state and receiving day.
 */
#include "core/stock/StockAlerts.h"

#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/repair/RepairAlerts.h"
#include "support/EngineTest.h"

using namespace Qt::Literals::StringLiterals;

// A small shop: items with limits, two stores, purchases and sales posted as documents.
class StockAlertsTest : public SchemaEngineTest
{
protected:
    // Writes the code twice, as text into matnum and as a number into mn. maxm and minm are the
    // limits the alerts check, and 0 on a side leaves it unchecked: the item with 1000 units and
    // both limits 0 is never listed.
    QString addItem(const QString& name, int code, int maxm, int minm)
    {
        const QString guid = Guid::create();
        data->query(u"insert into mat00(guid,matnum,matname,mn,maxm,minm,unit1)"
                    u"values(?,?,?,?,?,?,?)"_s)
            .bindAll(guid, QString::number(code), name, code, maxm, minm, u"علبة"_s)
            .exec();
        return guid;
    }

    // Stores the number both as text in num and as an integer in nnum.
    QString addStore(const QString& name, int number)
    {
        const QString guid = Guid::create();
        data->query(u"insert into Depot00(guid,dname,num,nnum)values(?,?,?,?)"_s)
            .bindAll(guid, name, QString::number(number), number)
            .exec();
        return guid;
    }

    // One executed document of the side with one line in the item's first unit.
    void move(const QString& item, const QString& store, int typef, double amount, int gift = 0)
    {
        // The header carries ch=1 and the caller's typef, with typef 1 taking stock away, as the
        // 10 − 3 = 7 case below shows.
        const QString doc = Guid::create();
        data->query(u"insert into au00(guid,ch,typef,num,ordernum)values(?,1,?,1,1)"_s)
            .bindAll(doc, typef)
            .exec();
        // The unit key is read from the item row itself, so the line counts in the first unit; the
        // item must already exist.
        const QString unit =
            scalar(db(), u"select u1guid from mat00 where guid=?"_s, item).toString();
        // The gift goes into geft and counts on top of amount, as 6 + 4 + 1 = 11 in the first test
        // shows.
        data->query(u"insert into pu00(guid,pguid,matguid,depguid,amount,geft,unitguid,nunit)"
                    u"values(?,?,?,?,?,?,?,?)"_s)
            .bindAll(Guid::create(), doc, item, store, amount, gift, unit, u"علبة"_s)
            .exec();
    }
};

// Five items cover no limits, above the top, below the bottom, crossed limits and within limits.
// The result is compared as an ordered list following item codes 2, 3, 4, 4, with two spaces
// between name and message.
TEST_P(StockAlertsTest, ListsItemsPastTheirLimitsOverAllStoresGiftsIncluded)
{
    const QString main = addStore(u"الرئيسي"_s, 1);
    const QString second = addStore(u"الفرع"_s, 2);
    const QString noLimits = addItem(u"بلا حدود"_s, 1, 0, 0);
    const QString over = addItem(u"فائض"_s, 2, 10, 0);
    const QString under = addItem(u"ناقص"_s, 3, 0, 5);
    // Crossed limits: stock 5 is both above 3 and below 8, so this one item yields two texts.
    const QString crossed = addItem(u"حدود مقلوبة"_s, 4, 3, 8);
    const QString justRight = addItem(u"ضمن الحدود"_s, 5, 10, 4);
    move(noLimits, main, 0, 1000);
    move(over, main, 0, 6);
    move(over, second, 0, 4, 1); // 6 + 4 + 1 gift = 11 > 10
    move(under, main, 0, 3);
    move(crossed, main, 0, 5);
    move(justRight, main, 0, 10);
    // justRight ends at 10 − 3 = 7, inside 4..10, so it yields no alert.
    move(justRight, second, 1, 3); // 7 left

    QStringList texts;
    for (const StockAlert& alert : StockAlerts(*data))
        texts << alert.text;
    EXPECT_EQ(texts, (QStringList{u"فائض  اكبر من الحد الاعلى"_s, u"ناقص  اقل من الحد الادنى"_s,
                                  u"حدود مقلوبة  اكبر من الحد الاعلى"_s,
                                  u"حدود مقلوبة  اقل من الحد الادنى"_s}));
}

TEST_P(StockAlertsTest, NegativeStockIsListedPerStore)
{
    const QString main = addStore(u"الرئيسي"_s, 1);
    const QString second = addStore(u"الفرع"_s, 2);
    const QString item = addItem(u"سيتامول"_s, 1, 0, 0);
    // The main store holds +2 and is not listed. The sale of 3 plus a gift of 1 leaves −4 in the
    // second store, so only that store appears, although the item's total is −2.
    move(item, main, 0, 2);
    move(item, second, 1, 3, 1);
    const QList<NegativeStock> negative = NegativeStocks(*data);
    ASSERT_EQ(negative.size(), 1);
    EXPECT_EQ(negative.first().storeName, u"الفرع"_s);
    EXPECT_EQ(negative.first().itemName, u"سيتامول"_s);
    EXPECT_DOUBLE_EQ(negative.first().quantity, -4);
}

TEST_P(StockAlertsTest, OpenRepairCardsFilterByStateAndDay)
{
    const QString customer = Guid::create();
    data->query(u"insert into Customer00(guid,cname,Customer)values(?,?,1)"_s)
        .bindAll(customer, u"سامي"_s)
        .exec();
    // The cards have states 2, 1, 3 and 0. Card 3, with state 3, never comes back from openCards,
    // even without a filter.
    const struct
    {
        int num, state;
        QDate received;
    } cards[] = {
        {1, 2, {2026, 12, 1}}, {2, 1, {2026, 12, 2}}, {3, 3, {2026, 12, 2}}, {4, 0, {2026, 12, 2}}};
    for (const auto& card : cards)
        data->query(u"insert into Conserving00(guid,num,GuidCoustomer,workstat,fromdate)"
                    u"values(?,?,?,?,?)"_s)
            .bindAll(Guid::create(), card.num, customer, card.state, card.received)
            .exec();

    auto numbers = [&](std::optional<int> state, std::optional<QDate> day) {
        QList<int> result;
        for (const auto& card : RepairAlerts::openCards(*data, state, day))
            result << card.number;
        return result;
    };
    // With no filter, cards 1, 2 and 4 come back in number order.
    EXPECT_EQ(numbers(std::nullopt, std::nullopt), (QList<int>{1, 2, 4}));
    EXPECT_EQ(numbers(1, std::nullopt), QList<int>{2});
    // Only cards received on that day come back; card 3 shares the day but is dropped for its
    // state.
    EXPECT_EQ(numbers(std::nullopt, QDate(2026, 12, 2)), (QList<int>{2, 4}));
    // Both filters must hold: card 4 has state 0 but was received on the later day, so nothing
    // matches.
    EXPECT_EQ(numbers(0, QDate(2026, 12, 1)), QList<int>{});
    // With default arguments the first card carries the customer name looked up through
    // GuidCoustomer.
    EXPECT_EQ(RepairAlerts::openCards(*data).first().customerName, u"سامي"_s);
}

VX_INSTANTIATE_ENGINE_TESTS(StockAlertsTest);
