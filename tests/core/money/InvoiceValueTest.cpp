#include "core/money/InvoiceValue.h"

#include "core/db/Guid.h"
#include "support/EngineTest.h"

using namespace Qt::Literals::StringLiterals;

TEST(InvoiceNetValue, LineDiscountBaseAndHeaderDiscountsPerKind)
{
    // A line at rate 2 with gross 100 and 10 % off: the balance takes the discount on the
    // unconverted gross (200 - 10), the statement on the converted one (200 - 20).
    const InvoiceFigures foreignLine{{0, 0}, {{4, 25, 10, 2}}};
    // Lines worth 100 + 190 (balance) or 100 + 180 (statement); then 10 % and 5 off.
    const InvoiceFigures discounted{{10, 5}, {{2, 50, 0, 1}, {4, 25, 10, 2}}};

    const struct
    {
        const char* what;
        InvoiceFigures invoice;
        NetValueKind kind;
        double expected;
    } cases[] = {
        {"foreign line", foreignLine, NetValueKind::Balance, 190},
        {"foreign line", foreignLine, NetValueKind::WindowTotal, 190},
        {"foreign line", foreignLine, NetValueKind::Statement, 180},
        {"foreign line", foreignLine, NetValueKind::InsurerBase, 180},
        {"discounted", discounted, NetValueKind::Balance, 290 - 29 - 5},
        {"discounted", discounted, NetValueKind::Statement, 280 - 28 - 5},
        {"discounted", discounted, NetValueKind::InsurerBase, 280 - 5},
        {"no lines", {{10, 5}, {}}, NetValueKind::Balance, -5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(InvoiceNetValue(c.invoice, c.kind), c.expected) << c.what;
}

TEST(InvoiceNetValue, WindowTotalRoundsEveryLineBeforeSumming)
{
    const InvoiceFigures halves{{0, 0}, {{1, 0.0625, 0, 1}, {1, 0.0625, 0, 1}}};
    EXPECT_EQ(InvoiceNetValue(halves, NetValueKind::WindowTotal), 0.124);
    EXPECT_EQ(InvoiceNetValue(halves, NetValueKind::Balance), 0.125);
}

class InvoiceFiguresReader : public SchemaEngineTest
{
protected:
    QString addInvoice(double bdisc, double pr)
    {
        const QString guid = Guid::create();
        data->query(u"insert into au00(guid,bdisc,pr,ch,typef,num)values(:a0,:a1,:a2,1,1,1)"_s)
            .bindAll(guid, bdisc, pr)
            .exec();
        return guid;
    }

    void addLine(const QString& invoice, int num, const InvoiceLineFigures& line)
    {
        data->query(u"insert into pu00(guid,pguid,num,amount,price,bdisc,currval)"
                    u"values(:a0,:a1,:a2,:a3,:a4,:a5,:a6)"_s)
            .bindAll(Guid::create(), invoice, num, line.amount, line.price, line.bdisc,
                     line.currval)
            .exec();
    }
};

TEST_P(InvoiceFiguresReader, ReadsOneInvoicesHeaderAndLines)
{
    const QString invoice = addInvoice(10, 5);
    addLine(invoice, 2, {4, 25, 10, 2});
    addLine(invoice, 1, {2, 50, 0, 1});
    addLine(addInvoice(0, 0), 1, {1000, 1, 0, 1});

    const std::optional<InvoiceFigures> figures = readInvoiceFigures(*data, invoice);
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->header.bdisc, 10);
    EXPECT_EQ(figures->header.pr, 5);
    ASSERT_EQ(figures->lines.size(), 2);
    EXPECT_EQ(figures->lines[1].currval, 2);
    EXPECT_DOUBLE_EQ(InvoiceNetValue(*figures, NetValueKind::Balance), 256);
    EXPECT_FALSE(readInvoiceFigures(*data, Guid::create()));
}

VX_INSTANTIATE_ENGINE_TESTS(InvoiceFiguresReader);
