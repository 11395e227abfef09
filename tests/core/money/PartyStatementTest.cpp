/*
 * Checks PartyStatement::read and PartyStatement::prepare. A request names a party, its kind, a
 * period and whether cash documents, deferred documents and payments are listed. read answers with
 * a refusal message, or with a statement of the party's executed documents on its own side and its
 * payments within the period. The statement's balance ignores every filter and equals
 * PartyBalance. prepare gives a report definition, or the same message. The fixture adds sales,
 * payments and documents that must be left out on top of MoneyFixture's data, and helpers reduce a
 * statement to its document numbers and payment amounts.
 */
#include "core/money/PartyStatement.h"

#include "core/db/DisplayFormat.h"
#include "core/money/PartyBalance.h"
#include "core/reports/ReportPdf.h"
#include "support/MoneyFixture.h"
#include "support/PdfText.h"

using namespace Qt::Literals::StringLiterals;

// The customer's account: three sales in December, one in November, two payments in December and
// one in November, and documents that belong to no statement of his.
class PartyStatementTest : public MoneyFixture
{
protected:
    const Period december{QDate(2026, 12, 1), QDate(2026, 12, 31)};
    // Document 8 is worth 850 and the November deferred sale 9 is worth 300; the customer has paid
    // 200 + 100 + 50 = 350 in all.
    static constexpr double CustomerBalance = 850 + 300 - 350;

    void prepareDatabase() override
    {
        // The base data is written first; the documents and payments below are added on top of it.
        MoneyFixture::prepareDatabase();
        // Rate 2, gross 100, 10 % off: 180 in the statement variant (190 in the balance one).
        add({.typef = 1,
             .party = customer,
             .date = {2026, 12, 2},
             .lines = {{1, 100, 10, 2}},
             .num = 7});
        // 1000 less 10 % (100) less 50 gives 850, both in the statement and in the balance.
        add({.typef = 1,
             .party = customer,
             .date = {2026, 12, 5},
             .typepay = 1,
             .lines = {{10, 100}},
             .bdisc = 10,
             .pr = 50,
             .num = 8});
        // Deferred but dated in November: outside December's list, yet part of the balance.
        add({.typef = 1,
             .party = customer,
             .date = {2026, 11, 20},
             .typepay = 1,
             .lines = {{3, 100}},
             .num = 9});
        // No typepay is given, and the first test expects it not to be deferred: a cash sale of 2
        // × 20 = 40.
        add({.typef = 1, .party = customer, .date = {2026, 12, 9}, .lines = {{2, 20}}, .num = 10});

        add({.typef = 1,
             .party = customer,
             .date = {2026, 12, 3},
             .typepay = 1,
             .lines = {{1, 999}},
             .ch = 0,
             .num = 11}); // an open order
        add({.typef = 0,
             .party = customer,
             .date = {2026, 12, 4},
             .typepay = 1,
             .lines = {{1, 555}},
             .num = 12}); // the other side's
        add({.typef = 0,
             .party = PseudoParty::SaleReturn,
             .date = {2026, 12, 6},
             .lines = {{1, 77}},
             .num = 13});
        add({.typef = 1,
             .party = PseudoParty::PurchaseReturn,
             .date = {2026, 12, 6},
             .lines = {{1, 66}},
             .num = 14});

        // Only the payments of 3 and 9 December fall in the December statement; the November one
        // still lowers the balance.
        pay(customer, 200, {2026, 12, 3});
        pay(customer, 100, {2026, 11, 25});
        pay(customer, 50, {2026, 12, 9});
    }

    // The display name is fixed. The ticks keep Request's defaults, and with them the first test
    // gets both cash and deferred documents and the payments.
    PartyStatement::Request request(const QString& party, PartyKind kind,
                                    const Period& period) const
    {
        PartyStatement::Request r;
        r.party = party;
        r.partyName = u"1 - زبون الشفاء"_s;
        r.kind = kind;
        r.period = period;
        return r;
    }

    PartyStatement::Request customerRequest() const
    {
        return request(customer, PartyKind::Customer, december);
    }

    // A refusal records a non-fatal failure and returns an empty statement, so the remaining
    // checks still run and report.
    PartyStatement::Statement statement(const PartyStatement::Request& r)
    {
        auto read = PartyStatement::read(*data, r);
        if (const auto* message = std::get_if<QString>(&read)) {
            ADD_FAILURE() << "refused: " << message->toStdString();
            return {};
        }
        return std::get<PartyStatement::Statement>(read);
    }

    static QList<int> numbers(const PartyStatement::Statement& s)
    {
        QList<int> out;
        for (const PartyStatement::Document& d : s.documents)
            out << d.number;
        return out;
    }

    static QList<double> amounts(const PartyStatement::Statement& s)
    {
        QList<double> out;
        for (const PartyStatement::Payment& p : s.payments)
            out << p.amount;
        return out;
    }

    // The message both the read and the report give instead of a statement.
    QString messageFor(const PartyStatement::Request& r)
    {
        // Both calls run on the same request. The result is empty unless both refuse, and when
        // both refuse their messages must match.
        const auto read = PartyStatement::read(*data, r);
        const auto prepared = PartyStatement::prepare(*data, r);
        const QString* readMessage = std::get_if<QString>(&read);
        const QString* preparedMessage = std::get_if<QString>(&prepared);
        if (!readMessage || !preparedMessage)
            return {};
        EXPECT_EQ(*readMessage, *preparedMessage);
        return *readMessage;
    }
};

TEST_P(PartyStatementTest, ListsTheExecutedDocumentsOfTheSideWithTheirStatementValues)
{
    const PartyStatement::Statement s = statement(customerRequest());

    // Only 7, 8 and 10 are December's executed sales; 9 is November's, 11 an open order, 12 on the
    // purchase side, and 13 and 14 belong to pseudo parties.
    ASSERT_EQ(s.documents.size(), 3);
    const struct
    {
        int number;
        bool deferred;
        double value;
        QDate date;
    } expected[] = {
        {7, false, 180, {2026, 12, 2}},
        {8, true, 1000 - 100 - 50, {2026, 12, 5}},
        {10, false, 40, {2026, 12, 9}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].number);
        const PartyStatement::Document& d = s.documents.at(i);
        EXPECT_EQ(d.number, expected[i].number);
        EXPECT_TRUE(d.sale);
        EXPECT_EQ(d.deferred, expected[i].deferred);
        EXPECT_DOUBLE_EQ(d.value, expected[i].value);
        EXPECT_EQ(d.date, expected[i].date);
        EXPECT_FALSE(d.guid.isEmpty());
    }
    // Payments come in date order, and November's 100 is missing.
    ASSERT_EQ(s.payments.size(), 2);
    EXPECT_EQ(s.payments[0].date, QDate(2026, 12, 3));
    EXPECT_EQ(s.payments[1].date, QDate(2026, 12, 9));
    EXPECT_DOUBLE_EQ(s.balance, CustomerBalance);
    EXPECT_DOUBLE_EQ(s.balance, PartyBalance(*data, customer, PartyKind::Customer));
}

// The ticks and the dates choose what is listed; the balance is always the whole account's.
TEST_P(PartyStatementTest, TicksAndDatesFilterTheListsButNotTheBalance)
{
    // Each case ticks a set of lists and a period. The expected numbers and amounts come in date
    // order: under every date, November's document 9 and payment 100 come first.
    const struct
    {
        const char* what;
        bool cash;
        bool deferred;
        bool payments;
        Period period;
        QList<int> numbers;
        QList<double> paid;
    } cases[] = {
        {"cash and deferred", true, true, true, december, {7, 8, 10}, {200, 50}},
        {"cash only", true, false, true, december, {7, 10}, {200, 50}},
        {"deferred only", false, true, true, december, {8}, {200, 50}},
        {"payments not ticked", true, true, false, december, {7, 8, 10}, {}},
        {"both ends of the range count",
         true,
         true,
         true,
         {{2026, 12, 5}, {2026, 12, 9}},
         {8, 10},
         {50}},
        {"every date", true, true, true, Period::always(), {9, 7, 8, 10}, {100, 200, 50}},
        {"a range without documents", true, true, true, {{2026, 10, 1}, {2026, 10, 31}}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PartyStatement::Request r = customerRequest();
        r.cash = c.cash;
        r.deferred = c.deferred;
        r.payments = c.payments;
        r.period = c.period;
        const PartyStatement::Statement s = statement(r);
        EXPECT_EQ(numbers(s), c.numbers);
        EXPECT_EQ(amounts(s), c.paid);
        // The balance stays 800 in every case, including the empty October range.
        EXPECT_DOUBLE_EQ(s.balance, CustomerBalance);
    }
}

TEST_P(PartyStatementTest, ASuppliersStatementListsItsPurchasesOnly)
{
    // Gives the supplier an opening amount of 25 so it appears in the balance.
    data->query(u"update Customer00 set AmountTadoer=25 where guid=?"_s).bind(supplier).exec();
    // Deferred purchase of 4 × 100 = 400: listed and in the balance.
    add({.typef = 0,
         .party = supplier,
         .date = {2026, 12, 2},
         .typepay = 1,
         .lines = {{4, 100}},
         .num = 3});
    // Cash purchase at rate 2 with 10 % off: 200 - 20 = 180 in the list, and nothing in the
    // balance.
    add({.typef = 0,
         .party = supplier,
         .date = {2026, 12, 3},
         .lines = {{1, 100, 10, 2}},
         .num = 4});
    // Documents 15 and 16 are a pseudo party's and a sale on the supplier, so the supplier's
    // statement leaves both out.
    add({.typef = 1,
         .party = PseudoParty::PurchaseReturn,
         .date = {2026, 12, 4},
         .lines = {{1, 40}},
         .num = 15});
    add({.typef = 1, .party = supplier, .date = {2026, 12, 4}, .lines = {{1, 40}}, .num = 16});
    pay(supplier, 150, {2026, 12, 8});

    const PartyStatement::Statement s = statement(request(supplier, PartyKind::Supplier, december));
    ASSERT_EQ(numbers(s), (QList<int>{3, 4}));
    EXPECT_FALSE(s.documents[0].sale);
    EXPECT_TRUE(s.documents[0].deferred);
    EXPECT_DOUBLE_EQ(s.documents[1].value, 180);
    EXPECT_EQ(amounts(s), QList<double>{150});
    // The opening 25, plus deferred 400, less the payment of 150.
    EXPECT_DOUBLE_EQ(s.balance, 25 + 400 - 150);
}

TEST_P(PartyStatementTest, AStatementNeedsAPartyAndAPaymentType)
{
    PartyStatement::Request noParty = customerRequest();
    noParty.party.clear();
    // Both read and prepare refuse, each with the same message.
    EXPECT_EQ(messageFor(noParty), PartyStatement::NoPartyMessage);

    PartyStatement::Request noType = customerRequest();
    noType.cash = false;
    noType.deferred = false;
    EXPECT_EQ(messageFor(noType), PartyStatement::NoPaymentTypeMessage);

    // Payments without a document still make a statement.
    const QString paying = Guid::create();
    addParty(paying, 1);
    pay(paying, 60, {2026, 12, 20});
    const PartyStatement::Statement s = statement(request(paying, PartyKind::Customer, december));
    EXPECT_TRUE(s.documents.isEmpty());
    EXPECT_EQ(amounts(s), QList<double>{60});
    // No opening amount and no documents: 0 - 60 = -60.
    EXPECT_DOUBLE_EQ(s.balance, -60);
}

TEST_P(PartyStatementTest, ADocumentKeepsTheNumberItWasFirstSavedWith)
{
    // Clears the earlier documents so the statement lists only the one saved here.
    clearMoney();
    const InvoiceSaver::Saved saved =
        save(document(InvoiceMode::sale(), {line(strips, 1, 2, 0, {}, 10)}));
    // The edit moves ordernum to 70, yet the statement still shows the number given at the first
    // save.
    edit(saved.guid, [](InvoiceDocument& d) { d.header.number = u"70"_s; });
    ASSERT_EQ(scalar(db(), u"select ordernum from au00 where guid=?"_s, saved.guid).toInt(), 70);

    const PartyStatement::Statement s = statement(customerRequest());
    EXPECT_EQ(numbers(s), QList<int>{saved.number});
    EXPECT_NE(saved.number, 70);
}

TEST_P(PartyStatementTest, ThePrintedStatementShowsTheTitleThePartyAndTheBalance)
{
    const auto prepared = PartyStatement::prepare(*data, customerRequest());
    ASSERT_TRUE(std::holds_alternative<ReportDefinition>(prepared));
    const QString file = homePath() + u"/statement.pdf"_s;
    ReportPdf::write(std::get<ReportDefinition>(prepared), file);
    // Spaces are removed before matching, so the checks don't depend on how the extracted PDF text
    // splits words.
    const QString text = PdfText::pages(file).join(u'\n').remove(u' ');

    EXPECT_TRUE(text.contains(u"كشفحساب"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"زبونالشفاء"_s)) << text.toStdString();
    // The balance must appear formatted by DisplayFormat::number, the way it is shown on screen.
    EXPECT_TRUE(text.contains(DisplayFormat::number(CustomerBalance))) << text.toStdString();
}

VX_INSTANTIATE_ENGINE_TESTS(PartyStatementTest);
