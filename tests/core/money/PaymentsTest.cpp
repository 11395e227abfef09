/*
 * Exercises the Payments core through PaymentsFixture. totals gives a party's owed, paid and
 * remaining amounts, and list gives its payments by date. deferredParties gives the parties whose
 * balance is not zero, change and remove edit stored payments, and shownTotal rounds a total for
 * display by kind. The tests check that these agree with PartyBalance, that a refused change or
 * payment writes nothing, and that the deferred list holds well over a thousand parties in number
 * order.
 */
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "core/money/PartyBalance.h"
#include "support/PaymentsFixture.h"

using namespace Qt::Literals::StringLiterals;

class PaymentsTest : public PaymentsFixture
{
};

TEST_P(PaymentsTest, TheBalanceExampleHoldsThroughThePaymentsCore)
{
    // The owed total of 850 shows this deferred sale is worth 1000 less 100 and less 50.
    deferredSale(10, 100, u"10"_s, u"50"_s);
    save(document(InvoiceMode::sale(), {line(strips, 1, 3)}));       // cash: no debt
    save(document(InvoiceMode::saleReturn(), {line(strips, 1, 4)})); // pseudo party
    pay(customer, 100, PartyKind::Customer, QDate(2026, 12, 9));
    pay(customer, 200, PartyKind::Customer, QDate(2026, 12, 3));

    const PaymentTotals totals = Payments::totals(*data, customer, PartyKind::Customer);
    EXPECT_DOUBLE_EQ(totals.owed, 850);
    EXPECT_DOUBLE_EQ(totals.paid, 300);
    EXPECT_DOUBLE_EQ(totals.remaining, 550);
    EXPECT_DOUBLE_EQ(PartyBalance(*data, customer, PartyKind::Customer), 550);

    const QList<Payment> payments = Payments::list(*data, customer);
    ASSERT_EQ(payments.size(), 2);
    // The payment of 3 December comes first although it was added second, so the list runs by
    // date.
    EXPECT_EQ(payments[0].amount, 200);
    EXPECT_EQ(payments[1].date, QDate(2026, 12, 9));
    const QList<PartyBalanceRow> open = Payments::deferredParties(*data, PartyKind::Customer);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0].guid, customer);
    EXPECT_DOUBLE_EQ(open[0].balance, 550);
}

TEST_P(PaymentsTest, ADownPaymentIsListedAndCountsLikeAnyPayment)
{
    // A deferred sale of 2 × 100 = 200 with 30 paid down: the down payment becomes a listed
    // payment and leaves 170.
    InvoiceDocument d = document(InvoiceMode::sale(), {line(strips, 1, 2, 0, {}, 100)});
    d.header.paymentType = 1;
    d.header.downPayment = u"30"_s;
    save(d);
    ASSERT_EQ(Payments::list(*data, customer).size(), 1);
    EXPECT_DOUBLE_EQ(Payments::totals(*data, customer, PartyKind::Customer).remaining, 170);
}

TEST_P(PaymentsTest, ACustomersTotalsShowToTwoDecimalsASuppliersUnrounded)
{
    // No where clause, so every party gets this opening amount.
    data->query(u"update Customer00 set AmountTadoer=1234.5678"_s).exec();
    const struct
    {
        QString party;
        PartyKind kind;
        double shown;
    } cases[] = {{customer, PartyKind::Customer, 1234.57},
                 {supplier, PartyKind::Supplier, 1234.5678}};
    for (const auto& c : cases) {
        const PaymentTotals totals = Payments::totals(*data, c.party, c.kind);
        // The customer's 1234.5678 shows as 1234.57 and the supplier's is left as it is;
        // PartyBalance gives 1234.568 for both.
        EXPECT_DOUBLE_EQ(Payments::shownTotal(totals.owed, c.kind), c.shown);
        EXPECT_DOUBLE_EQ(Payments::shownTotal(totals.remaining, c.kind), c.shown);
        EXPECT_DOUBLE_EQ(PartyBalance(*data, c.party, c.kind), 1234.568);
    }
}

TEST_P(PaymentsTest, AChangeStoresEveryAmountOrNone)
{
    const QString first = pay(customer, 200);
    const QString second = pay(customer, 100);
    // An empty amount stores 0, as the check on second shows.
    Payments::change(*data, {{first, u"150"_s}, {second, QString()}, {QString(), u"5"_s}}, {});
    EXPECT_EQ(storedAmount(first), 150);
    EXPECT_EQ(storedAmount(second), 0); // an emptied cell stores 0

    // "1.2.3" does not parse, so the batch is refused, and first keeps 150 rather than 7.
    EXPECT_THROW(Payments::change(*data, {{first, u"7"_s}, {second, u"1.2.3"_s}}, {}),
                 PaymentRefused);
    refusePayments();
    // The failure comes from the database this time, and first still does not take 9: a change
    // stores every amount or none.
    EXPECT_THROW(Payments::change(*data, {{first, u"9"_s}, {second, u"666"_s}}, {}), DbError);
    EXPECT_EQ(storedAmount(first), 150);
    EXPECT_EQ(storedAmount(second), 0);
}

TEST_P(PaymentsTest, ARefusedPaymentWritesNothing)
{
    refusePayments();
    // Neither a failing insert nor a payment without a party leaves a row.
    EXPECT_THROW(pay(customer, RefusedAmount), DbError);
    EXPECT_THROW(pay({}, 10), PaymentRefused);
    EXPECT_EQ(rows(u"payt00"_s), 0);
    const QString kept = pay(customer, 10);
    Payments::remove(*data, kept);
    EXPECT_EQ(rows(u"payt00"_s), 0);
}

TEST_P(PaymentsTest, TheDeferredListHoldsEveryIndebtedPartyInNumberOrder)
{
    // Parties 2 to 1201: the 400 multiples of three owe nothing, leaving 800 in debt, and the
    // overpaid party makes 801.
    constexpr int Parties = 1200;
    {
        // One transaction around the 1200 inserts; it is committed before the checks read.
        Transaction transaction(db(), data->dialect());
        // Every third party owes nothing; the others owe their number.
        for (int n = 2; n <= Parties + 1; ++n)
            addCustomer(n, u"زبون %1"_s.arg(n), n % 3 == 0 ? 0 : n);
        transaction.commit();
    }
    const QString overpaid = addCustomer(Parties + 2, u"دفع اكثر"_s, 0);
    // A balance of -5 is not zero, so this party is listed too, last by its number 1202.
    pay(overpaid, 5);

    const QList<PartyBalanceRow> open = Payments::deferredParties(*data, PartyKind::Customer);
    ASSERT_EQ(open.size(), Parties - Parties / 3 + 1);
    EXPECT_EQ(open.first().name, u"زبون 2"_s);
    EXPECT_EQ(open.last().guid, overpaid);
    EXPECT_DOUBLE_EQ(open.last().balance, -5);
    for (const PartyBalanceRow& row : open)
        EXPECT_NE(row.balance, 0);
    // Every party here is a customer, so the supplier list is empty.
    EXPECT_TRUE(Payments::deferredParties(*data, PartyKind::Supplier).isEmpty());
}

VX_INSTANTIATE_ENGINE_TESTS(PaymentsTest);
