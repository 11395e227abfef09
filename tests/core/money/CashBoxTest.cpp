/*
 * Checks the cash box against small hand-built scenarios: the seven figures of a period and their
 * balance, the current balance with its adjustments, the adjustments counted within a period, and
 * the refusal or storage of a typed adjustment. Each scenario writes rows through the MoneyFixture
 * helpers and reads them back through CashBox and CashBoxBalance. The expected numbers are worked
 * out by hand from the invoice value rule. The table-driven test empties the money tables before
 * every case, so no case sees another's rows.
 */
#include "core/money/CashBox.h"

#include "support/MoneyFixture.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

class CashBoxTest : public MoneyFixture
{
protected:
    const Period december{QDate(2026, 12, 1), QDate(2026, 12, 31)};

    // Compares the seven figures one by one with a 1e-9 tolerance, so a failure names the figure
    // that differs rather than only the balance.
    static void expectFigures(const CashBoxFigures& actual, const CashBoxFigures& expected)
    {
        EXPECT_NEAR(actual.cashSales, expected.cashSales, 1e-9);
        EXPECT_NEAR(actual.cashPurchases, expected.cashPurchases, 1e-9);
        EXPECT_NEAR(actual.saleReturns, expected.saleReturns, 1e-9);
        EXPECT_NEAR(actual.purchaseReturns, expected.purchaseReturns, 1e-9);
        EXPECT_NEAR(actual.customerCollections, expected.customerCollections, 1e-9);
        EXPECT_NEAR(actual.supplierPayments, expected.supplierPayments, 1e-9);
        EXPECT_NEAR(actual.sundryExpenses, expected.sundryExpenses, 1e-9);
    }

    // One UpBox00 row as stored; decOrInc starts at -1, so a guid with no row reads as neither a
    // decrease (0) nor an increase (1).
    struct StoredAdjustment
    {
        int decOrInc = -1;
        double shown = 0;
        QDate date;
        QString notes;
        double amount = 0;
    };

    // Reads back the adjustment row with the given guid; with no row it returns the defaults
    // above.
    StoredAdjustment stored(const QString& guid)
    {
        DbQuery query = data->query(
            u"select DecOrInc,NowAmount,DateUp,Notes,Amount from UpBox00 where guid=?"_s);
        query.bind(guid).exec();
        if (!query.next())
            return {};
        return {query.integer(0), query.number(1), query.date(2), query.text(3), query.number(4)};
    }
};

TEST_P(CashBoxTest, TheSevenFiguresOfAPeriod)
{
    const QDate first = december.from;
    const QDate last = december.to;
    // Each case writes its rows and lists only the figures it expects to be non-zero; the others
    // stay at their zero defaults.
    const struct
    {
        const char* what;
        std::function<void()> write;
        CashBoxFigures expected;
    } cases[] = {
        {"a line at rate 2, gross 100 and 10 % off is worth 190 as a cash sale",
         [&] {
             add({.typef = 1, .party = customer, .date = first, .lines = {{1, 100, 10, 2}}});
         },
         {.cashSales = 190}},
        {"the header's percentage is taken off the lines, then its amount",
         [&] {
             // The lines give 2 × 50 = 100 plus 4 × 25 × 2 − 10 = 190, so 290; the header's 10 %
             // leaves 261, then 5 off leaves 256.
             add({.typef = 0,
                  .party = supplier,
                  .date = first,
                  .lines = {{2, 50}, {4, 25, 10, 2}},
                  .bdisc = 10,
                  .pr = 5});
         },
         {.cashPurchases = 290 - 29 - 5}},
        {"a header without lines is worth minus its amount",
         [&] { add({.typef = 1, .party = customer, .date = last, .pr = 7}); },
         {.cashSales = -7}},
        {"a transfer between stores moves no money",
         [&] {
             transfer(strips, 5, first);
             transfer(boxes, 2, last);
         },
         {}},
        {"open orders, deferred invoices and the opening stock bring no cash",
         [&] {
             // .ch = 0 leaves the order open, the next two are deferred (typepay 1), and the last
             // is booked against the opening-stock pseudo party; the expected figures leave all
             // four out.
             add({.typef = 1, .party = customer, .date = first, .lines = {{1, 100}}, .ch = 0});
             add({.typef = 1, .party = customer, .date = first, .typepay = 1, .lines = {{3, 100}}});
             add({.typef = 0, .party = supplier, .date = first, .typepay = 1, .lines = {{2, 100}}});
             add({.typef = 0,
                  .party = PseudoParty::OpeningStock,
                  .date = first,
                  .lines = {{10, 100}}});
         },
         {}},
        {"a deferred sale of 500 enters through its down payment of 100",
         [&] {
             // Saved through InvoiceSaver rather than add, so the saver handles the down payment;
             // only that 100 reaches the cash box, and it reaches it as a collection.
             InvoiceDocument sale = document(InvoiceMode::sale(), {line(strips, 1, 1, 0, {}, 500)});
             sale.header.paymentType = 1;
             sale.header.downPayment = u"100"_s;
             InvoiceSaver::Options options;
             options.today = first;
             save(sale, options);
         },
         {.customerCollections = 100}},
        {"a restaurant invoice paid in cash is a cash sale",
         [&] {
             add({.typef = 1, .party = PseudoParty::Restaurant, .date = first, .lines = {{2, 20}}});
         },
         {.cashSales = 40}},
        {"a cash purchase return of 80 is money received",
         [&] {
             // A purchase return is written on the sale side (typef 1) but must land under
             // purchase returns, not cash sales.
             add({.typef = 1,
                  .party = PseudoParty::PurchaseReturn,
                  .date = first,
                  .lines = {{1, 80}}});
         },
         {.purchaseReturns = 80}},
        {"a cash sale return of 80 is money paid",
         [&] {
             // A sale return is written on the purchase side (typef 0) but must land under sale
             // returns, not cash purchases.
             add({.typef = 0, .party = PseudoParty::SaleReturn, .date = first, .lines = {{1, 80}}});
         },
         {.saleReturns = 80}},
        {"installments and sundry bills",
         [&] {
             pay(customer, 20, first);
             pay(supplier, 45, last);
             bill(30, first);
         },
         {.customerCollections = 20, .supplierPayments = 45, .sundryExpenses = 30}},
        {"both ends of the period count, the days beyond them do not",
         [&] {
             // Both end days of the period and the day just outside each end; every date gets a
             // sale, a payment of a tenth and a bill of a hundredth, so only 10 and 20 count:
             // sales 30, collections 1 + 2 = 3, bills 0.1 + 0.2 = 0.3.
             const QDate dates[] = {first, last, first.addDays(-1), last.addDays(1)};
             const double amounts[] = {10, 20, 400, 800};
             for (int i = 0; i < 4; ++i) {
                 add({.typef = 1, .party = customer, .date = dates[i], .lines = {{1, amounts[i]}}});
                 pay(customer, amounts[i] / 10, dates[i]);
                 bill(amounts[i] / 100, dates[i]);
             }
         },
         {.cashSales = 30, .customerCollections = 3, .sundryExpenses = 0.3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the money tables first keeps each case's expected figures free of the rows
        // written by earlier cases.
        clearMoney();
        c.write();
        const CashBoxFigures figures = CashBox::figures(*data, december);
        expectFigures(figures, c.expected);
        // The balance is checked twice against the expected figures: once from the figures read,
        // once through the free function CashBoxBalance over the same dates.
        EXPECT_NEAR(figures.balance(), c.expected.balance(), 1e-9);
        EXPECT_NEAR(CashBoxBalance(*data, first, last), c.expected.balance(), 1e-9);
    }
}

TEST_P(CashBoxTest, TheCurrentBalanceTakesEveryAdjustmentButTheDocumentsUpToToday)
{
    const QDate today(2026, 12, 10);
    const QDate tomorrow = today.addDays(1);
    // Up to today only the sale of 100 and the 2001 purchase of 30 count, giving 70. Tomorrow's
    // sale and payment drop out, while currentBalance still adds both adjustments, tomorrow's +50
    // and the old −20, giving 100.
    add({.typef = 1, .party = customer, .date = today, .lines = {{1, 100}}});
    add({.typef = 0, .party = supplier, .date = QDate(2001, 5, 5), .lines = {{1, 30}}});
    add({.typef = 1, .party = customer, .date = tomorrow, .lines = {{1, 1000}}});
    pay(customer, 7, tomorrow);
    adjustment(true, 50, tomorrow);
    adjustment(false, 20, QDate(2020, 1, 1));

    // An early start date and Period::until(today) must give the same 70.
    EXPECT_NEAR(CashBoxBalance(*data, QDate(1800, 1, 1), today), 70, 1e-9);
    EXPECT_NEAR(CashBox::figures(*data, Period::until(today)).balance(), 70, 1e-9);
    EXPECT_NEAR(CashBox::currentBalance(*data, today), 70 + 50 - 20, 1e-9);
}

TEST_P(CashBoxTest, TheAdjustmentsOfAPeriodLeaveOutThoseBeyondIt)
{
    // Three adjustments fall inside December, both end days included; the 1000 on the day before
    // and the 7 on the day after must be left out.
    adjustment(true, 50, december.from);
    adjustment(true, 5, QDate(2026, 12, 15));
    adjustment(false, 20, december.to);
    adjustment(true, 1000, december.from.addDays(-1));
    adjustment(false, 7, december.to.addDays(1));

    const CashBoxAdjustments inDecember = CashBox::adjustments(*data, december);
    EXPECT_EQ(inDecember.count, 3);
    EXPECT_DOUBLE_EQ(inDecember.increases, 55);
    EXPECT_DOUBLE_EQ(inDecember.decreases, 20);
    EXPECT_DOUBLE_EQ(inDecember.net(), 35);

    // What the report calls "no change to the capital", though there are adjustments elsewhere.
    const CashBoxAdjustments none =
        CashBox::adjustments(*data, {QDate(2026, 11, 1), QDate(2026, 11, 29)});
    EXPECT_EQ(none.count, 0);
    EXPECT_DOUBLE_EQ(none.net(), 0);
}

TEST_P(CashBoxTest, AnAdjustmentNeedsAnAmountAndKeepsTheBalanceShownBeforeIt)
{
    const QDate today(2026, 12, 10);
    add({.typef = 1, .party = customer, .date = today, .lines = {{1, 100}}});

    // An empty string, a lone point, two points and a negative amount are each refused in both
    // directions with the same message.
    for (const QString& typed : {u""_s, u"."_s, u"1.2.3"_s, u"-5"_s}) {
        for (const bool increase : {true, false}) {
            SCOPED_TRACE(typed.toStdString());
            try {
                CashBox::adjust(*data, increase, typed, today, {}, today);
                ADD_FAILURE() << "accepted";
            } catch (const CashBoxRefused& refused) {
                EXPECT_EQ(refused.message(), CashBox::NoAmountMessage);
            }
        }
    }
    // No refused attempt may leave a row behind.
    EXPECT_EQ(rows(u"UpBox00"_s), 0);

    const CashBoxAdjustment decrease =
        CashBox::adjust(*data, false, u"25.5"_s, today, u"جرد"_s, today);
    EXPECT_FALSE(decrease.increase);
    EXPECT_DOUBLE_EQ(decrease.amount, 25.5);
    // shownBalance is the balance before this adjustment, which is the sale of 100.
    EXPECT_DOUBLE_EQ(decrease.shownBalance, 100);
    const StoredAdjustment first = stored(decrease.guid);
    // DecOrInc stores 0 for a decrease and 1 for an increase.
    EXPECT_EQ(first.decOrInc, 0);
    EXPECT_DOUBLE_EQ(first.shown, 100);
    EXPECT_EQ(first.date, today);
    EXPECT_EQ(first.notes, u"جرد"_s);
    EXPECT_DOUBLE_EQ(first.amount, 25.5);

    // A zero adjustment is an adjustment; dated tomorrow, it is shown with today's balance.
    const CashBoxAdjustment zero =
        CashBox::adjust(*data, true, u"0"_s, today.addDays(1), {}, today);
    const StoredAdjustment second = stored(zero.guid);
    EXPECT_EQ(second.decOrInc, 1);
    // 100 less the 25.5 decrease dated today gives 74.5, so the earlier adjustment is already part
    // of the shown balance.
    EXPECT_DOUBLE_EQ(second.shown, 74.5);
    EXPECT_EQ(second.date, today.addDays(1));
    EXPECT_DOUBLE_EQ(second.amount, 0);
    EXPECT_EQ(rows(u"UpBox00"_s), 2);
    // The zero increase leaves the current balance at 74.5, even though it is dated after today.
    EXPECT_DOUBLE_EQ(CashBox::currentBalance(*data, today), 74.5);
}

VX_INSTANTIATE_ENGINE_TESTS(CashBoxTest);
