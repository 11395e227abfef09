/*
 * Tests the invoice value rule InvoiceNetValue for each NetValueKind on figures built in memory.
 * It then reads stored invoices with readInvoiceFigures and checks that the SQL forms of the rule
 * give the same values. The kinds differ in where the line discount is taken (on the unconverted
 * or the converted gross), in whether the header percentage applies, and in whether lines are
 * rounded before summing. The reader fixture writes bare au00 and pu00 rows, with only the columns
 * the rule reads.
 */
#include "core/money/InvoiceValue.h"

#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/TDataMod.h"
#include "support/EngineTest.h"

using namespace Qt::Literals::StringLiterals;

TEST(InvoiceNetValue, LineDiscountBaseAndHeaderDiscountsPerKind)
{
    // A line at rate 2 with gross 100 and 10 % off: the balance takes the discount on the
    // unconverted gross (200 - 10), the statement on the converted one (200 - 20).
    const InvoiceFigures foreignLine{{0, 0}, {{4, 25, 10, 2}}};
    // Lines worth 100 + 190 (balance) or 100 + 180 (statement); then 10 % and 5 off.
    const InvoiceFigures discounted{{10, 5}, {{2, 50, 0, 1}, {4, 25, 10, 2}}};

    // Statement gives 100 + 180 = 280, less 28 and 5. InsurerBase drops the header's 10 % and
    // keeps only the 5 off, giving 280 − 5. With no lines every kind starts from zero, so only −5
    // is left.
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
    // Two lines of 1 × 0.0625. WindowTotal gives 0.124, so each line counts as 0.062 before the
    // sum, while Balance sums first and keeps 0.125. EXPECT_EQ checks the exact doubles.
    const InvoiceFigures halves{{0, 0}, {{1, 0.0625, 0, 1}, {1, 0.0625, 0, 1}}};
    EXPECT_EQ(InvoiceNetValue(halves, NetValueKind::WindowTotal), 0.124);
    EXPECT_EQ(InvoiceNetValue(halves, NetValueKind::Balance), 0.125);
}

class InvoiceFiguresReader : public SchemaEngineTest
{
protected:
    // Writes an executed sale header (ch 1, typef 1, num 1) with the given header discounts and
    // returns its new guid.
    QString addInvoice(double bdisc, double pr)
    {
        const QString guid = Guid::create();
        data->query(u"insert into au00(guid,bdisc,pr,ch,typef,num)values(:a0,:a1,:a2,1,1,1)"_s)
            .bindAll(guid, bdisc, pr)
            .exec();
        return guid;
    }

    // Writes one line under the given invoice; the figures are bound in the order amount, price,
    // discount, rate.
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
    // The lines are written out of num order; lines[1] holding rate 2 below shows the reader
    // returns them by num.
    addLine(invoice, 2, {4, 25, 10, 2});
    addLine(invoice, 1, {2, 50, 0, 1});
    // A second invoice with a large line, which must not leak into the first invoice's figures.
    addLine(addInvoice(0, 0), 1, {1000, 1, 0, 1});

    const std::optional<InvoiceFigures> figures = readInvoiceFigures(*data, invoice);
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->header.bdisc, 10);
    EXPECT_EQ(figures->header.pr, 5);
    ASSERT_EQ(figures->lines.size(), 2);
    EXPECT_EQ(figures->lines[1].currval, 2);
    // 256 as in the balance case: 290 − 29 − 5.
    EXPECT_DOUBLE_EQ(InvoiceNetValue(*figures, NetValueKind::Balance), 256);
    // An unknown guid gives no figures rather than an empty invoice.
    EXPECT_FALSE(readInvoiceFigures(*data, Guid::create()));
}

// The grouped reads sum the lines in SQL and finish with the header in SQL or in C++: both must
// give what the rule gives for the stored figures, for every kind that has an SQL form.
TEST_P(InvoiceFiguresReader, TheSqlFormAgreesWithTheRuleForEveryKind)
{
    // Covers fractional rates and discounts, a 100 % line discount, and a header with no lines.
    const struct
    {
        InvoiceHeaderFigures header;
        QList<InvoiceLineFigures> lines;
    } invoices[] = {
        {{10, 5}, {{2, 50, 0, 1}, {4, 25, 10, 2}}},
        {{0, 0}, {{3, 1.1, 7.5, 0.37}, {1, 0.0625, 0, 1}, {12, 9.99, 33, 1450}}},
        {{12.5, 0.25}, {{0.5, 3, 100, 1}}},
        {{10, 5}, {}},
    };
    QStringList guids;
    for (const auto& invoice : invoices) {
        guids << addInvoice(invoice.header.bdisc, invoice.header.pr);
        for (qsizetype i = 0; i < invoice.lines.size(); ++i)
            addLine(guids.last(), int(i) + 1, invoice.lines.at(i));
    }
    // A line whose rate and discount were never written reads as the local currency, no discount.
    data->query(u"update pu00 set currval=null,bdisc=null where num=2 and price=0.0625"_s).exec();

    for (const NetValueKind kind :
         {NetValueKind::Balance, NetValueKind::Statement, NetValueKind::InsurerBase}) {
        // Columns: 0 is the guid, 1 the whole net value in SQL, 2 and 3 the header discounts, and
        // 4 the lines' value in SQL, which InvoiceNetFromLines finishes in C++. The left join
        // keeps the lineless invoice, and coalesce turns absent header discounts into 0.
        DbQuery query = data->query(
            u"select a.guid,"_s +
            InvoiceNetFromLinesSql(kind, InvoiceLinesValueSql(kind), u"coalesce(a.bdisc,0)"_s,
                                   u"coalesce(a.pr,0)"_s) +
            u",coalesce(a.bdisc,0),coalesce(a.pr,0),"_s + InvoiceLinesValueSql(kind) +
            u" from au00 a left join pu00 p on p.pguid=a.guid group by a.guid,a.bdisc,a.pr"_s);
        query.exec();
        int rows = 0;
        while (query.next()) {
            ++rows;
            const double rule = InvoiceNetValue(*readInvoiceFigures(*data, query.guid(0)), kind);
            SCOPED_TRACE(int(kind));
            EXPECT_NEAR(query.number(1), rule, 1e-9);
            EXPECT_NEAR(
                InvoiceNetFromLines(kind, query.number(4), {query.number(2), query.number(3)}),
                rule, 1e-9);
        }
        // One row per invoice, the lineless one included.
        EXPECT_EQ(rows, guids.size());
    }
    // WindowTotal has no SQL form; asking for one throws invalid_argument.
    EXPECT_THROW(InvoiceLinesValueSql(NetValueKind::WindowTotal), std::invalid_argument);
}

VX_INSTANTIATE_ENGINE_TESTS(InvoiceFiguresReader);
