/*
 * Checks StockReportRules' SQL quantity rules, NetQuantities, PeriodSoldQuantities and the
 * unitFactorSql expression, against a C++ reference. The reference reads the raw rows of mat00,
 * au00 and pu00 and applies the same rules line by line. NetQuantities adds typef 0 lines and
 * subtracts the rest, counts only ch 1 documents up to an optional day, and converts units either
 * by key or by name. PeriodSoldQuantities counts only real sales within an inclusive period,
 * converts them to base units by key and rounds once. The tests compare grouped against reference
 * figures and worked totals; they also cover item lists spanning several statements,
 * case-sensitive unit names and LineKind's labels.
 */
#include "core/stock/StockReportRules.h"

#include "core/db/Period.h"
#include "core/db/Rounding.h"
#include "support/StockRowsFixture.h"

#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using StockReportRules::NetQuantities;
using StockReportRules::PeriodSoldQuantities;

namespace {

// Absolute gap allowed when comparing sums of doubles.
constexpr double Tolerance = 1e-9;

// The quantity rules applied to the rows one by one: each item's card, each line with its header,
// compared in C++ as the reports' rules state them.
struct Card
{
    // The item's three unit keys and names; the factors default to 1.
    QString u1, u2, u3, unit1, unit2, unit3;
    double fact2 = 1, fact3 = 1;
};

struct Header
{
    // party holds au00's cguid. A line whose header is not found keeps these defaults, including
    // ch 0, and so counts in no rule.
    QString party;
    int typef = 0, ch = 0, num = 0;
    QDate date;
};

// No gift field: the reference rules never read one.
struct RowLine
{
    QString guid, item, unitGuid, unitName;
    double amount = 0;
    Header header;
};

struct Rows
{
    QHash<QString, Card> cards;
    QList<RowLine> lines;

    // Loads every card and header keyed by guid, and every line with a copy of its header. Lines
    // are read without a join, so the size check in the grouped test catches lines the SQL join
    // would drop.
    explicit Rows(const TDataMod& data)
    {
        DbQuery card = data.query(
            u"select guid,u1guid,u2guid,u3guid,unit1,unit2,unit3,fact2,fact3 from mat00"_s);
        card.exec();
        while (card.next())
            cards.insert(card.guid(0),
                         {card.guid(1), card.guid(2), card.guid(3), card.text(4), card.text(5),
                          card.text(6), card.number(7), card.number(8)});
        QHash<QString, Header> headers;
        DbQuery header = data.query(u"select guid,cguid,typef,ch,num,chdate from au00"_s);
        header.exec();
        while (header.next())
            headers.insert(header.guid(0), {header.guid(1), header.integer(2), header.integer(3),
                                            header.integer(4), header.date(5)});
        DbQuery line = data.query(u"select guid,pguid,matguid,unitguid,nunit,amount from pu00"_s);
        line.exec();
        while (line.next())
            lines.append({line.guid(0), line.guid(2), line.guid(3), line.text(4), line.number(5),
                          headers.value(line.guid(1))});
    }
};

// The first-unit key wins even over a name. Otherwise an empty name counts as 1 whatever the key,
// before the second and third keys are tried, so a second-unit key without a name gives 1, not
// fact2. Any other key with a name gives nullopt.
std::optional<double> factorByGuid(const Card& card, const RowLine& line)
{
    if (line.unitGuid == card.u1)
        return 1;
    if (line.unitName.isEmpty())
        return 1;
    if (line.unitGuid == card.u2)
        return card.fact2;
    if (line.unitGuid == card.u3)
        return card.fact3;
    return std::nullopt;
}

// The key is ignored here: an empty or first name gives 1, the second and third names their
// factors, and any other name nullopt. QString == is case-sensitive, which the Box/box test
// depends on.
std::optional<double> factorByName(const Card& card, const RowLine& line)
{
    if (line.unitName.isEmpty() || line.unitName == card.unit1)
        return 1;
    if (line.unitName == card.unit2)
        return card.fact2;
    if (line.unitName == card.unit3)
        return card.fact3;
    return std::nullopt;
}

// Dispatches to the rule chosen by match; both return nullopt for a line that counts nothing.
std::optional<double> factorOf(UnitMatch match, const Card& card, const RowLine& line)
{
    return match == UnitMatch::ByGuid ? factorByGuid(card, line) : factorByName(card, line);
}

// Skips other items, documents whose ch is not 1 and, when until is valid, later dates. typef 0
// adds and any other typef subtracts amount × factor; a line without a factor adds nothing.
double netQuantity(const Rows& rows, const QString& item, UnitMatch match, const QDate& until)
{
    double sum = 0;
    for (const RowLine& line : rows.lines) {
        if (line.item != item || line.header.ch != 1)
            continue;
        if (until.isValid() && line.header.date > until)
            continue;
        const std::optional<double> factor = factorOf(match, rows.cards.value(item), line);
        if (factor)
            sum += (line.header.typef == 0 ? 1 : -1) * line.amount * *factor;
    }
    return sum;
}

// Sold quantities go by key alone: the name is ignored and a key of no unit gives 0. That is why
// an unnamed unknown key moves stock but is never sold.
double toBaseUnits(const Card& card, const RowLine& line)
{
    if (line.unitGuid == card.u1)
        return line.amount;
    if (line.unitGuid == card.u2)
        return line.amount * card.fact2;
    if (line.unitGuid == card.u3)
        return line.amount * card.fact3;
    return 0;
}

// Transfers between stores are no sales.
double periodSoldQuantity(const Rows& rows, const QString& item, const Period& period)
{
    // Only typef 1 with ch 1 counts, excluding num −4 and the opening-stock and purchase-return
    // parties, within the inclusive period. round3 runs once on the total, so two 0.0004 lines
    // give 0.001, where rounding each line would give 0.
    double sum = 0;
    for (const RowLine& line : rows.lines) {
        const Header& h = line.header;
        if (line.item != item || h.ch != 1 || h.typef != 1 || h.num == -4 ||
            h.party == PseudoParty::OpeningStock || h.party == PseudoParty::PurchaseReturn ||
            h.date < period.from || h.date > period.to)
            continue;
        sum += toBaseUnits(rows.cards.value(item), line);
    }
    return round3(sum);
}

} // namespace

class StockReportRulesTest : public StockRowsFixture
{
protected:
    // Inclusive bounds: sales on the first and last days count, those a day outside do not.
    const Period december{QDate(2026, 12, 1), QDate(2026, 12, 31)};
    // Pieces and packs of six; no third unit.
    Item packs{
        Guid::create(),
        {Guid::create(), Guid::create(), Guid::create(), 6, 1, u"حبة"_s, u"باكيت"_s, QString()}};
    // Never on any document.
    Item idle{
        Guid::create(),
        {Guid::create(), Guid::create(), Guid::create(), 5, 50, u"حبة"_s, u"ظرف"_s, u"صندوق"_s}};

    // The base fixture's items come first; packs and idle are added on top, and idle never appears
    // on a document.
    void prepareDatabase() override
    {
        StockRowsFixture::prepareDatabase();
        addItem(packs, 1, 0, 0);
        addItem(idle, 1, 0, 0);
    }

    // Includes idle so the checks see it read as 0 through value().
    QStringList everyItem() const { return {boxes.guid, strips.guid, packs.guid, idle.guid}; }

    // A line in `unit`, a key that need not be one of the item's.
    static Line keyed(const Item& item, const QString& unit, double amount)
    {
        // Takes the unit key as given and gives it no name, so it may belong to another item or
        // none; nameUnit can add a name afterwards.
        return {amount, 1, 0, 1, item.guid, unit};
    }

    // A sale to the fixture's customer in store1, dated day unless a valid date is given.
    QString sell(const QList<Line>& lines, const QDate& date = {}, int num = 1)
    {
        return addNamed({.typef = 1,
                         .party = customer,
                         .date = date.isValid() ? date : day,
                         .lines = lines,
                         .num = num,
                         .store = store1});
    }

    // One line of every kind the rules tell apart, on dates around December 2026.
    void writeAwkwardShop()
    {
        const QString unknown = Guid::create();
        // Opening stock adds 2 × 144 = 288 box pieces and 50 strips, and is never sold.
        addNamed({.typef = 0,
                  .party = PseudoParty::OpeningStock,
                  .date = {2026, 11, 1},
                  .lines = {itemLine(boxes, 3, 2, 0), itemLine(strips, 1, 50, 0)},
                  .num = -1,
                  .store = store1});
        // A purchase at 100 % is no write-off.
        addNamed({.typef = 0,
                  .party = supplier,
                  .date = {2026, 11, 15},
                  .lines = {itemLine(boxes, 2, 3, 5)},
                  .bdisc = 100,
                  .num = 1,
                  .store = store1});
        // The first line has the boxes' second-unit key but is named as the strips' second unit,
        // so it counts 20 by name and nothing by key. The second has an unknown key and no name
        // and counts 7 either way.
        const QString bought =
            addNamed({.typef = 0,
                      .party = supplier,
                      .date = {2026, 11, 20},
                      .lines = {keyed(strips, boxes.units.u2guid, 2), keyed(strips, unknown, 7)},
                      .num = 2,
                      .store = store1});
        nameUnit(bought, 1, strips.units.unit2);
        const QString sold = sell({itemLine(boxes, 1, 5, 1, 2), itemLine(strips, 2, 2, 3),
                                   itemLine(boxes, 2, 2, 20), itemLine(boxes, 2, 1, 20)});
        nameUnit(sold, 3, QString());
        nameUnit(sold, 4, u""_s);
        const QString mixed = sell({itemLine(boxes, 2, 2, 20), keyed(strips, boxes.units.u2guid, 3),
                                    keyed(strips, unknown, 4), keyed(strips, unknown, 5)},
                                   {2026, 12, 10}, 2);
        nameUnit(mixed, 1, boxes.units.unit1);
        nameUnit(mixed, 2, strips.units.unit2);
        nameUnit(mixed, 3, u"قطعة"_s);
        // Written off, and the insured sale at 100 % that is not.
        addNamed({.typef = 1,
                  .party = customer,
                  .date = {2026, 12, 15},
                  .lines = {itemLine(strips, 1, 4, 1)},
                  .bdisc = 100,
                  .num = 3,
                  .store = store1});
        // The insured sale at 100 % still takes 12 away and counts 12 as sold.
        setInsured(addNamed({.typef = 1,
                             .party = customer,
                             .date = {2026, 12, 20},
                             .lines = {itemLine(boxes, 2, 1, 20)},
                             .bdisc = 100,
                             .num = 4,
                             .store = store1}));
        // 10 strip pieces sold on the period's last day, inside the period.
        dropDiscounts(sell({itemLine(strips, 2, 1, 3)}, december.to, 5));
        // Transfer of boxes: nothing moves over all stores, and it is no sale.
        transfer(boxes, 6, {2026, 12, 5});
        // The packs lines have amount 0 and only gifts, so neither this purchase nor the sale
        // below counts anywhere.
        addNamed({.typef = 0,
                  .party = supplier,
                  .date = {2026, 12, 2},
                  .lines = {itemLine(packs, 1, 0, 1, 5)},
                  .num = 3,
                  .store = store1});
        sell({itemLine(packs, 1, 0, 1, 1)}, {2026, 12, 3}, 6);
        // This sale and the purchase after it have ch 0 and are skipped by every rule.
        addNamed({.typef = 1,
                  .party = customer,
                  .date = {2026, 12, 4},
                  .lines = {itemLine(boxes, 1, 100, 1)},
                  .ch = 0,
                  .num = 7,
                  .store = store1});
        addNamed({.typef = 0,
                  .party = supplier,
                  .date = {2026, 12, 4},
                  .lines = {itemLine(strips, 1, 100, 1)},
                  .ch = 0,
                  .num = 4,
                  .store = store1});
        // The sale return adds 10 strips; the purchase return below takes 12 boxes away. Neither
        // is a sale.
        addNamed({.typef = 0,
                  .party = PseudoParty::SaleReturn,
                  .date = {2026, 12, 12},
                  .lines = {itemLine(strips, 2, 1, 3)},
                  .num = 5,
                  .store = store1});
        addNamed({.typef = 1,
                  .party = PseudoParty::PurchaseReturn,
                  .date = {2026, 12, 13},
                  .lines = {itemLine(boxes, 2, 1, 20)},
                  .num = 8,
                  .store = store1});
        // After the period: −7 strips and −144 boxes in stock, sold only in a period that reaches
        // this day.
        sell({itemLine(strips, 1, 7, 1), itemLine(boxes, 3, 1, 100)}, {2027, 1, 10}, 9);
    }
};

TEST_P(StockReportRulesTest, EachAwkwardLineCountsByItsOwnRule)
{
    // A key that belongs to no unit at all.
    const QString unknown = Guid::create();
    // Worked: the boxes' second-unit key named as the first unit counts 2 by name, but 2 × 12 = 24
    // by key and when sold. Two 0.0004 sales net −0.0008 yet round to 0.001 sold.
    const struct
    {
        const char* what;
        std::function<void()> write;
        QString item;
        double byGuid, byName; // NetQuantity
        double sold;           // PeriodSoldQuantity in December
    } cases[] = {
        {"a first unit counts its amount", [&] { sell({itemLine(strips, 1, 3, 1)}); }, strips.guid,
         -3, -3, 3},
        {"a second unit counts its factor", [&] { sell({itemLine(strips, 2, 2, 1)}); }, strips.guid,
         -20, -20, 20},
        {"a third unit counts its own factor", [&] { sell({itemLine(boxes, 3, 1, 1)}); },
         boxes.guid, -144, -144, 144},
        {"a second unit's key without a name counts one by key and by name",
         [&] { nameUnit(sell({itemLine(boxes, 2, 2, 1)}), 1, QString()); }, boxes.guid, -2, -2, 24},
        {"an empty name is no name", [&] { nameUnit(sell({itemLine(boxes, 2, 2, 1)}), 1, u""_s); },
         boxes.guid, -2, -2, 24},
        {"a key and a name that disagree: each rule follows its own",
         [&] { nameUnit(sell({itemLine(boxes, 2, 2, 1)}), 1, boxes.units.unit1); }, boxes.guid, -24,
         -2, 24},
        {"another item's key under this item's unit name counts by name only",
         [&] { nameUnit(sell({keyed(strips, boxes.units.u2guid, 3)}), 1, strips.units.unit2); },
         strips.guid, 0, -30, 0},
        {"a key and a name of no unit count nothing",
         [&] { nameUnit(sell({keyed(strips, unknown, 4)}), 1, u"قطعة"_s); }, strips.guid, 0, 0, 0},
        {"a key of no unit without a name counts one but is never sold",
         [&] { sell({keyed(strips, unknown, 5)}); }, strips.guid, -5, -5, 0},
        {"gifts count in no rule", [&] { sell({itemLine(packs, 1, 0, 1, 5)}); }, packs.guid, 0, 0,
         0},
        {"purchases, opening stock and sale returns add and are not sold",
         [&] {
             for (const QString& party :
                  {supplier, PseudoParty::OpeningStock, PseudoParty::SaleReturn})
                 addNamed({.typef = 0,
                           .party = party,
                           .date = day,
                           .lines = {itemLine(strips, 2, 1, 1)},
                           .store = store1});
         },
         strips.guid, 30, 30, 0},
        {"a purchase return takes away and is no sale",
         [&] {
             addNamed({.typef = 1,
                       .party = PseudoParty::PurchaseReturn,
                       .date = day,
                       .lines = {itemLine(strips, 1, 3, 1)},
                       .store = store1});
         },
         strips.guid, -3, -3, 0},
        {"a written-off sale takes away and is sold",
         [&] {
             addNamed({.typef = 1,
                       .party = customer,
                       .date = day,
                       .lines = {itemLine(strips, 1, 4, 1)},
                       .bdisc = 100,
                       .store = store1});
         },
         strips.guid, -4, -4, 4},
        {"a transfer moves nothing over all stores and is no sale",
         [&] { transfer(strips, 6, day); }, strips.guid, 0, 0, 0},
        {"an open order counts nothing",
         [&] {
             addNamed({.typef = 1,
                       .party = customer,
                       .date = day,
                       .lines = {itemLine(strips, 1, 100, 1)},
                       .ch = 0,
                       .store = store1});
         },
         strips.guid, 0, 0, 0},
        {"sales just outside the period are in the stock but not sold in it",
         [&] {
             sell({itemLine(strips, 1, 3, 1)}, december.from.addDays(-1));
             sell({itemLine(strips, 1, 2, 1)}, december.to.addDays(1));
         },
         strips.guid, -5, -5, 0},
        {"sales on both ends of the period are sold in it",
         [&] {
             sell({itemLine(strips, 1, 1, 1)}, december.from);
             sell({itemLine(strips, 1, 2, 1)}, december.to);
         },
         strips.guid, -3, -3, 3},
        {"the sold quantity is rounded once, at the end",
         [&] {
             sell({itemLine(strips, 1, 0.0004, 1), itemLine(strips, 1, 0.0004, 1)});
         },
         strips.guid, -0.0008, -0.0008, 0.001},
    };
    // Each case calls clearMoney and then writes its lines. The expected figures are those of that
    // case's own lines alone, read three ways.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearMoney();
        c.write();
        EXPECT_NEAR(NetQuantities(*data, UnitMatch::ByGuid).value(c.item), c.byGuid, Tolerance);
        EXPECT_NEAR(NetQuantities(*data, UnitMatch::ByName).value(c.item), c.byName, Tolerance);
        EXPECT_NEAR(PeriodSoldQuantities(*data, december.from, december.to).value(c.item), c.sold,
                    Tolerance);
    }
}

TEST_P(StockReportRulesTest, GroupedReadsEqualTheRulesAppliedRowByRow)
{
    writeAwkwardShop();
    const Rows rows(*data);

    // The factor of every line, NULL where it counts nothing.
    for (const UnitMatch match : {UnitMatch::ByGuid, UnitMatch::ByName}) {
        // unitFactorSql is evaluated for each line through the join with mat00, and it must be
        // NULL exactly where the reference gives nullopt.
        DbQuery factors = data->query(u"select p.guid,"_s + StockReportRules::unitFactorSql(match) +
                                      u" from pu00 p join mat00 m on m.guid=p.matguid"_s);
        factors.exec();
        QHash<QString, std::optional<double>> grouped;
        while (factors.next())
            grouped.insert(factors.guid(0), factors.isNull(1)
                                                ? std::nullopt
                                                : std::optional<double>(factors.number(1)));
        // Equal counts show the join kept every line the reference read.
        ASSERT_EQ(grouped.size(), rows.lines.size());
        for (const RowLine& line : rows.lines) {
            SCOPED_TRACE((line.unitName + u" "_s + line.unitGuid).toStdString());
            EXPECT_EQ(grouped.value(line.guid), factorOf(match, rows.cards.value(line.item), line))
                << (match == UnitMatch::ByGuid ? "by key" : "by name");
        }
    }

    // An invalid date means no cut-off; the period's end and the day before the period test the
    // cut.
    for (const QDate& until : {QDate(), QDate(2026, 12, 31), QDate(2026, 11, 30)})
        for (const UnitMatch match : {UnitMatch::ByGuid, UnitMatch::ByName}) {
            SCOPED_TRACE(until.toString(Qt::ISODate).toStdString() +
                         (match == UnitMatch::ByGuid ? " by key" : " by name"));
            const QHash<QString, double> grouped = NetQuantities(*data, match, {}, until);
            for (const QString& item : everyItem())
                EXPECT_NEAR(grouped.value(item), netQuantity(rows, item, match, until), Tolerance)
                    << item.toStdString();
            // idle has no lines, so the grouped read holds no key for it; only value() turns it
            // into 0.
            EXPECT_FALSE(grouped.contains(idle.guid));
        }

    // The month; from its last day to the later sale; a span holding only the two returns, so
    // nothing is sold; and all time.
    for (const Period& period :
         {december, Period{december.to, QDate(2027, 1, 10)},
          Period{QDate(2026, 12, 11), QDate(2026, 12, 14)}, Period::always()}) {
        SCOPED_TRACE(period.from.toString(Qt::ISODate).toStdString());
        const QHash<QString, double> grouped = PeriodSoldQuantities(*data, period.from, period.to);
        for (const QString& item : everyItem())
            EXPECT_NEAR(grouped.value(item), periodSoldQuantity(rows, item, period), Tolerance)
                << item.toStdString();
    }

    // The figures worked out by hand, so the reference above cannot drift with the code.
    EXPECT_NEAR(NetQuantities(*data, UnitMatch::ByGuid).value(boxes.guid), 124, Tolerance);
    // Boxes by key: 288 + 36 − 5 − 2 − 1 − 24 − 12 − 12 − 144 = 124. By name the −24 becomes −2,
    // giving 146.
    EXPECT_NEAR(NetQuantities(*data, UnitMatch::ByName).value(boxes.guid), 146, Tolerance);
    // Strips by key: 50 + 7 − 20 − 5 − 4 − 10 + 10 − 7 = 21.
    EXPECT_NEAR(NetQuantities(*data, UnitMatch::ByGuid).value(strips.guid), 21, Tolerance);
    // By name the bought +20 and the sold −30 under the boxes' key also count: 21 + 20 − 30 = 11.
    EXPECT_NEAR(NetQuantities(*data, UnitMatch::ByName).value(strips.guid), 11, Tolerance);
    // Up to the period's end, the later sale of 7 strips is left out: 21 + 7 = 28.
    EXPECT_NEAR(NetQuantities(*data, UnitMatch::ByGuid, {}, december.to).value(strips.guid), 28,
                Tolerance);
    // Boxes sold in the period: 5 + 24 + 12 + 24 + 12 = 77, the insured sale counting and the
    // purchase return not. Strips: 20 + 4 + 10 = 34, the written-off sale counting.
    const QHash<QString, double> sold = PeriodSoldQuantities(*data, december.from, december.to);
    EXPECT_NEAR(sold.value(boxes.guid), 77, Tolerance);
    EXPECT_NEAR(sold.value(strips.guid), 34, Tolerance);
}

TEST_P(StockReportRulesTest, AListOfItemsReadsThoseItemsOnlyAcrossStatements)
{
    writeAwkwardShop();
    // More keys than one statement takes, the items on either side of the cut.
    QStringList items{boxes.guid};
    for (int i = 0; i < 600; ++i)
        items << Guid::create();
    items << strips.guid << idle.guid;

    const QHash<QString, double> all = NetQuantities(*data, UnitMatch::ByName);
    const QHash<QString, double> some = NetQuantities(*data, UnitMatch::ByName, items);
    // Only items with rows come back: idle and the random keys are absent, leaving two entries.
    EXPECT_EQ(some.size(), 2);
    EXPECT_NEAR(some.value(boxes.guid), all.value(boxes.guid), Tolerance);
    EXPECT_NEAR(some.value(strips.guid), all.value(strips.guid), Tolerance);

    const QHash<QString, double> sold =
        PeriodSoldQuantities(*data, december.from, december.to, items);
    EXPECT_EQ(sold.size(), 2);
    EXPECT_NEAR(sold.value(boxes.guid), 77, Tolerance);
    EXPECT_NEAR(sold.value(strips.guid), 34, Tolerance);

    // A one-item list returns exactly that key.
    const QHash<QString, double> one = NetQuantities(*data, UnitMatch::ByGuid, {strips.guid});
    EXPECT_EQ(one.keys(), QStringList{strips.guid});
}

// Unit names are compared as written on both engines, whatever a column's collation groups.
TEST_P(StockReportRulesTest, UnitNamesThatDifferOnlyInCaseAreDifferentUnits)
{
    // The first line's name "Box" matches unit2 and counts 2 × 20 = 40. "box" matches no name and
    // counts nothing by name. By key both lines count (2 + 3) × 20 = 100.
    const Item latin{
        Guid::create(),
        {Guid::create(), Guid::create(), Guid::create(), 20, 1, u"Tab"_s, u"Box"_s, QString()}};
    addItem(latin, 1, 0, 0);
    const QString bought =
        add({.typef = 0,
             .party = supplier,
             .date = day,
             .lines = {keyed(latin, latin.units.u2guid, 2), keyed(latin, latin.units.u2guid, 3)},
             .store = store1});
    nameUnit(bought, 1, u"Box"_s);
    nameUnit(bought, 2, u"box"_s);

    EXPECT_DOUBLE_EQ(NetQuantities(*data, UnitMatch::ByName).value(latin.guid), 40);
    EXPECT_DOUBLE_EQ(NetQuantities(*data, UnitMatch::ByGuid).value(latin.guid), 100);
}

TEST(LineKind, TheHeaderGivesTheBillNumberAndTheKind)
{
    const QString transferKey = Guid::create();
    const QString party = Guid::create();
    const struct
    {
        const char* what;
        QString cguid;
        int num, typef;
        QString billNumber, kind;
    } cases[] = {
        {"opening stock", PseudoParty::OpeningStock, -1, 0, u"-1"_s, u"اول مدة"_s},
        {"opening stock written without braces", u"00000000-0000-0000-0000-000000000000"_s, 0, 0,
         u"0"_s, u"اول مدة"_s},
        {"opening stock comes before a transfer number", PseudoParty::OpeningStock, -4, 1, u"-4"_s,
         u"اول مدة"_s},
        {"a transfer's outgoing document", transferKey, -4, 1, u"."_s, u"مناقلة من"_s},
        {"a transfer's incoming document", transferKey, -4, 0, u"."_s, u"مناقلة إلى"_s},
        {"a sale", party, 12, 1, u"12"_s, u"مبيع"_s},
        {"a purchase", party, 12, 0, u"12"_s, u"شراء"_s},
        {"a sale return is shown as a purchase", PseudoParty::SaleReturn, 3, 0, u"3"_s, u"شراء"_s},
        {"a purchase return is shown as a sale", PseudoParty::PurchaseReturn, 5, 1, u"5"_s,
         u"مبيع"_s},
        {"no party is no opening stock", QString(), 2, 0, u"2"_s, u"شراء"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The opening-stock party wins over the num −4. Another party with −4 shows "." as the
        // bill number and a text chosen by typef. Otherwise num is shown and the text follows
        // typef, except that each return takes the text of the opposite side; an empty party is
        // not opening stock.
        const LineKind kind = LineKind::of(c.cguid, c.num, c.typef);
        EXPECT_EQ(kind.billNumber, c.billNumber);
        EXPECT_EQ(kind.text, c.kind);
    }
}

VX_INSTANTIATE_ENGINE_TESTS(StockReportRulesTest);
