/*
 * Tests how RepairCards saves a repair card: it checks the card, stores it and, once the card is
 * closed, posts one sale invoice whose net equals the card's total. The fixture adds a repair
 * counter to the invoice fixture's shop. Its helpers build closed cards from parts and read stored
 * cards and invoice nets back. The posting test saves all of its cards into one database, so the
 * stock checks at its end add up every case. Other tests cover editing an open card, refusing a
 * closed or malformed one, and two connections closing the same card at once.
 */
#include "core/repair/RepairCards.h"

#include "core/repair/RepairPosting.h"
#include "support/InvoiceFixture.h"
#include "support/RepairCounter.h"

#include <QUuid>
#include <thread>

using namespace Qt::Literals::StringLiterals;

// A repair counter beside the shop of the invoice tests (boxes priced in their second unit,
// strips in their first).
class RepairCardsTest : public InvoiceFixture
{
protected:
    RepairCounter counter;

    // Runs the fixture's own preparation first, so the counter's records are created in a database
    // that already holds the shop.
    void prepareDatabase() override
    {
        InvoiceFixture::prepareDatabase();
        counter.create(*data);
    }

    // Builds a card from the counter with charges as the wages line's price and profit and
    // discount as text. Close is set, so saving it posts an invoice unless a test clears close
    // first.
    RepairCard card(const QList<RepairPart>& parts, double profit, double charges = 30,
                    double discount = 0) const
    {
        RepairCard c = counter.card(customer, store1, day, charges);
        c.profit = QString::number(profit);
        c.discount = QString::number(discount);
        c.parts = parts;
        c.close = true;
        return c;
    }

    // The stored card as the window shows it, the wages item taken from the counter's defaults.
    RepairCard loaded(const QString& guid)
    {
        // value() throws when load finds no card, so a missing card ends the test with an error
        // rather than giving an empty card.
        RepairCard stored = RepairCards::load(*data, guid).value().card;
        // Put back because a save with an empty wages item is refused, as the bad-value test
        // shows.
        stored.wagesItem = counter.wagesItem;
        return stored;
    }

    RepairPart part(const Item& item, const QString& count, double price) const
    {
        // Leaves the first two fields empty and zero, like the rows the edit test appends as new
        // ones; count and price stay text, as typed.
        return {{}, 0, item.guid, count, QString::number(price)};
    }

    // The sale invoice's net: its lines less its discount.
    double invoiceNet(const QString& invoice)
    {
        // The join repeats the invoice header once per line, so max takes the discount a.pr once,
        // where sum would count it once per line.
        return scalar(db(),
                      u"select coalesce(sum(p.amount*p.price),0)-max(coalesce(a.pr,0)) from au00 a"
                      u" join pu00 p on p.pguid=a.guid where a.guid=?"_s,
                      invoice)
            .toDouble();
    }
};

// Cases of the posting: the invoice's net is the card's total, and stock follows the invoice.
TEST_P(RepairCardsTest, AClosedCardPostsOneSaleInvoiceWhoseNetIsTheCardsTotal)
{
    const struct
    {
        const char* name;
        RepairCard card;
        QList<double> linePrices; // parts lines, then the wages line
    } cases[] = {
        {"profit 10 over counts 1 and 4",
         card({part(strips, u"1"_s, 100), part(strips, u"4"_s, 5)}, 10),
         {105, 6.25, 30}},
        {"a line with count 0 takes no share",
         card({part(strips, u"0"_s, 7), part(strips, u"2"_s, 10)}, 10),
         {7, 15, 30}},
        {"no parts: the wages line carries the profit", card({}, 10, 30), {40}},
        {"a discount", card({part(strips, u"3"_s, 10)}, 9, 20, 4), {13, 20}},
        {"a part priced in its second unit", card({part(boxes, u"2"_s, 130)}, 0, 0), {130, 0}},
    };
    // Profit is split evenly over the lines whose count is not zero, then spread over each line's
    // count. With 10 over counts 1 and 4: 100+5 = 105 and 5+5/4 = 6.25. A count-0 line stays at 7
    // and the other line takes all 10: 10+10/2 = 15. The discount is not spread into prices: 9/3 =
    // 3 gives 13, and the wages line stays 20.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RepairCards::Saved saved = RepairCards::save(*data, c.card, {});
        ASSERT_FALSE(saved.bill.isEmpty());
        // The tolerance grows with the number of lines, which allows rounding in each line's
        // price.
        EXPECT_NEAR(invoiceNet(saved.bill), saved.total, 0.001 * c.linePrices.size());
        // total() on the unsaved card must agree with what save reports.
        EXPECT_NEAR(saved.total, RepairCards::total(c.card), 1e-9);

        // Ordered by num, so prices compare in line order: parts first, wages line last.
        DbQuery lines = data->query(u"select price,num from pu00 where pguid=? order by num"_s);
        lines.bind(saved.bill).exec();
        QList<double> prices;
        while (lines.next())
            prices << lines.number(0);
        EXPECT_EQ(prices, c.linePrices);
        const std::optional<LoadedRepairCard> loaded = RepairCards::load(*data, saved.guid);
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(loaded->closed);
        EXPECT_EQ(loaded->bill, saved.bill);
        EXPECT_EQ(loaded->card.workState, int(RepairAlerts::Delivered));
        EXPECT_EQ(scalar(db(), u"select notes from au00 where guid=?"_s, saved.bill).toString(),
                  RepairPosting::invoiceNotes(saved.number));
    }
    // Two boxes of 12 pieces left the store, as did the strips of the counted lines.
    EXPECT_DOUBLE_EQ(posted(boxes, store1), -24);
    // The cases share one database, so these are sums over all of them; the count-0 line and the
    // card without parts move no stock.
    EXPECT_DOUBLE_EQ(posted(strips, store1), -(1 + 4 + 2 + 3));
    // Any entry from the fixture's mismatches() fails the test, and all entries are printed one
    // per line.
    EXPECT_TRUE(mismatches().isEmpty()) << mismatches().join(u'\n').toStdString();
}

TEST_P(RepairCardsTest, TheInvoiceTakesTheNextFreeSaleNumberAfterDeletions)
{
    // Two plain sales take numbers first; removing the first frees its number while the second's
    // stays taken.
    const QString first = save(document(InvoiceMode::sale(), {line(strips, 1, 1)})).guid;
    save(document(InvoiceMode::sale(), {line(strips, 1, 1)}));
    InvoiceSaver::remove(*data, first);
    const RepairCards::Saved saved =
        RepairCards::save(*data, card({part(strips, u"1"_s, 5)}, 0), {});
    // Every au00 row here is a sale, so a distinct count equal to the row count means the card's
    // invoice took a number no other sale holds.
    const int numbers =
        scalar(db(), u"select count(distinct num) from au00 where typef=1"_s).toInt();
    EXPECT_EQ(numbers, rows(u"au00"_s)) << "no two sales share a number";
    EXPECT_FALSE(saved.bill.isEmpty());
}

TEST_P(RepairCardsTest, AnOpenCardKeepsItsLinesAsEditedAndAClosedOneIsRefused)
{
    // Mixes strips and boxes so that removing the first part leaves the boxes line to be updated.
    RepairCard open = card({part(strips, u"1"_s, 5), part(boxes, u"1"_s, 9)}, 0);
    open.close = false;
    open.accessories.append({{}, 0, u"غطاء"_s});
    const RepairCards::Saved first = RepairCards::save(*data, open, {});
    EXPECT_TRUE(first.bill.isEmpty());
    EXPECT_EQ(rows(u"au00"_s), 0) << "an open card posts nothing";

    // Emptied rows are deleted, kept ones updated, new ones added.
    RepairCard edited = loaded(first.guid);
    // Drops the strips part, sets the boxes count to 3, clears the accessories and appends a work
    // with empty leading fields as a new row.
    edited.parts.removeFirst();
    edited.parts.first().count = u"3"_s;
    edited.accessories.clear();
    edited.works.append({{}, 0, counter.technician, counter.work, u"5"_s, {}});
    RepairCards::save(*data, edited, {});
    const RepairCard reloaded = loaded(first.guid);
    ASSERT_EQ(reloaded.parts.size(), 1);
    EXPECT_EQ(reloaded.parts.first().item, boxes.guid);
    EXPECT_EQ(reloaded.parts.first().count, u"3"_s);
    EXPECT_TRUE(reloaded.accessories.isEmpty());
    // The counter's card already held one work, so the added one makes two.
    EXPECT_EQ(reloaded.works.size(), 2);
    // One stored part row left shows that the removed line was deleted, not only dropped from the
    // loaded card.
    EXPECT_EQ(rows(u"ConvPart00"_s), 1);

    edited = reloaded;
    edited.close = true;
    const RepairCards::Saved closed = RepairCards::save(*data, edited, {});
    // Closing keeps the number the card got on its first save, and only now posts the invoice.
    EXPECT_EQ(closed.number, first.number);
    EXPECT_FALSE(closed.bill.isEmpty());
    // A second save of the same closed card must throw Refused with the closed message and leave
    // the single invoice as it was.
    try {
        RepairCards::save(*data, edited, {});
        ADD_FAILURE() << "a closed card was saved again";
    } catch (const RepairCards::Refused& e) {
        EXPECT_EQ(e.message(), RepairCards::ClosedMessage);
    }
    EXPECT_EQ(rows(u"au00"_s), 1);
}

TEST_P(RepairCardsTest, ACardWithABadValueWritesNothing)
{
    const struct
    {
        const char* name;
        std::function<void(RepairCard&)> spoil;
        QString message;
    } cases[] = {
        {"no customer", [](RepairCard& c) { c.customer.clear(); }, u"يجب ادخال الزبون"_s},
        {"no wages item", [](RepairCard& c) { c.wagesItem.clear(); }, u"ادخل حساب الاجور"_s},
        {"a discount with a fraction", [](RepairCard& c) { c.discount = u"1.5"_s; },
         u"الحسم يجب ان يكون عددا صحيحا"_s},
        {"a count that is no number", [](RepairCard& c) { c.parts.first().count = u"x"_s; },
         u"العدد «x» ليس رقماً"_s},
        {"a negative price", [](RepairCard& c) { c.parts.first().price = u"-5"_s; },
         u"السعر لا يكون سالباً"_s},
        {"a work without technician",
         [&](RepairCard& c) {
             // [&] captures the fixture for counter.work; the empty third field is the technician
             // left out.
             c.works.append({{}, 0, {}, counter.work, u"1"_s, {}});
         },
         u"يجب ادخال الفنيين"_s},
        {"a part that is not there", [](RepairCard& c) { c.parts.first().item = Guid::create(); },
         u"القطعة في السطر 1 غير موجودة"_s},
        {"a store that is not there", [](RepairCard& c) { c.store = Guid::create(); },
         u"المستودع غير موجود"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a card that would save, so the spoilt field alone causes the
        // refusal.
        RepairCard spoilt = card({part(strips, u"1"_s, 5)}, 10);
        c.spoil(spoilt);
        try {
            RepairCards::save(*data, spoilt, {});
            ADD_FAILURE() << "saved";
        } catch (const RepairCards::Refused& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        // Checked after every case, so a row left by any refused save shows up: a refusal writes
        // to none of the four tables.
        for (const QString& table : {u"Conserving00"_s, u"ConvPart00"_s, u"au00"_s, u"pu00"_s})
            EXPECT_EQ(rows(table), 0) << table.toStdString();
    }
}

// Two workstations close the same open card at once: one invoice.
TEST_P(RepairCardsTest, ClosingOneCardFromTwoConnectionsGivesOneInvoice)
{
    RepairCard open = card({part(strips, u"1"_s, 5)}, 0);
    open.close = false;
    // Saved open first and reloaded, so both threads close the same stored card with the same
    // contents.
    RepairCard closing = loaded(RepairCards::save(*data, open, {}).guid);
    closing.close = true;

    // Atomic because both threads update the counts.
    std::atomic<int> posted = 0;
    std::atomic<int> refused = 0;
    const auto closeOnce = [&] {
        // Each call opens its own connection under a unique name, since the two saves run on
        // separate threads at the same time.
        TDataMod other(u"other-"_s + QUuid::createUuid().toString(QUuid::Id128));
        other.open(settings);
        try {
            RepairCards::save(other, closing, {});
            ++posted;
        } catch (const RepairCards::Refused& e) {
            EXPECT_EQ(e.message(), RepairCards::ClosedMessage);
            ++refused;
        }
    };
    // The main thread closes the card too, racing the second thread; exactly one save may post and
    // the other must be refused.
    std::thread second(closeOnce);
    closeOnce();
    second.join();
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(rows(u"au00"_s), 1);
}

// Runs every TEST_P above once for each parameter the macro supplies.
VX_INSTANTIATE_ENGINE_TESTS(RepairCardsTest);
