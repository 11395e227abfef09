/*
 * Checks each next-number helper against rows inserted directly. Cards take the highest number
 * plus one, suppliers and customers are numbered apart, item codes come from a count, and invoice
 * numbers depend on the document's side. Each test expects 1 before any row exists and then
 * inserts only the columns the helper reads.
 */
#include "core/db/Numbering.h"

#include "core/db/Guid.h"
#include "support/EngineTest.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

class NumberingTest : public SchemaEngineTest
{
protected:
    // Both ordernum and num get the same number. typef chooses the side, and ch 0 marks the open
    // sale order in the invoice test.
    void addDocument(int typef, int num, int ch = 1)
    {
        data->query(u"insert into au00(guid,ordernum,num,typef,ch)values(:a0,:a1,:a2,:a3,:a4)"_s)
            .bindAll(Guid::create(), num, num, typef, ch)
            .exec();
    }
};

TEST_P(NumberingTest, CardsTakeTheHighestNumberPlusOne)
{
    const struct
    {
        QString table, column;
        std::function<int(const TDataMod&)> next;
    } cases[] = {
        {u"Category00"_s, u"nnum"_s, nextCategoryNumber},
        {u"TreeView"_s, u"num"_s, nextTreeNodeNumber},
        {u"Depot00"_s, u"nnum"_s, nextStoreNumber},
        {u"Connect_Table"_s, u"num"_s, nextPartyLinkNumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        EXPECT_EQ(c.next(*data), 1);
        // 4 is inserted before 2, which shows the result follows the largest value and not the
        // last row: the largest is 4, so the next is 5.
        for (int number : {4, 2})
            data->query(u"insert into %1(guid,%2)values(:a0,:a1)"_s.arg(c.table, c.column))
                .bindAll(Guid::create(), number)
                .exec();
        EXPECT_EQ(c.next(*data), 5);
    }
}

TEST_P(NumberingTest, SuppliersAndCustomersAreNumberedApart)
{
    // Suppliers (Customer 0) hold 1 and 2 and the one customer holds 1, so the next supplier is 3
    // and the next customer is 2.
    for (const auto& [kind, number] : {std::pair{0, 1}, {0, 2}, {1, 1}})
        data->query(u"insert into Customer00(guid,Customer,num,nnum)values(:a0,:a1,:a2,:a3)"_s)
            .bindAll(Guid::create(), kind, QString::number(number), number)
            .exec();
    EXPECT_EQ(nextPartyNumber(*data, PartyKind::Supplier), 3);
    EXPECT_EQ(nextPartyNumber(*data, PartyKind::Customer), 2);
}

TEST_P(NumberingTest, ItemCodeIsTheCountOfItemsPlusOne)
{
    EXPECT_EQ(nextItemCode(*data), u"1"_s);
    // Two items with the codes 7 and 8 give 3, not 9.
    for (const QString& code : {u"7"_s, u"8"_s})
        data->query(u"insert into mat00(guid,matnum)values(:a0,:a1)"_s)
            .bindAll(Guid::create(), code)
            .exec();
    // A count, so after deletions it can repeat a code in use; the item card refuses that.
    EXPECT_EQ(nextItemCode(*data), u"3"_s);
}

TEST_P(NumberingTest, InvoiceNumbersCountTheSideWithoutTransfers)
{
    // Side 1 holds numbers 1 to 3, the open order included, plus a transfer numbered -4. The
    // expected 4 shows that the transfer is left out. Side 0 holds one return and a transfer,
    // which gives 2.
    EXPECT_EQ(NextInvoiceNumber(*data, 1), 1);
    addDocument(1, 1);    // sale invoice
    addDocument(1, 2);    // purchase return: sale-side sequence
    addDocument(1, 3, 0); // open sale order
    addDocument(1, -4);   // transfer out
    addDocument(0, 1);    // sale return: purchase-side sequence
    addDocument(0, -4);   // transfer in
    EXPECT_EQ(NextInvoiceNumber(*data, 1), 4);
    EXPECT_EQ(NextInvoiceNumber(*data, 0), 2);
}

VX_INSTANTIATE_ENGINE_TESTS(NumberingTest);
