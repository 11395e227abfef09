/*
 * Exercises the repair-card commands from a script: a card written as a JSON file is saved, listed
 * by filters and shown back, then saved again with close set, which posts it and gives it a bill.
 * The counter's create call in prepareDatabase makes the rows whose keys the card JSON uses, so it
 * must come before any card is saved. The second test checks that a card with an unknown key or
 * without a customer is refused in one error line and that nothing was stored.
 */
#include "support/AdminFixture.h"
#include "support/RepairCounter.h"

#include <QFile>
#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

// The repair counter from a script: a card saved open, listed, shown, then closed and posted.
class RepairAdminTest : public AdminFixture
{
protected:
    // Its fields supply the device, brand, model, fault, technician, work and wages item keys that
    // cardJson puts into each card.
    RepairCounter counter;

    void prepareDatabase() override
    {
        AdminFixture::prepareDatabase();
        counter.create(*data);
    }

    // Each save overwrites the same card.json (Truncate), so a shorter card never keeps the tail
    // of an earlier one; the command takes the file path as its last argument.
    Result saveCard(const QJsonObject& card)
    {
        QFile file(outFile(u"card.json"_s));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(card).toJson());
        file.close();
        return admin({u"repair"_s, u"card"_s, u"save"_s, file.fileName()});
    }

    // A valid open card: its total is profit 10 plus parts 1 × 100 and 4 × 5 plus the work charge
    // 30, 160 in all, as the first test checks. Both parts use the same item and come back as two
    // lines.
    QJsonObject cardJson() const
    {
        return {
            {u"customer"_s, customer},
            {u"device"_s, counter.device},
            {u"brand"_s, counter.brand},
            {u"model"_s, counter.model},
            {u"fault"_s, counter.fault},
            {u"store"_s, store1},
            {u"wagesItem"_s, counter.wagesItem},
            {u"received"_s, u"2026-12-01"_s},
            {u"receivedTime"_s, u"09:15"_s},
            {u"profit"_s, 10},
            {u"parts"_s,
             QJsonArray{QJsonObject{{u"item"_s, strips.guid}, {u"count"_s, 1}, {u"price"_s, 100}},
                        QJsonObject{{u"item"_s, strips.guid}, {u"count"_s, 4}, {u"price"_s, 5}}}},
            {u"works"_s, QJsonArray{QJsonObject{{u"technician"_s, counter.technician},
                                                {u"work"_s, counter.work},
                                                {u"charge"_s, 30}}}},
            {u"accessories"_s, QJsonArray{QJsonObject{{u"name"_s, u"شاحن"_s}}}}};
    }
};

TEST_P(RepairAdminTest, ACardIsSavedListedShownAndClosed)
{
    const Result open = saveCard(cardJson());
    ASSERT_EQ(open.exitCode, 0) << open.errorLines.join(u'\n').toStdString();
    ASSERT_EQ(open.out.size(), 1);
    // The first card saved on a fresh database gets number 1, and an open card has no bill yet.
    EXPECT_EQ(open.out[0].value(u"num"_s).toInt(), 1);
    EXPECT_DOUBLE_EQ(open.out[0].value(u"total"_s).toDouble(), 10 + 100 + 20 + 30);
    EXPECT_EQ(open.out[0].value(u"bill"_s).toString(), QString());

    // The card is found when filtered by its customer, state 2 and its received day; no card has
    // state 3.
    const Result listed = admin({u"repair"_s, u"cards"_s, u"--customer"_s, customer, u"--state"_s,
                                 u"2"_s, u"--from"_s, u"2026-12-01"_s, u"--to"_s, u"2026-12-01"_s});
    ASSERT_EQ(listed.exitCode, 0) << listed.errorLines.join(u'\n').toStdString();
    ASSERT_EQ(listed.out.size(), 1);
    EXPECT_EQ(listed.out[0].value(u"guid"_s), open.out[0].value(u"guid"_s));
    EXPECT_TRUE(admin({u"repair"_s, u"cards"_s, u"--state"_s, u"3"_s}).out.isEmpty());

    const Result shown = admin({u"repair"_s, u"card"_s, u"show"_s, u"--num"_s, u"1"_s});
    ASSERT_EQ(shown.exitCode, 0) << shown.errorLines.join(u'\n').toStdString();
    QJsonObject card = shown.out.value(0);
    EXPECT_EQ(card.value(u"receivedTime"_s).toString(), u"09:15"_s);
    EXPECT_EQ(card.value(u"parts"_s).toArray().size(), 2);

    // Shown, changed and saved back: the card closes and is posted once.
    for (const QString& shownOnly : {u"num"_s, u"closed"_s, u"bill"_s, u"total"_s})
        card.remove(shownOnly);
    // The card is sent back with the wages item and close set; saving it closed is what posts it
    // and fills its bill.
    card.insert(u"wagesItem"_s, counter.wagesItem);
    card.insert(u"close"_s, true);
    const Result closed = saveCard(card);
    ASSERT_EQ(closed.exitCode, 0) << closed.errorLines.join(u'\n').toStdString();
    EXPECT_FALSE(closed.out[0].value(u"bill"_s).toString().isEmpty());
    // After the card is posted, the check command must still exit 0.
    EXPECT_EQ(admin({u"check"_s}).exitCode, 0);

    // A closed card cannot be saved again: exit code 1 and exactly the closed message after the
    // program's prefix.
    const Result again = saveCard(card);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.errorLines, QStringList{u"vantorixa-admin: "_s + RepairCards::ClosedMessage});
}

TEST_P(RepairAdminTest, ABadCardIsRefusedInOneLine)
{
    QJsonObject misspelt = cardJson();
    // An unknown key such as this misspelt one is refused rather than ignored.
    misspelt.insert(u"profits"_s, 1);
    QJsonObject noCustomer = cardJson();
    noCustomer.remove(u"customer"_s);
    for (const QJsonObject& card : {misspelt, noCustomer}) {
        const Result refused = saveCard(card);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.errorLines.size(), 1);
    }
    // Neither bad card was stored, so card 1 does not exist; an unknown card subcommand is a usage
    // mistake, exit 2.
    EXPECT_EQ(admin({u"repair"_s, u"card"_s, u"show"_s, u"--num"_s, u"1"_s}).exitCode, 1);
    EXPECT_EQ(admin({u"repair"_s, u"card"_s, u"fix"_s}).exitCode, 2);
}

VX_INSTANTIATE_ENGINE_TESTS(RepairAdminTest);
