/*
 * Checks that a party's balance is its opening amount, plus the executed deferred invoices on its
 * own side, less every one of its payments. The fixture writes raw rows: a party into Customer00,
 * an invoice header into au00 with its lines in pu00 linked through pguid, and payments into
 * payt00. Each test builds such rows and compares PartyBalance or PartyBalances with sums worked
 * by hand.
 */
#include "core/money/PartyBalance.h"

#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "support/EngineTest.h"

using namespace Qt::Literals::StringLiterals;

class PartyBalanceTest : public SchemaEngineTest
{
protected:
    // Stores the kind as its integer value and the opening amount in AmountTadoer, and returns the
    // new guid that invoices and payments use to point at the party.
    QString addParty(PartyKind kind, double opening = 0)
    {
        const QString guid = Guid::create();
        data->query(u"insert into Customer00(guid,Customer,cname,AmountTadoer)values(?,?,?,?)"_s)
            .bindAll(guid, static_cast<int>(kind), u"طرف"_s, opening)
            .exec();
        return guid;
    }

    struct Line
    {
        // The line discount bdisc is a percent and currval is the rate; the second test shows the
        // discount is taken on the unconverted gross.
        double amount, price, bdisc = 0, currval = 1;
    };

    // Writes the header first, with num and ordernum fixed at 1, then one pu00 row per line
    // pointing at it. ch defaults to 1, an executed document; ch 0 makes the open order the first
    // test leaves out.
    void addInvoice(const QString& party, int typef, int typepay, const QList<Line>& lines,
                    double bdisc = 0, double pr = 0, int ch = 1)
    {
        const QString doc = Guid::create();
        data->query(u"insert into au00(guid,cguid,typef,typepay,ch,bdisc,pr,num,ordernum)"
                    u"values(?,?,?,?,?,?,?,1,1)"_s)
            .bindAll(doc, party, typef, typepay, ch, bdisc, pr)
            .exec();
        for (const Line& line : lines)
            data->query(u"insert into pu00(guid,pguid,amount,price,bdisc,currval)"
                        u"values(?,?,?,?,?,?)"_s)
                .bindAll(Guid::create(), doc, line.amount, line.price, line.bdisc, line.currval)
                .exec();
    }

    void pay(const QString& party, double amount)
    {
        // Each payment is dated the same day and carries customer 1, so the tests vary only the
        // party and the amount.
        data->query(u"insert into payt00(guid,pguid,amount,pdate,customer)values(?,?,?,?,1)"_s)
            .bindAll(Guid::create(), party, amount, QDate(2026, 12, 1))
            .exec();
    }
};

TEST_P(PartyBalanceTest, DeferredInvoicesLessEveryPayment)
{
    const QString customer = addParty(PartyKind::Customer);
    addInvoice(customer, 1, 1, {{10, 100}});         // deferred sale worth 1000
    addInvoice(customer, 1, 0, {{5, 100}});          // cash: not in the balance
    addInvoice(customer, 1, 1, {{5, 100}}, 0, 0, 0); // open order: not in the balance
    addInvoice(customer, 0, 1, {{5, 100}});          // other side: not a customer's debt
    for (double amount : {100.0, 50.0, 300.0})
        pay(customer, amount);
    // Only the first invoice counts: 1000 - (100 + 50 + 300) = 550.
    EXPECT_DOUBLE_EQ(PartyBalance(*data, customer, PartyKind::Customer), 550);
}

TEST_P(PartyBalanceTest, OpeningBalanceRatesAndDiscountsFollowTheBalanceRule)
{
    const QString supplier = addParty(PartyKind::Supplier, 25);
    // Rate 2, gross 100, line discount 10 % on the unconverted gross: 190; then 10 % off the
    // invoice and 4 off: 190 - 19 - 4 = 167.
    addInvoice(supplier, 0, 1, {{1, 100, 10, 2}}, 10, 4);
    // Without lines the invoice is worth -2, so it lowers the balance from 192 to 190.
    addInvoice(supplier, 0, 1, {}, 0, 2); // no lines: only its discount amount
    EXPECT_DOUBLE_EQ(PartyBalance(*data, supplier, PartyKind::Supplier), 25 + 167 - 2);
}

TEST_P(PartyBalanceTest, AllPartiesOfAKindAtOnce)
{
    const QString a = addParty(PartyKind::Customer, 10);
    const QString b = addParty(PartyKind::Customer);
    const QString supplier = addParty(PartyKind::Supplier, 99);
    addInvoice(b, 1, 1, {{1, 0.1}, {1, 0.2}});
    pay(a, 3);
    const QHash<QString, double> balances = PartyBalances(*data, PartyKind::Customer);
    EXPECT_EQ(balances.size(), 2);
    // a has only its opening 10 less its payment of 3; the supplier's 99 is not among the
    // customers.
    EXPECT_DOUBLE_EQ(balances.value(a), 7);
    EXPECT_DOUBLE_EQ(balances.value(b), 0.3);
    EXPECT_FALSE(balances.contains(supplier));
    // The third argument limits the result to the guids given, so only b comes back.
    EXPECT_EQ(PartyBalances(*data, PartyKind::Customer, {b}).keys(), QList<QString>{b});
}

VX_INSTANTIATE_ENGINE_TESTS(PartyBalanceTest);
