/*
 * Checks InvoiceEntry, the logic behind the invoice entry grid. It covers reading an item into a
 * line with the unit and price that fit the invoice kind, changing the unit and the price list,
 * and finding items from typed text in a set order. It also covers similar items with their stock
 * and soon-expiring batches, turning grid rows into document lines and back, and the rounded total
 * of the window. The engine-backed tests use InvoiceEntryFixture; the plain tests cover deriving a
 * price from a total, the stock and price warnings, and the remembered party file.
 */
#include "core/documents/InvoiceEntry.h"

#include "core/db/DisplayFormat.h"
#include "core/documents/InvoiceLoader.h"
#include "core/setup/HomeFolder.h"
#include "support/InvoiceEntryFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Expectations are compared as the grid shows them, through DisplayFormat.
QString shown(double value)
{
    return DisplayFormat::number(value);
}

// Discount and rate left empty stay empty strings; windowTotal reads an empty rate as 1, as the
// "empty rate reads 1" case shows.
EntryLine figureLine(const QString& quantity, const QString& price, const QString& discount = {},
                     const QString& rate = {})
{
    EntryLine line;
    line.values.item = Guid::create();
    line.values.quantity = quantity;
    line.values.price = price;
    line.values.discount = discount;
    line.values.rate = rate;
    return line;
}

} // namespace

class InvoiceEntryTest : public InvoiceEntryFixture
{
};

// Entering an item takes its default unit at the price of the invoice's kind; another unit, or a
// list of the price menu, prices by that unit.
TEST_P(InvoiceEntryTest, ALineTakesTheDefaultUnitAndThePriceOfTheInvoiceKind)
{
    // The item's default unit is 2; in these cases it costs 10 per unit 2 and 100 per unit 3 on
    // the purchase side, and 30 and 300 on the sale side.
    const Item item = addPricedItem(u"6001"_s, u"Aspirin"_s, 2);
    const std::optional<EntryItem> entry = InvoiceEntry::readItem(*data, item.guid);
    ASSERT_TRUE(entry.has_value());
    const struct
    {
        InvoiceMode mode;
        double entered; // unit 2
        double third;   // after choosing unit 3
    } cases[] = {
        {InvoiceMode::sale(), 30, 300},
        {InvoiceMode::purchase(), 10, 100},
        {InvoiceMode::openingStock(), 10, 100},
        // Returns keep the prices they were entered with when the unit changes.
        {InvoiceMode::saleReturn(), 30, 300},
        {InvoiceMode::purchaseReturn(), 10, 100},
    };
    for (const auto& c : cases) {
        // Folds the three mode fields into one number so that a failure shows which mode it came
        // from.
        SCOPED_TRACE(c.mode.saleSide * 100 + c.mode.openingStockMode * 10 + c.mode.returnKind);
        EntryLine line;
        // A store set on the line before takeItem is expected to survive it.
        line.values.store = store2;
        InvoiceEntry::takeItem(line, *entry, c.mode);
        EXPECT_EQ(line.name, u"Aspirin"_s);
        EXPECT_EQ(line.values.item, item.guid);
        EXPECT_EQ(line.values.unit, item.units.u2guid);
        EXPECT_EQ(line.unitName, u"شريط"_s);
        EXPECT_EQ(line.values.quantity, u"1"_s);
        EXPECT_EQ(line.values.price, shown(c.entered));
        EXPECT_EQ(line.total, shown(c.entered));
        EXPECT_EQ(line.values.store, store2);

        // Quantity 2 makes the total after the unit change equal twice the unit-3 price, e.g. 2 ×
        // 300 = 600 for a sale.
        line.values.quantity = u"2"_s;
        InvoiceEntry::changeUnit(line, *entry, 3, c.mode);
        EXPECT_EQ(line.values.unit, item.units.u3guid);
        EXPECT_EQ(line.unitName, u"علبة"_s);
        EXPECT_EQ(line.values.price, shown(c.third));
        EXPECT_EQ(line.total, shown(2 * c.third));

        // The half-wholesale list gives 200 for unit 3 in every mode, so the total becomes 2 × 200
        // = 400.
        InvoiceEntry::reprice(line, *entry, PriceList::HalfWholesale);
        EXPECT_EQ(line.values.price, u"200"_s);
        EXPECT_EQ(line.total, u"400"_s);
    }
}

TEST_P(InvoiceEntryTest, ADefaultUnitThatIsNotInUseReadsAsTheFirstUnit)
{
    const struct
    {
        int defaultUnit;
        bool thirdUnit;
        int expected;
    } cases[] = {{3, true, 3}, {3, false, 1}, {0, true, 1}, {7, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.defaultUnit);
        const Item item = addPricedItem(Guid::create(), u"x"_s, c.defaultUnit, c.thirdUnit);
        EntryLine line;
        InvoiceEntry::takeItem(line, *InvoiceEntry::readItem(*data, item.guid),
                               InvoiceMode::purchase());
        const QString units[] = {item.units.u1guid, item.units.u2guid, item.units.u3guid};
        EXPECT_EQ(line.values.unit, units[c.expected - 1]);
        // Purchase prices are 1, 10 and 100 for units 1 to 3, so 10^(unit − 1) shows which unit
        // the price was taken from.
        EXPECT_EQ(line.values.price, shown(std::pow(10, c.expected - 1)));
    }
}

TEST_P(InvoiceEntryTest, ATypedTextFindsTheCodeThenTheBarcodeThenTheNames)
{
    const Item coded = addPricedItem(u"100"_s, u"Beta"_s, 1);
    const Item barcoded = addPricedItem(u"200"_s, u"Alpha"_s, 1);
    // The barcode "100" equals coded's item code, so the case for "100" shows that the code match
    // is used and the barcode match is not.
    data->query(u"insert into Barcode00(guid,parentGuid,Barcode,num)values(?,?,?,1),(?,?,?,2)"_s)
        .bindAll(Guid::create(), barcoded.guid, u"100"_s, Guid::create(), barcoded.guid, u"777"_s)
        .exec();
    const struct
    {
        QString text;
        bool byCode;
        // With byCode set, "al" still finds Alpha by its name, since the lookup goes on to the
        // names; without it, "777" finds nothing because the barcode is not searched, and blank
        // text finds nothing.
        QStringList expected;
    } cases[] = {
        {u"100"_s, true, {coded.guid}},
        {u"777"_s, true, {barcoded.guid}},
        {u"al"_s, true, {barcoded.guid}},
        {u"alpha"_s, false, {barcoded.guid}},
        {u"777"_s, false, {}},
        {u"4711"_s, true, {}},
        {u"  "_s, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QStringList found;
        for (const EntryItem& item : InvoiceEntry::findItems(*data, c.text, c.byCode))
            found << item.guid;
        EXPECT_EQ(found, c.expected);
    }
}

TEST_P(InvoiceEntryTest, SimilarItemsBringTheirStockInTheInvoiceStore)
{
    const Item item = addPricedItem(u"1"_s, u"Original"_s, 1);
    const Item first = addPricedItem(u"2"_s, u"First"_s, 1);
    const Item second = addPricedItem(u"3"_s, u"Second"_s, 1);
    // The num column sets the order of the similar items: "early" (num 1, first) comes before
    // "late" (num 2, second).
    data->query(u"insert into Sim_Drug(guid,guidm1,guidm2,num,notes)values"
                u"(?,?,?,2,'late'),(?,?,?,1,'early')"_s)
        .bindAll(Guid::create(), item.guid, second.guid, Guid::create(), item.guid, first.guid)
        .exec();
    // Buying first puts stock in store1, read back below as 30.
    save(document(InvoiceMode::purchase(), {line(first, 2, 3)}));

    const QList<SubstituteCandidate> inStore =
        InvoiceEntry::substituteCandidates(*data, item.guid, store1);
    ASSERT_EQ(inStore.size(), 2);
    EXPECT_EQ(inStore[0].itemGuid, first.guid);
    EXPECT_EQ(inStore[0].notes, u"early"_s);
    EXPECT_EQ(inStore[0].quantity, 30);
    EXPECT_EQ(inStore[1].name, u"Second"_s);
    EXPECT_EQ(inStore[1].quantity, 0);
    // With no store given, the quantity reads 0.
    EXPECT_EQ(InvoiceEntry::substituteCandidates(*data, item.guid, {}).at(0).quantity, 0);
}

// Two batches of 10 expiring in 20 and 50 days and 15 sold: only the second still holds stock,
// 5 of it; a batch beyond the 60 days is not shown.
TEST_P(InvoiceEntryTest, SimilarItemsShowTheirBatchesThatExpireSoon)
{
    const Item item = addPricedItem(u"1"_s, u"Original"_s, 1);
    const Item similar = addPricedItem(u"2"_s, u"Similar"_s, 1);
    data->query(u"insert into Sim_Drug(guid,guidm1,guidm2,num)values(?,?,?,1)"_s)
        .bindAll(Guid::create(), item.guid, similar.guid)
        .exec();
    const QDate today = QDate::currentDate();
    const auto batch = [&](int days) {
        InvoiceLine l = line(similar, 1, 10);
        l.expiry = DisplayFormat::date(today.addDays(days));
        return l;
    };
    // Three batches of 10 minus 15 sold leaves 15 in stock, which counts the batch at 90 days;
    // only the 60-day window limits the expiring list.
    save(document(InvoiceMode::purchase(), {batch(20), batch(50), batch(90)}));
    save(document(InvoiceMode::sale(), {line(similar, 1, 15)}));

    const QList<SubstituteCandidate> candidates =
        InvoiceEntry::substituteCandidates(*data, item.guid, store1);
    ASSERT_EQ(candidates.size(), 1);
    EXPECT_EQ(candidates[0].quantity, 15);
    EXPECT_EQ(candidates[0].expiring, (QList<ExpiringStock>{{today.addDays(50), 5}}));
    EXPECT_EQ(candidates[0].expiry, today.addDays(50));
    // With no store given, no expiring batches are listed.
    EXPECT_TRUE(InvoiceEntry::substituteCandidates(*data, item.guid, {}).at(0).expiring.isEmpty());
}

// The grid's rows keep their numbers in the document; a stored document comes back one line per
// row, with its names and totals.
TEST_P(InvoiceEntryTest, GridLinesMakeTheDocumentAndComeBackFromIt)
{
    const Item item = addPricedItem(u"6001"_s, u"Aspirin"_s, 2);
    const EntryItem entry = *InvoiceEntry::readItem(*data, item.guid);
    // Three rows with the middle one left empty; documentLines skips it and keeps numbers 1 and 3.
    QList<EntryLine> grid(3);
    InvoiceEntry::takeItem(grid[0], entry, InvoiceMode::sale());
    InvoiceEntry::takeItem(grid[2], entry, InvoiceMode::sale());
    grid[2].values.quantity = u"4"_s;
    const QList<InvoiceLine> lines = InvoiceEntry::documentLines(grid);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].row, 1);
    EXPECT_EQ(lines[1].row, 3);

    const QString guid = save(document(InvoiceMode::sale(), lines)).guid;
    // Loading gives the lines rows 1 and 2; the second line's total of 120 is 4 × 30, the sale
    // price of unit 2.
    const QList<EntryLine> loaded = InvoiceEntry::loadedLines(*LoadInvoice(*data, guid));
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[1].name, u"Aspirin"_s);
    EXPECT_EQ(loaded[1].unitName, u"شريط"_s);
    EXPECT_EQ(loaded[1].storeName, u"مستودع 1"_s);
    EXPECT_EQ(loaded[1].total, u"120"_s);
    EXPECT_FALSE(loaded[1].values.guid.isEmpty());
    EXPECT_EQ(loaded[1].values.row, 2);
}

VX_INSTANTIATE_ENGINE_TESTS(InvoiceEntryTest);

// Every line counts round3(round3(q × p) × r − round3(q × p) × d / 100): the line discount is
// taken on the unconverted gross; then the percentage and the amount of the invoice.
TEST(InvoiceEntryTotals, TheWindowTotalRoundsEveryStepToThreeDecimalsTiesToEven)
{
    // Worked cases: 2 × 10 = 20 with 10% off 2 gives 20 × 3 − 2 = 58 at rate 3; 0.5 × 0.025 =
    // 0.0125 rounds down to 0.012 and 0.5 × 0.247 = 0.1235 rounds up to 0.124; 18.75 less 10% is
    // 16.875, less 1 is 15.875; 21 less 100% is 0, less 5 is −5.
    const struct
    {
        const char* name;
        QList<EntryLine> lines;
        QString percent;
        QString amount;
        double expected;
    } cases[] = {
        {"rate 3", {figureLine(u"2"_s, u"10"_s, u"10"_s, u"3"_s)}, {}, {}, 58},
        {"rate 1", {figureLine(u"2"_s, u"10"_s, u"10"_s, u"1"_s)}, {}, {}, 18},
        {"empty rate reads 1", {figureLine(u"2"_s, u"10"_s, u"10"_s)}, {}, {}, 18},
        {"empty quantity", {figureLine({}, u"10"_s)}, {}, {}, 0},
        {"tie down to even", {figureLine(u"0.5"_s, u"0.025"_s)}, {}, {}, 0.012},
        {"tie up to even", {figureLine(u"0.5"_s, u"0.247"_s)}, {}, {}, 0.124},
        {"percentage then amount", {figureLine(u"1"_s, u"18.75"_s)}, u"10"_s, u"1"_s, 15.875},
        {"expired goods with an amount", {figureLine(u"3"_s, u"7"_s)}, u"100"_s, u"5"_s, -5},
        {"lines without an item", {EntryLine{}, figureLine(u"1"_s, u"2"_s)}, {}, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(InvoiceEntry::windowTotal(c.lines, c.percent, c.amount), c.expected);
    }
}

TEST(InvoiceEntryTotals, TypingTheTotalDerivesThePrice)
{
    // A total of 10 over quantity 3 gives 3.333 at three decimals; with quantity zero or empty the
    // price stays 7, and an empty quantity is written back as "0".
    const struct
    {
        QString quantity;
        QString total;
        QString expectedQuantity;
        QString expectedPrice;
    } cases[] = {
        {u"3"_s, u"10"_s, u"3"_s, u"3.333"_s},
        // No quantity: the price stays.
        {u"0"_s, u"10"_s, u"0"_s, u"7"_s},
        {{}, u"10"_s, u"0"_s, u"7"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity.toStdString());
        EntryLine line = figureLine(c.quantity, u"7"_s);
        line.total = c.total;
        InvoiceEntry::priceFromTotal(line);
        EXPECT_EQ(line.values.quantity, c.expectedQuantity);
        EXPECT_EQ(line.values.price, DisplayFormat::number(c.expectedPrice.toDouble()));
    }
    EntryLine counted = figureLine(u"2"_s, u"1.5"_s);
    // addOne raises the quantity from 2 to 3 and recomputes the total as 3 × 1.5 = 4.5.
    InvoiceEntry::addOne(counted);
    EXPECT_EQ(counted.values.quantity, u"3"_s);
    EXPECT_EQ(counted.total, DisplayFormat::number(4.5));
}

TEST(InvoiceEntryWarnings, StockAndPriceWarningsFollowTheLimits)
{
    EntryItem item;
    // As the isShort cases show, 2 of unit {U2} need 24 of stock, so 23 is short; the wholesale
    // values make 9.5 fall below the purchase price and 10 not.
    item.units = {u"{U1}"_s, u"{U2}"_s, {}, 12, 1, u"حبة"_s, u"علبة"_s, {}};
    item.wholesale = {1, 10, 0};
    const struct
    {
        double max;
        double min;
        double stock;
        QStringList entered;
        // At entry every limit that applies is listed, while posting gives one warning; when stock
        // is negative, "negative" wins over "below minimum".
        std::optional<QString> posted;
    } cases[] = {
        {0, 0, 5, {}, std::nullopt},
        {0, 0, 0, {InvoiceEntry::NoStock}, InvoiceEntry::PostedStockNegative},
        {10, 0, 11, {InvoiceEntry::StockAboveMaximum}, InvoiceEntry::PostedStockAboveMaximum},
        {0, 5, 4, {InvoiceEntry::StockBelowMinimum}, InvoiceEntry::PostedStockBelowMinimum},
        {0,
         5,
         -1,
         {InvoiceEntry::StockBelowMinimum, InvoiceEntry::NoStock},
         InvoiceEntry::PostedStockNegative},
        // An upper limit below the lower one: both entry warnings, the lower one first when posted.
        {2,
         5,
         3,
         {InvoiceEntry::StockAboveMaximum, InvoiceEntry::StockBelowMinimum},
         InvoiceEntry::PostedStockBelowMinimum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock);
        // One item is reused for every case, with its limits overwritten each time.
        item.maxLimit = c.max;
        item.minLimit = c.min;
        EXPECT_EQ(InvoiceEntry::itemStockWarnings(item, c.stock), c.entered);
        EXPECT_EQ(InvoiceEntry::postedStockWarning(item, c.stock), c.posted);
    }

    EntryLine boxes = figureLine(u"2"_s, u"9.5"_s);
    boxes.values.unit = u"{U2}"_s;
    EXPECT_TRUE(InvoiceEntry::isShort(item, boxes, 23));
    EXPECT_FALSE(InvoiceEntry::isShort(item, boxes, 24));
    EXPECT_TRUE(InvoiceEntry::isBelowPurchasePrice(item, boxes));
    boxes.values.price = u"10"_s;
    EXPECT_FALSE(InvoiceEntry::isBelowPurchasePrice(item, boxes));
}

TEST(InvoiceEntryDefaults, TheRememberedPartyAndStoreLiveInDefaultTxt)
{
    QTemporaryDir dir;
    const HomeFolder home(dir.path());
    EXPECT_FALSE(InvoiceEntry::readRememberedParty(home).has_value());

    const RememberedParty party{u"{P}"_s, u" 7 - زبون "_s, u"{S}"_s, u"1 - مستودع"_s};
    ASSERT_TRUE(InvoiceEntry::writeRememberedParty(home, party));
    const std::optional<RememberedParty> read = InvoiceEntry::readRememberedParty(home);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->partyGuid, u"{P}"_s);
    // Surrounding spaces in the remembered text are dropped when it is read.
    EXPECT_EQ(read->partyText, u"7 - زبون"_s);
    EXPECT_EQ(read->storeGuid, u"{S}"_s);
    EXPECT_EQ(read->storeText, u"1 - مستودع"_s);

    // Forgetting the party empties Default.txt to zero bytes, and it then reads as nothing
    // remembered.
    ASSERT_TRUE(InvoiceEntry::writeRememberedParty(home, std::nullopt));
    EXPECT_FALSE(InvoiceEntry::readRememberedParty(home).has_value());
    EXPECT_EQ(QFile(home.file(u"Default.txt"_s)).size(), 0);

    QFile partial(home.file(u"Default.txt"_s));
    ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
    // A file with only the party key and text still reads, with the store left empty.
    partial.write("{P}\r\nname\r\n");
    partial.close();
    const std::optional<RememberedParty> partialRead = InvoiceEntry::readRememberedParty(home);
    ASSERT_TRUE(partialRead.has_value());
    EXPECT_EQ(partialRead->partyText, u"name"_s);
    EXPECT_TRUE(partialRead->storeGuid.isEmpty());
}
