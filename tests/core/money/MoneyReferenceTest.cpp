/*
 * Builds a demo shop in the database, reads every money row back without grouping, and recomputes
 * the cash box, the party statements and the profit with plain row-by-row rules. The tests require
 * CashBox, PartyStatement and Profit, which read grouped figures, to agree with those rules within
 * Tolerance. Shop loads the rows once per test, and the free functions apply the rules to it: the
 * classifiers pick the documents that count, balanceValue and statementValue give their worth, and
 * firstUnits and averageCost turn lines into quantities and costs. The fixture adds a store
 * transfer and two open orders that every rule must leave out.
 */
#include "core/db/Rounding.h"
#include "core/demo/DemoData.h"
#include "core/money/CashBox.h"
#include "core/money/PartyStatement.h"
#include "core/money/Profit.h"
#include "support/EngineTest.h"
#include "support/MoneyFixture.h"

#include <QMap>
#include <algorithm>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

// The grouped reads of the money figures against the rules applied row by row to a demo shop.
namespace {

// The last demo day; Year ends on it, and Spring lies inside Year and holds the added transfer and
// orders of 15 April.
const QDate LastDay{2026, 6, 30};
const Period Year{QDate(2025, 7, 1), LastDay};
const Period Spring{QDate(2026, 3, 1), QDate(2026, 5, 31)};
// Looser than the 1e-9 of the hand-made tests, since the grouped reads add hundreds of rows in a
// different order from the rules here.
constexpr double Tolerance = 1e-6;

// One pu00 row: item and unit guids, amount, price, line discount percent and rate.
struct Line
{
    QString item, unit;
    double amount, price, bdisc, currval;
};

// One au00 header with its lines; party holds the header's cguid.
struct Document
{
    QString party;
    int typef, typepay, ch, num;
    QDate date;
    double bdisc, pr;
    QList<Line> lines;
};

struct Installment
{
    QString party;
    bool fromCustomer;
    double amount;
    QDate date;
};

struct Bill
{
    double amount;
    QDate date;
};

struct Adjustment
{
    bool increase;
    double amount;
    QDate date;
};

// The item's three unit guids, the factors from the second and third unit to the first, and
// price1, which averageCost falls back on.
struct ItemCard
{
    QString u1, u2, u3;
    double fact2, fact3, price1;
};

// Every row of the money tables, read without any grouping.
struct Shop
{
    QList<Document> documents;
    QList<Installment> payments;
    QList<Bill> bills;
    QList<Adjustment> adjustments;
    QHash<QString, ItemCard> items;
    QHash<QString, double> carried;
    QHash<QString, PartyKind> parties;

    // Headers are read first, with their guids kept in keys in the same order, so the line query
    // for keys[i] fills documents[i]. Installments with customer = 1 count as collected from a
    // customer, and DecOrInc = 1 marks an increase.
    explicit Shop(const TDataMod& data)
    {
        QStringList keys;
        DbQuery header =
            data.query(u"select guid,cguid,typef,typepay,ch,num,chdate,bdisc,pr from au00"_s);
        header.exec();
        while (header.next()) {
            keys << header.guid(0);
            documents << Document{header.guid(1),    header.integer(2), header.integer(3),
                                  header.integer(4), header.integer(5), header.date(6),
                                  header.number(7),  header.number(8),  {}};
        }
        for (qsizetype i = 0; i < keys.size(); ++i) {
            DbQuery line = data.query(
                u"select matguid,unitguid,amount,price,bdisc,currval from pu00 where pguid=?"_s);
            line.bind(keys[i]).exec();
            while (line.next())
                documents[i].lines << Line{line.guid(0),   line.guid(1),   line.number(2),
                                           line.number(3), line.number(4), line.number(5)};
        }
        DbQuery paid = data.query(u"select pguid,customer,amount,pdate from payt00"_s);
        paid.exec();
        while (paid.next())
            payments << Installment{paid.guid(0), paid.integer(1) == 1, paid.number(2),
                                    paid.date(3)};
        DbQuery bill = data.query(u"select amount,sdate from Sundres_Pay00"_s);
        bill.exec();
        while (bill.next())
            bills << Bill{bill.number(0), bill.date(1)};
        DbQuery box = data.query(u"select DecOrInc,Amount,DateUp from UpBox00"_s);
        box.exec();
        while (box.next())
            adjustments << Adjustment{box.integer(0) == 1, box.number(1), box.date(2)};
        DbQuery item =
            data.query(u"select guid,u1guid,u2guid,u3guid,fact2,fact3,price1 from mat00"_s);
        item.exec();
        while (item.next())
            items.insert(item.guid(0), {item.guid(1), item.guid(2), item.guid(3), item.number(4),
                                        item.number(5), item.number(6)});
        DbQuery party = data.query(u"select guid,AmountTadoer,Customer from Customer00"_s);
        party.exec();
        while (party.next()) {
            carried.insert(party.guid(0), party.number(1));
            parties.insert(party.guid(0), PartyKind(party.integer(2)));
        }
    }
};

// Both end days count, as in the hand-made cash box tests.
bool within(const QDate& date, const Period& period)
{
    return date >= period.from && date <= period.to;
}

// The balance variant: the line discount on the unconverted gross.
double balanceValue(const Document& d)
{
    double s = 0;
    for (const Line& l : d.lines)
        s += l.currval * l.amount * l.price - l.amount * l.price * l.bdisc / 100;
    // The header percentage comes off the line sum, then the fixed amount: 290 → 261 → 256. A
    // document with no lines is worth −pr.
    return s - s * d.bdisc / 100 - d.pr;
}

// The statement variant: the line discount on the converted gross.
double statementValue(const Document& d)
{
    double s = 0;
    for (const Line& l : d.lines) {
        // The rate applies before the discount, so the discount grows with the rate: 4 × 25 × 2 =
        // 200 less 20 gives 180, where the balance variant gives 190.
        const double v = l.amount * l.price * l.currval;
        s += v - v * l.bdisc / 100;
    }
    return s - d.bdisc * s / 100 - d.pr;
}

// Executed documents other than the two halves of a transfer between stores.
bool counts(const Document& d)
{
    // Open documents (ch ≠ 1) fail here too, so every classifier below drops them.
    return d.ch == 1 && d.num != -4;
}
bool isSale(const Document& d)
{
    // Restaurant documents and every real customer fall here; opening stock and purchase returns
    // do not, though they are written on typef 1.
    return counts(d) && d.typef == 1 && d.party != PseudoParty::OpeningStock &&
           d.party != PseudoParty::PurchaseReturn;
}
bool isPurchaseReturn(const Document& d)
{
    return counts(d) && d.typef == 1 && d.party == PseudoParty::PurchaseReturn;
}
bool isPurchase(const Document& d)
{
    // Real suppliers fall here; opening stock and sale returns do not, though they are written on
    // typef 0.
    return counts(d) && d.typef == 0 && d.party != PseudoParty::OpeningStock &&
           d.party != PseudoParty::SaleReturn;
}
bool isSaleReturn(const Document& d)
{
    return counts(d) && d.typef == 0 && d.party == PseudoParty::SaleReturn;
}

double firstUnits(const Shop& shop, const Line& l)
{
    // Converts the line's amount into the item's first unit: 2 in the second unit with fact2 6
    // gives 12. A unit matching none of the three gives 0, so such a line adds no quantity.
    const ItemCard item = shop.items.value(l.item);
    return l.unit == item.u1   ? l.amount
           : l.unit == item.u2 ? l.amount * item.fact2
           : l.unit == item.u3 ? l.amount * item.fact3
                               : 0;
}

// Only cash documents (typepay 0) dated within the period count, each under the first class it
// matches; opening stock and transfer halves match none and add nothing. Installments and bills
// count by their own dates.
CashBoxFigures cashFigures(const Shop& shop, const Period& period)
{
    CashBoxFigures f;
    for (const Document& d : shop.documents) {
        if (d.typepay != 0 || !within(d.date, period))
            continue;
        const double value = balanceValue(d);
        if (isSale(d))
            f.cashSales += value;
        else if (isPurchase(d))
            f.cashPurchases += value;
        else if (isSaleReturn(d))
            f.saleReturns += value;
        else if (isPurchaseReturn(d))
            f.purchaseReturns += value;
    }
    for (const Installment& p : shop.payments)
        if (within(p.date, period))
            (p.fromCustomer ? f.customerCollections : f.supplierPayments) += p.amount;
    for (const Bill& b : shop.bills)
        if (within(b.date, period))
            f.sundryExpenses += b.amount;
    return f;
}

PartyStatement::Statement statementOf(const Shop& shop, const QString& party, const Period& period)
{
    // The party's kind, as an integer, is matched against typef, so a party whose Customer column
    // is 1 takes sale-side documents and one with 0 takes purchase-side documents.
    const int side = int(shop.parties.value(party));
    PartyStatement::Statement s;
    double deferred = 0;
    double paid = 0;
    // Unlike the cash rule this does not call counts(): it checks ch itself and ignores num.
    for (const Document& d : shop.documents) {
        if (d.ch != 1 || d.typef != side || d.party != party)
            continue;
        // The balance adds deferred documents of every date, valued by the balance rule; the
        // listing shows only the period's documents, valued by the statement rule.
        if (d.typepay == 1)
            deferred += balanceValue(d);
        if (within(d.date, period))
            s.documents << PartyStatement::Document{
                {d.num, d.typef == 1, d.typepay == 1, statementValue(d), d.date}, {}};
    }
    for (const Installment& p : shop.payments) {
        if (p.party != party)
            continue;
        // Every payment of the party lowers the balance; only the period's payments are listed.
        paid += p.amount;
        if (within(p.date, period))
            s.payments << PartyStatement::Payment{p.amount, p.date};
    }
    // The AmountTadoer figure read for the party, plus deferred, less paid, then round3; a party
    // missing from carried adds 0.
    s.balance = round3(shop.carried.value(party) + deferred - paid);
    return s;
}

// Averages over every purchase of the item whatever its date: the discounted converted value
// divided by the quantity in first units. Example: 4 at 25, rate 2, 10 % off gives 180 for 4
// units, an average of 45. With no purchased quantity it falls back to price1.
double averageCost(const Shop& shop, const QString& item)
{
    double value = 0;
    double quantity = 0;
    for (const Document& d : shop.documents) {
        if (!isPurchase(d))
            continue;
        for (const Line& l : d.lines) {
            if (l.item != item)
                continue;
            value += l.amount * l.price * l.currval * (1 - l.bdisc / 100);
            quantity += firstUnits(shop, l);
        }
    }
    return quantity == 0 ? shop.items.value(item).price1 : round3(value / quantity);
}

Profit::Figures profitOf(const Shop& shop, const Period& period)
{
    Profit::Figures f;
    QMap<QString, double> sold;
    QMap<QString, double> returned;
    // Sales and sale returns dated in the period count whether cash or deferred, since typepay is
    // not checked; their values use the balance rule.
    for (const Document& d : shop.documents) {
        if (!within(d.date, period) || !(isSale(d) || isSaleReturn(d)))
            continue;
        (isSale(d) ? f.salesValue : f.saleReturnsValue) += balanceValue(d);
        for (const Line& l : d.lines)
            (isSale(d) ? sold : returned)[l.item] += firstUnits(shop, l);
    }
    // all is used only for its keys: the union of items sold or returned, so an item that was only
    // returned still gets a line.
    QMap<QString, double> all = sold;
    all.insert(returned);
    double costSold = 0;
    double costReturned = 0;
    for (const QString& item : all.keys()) {
        // Quantities are rounded first and each cost is rounded from them; the totals are rounded
        // sums of the rounded line costs, so agreement within Tolerance needs rounding at the same
        // steps.
        Profit::ItemLine line{item, round3(sold.value(item)), round3(returned.value(item)),
                              averageCost(shop, item)};
        line.costSold = round3(line.quantitySold * line.averageCost);
        line.costReturned = round3(line.quantityReturned * line.averageCost);
        costSold += line.costSold;
        costReturned += line.costReturned;
        f.items << line;
    }
    f.costOfSales = round3(costSold);
    f.costOfReturns = round3(costReturned);
    // Expenses are the bills dated in the period, and nothing else.
    double expenses = 0;
    for (const Bill& b : shop.bills)
        if (within(b.date, period))
            expenses += b.amount;
    f.expenses = round3(expenses);
    return f;
}

void expectSameCash(const CashBoxFigures& actual, const CashBoxFigures& expected)
{
    EXPECT_NEAR(actual.cashSales, expected.cashSales, Tolerance);
    EXPECT_NEAR(actual.cashPurchases, expected.cashPurchases, Tolerance);
    EXPECT_NEAR(actual.saleReturns, expected.saleReturns, Tolerance);
    EXPECT_NEAR(actual.purchaseReturns, expected.purchaseReturns, Tolerance);
    EXPECT_NEAR(actual.customerCollections, expected.customerCollections, Tolerance);
    EXPECT_NEAR(actual.supplierPayments, expected.supplierPayments, Tolerance);
    EXPECT_NEAR(actual.sundryExpenses, expected.sundryExpenses, Tolerance);
}

} // namespace

// A small demo shop, with what the demo does not write: a transfer between stores of the item
// sold most and an open order on each side.
class MoneyReferenceTest : public SchemaEngineTest
{
protected:
    // The request fixes the counts and seed 11; the tests then guard with ASSERT_GT that the data
    // gave cash sales, costs and listed documents.
    void prepareDatabase() override
    {
        applySchema();
        DemoData::Request request;
        request.items = 30;
        request.parties = 24;
        request.invoices = 300;
        request.seed = 11;
        request.until = LastDay;
        DemoData::fill(*data, request);

        // Picks the item on the most sale lines, ties broken by guid, with its first unit;
        // ASSERT_TRUE stops if the demo wrote no sale line.
        DbQuery best = data->query(
            u"select p.matguid,m.u1guid from pu00 p join au00 a on a.guid=p.pguid join mat00 m on "
            u"m.guid=p.matguid where a.typef=1 group by p.matguid,m.u1guid "
            u"order by count(*) desc,p.matguid"_s);
        best.exec();
        ASSERT_TRUE(best.next());
        const QString item = best.guid(0);
        const QString unit = best.guid(1);
        const QDate date(2026, 4, 15);
        // A transfer of 7 units dated 15 April, within Spring; its halves must count in no figure.
        MoneyRows::transfer(*data, item, unit, 7, date);
        // The first customer and the first supplier by nnum each get an open order.
        const QString aCustomer =
            scalar(db(), u"select guid from Customer00 where Customer=1 order by nnum"_s)
                .toString();
        const QString aSupplier =
            scalar(db(), u"select guid from Customer00 where Customer=0 order by nnum"_s)
                .toString();
        // Each order holds 3 at 1000 of the transferred item, numbered 9001 and 9002.
        MoneyRows::write(*data,
                         {1, aCustomer, date, 1, {{3, 1000, 0, 1, item, unit}}, 0, 0, 0, 9001});
        MoneyRows::write(*data,
                         {0, aSupplier, date, 0, {{3, 1000, 0, 1, item, unit}}, 0, 0, 0, 9002});
    }
};

TEST_P(MoneyReferenceTest, TheCashBoxFollowsItsRuleRowByRow)
{
    const Shop shop(*data);
    ASSERT_GE(shop.documents.size(), 300);
    // Period::always() adds the unbounded case; ASSERT_GT stops a period with no cash sales from
    // passing on zeros.
    for (const Period& period : {Year, Spring, Period::always()}) {
        SCOPED_TRACE(period.from.toString(Qt::ISODate).toStdString());
        const CashBoxFigures expected = cashFigures(shop, period);
        ASSERT_GT(expected.cashSales, 0);
        expectSameCash(CashBox::figures(*data, period), expected);
        EXPECT_NEAR(CashBoxBalance(*data, period.from, period.to), expected.balance(), Tolerance);

        // Adjustments are counted by date within the period, with increases and decreases kept
        // apart.
        CashBoxAdjustments adjustments;
        for (const Adjustment& a : shop.adjustments) {
            if (!within(a.date, period))
                continue;
            ++adjustments.count;
            (a.increase ? adjustments.increases : adjustments.decreases) += a.amount;
        }
        const CashBoxAdjustments actual = CashBox::adjustments(*data, period);
        EXPECT_EQ(actual.count, adjustments.count);
        EXPECT_NEAR(actual.increases, adjustments.increases, Tolerance);
        EXPECT_NEAR(actual.decreases, adjustments.decreases, Tolerance);
    }

    // currentBalance takes every adjustment whatever its date, on top of the document balance up
    // to LastDay.
    double adjusted = 0;
    for (const Adjustment& a : shop.adjustments)
        adjusted += a.increase ? a.amount : -a.amount;
    EXPECT_NEAR(CashBox::currentBalance(*data, LastDay),
                cashFigures(shop, Period::until(LastDay)).balance() + adjusted, Tolerance);
}

TEST_P(MoneyReferenceTest, EveryPartysStatementFollowsItsRuleRowByRow)
{
    const Shop shop(*data);
    // Neither reading promises an order, so both lists are sorted the same way; value breaks ties
    // between documents of the same date and number.
    const auto byDateAndNumber = [](const PartyStatement::Document& a,
                                    const PartyStatement::Document& b) {
        return std::tie(a.date, a.number, a.value) < std::tie(b.date, b.number, b.value);
    };
    const auto byDateAndAmount = [](const PartyStatement::Payment& a,
                                    const PartyStatement::Payment& b) {
        return std::tie(a.date, a.amount) < std::tie(b.date, b.amount);
    };
    int listed = 0;
    // Each party is read for Spring with its own kind; read returns a variant, and anything but a
    // Statement fails that party.
    for (auto party = shop.parties.cbegin(); party != shop.parties.cend(); ++party) {
        SCOPED_TRACE(party.key().toStdString());
        PartyStatement::Request request;
        request.party = party.key();
        request.kind = party.value();
        request.period = Spring;
        const auto read = PartyStatement::read(*data, request);
        ASSERT_TRUE(std::holds_alternative<PartyStatement::Statement>(read));
        PartyStatement::Statement actual = std::get<PartyStatement::Statement>(read);
        PartyStatement::Statement expected = statementOf(shop, party.key(), Spring);

        std::sort(actual.documents.begin(), actual.documents.end(), byDateAndNumber);
        std::sort(expected.documents.begin(), expected.documents.end(), byDateAndNumber);
        ASSERT_EQ(actual.documents.size(), expected.documents.size());
        for (qsizetype i = 0; i < actual.documents.size(); ++i) {
            EXPECT_EQ(actual.documents[i].number, expected.documents[i].number);
            EXPECT_EQ(actual.documents[i].date, expected.documents[i].date);
            EXPECT_EQ(actual.documents[i].sale, expected.documents[i].sale);
            EXPECT_EQ(actual.documents[i].deferred, expected.documents[i].deferred);
            EXPECT_NEAR(actual.documents[i].value, expected.documents[i].value, Tolerance);
        }
        std::sort(actual.payments.begin(), actual.payments.end(), byDateAndAmount);
        std::sort(expected.payments.begin(), expected.payments.end(), byDateAndAmount);
        ASSERT_EQ(actual.payments.size(), expected.payments.size());
        for (qsizetype i = 0; i < actual.payments.size(); ++i) {
            EXPECT_EQ(actual.payments[i].date, expected.payments[i].date);
            EXPECT_NEAR(actual.payments[i].amount, expected.payments[i].amount, Tolerance);
        }
        EXPECT_NEAR(actual.balance, expected.balance, Tolerance);
        // Summed so the check below proves at least one document was compared, not only empty
        // lists.
        listed += int(expected.documents.size());
    }
    EXPECT_GT(listed, 0);
}

TEST_P(MoneyReferenceTest, TheProfitFollowsItsRuleRowByRow)
{
    const Shop shop(*data);
    // Only Year and Spring; the costOfSales guard stops a period with no sales from passing on
    // zeros.
    for (const Period& period : {Year, Spring}) {
        SCOPED_TRACE(period.from.toString(Qt::ISODate).toStdString());
        const Profit::Figures expected = profitOf(shop, period);
        const Profit::Figures actual = Profit::read(*data, period);
        ASSERT_GT(expected.costOfSales, 0);

        EXPECT_NEAR(actual.salesValue, expected.salesValue, Tolerance);
        EXPECT_NEAR(actual.saleReturnsValue, expected.saleReturnsValue, Tolerance);
        EXPECT_NEAR(actual.costOfSales, expected.costOfSales, Tolerance);
        EXPECT_NEAR(actual.costOfReturns, expected.costOfReturns, Tolerance);
        EXPECT_NEAR(actual.expenses, expected.expenses, Tolerance);
        // profit() is checked against net sales less net cost less expenses, passed through
        // round3.
        EXPECT_NEAR(actual.profit(),
                    round3(expected.netSales() - expected.netCost() - expected.expenses),
                    Tolerance);
        // The single-figure functions must agree with the full read.
        EXPECT_NEAR(Profit::SalesValue(*data, period), expected.salesValue, Tolerance);
        EXPECT_NEAR(Profit::CostOfSales(*data, period), expected.costOfSales, Tolerance);
        EXPECT_NEAR(Profit::ExpensesTotal(*data, period), expected.expenses, Tolerance);

        // Item lines are matched by guid through a hash, so their order does not matter, and equal
        // sizes rule out extra lines.
        QHash<QString, Profit::ItemLine> actualItems;
        for (const Profit::ItemLine& line : actual.items)
            actualItems.insert(line.item, line);
        ASSERT_EQ(actualItems.size(), expected.items.size());
        for (const Profit::ItemLine& line : expected.items) {
            SCOPED_TRACE(line.item.toStdString());
            ASSERT_TRUE(actualItems.contains(line.item));
            const Profit::ItemLine& got = actualItems[line.item];
            EXPECT_NEAR(got.quantitySold, line.quantitySold, Tolerance);
            EXPECT_NEAR(got.quantityReturned, line.quantityReturned, Tolerance);
            EXPECT_NEAR(got.averageCost, line.averageCost, Tolerance);
            EXPECT_NEAR(got.costSold, line.costSold, Tolerance);
            EXPECT_NEAR(got.costReturned, line.costReturned, Tolerance);
        }
    }
}

VX_INSTANTIATE_ENGINE_TESTS(MoneyReferenceTest);
