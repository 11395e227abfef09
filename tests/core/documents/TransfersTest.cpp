/*
 * Tests saving and loading stock transfers between two stores, and each test runs once per
 * database engine. Each test builds TransferDocument values with the fixture's helpers and saves
 * them through Transfers::save. It then reads the posted stock of each item and store, the rows of
 * the transfer tables, and the mirrored pu00 lines held under au00 headers with num -4 on each
 * side. After every change the fixture's mismatches() must stay empty, so the posted stock keeps
 * matching what the documents give. Refused saves are caught as InvoiceSaver::Refused and their
 * messages compared word for word.
 */
#include "core/documents/Transfers.h"

#include "core/documents/Orders.h"
#include "support/InvoiceFixture.h"

using namespace Qt::Literals::StringLiterals;

// Adds a third store and helpers that build transfers from store1 to store2 on the fixture's day
// and read back what a save wrote.
class TransfersTest : public InvoiceFixture
{
protected:
    QString store3 = Guid::create();

    void prepareDatabase() override
    {
        InvoiceFixture::prepareDatabase();
        // Given number 3; the step that moves a transfer's source away from store1 uses it.
        addStore(store3, 3);
    }

    TransferLine transferLine(const Item& item, int unit, double quantity) const
    {
        // The first field is left empty, so the line has no key yet and is saved as a new line.
        // The unit is picked by its position in the item's units, and the quantity is passed as
        // text, as the grid would hold it.
        return {{}, item.guid, item.units.guid(unit), QString::number(quantity), {}};
    }

    TransferDocument transfer(const QList<TransferLine>& lines) const
    {
        // Always from store1 to store2 on the fixture's day; the empty first field makes it a new
        // transfer.
        return {{}, store1, store2, day, {}, lines};
    }

    Transfers::Saved saveTransfer(const TransferDocument& document)
    {
        try {
            // A refusal fails the test but returns an empty Saved, so the checks that follow still
            // run and report their own differences.
            return Transfers::save(*data, document, {});
        } catch (const InvoiceSaver::Refused& e) {
            ADD_FAILURE() << "refused: " << e.what();
            return {};
        }
    }

    QString transferRefusal(const TransferDocument& document)
    {
        try {
            // An empty result means the save was accepted and its writes stay in the database.
            Transfers::save(*data, document, {});
            return {};
        } catch (const InvoiceSaver::Refused& e) {
            return e.message();
        }
    }

    TransferDocument loaded(const QString& guid) { return Transfers::load(*data, guid)->document; }

    int mirrorLines(int side)
    {
        // Counts the pu00 lines whose au00 header has num -4 and the given typef. The tests expect
        // one such line on each side, 0 and 1, for every transfer line.
        return scalar(db(),
                      u"select count(*) from pu00 p join au00 a on a.guid=p.pguid"
                      u" where a.num=-4 and a.typef=?"_s,
                      side)
            .toInt();
    }
};

// Each step of a transfer's life, followed by the stock of both stores and the check that the
// posted stock still equals what the documents give.
TEST_P(TransfersTest, StockFollowsEveryChangeOfATransfer)
{
    QString guid;
    // Pairs a change with the stock expected right after it, in pieces, for boxes in the three
    // stores and strips in the first two.
    struct Step
    {
        const char* what;
        std::function<void()> act;
        double boxes1, boxes2, boxes3, strips1, strips2;
    };
    // Here unit 2 of boxes holds 12 pieces: 2 boxes post -24 in store1 and +24 in store2, and 3
    // boxes post 36. Moving the source to store3 gives store1 its 36 back and takes them from
    // store3, while store2 keeps them.
    const QList<Step> steps{
        {"2 boxes of 12 move as 24 pieces",
         [&] { guid = saveTransfer(transfer({transferLine(boxes, 2, 2)})).guid; }, -24, 24, 0, 0,
         0},
        {"the quantity goes from 2 to 3 boxes",
         [&] {
             TransferDocument d = loaded(guid);
             d.lines[0].quantity = u"3"_s;
             saveTransfer(d);
         },
         -36, 36, 0, 0, 0},
        {"a line is added",
         [&] {
             TransferDocument d = loaded(guid);
             d.lines.append(transferLine(strips, 1, 5));
             saveTransfer(d);
         },
         -36, 36, 0, -5, 5},
        {"the source becomes store 3",
         [&] {
             TransferDocument d = loaded(guid);
             d.from = store3;
             saveTransfer(d);
         },
         0, 36, -36, 0, 5},
        {"the boxes line is deleted",
         [&] {
             TransferDocument d = loaded(guid);
             d.lines.removeFirst();
             saveTransfer(d);
         },
         0, 0, 0, 0, 5},
    };
    // Each step runs on the state the one before left, so the order of the list matters.
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(posted(boxes, store1), step.boxes1) << step.what;
        EXPECT_EQ(posted(boxes, store2), step.boxes2) << step.what;
        EXPECT_EQ(posted(boxes, store3), step.boxes3) << step.what;
        EXPECT_EQ(posted(strips, store1), step.strips1) << step.what;
        EXPECT_EQ(posted(strips, store2), step.strips2) << step.what;
        EXPECT_EQ(mismatches(), QStringList()) << step.what;
    }
    // After all the edits the transfer keeps one line in Pu00Trans, the strips line left once the
    // boxes line was deleted, and one mirrored line on each side.
    EXPECT_EQ(rows(u"Pu00Trans"_s), 1);
    EXPECT_EQ(mirrorLines(0), 1);
    EXPECT_EQ(mirrorLines(1), 1);
}

// A stored line keeps its key and number however the grid around it changes: empty rows between
// lines and new lines never renumber or duplicate it.
TEST_P(TransfersTest, ALineIsKnownByItsKeyNotByItsRow)
{
    // The empty middle row is not stored, so the loaded transfer holds two lines.
    const QString guid =
        saveTransfer(transfer({transferLine(boxes, 1, 1), {}, transferLine(strips, 1, 2)})).guid;
    TransferDocument d = loaded(guid);
    ASSERT_EQ(d.lines.size(), 2);
    // The strips line comes first now, with a new line before it and an empty row between.
    d.lines = {transferLine(boxes, 1, 4), {}, d.lines[1], d.lines[0]};
    // d.lines[2] is the stored strips line, raised from 2 to 3. The stored boxes line keeps 1 and
    // the new one adds 4, so store1 loses 5 boxes of unit 1.
    d.lines[2].quantity = u"3"_s;
    saveTransfer(d);

    // Three rows, not four: the empty row adds nothing, and the two stored lines are updated under
    // their own keys rather than written again.
    EXPECT_EQ(rows(u"Pu00Trans"_s), 3);
    EXPECT_EQ(mirrorLines(1), 3);
    EXPECT_EQ(posted(boxes, store1), -5);
    EXPECT_EQ(posted(strips, store1), -3);
    EXPECT_EQ(posted(strips, store2), 3);
    EXPECT_EQ(mismatches(), QStringList());
    // Every transfer line has its own number, shared by its two mirrored lines.
    EXPECT_EQ(scalar(db(), u"select count(distinct num) from Pu00Trans"_s).toInt(), 3);
    EXPECT_EQ(scalar(db(), u"select count(distinct num) from pu00"_s).toInt(), 3);
}

TEST_P(TransfersTest, BadTransfersAreRefusedAndWriteNothing)
{
    const QString stored = saveTransfer(transfer({transferLine(boxes, 1, 1)})).guid;
    const QString foreignLine = Guid::create();
    struct Case
    {
        const char* what;
        std::function<void(TransferDocument&)> change;
        QString message;
    };
    const QList<Case> cases{
        {"no source", [](TransferDocument& d) { d.from.clear(); }, u"ادخل المستودع الأول"_s},
        {"no destination", [](TransferDocument& d) { d.to.clear(); }, u"ادخل المستودع الثاني"_s},
        {"one store", [&](TransferDocument& d) { d.to = store1; },
         u"لا يسمح بالمناقلة ضمن نفس المستودع"_s},
        {"no lines", [](TransferDocument& d) { d.lines.clear(); }, u"يجب ادخال مناقلة مواد"_s},
        {"a bad quantity", [](TransferDocument& d) { d.lines[0].quantity = u"-1"_s; },
         u"الكمية في السطر 1 يجب ان تكون رقما غير سالب"_s},
        {"an unknown item", [](TransferDocument& d) { d.lines[0].item = Guid::create(); },
         u"المادة في السطر 1 غير موجودة"_s},
        {"an unknown store", [](TransferDocument& d) { d.to = Guid::create(); },
         u"ادخل اسم المستودع"_s},
        {"a line of another transfer", [&](TransferDocument& d) { d.lines[0].guid = foreignLine; },
         u"السطر ليس من اقلام هذه المناقلة"_s},
    };
    // Each case starts from a fresh load of the stored transfer, so no change carries into the
    // next case.
    for (const Case& c : cases) {
        TransferDocument d = loaded(stored);
        c.change(d);
        EXPECT_EQ(transferRefusal(d), c.message) << c.what;
        // A refused save writes nothing: the header tables and the stock stay as the stored
        // transfer of one box left them.
        EXPECT_EQ(rows(u"Au00Trans"_s), 1) << c.what;
        EXPECT_EQ(rows(u"Au00"_s), 2) << c.what;
        EXPECT_EQ(posted(boxes, store1), -1) << c.what;
        EXPECT_EQ(posted(boxes, store2), 1) << c.what;
    }
}

TEST_P(TransfersTest, ATransferWhoseDocumentsWereCarriedOverIsOnlyShown)
{
    const QString guid = saveTransfer(transfer({transferLine(boxes, 1, 1)})).guid;
    // Removing every pu00 and au00 row leaves only the transfer's own tables.
    data->query(u"delete from pu00"_s).exec();
    data->query(u"delete from au00"_s).exec();

    const std::optional<LoadedTransfer> shown = Transfers::load(*data, guid);
    ASSERT_TRUE(shown);
    // With its mirrored documents gone, the transfer still loads, but only for display. A save of
    // exactly what was shown is refused with that same reason.
    EXPECT_FALSE(shown->readOnlyReason.isEmpty());
    EXPECT_EQ(transferRefusal(shown->document), shown->readOnlyReason);
    EXPECT_EQ(shown->number, 1);
    EXPECT_EQ(Transfers::findByNumber(*data, 1), guid);
}

// Transfers, invoices, orders and their executions, edits and deletions in one table: after
// each, the posted stock equals what the documents give.
TEST_P(TransfersTest, AnyMixOfWritersKeepsTheStockCheckClean)
{
    QString sale, order, moved;
    // The steps run in order, each on the state of the ones before, and the stock check follows
    // every one.
    const QList<std::pair<const char*, std::function<void()>>> steps{
        {"purchase", [&] { save(document(InvoiceMode::purchase(), {line(boxes, 3, 1)})); }},
        {"sale", [&] { sale = save(document(InvoiceMode::sale(), {line(boxes, 2, 2)})).guid; }},
        {"purchase order",
         [&] { order = save(document(InvoiceMode::purchaseOrder(), {line(strips, 2, 4)})).guid; }},
        {"transfer", [&] { moved = saveTransfer(transfer({transferLine(boxes, 2, 5)})).guid; }},
        {"sale edited", [&] { edit(sale, [](InvoiceDocument& d) { d.lines[0].gift = u"2"_s; }); }},
        {"order executed", [&] { Orders::execute(*data, order, {}); }},
        {"transfer reversed",
         [&] {
             TransferDocument d = loaded(moved);
             std::swap(d.from, d.to);
             saveTransfer(d);
         }},
        {"executed order edited",
         [&] { edit(order, [](InvoiceDocument& d) { d.lines[0].quantity = u"1"_s; }); }},
        {"sale deleted", [&] { InvoiceSaver::remove(*data, sale); }},
    };
    for (const auto& [what, act] : steps) {
        act();
        EXPECT_EQ(mismatches(), QStringList()) << what;
    }
    // The reversed transfer moves the 5 boxes back and 5 more.
    EXPECT_EQ(posted(boxes, store1), 144 + 60);
    EXPECT_EQ(posted(boxes, store2), -60);
    // The executed order of 4 strips in unit 2 was cut to 1, leaving 10 pieces. The deleted sale
    // puts its 24 boxes back into store1, so only the purchase and the reversed transfer count
    // there.
    EXPECT_EQ(posted(strips, store1), 10);
}

VX_INSTANTIATE_ENGINE_TESTS(TransfersTest);
