#include "core/documents/Orders.h"

#include "core/db/Numbering.h"
#include "core/documents/InvoiceLoader.h"
#include "support/InvoiceFixture.h"

#include <atomic>
#include <thread>

using namespace Qt::Literals::StringLiterals;

class OrdersTest : public InvoiceFixture
{
protected:
    InvoiceDocument numbered(const InvoiceMode& mode, int number) const
    {
        InvoiceDocument d = document(mode, {line(boxes, 2, 1)});
        d.header.takeNextNumber = false;
        d.header.number = QString::number(number);
        return d;
    }

    InvoiceDocument loaded(const QString& guid) const { return LoadInvoice(*data, guid)->document; }

    QString executionRefusal(const InvoiceDocument& document)
    {
        try {
            Orders::execute(*data, document, {});
            return {};
        } catch (const InvoiceSaver::Refused& e) {
            return e.message();
        }
    }

    int executedFlag(const QString& guid)
    {
        return scalar(data->db(), u"select ch from au00 where guid=?"_s, guid).toInt();
    }
};

TEST_P(OrdersTest, AnOrderMovesNoStockUntilItIsExecutedWithItsOwnNumber)
{
    // A line without a store of its own takes the order's.
    const InvoiceSaver::Saved order =
        save(document(InvoiceMode::purchaseOrder(), {line(boxes, 2, 2, 1), line(strips, 1, 5)}));
    EXPECT_EQ(executedFlag(order.guid), 0);
    EXPECT_EQ(posted(boxes, store1), 0);
    EXPECT_EQ(InvoiceStockQuantity(*data, boxes.guid, store1), 0);
    EXPECT_EQ(NextInvoiceNumber(*data, 0), order.number + 1); // the side's count goes on
    EXPECT_EQ(scalar(data->db(), u"select count(*) from pu00 where depguid=?"_s, store1).toInt(),
              2);
    ASSERT_EQ(Orders::openOrders(*data, 0).size(), 1);
    EXPECT_TRUE(Orders::openOrders(*data, 1).isEmpty());

    // Edited while open: still no stock.
    InvoiceDocument edited = loaded(order.guid);
    edited.lines[1].quantity = u"7"_s;
    save(edited);
    EXPECT_EQ(posted(strips, store1), 0);

    const InvoiceSaver::Saved executed = Orders::execute(*data, loaded(order.guid), {});
    EXPECT_EQ(executed.guid, order.guid);
    EXPECT_EQ(executed.number, order.number);
    EXPECT_EQ(executedFlag(order.guid), 1);
    EXPECT_EQ(posted(boxes, store1), 25);
    EXPECT_EQ(posted(strips, store1), 7);
    EXPECT_EQ(mismatches(), QStringList());
    EXPECT_TRUE(Orders::openOrders(*data).isEmpty());
    EXPECT_TRUE(LoadInvoice(*data, order.guid)->document.mode.executed);
}

TEST_P(OrdersTest, ExecutionSavesTheChangesFirstAndIsRefusedAsAWhole)
{
    const QString order = save(document(InvoiceMode::saleOrder(), {line(boxes, 2, 1)})).guid;

    // A refused save stops the execution: nothing is written, the order stays open.
    InvoiceDocument noParty = loaded(order);
    noParty.header.party.clear();
    EXPECT_EQ(executionRefusal(noParty), u"ادخل اسم الشخص"_s);
    EXPECT_EQ(executedFlag(order), 0);
    EXPECT_EQ(posted(boxes, store1), 0);

    // What is on screen is saved and executed together.
    InvoiceDocument changed = loaded(order);
    changed.lines.append(line(strips, 2, 1));
    changed.lines[0].quantity = u"3"_s;
    EXPECT_EQ(executionRefusal(changed), QString());
    EXPECT_EQ(posted(boxes, store1), -36);
    EXPECT_EQ(posted(strips, store1), -10);
    EXPECT_EQ(mismatches(), QStringList());

    // Executing again, or saving the order as it was loaded before, is refused and moves nothing.
    EXPECT_EQ(executionRefusal(changed), u"تم تنفيذ هذه الطلبية ولا يمكن تعديلها"_s);
    EXPECT_EQ(refusal(changed), u"تم تنفيذ هذه الطلبية ولا يمكن تعديلها"_s);
    EXPECT_EQ(posted(boxes, store1), -36);

    // No order loaded.
    EXPECT_EQ(executionRefusal(document(InvoiceMode::saleOrder(), {line(boxes, 2, 1)})),
              u"حدد الطلبية"_s);
}

TEST_P(OrdersTest, InvoicesAndOpenOrdersShareTheNumbersOfTheirSide)
{
    save(numbered(InvoiceMode::sale(), 4));
    save(numbered(InvoiceMode::saleOrder(), 5));

    EXPECT_EQ(refusal(numbered(InvoiceMode::saleOrder(), 4)), u"الرقم موجود مسبقا"_s);
    EXPECT_EQ(refusal(numbered(InvoiceMode::sale(), 5)), u"الرقم موجود مسبقا"_s);
    EXPECT_EQ(refusal(numbered(InvoiceMode::saleOrder(), 5)), u"الرقم موجود مسبقا"_s);
    // The other side keeps its own numbers.
    EXPECT_EQ(save(numbered(InvoiceMode::purchaseOrder(), 5)).number, 5);

    // A stored order may not take another document's number; the next free number skips both.
    const QString order = save(numbered(InvoiceMode::saleOrder(), 9)).guid;
    InvoiceDocument renumbered = loaded(order);
    renumbered.header.number = u"4"_s;
    EXPECT_EQ(refusal(renumbered), u"هذا الرقم موجود"_s);
    EXPECT_EQ(executionRefusal(renumbered), u"هذا الرقم موجود"_s);
    EXPECT_EQ(executedFlag(order), 0);
    EXPECT_EQ(NextFreeInvoiceNumber(*data, 1), 6);
}

TEST_P(OrdersTest, TwoWorkstationsExecutingOneOrderPostItsStockOnce)
{
    const QString order = save(document(InvoiceMode::purchaseOrder(), {line(boxes, 3, 1)})).guid;
    std::atomic<int> executed = 0;
    std::atomic<int> refused = 0;
    auto workstation = [&](int n) {
        TDataMod other(u"order-workstation-%1-%2"_s.arg(n).arg(quintptr(this)));
        other.open(settings);
        try {
            Orders::execute(other, order, {});
            ++executed;
        } catch (const InvoiceSaver::Refused&) {
            ++refused;
        }
    };
    std::thread first(workstation, 1);
    std::thread second(workstation, 2);
    first.join();
    second.join();
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(posted(boxes, store1), 144);
    EXPECT_EQ(mismatches(), QStringList());
}

// The window marks the lines it saw no change in; the save neither reads nor writes them.
TEST_P(OrdersTest, ASaveWritesOnlyTheLinesThatChanged)
{
    const QString sale =
        save(document(InvoiceMode::sale(),
                      {line(boxes, 1, 1), line(boxes, 1, 2, 0, store2), line(strips, 1, 3)}))
            .guid;
    InvoiceDocument d = loaded(sale);
    for (InvoiceLine& l : d.lines)
        l.unchanged = true;
    d.lines[0].quantity = u"9"_s; // marked unchanged: left as stored
    d.lines[2].unchanged = false;
    d.lines[2].quantity = u"4"_s;
    d.lines.removeAt(1); // dropped lines are found without a mark
    save(d);

    EXPECT_EQ(LoadInvoice(*data, sale)->document.lines.size(), 2);
    EXPECT_EQ(LoadInvoice(*data, sale)->document.lines[0].quantity, u"1"_s);
    EXPECT_EQ(posted(boxes, store1), -1);
    EXPECT_EQ(posted(boxes, store2), 0);
    EXPECT_EQ(posted(strips, store1), -4);
    EXPECT_EQ(mismatches(), QStringList());

    // A line marked unchanged must still belong to the document.
    InvoiceDocument foreign = loaded(sale);
    foreign.lines[0].guid = Guid::create();
    foreign.lines[0].unchanged = true;
    EXPECT_EQ(refusal(foreign), u"السطر 1 ليس من اقلام هذه الفاتورة"_s);
}

VX_INSTANTIATE_ENGINE_TESTS(OrdersTest);
