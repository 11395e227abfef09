/*
 * Checks the stock reports of the admin report command against figures recomputed in the test from
 * the raw document tables. The fixture swaps its small shop for a seeded demo shop and then writes
 * edge lines by hand. Shop reads stores, item cards and executed document lines with plain
 * queries, and its quantities, mostSold and yearly methods rebuild the expected rows of each
 * report. Each test runs a report with --json, takes the last row off as totals and compares the
 * remaining rows one by one. Other tests read back the written workbooks and PDFs, and check
 * refusals and the --list output.
 */
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/demo/DemoData.h"
#include "support/AdminFixture.h"
#include "support/MoneyFixture.h"
#include "support/PdfText.h"
#include "support/SheetCells.h"

#include <QFile>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <array>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Reports round to three places and the sums are doubles, so values are compared within this
// margin rather than exactly.
constexpr double Tolerance = 1e-6;
// The demo data runs up to this day, and the last-year period of the most-sold test ends on it.
const QDate LastDay(2026, 6, 30);
// Every hand-written edge line is dated on this day, so a one-day period on it takes them in.
const QDate EdgeDay(2026, 4, 15);
const QDate SpringFrom(2026, 3, 1);
const QDate SpringTo(2026, 5, 31);

// The demo's stores by number.
enum StoreIndex
{
    // Positions in Shop::stores, which lists stores by nnum then guid; the tests use .at up to 2,
    // so the demo must hold at least three stores.
    MainStore = 0,
    PharmacyStore = 1,
    BranchStore = 2
};

// The date form passed to --from and --to.
QString iso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

// One item card from mat00: its unit keys u1 to u3, how many first units the second and third
// units hold, and price1, which values the quantities report.
struct Card
{
    QString code;
    QString name;
    QString u1;
    QString u2;
    QString u3;
    double fact2 = 1;
    double fact3 = 1;
    double price1 = 0;
};

// One line of an executed document together with its header's party, typef, number and date.
// Amount is counted in the line's unit, while gift is added as first units.
struct StockLine
{
    QString item;
    QString store;
    QString unit;
    QString unitName;
    QString party;
    int typef = 0;
    int num = 0;
    QDate date;
    double amount = 0;
    double gift = 0;
};

// Whether a line without a unit name counts as the first unit or, like any key that is none of the
// item's, as nothing.
enum class Unnamed
{
    First,
    ByKey
};

// First units in one unit of the line; nothing for a unit that is none of the item's.
std::optional<double> factorOf(const Card& card, const StockLine& entry, Unnamed unnamed)
{
    // The first unit key wins, then an empty name under Unnamed::First. So the edge sale's last
    // line, keyed to the second unit but unnamed, counts its 6 as 6 first units under First but 6
    // × fact2 under ByKey, while an unnamed unknown key gives 1 or nothing.
    if (entry.unit == card.u1 || (unnamed == Unnamed::First && entry.unitName.isEmpty()))
        return 1.0;
    if (entry.unit == card.u2)
        return card.fact2;
    if (entry.unit == card.u3)
        return card.fact3;
    return std::nullopt;
}

// The shop read back with plain queries: the stores by number, the item cards and every line of
// an executed document.
struct Shop
{
    // Store keys by position; StoreIndex names the positions.
    QStringList stores;
    QHash<QString, Card> cards;
    // Only lines whose header has ch=1, so the never-executed edge sale is absent from every
    // expected figure.
    QList<StockLine> lines;

    explicit Shop(const TDataMod& data)
    {
        // Ordering by nnum, then guid, keeps positions stable for StoreIndex.
        DbQuery depots = data.query(u"select guid from Depot00 order by nnum,guid"_s);
        depots.exec();
        while (depots.next())
            stores << depots.guid(0);

        DbQuery items = data.query(u"select guid,matnum,matname,u1guid,u2guid,u3guid,fact2,"
                                   u"fact3,price1 from mat00"_s);
        items.exec();
        // A null fact2 or fact3 is read as 1 rather than 0.
        while (items.next())
            cards.insert(items.guid(0), {items.text(1), items.text(2), items.guid(3), items.guid(4),
                                         items.guid(5), items.isNull(6) ? 1 : items.number(6),
                                         items.isNull(7) ? 1 : items.number(7), items.number(8)});

        DbQuery found = data.query(
            u"select p.matguid,p.depguid,p.unitguid,p.nunit,a.cguid,a.typef,a.num,a.chdate,"
            u"p.amount,p.geft from pu00 p join au00 a on a.guid=p.pguid where a.ch=1"_s);
        found.exec();
        while (found.next())
            lines.append({found.guid(0), found.guid(1), found.guid(2), found.text(3), found.guid(4),
                          found.integer(5), found.integer(6), found.date(7), found.number(8),
                          found.number(9)});
    }

    // (store, item) → first units held: what the purchase side brings, gifts included, less what
    // the sale side takes.
    QMap<std::pair<QString, QString>, double> quantities() const
    {
        // Pairs with no lines stay absent; callers read them as 0.
        QMap<std::pair<QString, QString>, double> held;
        for (const StockLine& entry : lines) {
            const std::optional<double> factor =
                factorOf(cards.value(entry.item), entry, Unnamed::First);
            // Lines of unknown items, and named lines in a unit none of the item's, add nothing.
            // Otherwise amount times factor plus gift is added for typef 0 and taken away for any
            // other typef. The edge sale's first line, 2 second units with gift 3, takes 2 × fact2
            // + 3.
            if (cards.contains(entry.item) && factor)
                held[{entry.store, entry.item}] +=
                    (entry.typef == 0 ? 1 : -1) * (entry.amount * *factor + entry.gift);
        }
        return held;
    }

    // Item → first units sold in [from, to]; every item of the period's sale-side documents
    // but the opening stock and transfers, those only given back to a supplier with 0.
    QHash<QString, double> mostSold(const QDate& from, const QDate& to) const
    {
        QHash<QString, double> sold;
        for (const StockLine& entry : lines) {
            // Only sale-side lines in the period count; opening-stock lines and lines numbered -4
            // are skipped before the item is even listed.
            if (entry.typef != 1 || entry.party == PseudoParty::OpeningStock || entry.num == -4 ||
                entry.date < from || entry.date > to)
                continue;
            // The entry is made before the return check, so an item only given back to a supplier
            // still gets a row, with 0.
            double& quantity = sold[entry.item];
            // Here an unnamed line counts by its key, a key none of the item's adds 0 through
            // value_or, and gifts are not counted.
            if (entry.party != PseudoParty::PurchaseReturn)
                quantity += entry.amount *
                            factorOf(cards.value(entry.item), entry, Unnamed::ByKey).value_or(0);
        }
        // Rounded to three places after summing, as the report's figure is compared.
        for (double& quantity : sold)
            quantity = round3(quantity);
        return sold;
    }

    // Item → first units the store's sale side took each month of the year, transfers aside.
    QHash<QString, std::array<double, 12>> yearly(int year, const QString& store) const
    {
        QHash<QString, std::array<double, 12>> months;
        for (const StockLine& entry : lines) {
            // Sale-side lines of the chosen store and year, lines numbered -4 left out; the amount
            // lands in month number minus one, with Unnamed::First, and gifts are not counted.
            if (entry.typef != 1 || entry.num == -4 || entry.store != store ||
                entry.date.year() != year)
                continue;
            // An item's months start at zero on its first line; items without lines stay absent.
            auto at = months.find(entry.item);
            if (at == months.end())
                at = months.insert(entry.item, std::array<double, 12>{});
            (*at)[size_t(entry.date.month() - 1)] +=
                entry.amount * factorOf(cards.value(entry.item), entry, Unnamed::First).value_or(0);
        }
        return months;
    }
};

} // namespace

// The stock reports of `vantorixa-admin report` on a small demo shop, their rows computed again
// from the tables line by line; with lines the saves never write: a transfer, units that are none
// of the item's, lines without a unit name, an unexecuted sale, a written-off sale and an
// oversold item.
class StockReportsAdminTest : public AdminFixture
{
protected:
    QString twoUnits; // an item with a named second unit
    QString other;    // another item

    void prepareDatabase() override
    {
        AdminFixture::prepareDatabase(); // the schema and, on PostgreSQL, the admin's options
        // The fixture's two-item shop makes way for the demo's.
        for (const QString& table : {u"mat00"_s, u"Depot00"_s, u"Customer00"_s})
            data->query(u"delete from "_s + table).exec();
        // The demo covers dates up to LastDay, and the yearly test expects sales in both 2025 and
        // 2026 from it.
        DemoData::Request request;
        request.items = 40;
        request.parties = 10;
        request.invoices = 300;
        request.seed = 23;
        request.until = LastDay;
        DemoData::fill(*data, request);
        // Edge lines come after the demo, since they use its stores, items and parties.
        addEdgeLines();
    }

    void addEdgeLines()
    {
        // Read before any edge line exists; only its stores and cards are used here.
        const Shop shop(*data);
        DbQuery items = data->query(u"select guid,coalesce(trim(unit2),''),fact2 from mat00"
                                    u" order by mn,guid"_s);
        items.exec();
        // Items in mn order: the first with a named second unit worth more than one first unit
        // becomes twoUnits, and the first other item seen becomes other, so the two are never the
        // same item.
        while (items.next()) {
            if (twoUnits.isEmpty() && !items.text(1).isEmpty() && items.number(2) > 1)
                twoUnits = items.guid(0);
            else if (other.isEmpty())
                other = items.guid(0);
        }
        // Without such an item, addEdgeLines returns here before writing any edge line.
        ASSERT_FALSE(twoUnits.isEmpty());
        const Card two = shop.cards.value(twoUnits);
        const Card one = shop.cards.value(other);
        // The buyer is the first party flagged Customer=1 by nnum.
        const QString buyer =
            scalar(db(), u"select guid from Customer00 where Customer=1 order by nnum"_s)
                .toString();
        const QString pharmacy = shop.stores.at(PharmacyStore);
        // A fresh key that no item has as a unit.
        const QString unknownUnit = Guid::create();

        // Seven first units of other move between the pharmacy and the branch on EdgeDay.
        MoneyRows::transfer(*data, other, one.u1, 7, EdgeDay, pharmacy,
                            shop.stores.at(BranchStore));
        const QString sale = MoneyRows::write(
            *data, {1,
                    buyer,
                    EdgeDay,
                    0,
                    // The second unit by key and name, with a gift; a unit none of the item's,
                    // its gift too; without a name, an unknown key and the second unit's key
                    // (first units in stock and the yearly table, by key in the sold figures).
                    {{2, 10, 0, 1, twoUnits, two.u2, 3},
                     {5, 10, 0, 1, other, unknownUnit, 2},
                     {4, 10, 0, 1, other, unknownUnit, 0},
                     {6, 10, 0, 1, twoUnits, two.u2, 1}},
                    0,
                    0,
                    1,
                    9001,
                    pharmacy});
        // Row 1 gets the item's own trimmed second-unit name and row 2 a name no item has; rows 3
        // and 4 keep no name, the case Unnamed decides.
        setUnitName(
            sale, 1,
            scalar(db(), u"select trim(unit2) from mat00 where guid=?"_s, twoUnits).toString());
        setUnitName(sale, 2, u"وحدة أخرى"_s);
        // Never executed: counts nowhere.
        MoneyRows::write(
            *data,
            {1, buyer, EdgeDay, 0, {{1000, 10, 0, 1, other, one.u1}}, 0, 0, 0, 9002, pharmacy});
        // Written off: a sale all the same.
        MoneyRows::write(
            *data,
            {1, buyer, EdgeDay, 0, {{3, 10, 0, 1, twoUnits, two.u1}}, 100, 0, 1, 9003, pharmacy});
        // More than the main store ever held.
        const QString mainStore = shop.stores.at(MainStore);
        // A sale of 100000 first units from the main store drives its stock of other far below
        // zero, which the negative checks rely on.
        MoneyRows::write(
            *data,
            {1, buyer, EdgeDay, 0, {{100000, 10, 0, 1, other, one.u1}}, 0, 0, 1, 9004, mainStore});
    }

    // Writes nunit straight into the line numbered row of the header's document.
    void setUnitName(const QString& header, int row, const QString& name)
    {
        data->query(u"update pu00 set nunit=? where pguid=? and num=?"_s)
            .bindAll(name, header, row)
            .exec();
    }

    // The rows of `report ARGUMENTS --json`, its totals last.
    QList<QJsonObject> jsonReport(const QStringList& arguments)
    {
        // Every report is run with --json appended; the last row it prints holds the totals, and
        // callers take it off.
        const Result result =
            admin(QStringList{u"report"_s} + arguments + QStringList{u"--json"_s});
        // A report must succeed without any error line for its rows to count.
        EXPECT_EQ(result.exitCode, 0) << result.errorLines.join(u'\n').toStdString();
        EXPECT_TRUE(result.errorLines.isEmpty());
        return result.out;
    }
};

TEST_P(StockReportsAdminTest, QuantitiesFollowTheLinesOfEveryStoreAndItem)
{
    const Shop shop(*data);
    const auto expected = shop.quantities();
    // Once for every store (an empty store passes no option) and once for the pharmacy only.
    for (const QString& store : {QString(), shop.stores.at(PharmacyStore)}) {
        SCOPED_TRACE(store.toStdString());
        QList<QJsonObject> found =
            jsonReport(store.isEmpty() ? QStringList{u"quantities"_s}
                                       : QStringList{u"quantities"_s, u"--store"_s, store});
        ASSERT_FALSE(found.isEmpty());
        const QJsonObject totals = found.takeLast();
        // One row per store and item pair, whether stocked or not: all stores times all cards, or
        // the cards alone for one store.
        ASSERT_EQ(found.size(), (store.isEmpty() ? shop.stores.size() : 1) * shop.cards.size());
        double total = 0;
        for (const QJsonObject& row : found) {
            const QString item = row.value(u"item"_s).toString();
            const QString rowStore = row.value(u"store"_s).toString();
            SCOPED_TRACE((rowStore + u' ' + item).toStdString());
            ASSERT_TRUE(shop.cards.contains(item));
            ASSERT_TRUE(shop.stores.contains(rowStore));
            if (!store.isEmpty()) {
                EXPECT_EQ(rowStore, store);
            }
            // A pair with no lines expects quantity 0.
            const double quantity = expected.value({rowStore, item});
            // The price is rounded first, then the product: quantity 3 at price1 1.2344 is
            // round3(3 × 1.234) = 3.702.
            const double value = round3(quantity * round3(shop.cards[item].price1));
            EXPECT_EQ(row.value(u"code"_s).toString(), shop.cards[item].code);
            EXPECT_NEAR(row.value(u"quantity"_s).toDouble(), quantity, Tolerance);
            EXPECT_NEAR(row.value(u"value"_s).toDouble(), value, Tolerance);
            total += value;
        }
        // The totals row counts the item rows and sums their values.
        EXPECT_EQ(totals.value(u"lines"_s).toInt(), found.size());
        EXPECT_NEAR(totals.value(u"total"_s).toDouble(), total, Tolerance);
    }

    // The negative report holds exactly the pairs below zero.
    QList<QJsonObject> negative = jsonReport({u"negative-quantities"_s});
    ASSERT_FALSE(negative.isEmpty());
    // The totals row is dropped.
    negative.removeLast();
    QSet<std::pair<QString, QString>> below;
    for (auto at = expected.cbegin(); at != expected.cend(); ++at)
        if (at.value() < 0)
            below.insert(at.key());
    // The oversold main-store pair must be among the expected negatives, so the comparison below
    // is not empty.
    EXPECT_TRUE(below.contains({shop.stores.at(MainStore), other}));
    QSet<std::pair<QString, QString>> listed;
    for (const QJsonObject& row : negative) {
        const std::pair key{row.value(u"store"_s).toString(), row.value(u"item"_s).toString()};
        listed.insert(key);
        EXPECT_NEAR(row.value(u"quantity"_s).toDouble(), expected.value(key), Tolerance);
    }
    EXPECT_EQ(listed, below);
    // Equal sets and equal sizes together mean no pair is listed twice.
    EXPECT_EQ(listed.size(), negative.size());
}

TEST_P(StockReportsAdminTest, MostSoldFollowsTheSalesOfThePeriodMostFirst)
{
    const Shop shop(*data);
    const struct
    {
        QDate from;
        QDate to;
    } periods[] = {{SpringFrom, SpringTo}, {LastDay.addDays(-364), LastDay}, {EdgeDay, EdgeDay}};
    for (const auto& period : periods) {
        SCOPED_TRACE((iso(period.from) + u' ' + iso(period.to)).toStdString());
        const QHash<QString, double> expected = shop.mostSold(period.from, period.to);
        QList<QJsonObject> found =
            jsonReport({u"most-sold"_s, u"--from"_s, iso(period.from), u"--to"_s, iso(period.to)});
        ASSERT_FALSE(found.isEmpty());
        const QJsonObject totals = found.takeLast();
        ASSERT_EQ(found.size(), expected.size());
        // At least two rows, so the ordering check below compares something.
        ASSERT_GE(found.size(), 2);
        EXPECT_EQ(totals.value(u"rows"_s).toInt(), found.size());
        double total = 0;
        for (qsizetype i = 0; i < found.size(); ++i) {
            const QString item = found[i].value(u"item"_s).toString();
            // A default of -1 makes a missing sold field fail instead of reading as 0.
            const double sold = found[i].value(u"sold"_s).toDouble(-1);
            const QString name = found[i].value(u"name"_s).toString();
            SCOPED_TRACE(item.toStdString());
            ASSERT_TRUE(expected.contains(item));
            EXPECT_NEAR(sold, expected.value(item), Tolerance);
            EXPECT_EQ(name, shop.cards[item].name);
            total += sold;
            if (i + 1 < found.size()) {
                const double next = found[i + 1].value(u"sold"_s).toDouble();
                // Rows fall by sold; rows with equal figures are ordered by name, ascending.
                EXPECT_GE(sold, next);
                if (sold == next) {
                    EXPECT_LE(name, found[i + 1].value(u"name"_s).toString());
                }
            }
        }
        EXPECT_NEAR(totals.value(u"sold"_s).toDouble(), total, Tolerance);
    }
}

TEST_P(StockReportsAdminTest, YearlySalesFollowTheStoresSalesMonthByMonth)
{
    const Shop shop(*data);
    const struct
    {
        int year;
        int store;
    } cases[] = {{2026, PharmacyStore}, {2026, MainStore}, {2025, BranchStore}};
    for (const auto& c : cases) {
        const QString store = shop.stores.at(c.store);
        SCOPED_TRACE(std::to_string(c.year) + ' ' + store.toStdString());
        const auto expected = shop.yearly(c.year, store);
        QList<QJsonObject> found = jsonReport(
            {u"yearly-sales"_s, u"--year"_s, QString::number(c.year), u"--store"_s, store});
        ASSERT_FALSE(found.isEmpty());
        const QJsonObject totals = found.takeLast();
        // One row for every item, whether or not the store sold it that year.
        ASSERT_EQ(found.size(), shop.cards.size());
        EXPECT_EQ(totals.value(u"rows"_s).toInt(), found.size());
        double total = 0;
        for (const QJsonObject& row : found) {
            const QString item = row.value(u"item"_s).toString();
            SCOPED_TRACE(item.toStdString());
            ASSERT_TRUE(shop.cards.contains(item));
            EXPECT_EQ(row.value(u"code"_s).toString(), shop.cards[item].code);
            // An item absent from the expected map reads as twelve zeros, since QHash::value
            // returns a value-initialised array.
            const std::array<double, 12> months = expected.value(item);
            double itemTotal = 0;
            for (int m = 0; m < 12; ++m) {
                EXPECT_NEAR(row.value(u"m%1"_s.arg(m + 1)).toDouble(-1), months[size_t(m)],
                            Tolerance)
                    << "month " << m + 1;
                itemTotal += months[size_t(m)];
            }
            EXPECT_NEAR(row.value(u"total"_s).toDouble(-1), itemTotal, Tolerance);
            // The average is the year's total over 12, rounded to three places.
            EXPECT_NEAR(row.value(u"average"_s).toDouble(-1), round3(itemTotal / 12), Tolerance);
            total += itemTotal;
        }
        // Each case must have sales, or the month checks could pass on zeros alone.
        EXPECT_GT(total, 0);
        EXPECT_NEAR(totals.value(u"total"_s).toDouble(), total, Tolerance);
    }
}

TEST_P(StockReportsAdminTest, WorkbooksCarryTitlesHeadingsAndRows)
{
    const Shop shop(*data);
    const QString pharmacy = shop.stores.at(PharmacyStore);
    // A code of digits with a leading zero stays as typed.
    data->query(u"update mat00 set matnum='00420' where guid=?"_s).bind(twoUnits).exec();

    const QString yearly = outFile(u"MD_Year.xlsx"_s);
    const Result written = admin({u"report"_s, u"yearly-sales"_s, u"--year"_s, u"2026"_s,
                                  u"--store"_s, pharmacy, u"--out"_s, yearly});
    ASSERT_EQ(written.exitCode, 0) << written.errorLines.join(u'\n').toStdString();
    ASSERT_EQ(written.out.size(), 1);
    EXPECT_EQ(written.out[0].value(u"file"_s).toString(), yearly);
    // The JSON run gives twoUnits' position; its sheet row is that index plus 5, since headings
    // sit on row 4.
    const QList<QJsonObject> yearRows =
        jsonReport({u"yearly-sales"_s, u"--year"_s, u"2026"_s, u"--store"_s, pharmacy});
    qsizetype index = -1;
    for (qsizetype i = 0; i < yearRows.size(); ++i)
        if (yearRows[i].value(u"item"_s).toString() == twoUnits)
            index = i;
    ASSERT_GE(index, 0);
    const QJsonObject& sold = yearRows[index];
    const QString row = QString::number(index + 5);

    const QMap<QString, QString> yearCells = SheetCells::read(yearly);
    const QList<std::pair<QString, QString>> yearTexts{
        {u"D2"_s, u"STORES ISSUE SHEET"_s},
        {u"D3"_s, u"DUTY PAID ITEMS - CONSUMABLES"_s},
        {u"B4"_s, u"باركود"_s},
        {u"C4"_s, u"اسم المادة"_s},
        {u"D4"_s, u"ك2"_s},
        {u"O4"_s, u"ك1"_s},
        {u"Q4"_s, u"اجمالي مبيعات"_s},
        {u"B"_s + row, u"00420"_s},
        {u"C"_s + row, shop.cards[twoUnits].name},
    };
    for (const auto& [cell, text] : yearTexts)
        EXPECT_EQ(yearCells.value(cell), text) << cell.toStdString();
    for (int m = 0; m < 12; ++m) {
        // Months 1 to 12 sit in columns D to O, and the year's total in Q.
        const QString cell = QChar(char16_t(u'D' + m)) + row;
        EXPECT_NEAR(yearCells.value(cell).toDouble(), sold.value(u"m%1"_s.arg(m + 1)).toDouble(),
                    Tolerance)
            << cell.toStdString();
    }
    EXPECT_GT(sold.value(u"total"_s).toDouble(), 0);
    EXPECT_NEAR(yearCells.value(u"Q"_s + row).toDouble(), sold.value(u"total"_s).toDouble(),
                Tolerance);

    const QString negative = outFile(u"Negative Amount Materials.xlsx"_s);
    const Result negativeWritten =
        admin({u"report"_s, u"negative-quantities"_s, u"--out"_s, negative});
    ASSERT_EQ(negativeWritten.exitCode, 0) << negativeWritten.errorLines.join(u'\n').toStdString();
    const QList<QJsonObject> negativeRows = jsonReport({u"negative-quantities"_s});
    index = -1;
    // Stopping at i + 1 keeps the totals row out of the search.
    for (qsizetype i = 0; i + 1 < negativeRows.size(); ++i)
        if (negativeRows[i].value(u"item"_s).toString() == other &&
            negativeRows[i].value(u"store"_s).toString() == shop.stores.at(MainStore))
            index = i;
    ASSERT_GE(index, 0);
    const QJsonObject& oversold = negativeRows[index];
    // The same offset: the first data row is 5.
    const QString negativeRow = QString::number(index + 5);
    const QMap<QString, QString> negativeCells = SheetCells::read(negative);
    const QList<std::pair<QString, QString>> negativeTexts{
        {u"D2"_s, u"Vanto Drug"_s},
        {u"D3"_s, u"المواد ذات الكميات السالبة"_s},
        {u"A4"_s, u"اسم المادة"_s},
        {u"B4"_s, u"اسم المستودع"_s},
        {u"C4"_s, u"الكمية"_s},
        {u"A"_s + negativeRow, oversold.value(u"itemName"_s).toString()},
        {u"B"_s + negativeRow, u"المستودع الرئيسي"_s},
    };
    for (const auto& [cell, text] : negativeTexts)
        EXPECT_EQ(negativeCells.value(cell), text) << cell.toStdString();
    EXPECT_EQ(oversold.value(u"itemName"_s).toString(), shop.cards[other].name);
    // The 100000-unit oversell puts this pair below -90000.
    EXPECT_LT(oversold.value(u"quantity"_s).toDouble(), -90000);
    EXPECT_NEAR(negativeCells.value(u"C"_s + negativeRow).toDouble(),
                oversold.value(u"quantity"_s).toDouble(), Tolerance);
}

TEST_P(StockReportsAdminTest, PdfsCarryTheirTitles)
{
    const struct
    {
        QStringList arguments;
        QString file;
        QString title;
    } cases[] = {
        {{u"quantities"_s}, u"quantities.pdf"_s, u"كميات المواد"_s},
        {{u"item-movement"_s, u"--item"_s, twoUnits, u"--from"_s, iso(SpringFrom), u"--to"_s,
          iso(SpringTo)},
         u"movement.pdf"_s,
         u"حركة المادة"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const QString file = outFile(c.file);
        const Result result =
            admin(QStringList{u"report"_s} + c.arguments + QStringList{u"--out"_s, file});
        ASSERT_EQ(result.exitCode, 0) << result.errorLines.join(u'\n').toStdString();
        ASSERT_EQ(result.out.size(), 1);
        // Each written PDF reports at least one page and holds its title in its text.
        EXPECT_GE(result.out[0].value(u"pages"_s).toInt(), 1);
        EXPECT_TRUE(PdfText::pages(file).join(u'\f').contains(c.title));
    }
}

TEST_P(StockReportsAdminTest, RefusalsAndUsageMistakesPrintOneLineAndNothingElse)
{
    const QString pharmacy = Shop(*data).stores.at(PharmacyStore);
    const QString workbook = outFile(u"x.xlsx"_s);
    const struct
    {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{u"yearly-sales"_s, u"--year"_s, u"1800"_s, u"--store"_s, pharmacy, u"--json"_s}, 1},
        {{u"yearly-sales"_s, u"--year"_s, u"2026"_s, u"--json"_s}, 2},
        {{u"quantities"_s}, 2},
        {{u"quantities"_s, u"--out"_s, workbook}, 2},
    };
    // Year 1800 with a store is refused with exit 1; a yearly report without --store, quantities
    // with neither --json nor --out, and quantities to a workbook are usage mistakes with exit 2.
    // Each prints one error line and no rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Result result = admin(QStringList{u"report"_s} + c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.errorLines.size(), 1) << result.errorLines.join(u'\n').toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
    // The refused workbook run leaves no file behind.
    EXPECT_FALSE(QFile::exists(workbook));

    // --list prints one row per report with its option strings.
    const Result list = admin({u"report"_s, u"--list"_s});
    ASSERT_EQ(list.exitCode, 0);
    QHash<QString, QStringList> options;
    for (const QJsonObject& entry : list.out)
        options.insert(entry.value(u"report"_s).toString(),
                       entry.value(u"options"_s).toVariant().toStringList());
    const struct
    {
        QString name;
        bool workbook;
    } reports[] = {
        {u"quantities"_s, false},       {u"item-movement"_s, false},
        {u"damaged"_s, false},          {u"negative-quantities"_s, true},
        {u"export-quantities"_s, true}, {u"yearly-sales"_s, true},
        {u"most-sold"_s, false},        {u"general-purchases"_s, true},
        {u"to-order"_s, true},          {u"supplier-inventory"_s, false},
        {u"stock-card"_s, false},       {u"items-movement"_s, false},
    };
    // Every report named here must offer --json, and its --out must take an .xlsx only where the
    // table marks a workbook.
    for (const auto& r : reports) {
        SCOPED_TRACE(r.name.toStdString());
        ASSERT_TRUE(options.contains(r.name));
        EXPECT_TRUE(options[r.name].contains(u"--json"_s));
        EXPECT_TRUE(options[r.name].contains(r.workbook ? u"--out FILE.pdf|FILE.xlsx"_s
                                                        : u"--out FILE.pdf"_s));
    }
}

VX_INSTANTIATE_ENGINE_TESTS(StockReportsAdminTest);
