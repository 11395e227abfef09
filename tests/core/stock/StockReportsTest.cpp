/*
 * Tests the stock reports against documents written straight into the fixture's tables: per-store
 * quantities and their value, the movement and damaged lists, the yearly sales grid and its
 * workbook, the most-sold and negative grids, and the workbook file writer. Most tests are
 * table-driven: each case clears the documents, runs its writer lambda, reads the report and
 * compares a flat text form built by the shown() helpers, so one expected string list checks
 * order, names and figures at once. The fixture adds a third item, sort keys and prices in
 * prepareDatabase, and the expected orders and values depend on them. Saved workbooks are read
 * back by a separate python3 script through QProcess, so the stored XML is checked independently
 * of the writer.
 */
#include "core/db/Period.h"
#include "core/reports/ReportPdf.h"
#include "core/reports/Workbook.h"
#include "core/stock/MovementReports.h"
#include "core/stock/QuantityReports.h"
#include "core/stock/SalesReports.h"
#include "support/PdfText.h"
#include "support/StockRowsFixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <iterator>

using namespace Qt::Literals::StringLiterals;
using MovementReports::Kind;

namespace {

// Absolute slack for EXPECT_NEAR; rounded report figures such as 0.999 or 2.583 must match almost
// exactly.
constexpr double Tolerance = 1e-9;

QString number(double value)
{
    // A negative zero compares equal to 0, so it prints as "0" rather than "-0" and matches the
    // expected lines.
    return QString::number(value == 0 ? 0.0 : value);
}

// Each line as "store | code | quantity | value".
QStringList shown(const QuantityReports::Quantities& quantities)
{
    QStringList out;
    for (const QuantityReports::Line& line : quantities.lines)
        out << line.storeName + u" | "_s + line.code + u" | "_s + number(line.quantity) + u" | "_s +
                   number(line.value);
    return out;
}

// Each store as "name: sold / bought", then its lines as "bill kind quantity gift".
QStringList shown(const QList<MovementReports::Store>& stores)
{
    QStringList out;
    for (const MovementReports::Store& store : stores) {
        out << store.name + u": "_s + number(store.sold) + u" / "_s + number(store.bought);
        for (const MovementReports::Line& line : store.lines)
            out << u"  "_s + line.billNumber + u' ' + line.kind + u' ' + number(line.quantity) +
                       u' ' + number(line.gift);
    }
    return out;
}

// Each row as "item / store = quantity".
QStringList shown(const ReportGrid& grid)
{
    // Columns are looked up by key, so the text does not depend on the grid's column order.
    const int item = grid.columnOf(u"itemName"_s);
    const int store = grid.columnOf(u"storeName"_s);
    const int quantity = grid.columnOf(u"quantity"_s);
    QStringList out;
    for (const QVariantList& row : grid.rows)
        out << row.value(item).toString() + u" / "_s + row.value(store).toString() + u" = "_s +
                   number(row.value(quantity).toDouble());
    return out;
}

// One cell as the read-back script reports it.
struct SheetCell
{
    QString type; // "s" a shared text, "n" a number, "inlineStr", "str"
    QString value;
};

struct Sheet
{
    QString names; // the workbook's sheets, joined by "|"
    // Keyed by cell reference, such as "A1" or "Z10".
    QMap<QString, SheetCell> cells;
};

// The workbook's first sheet read back by another reader than the one that wrote it.
Sheet readBack(const QString& path)
{
    // The script prints the sheet names on a first line that starts with two tabs, then one
    // "reference, type, value" line per cell of sheet1; shared-string and inline cells are
    // resolved to their text, and a cell without a t attribute is taken as a number.
    static const QString reader = uR"py(
import html, re, sys, zipfile
book = zipfile.ZipFile(sys.argv[1])
def part(name): return book.read(name).decode('utf-8') if name in book.namelist() else ''
def text(xml): return html.unescape(''.join(re.findall(r'<t[^>]*>(.*?)</t>', xml, re.S)))
shared = [text(si) for si in re.findall(r'<si>(.*?)</si>', part('xl/sharedStrings.xml'), re.S)]
names = re.findall(r'<sheet [^>]*name="([^"]*)"', part('xl/workbook.xml'))
out = ['\t\t' + '|'.join(html.unescape(n) for n in names)]
for attributes, body in re.findall(r'<c ([^>]*?)(?:/>|>(.*?)</c>)', part('xl/worksheets/sheet1.xml'), re.S):
    a = dict(re.findall(r'(\w+)="([^"]*)"', attributes))
    kind = a.get('t', 'n')
    v = re.search(r'<v>(.*?)</v>', body or '', re.S)
    value = v.group(1) if v else ''
    if kind == 's':
        value = shared[int(value)]
    elif kind == 'inlineStr':
        value = text(body)
    out.append(a['r'] + '\t' + kind + '\t' + value)
sys.stdout.buffer.write('\n'.join(out).encode('utf-8'))
)py"_s;
    QProcess python;
    // The workbook path is the script's only argument; python3 must be on the path for the
    // workbook tests.
    python.start(u"python3"_s, {u"-c"_s, reader, path});
    // A timeout or a failing script fails the test with the script's error output and yields an
    // empty Sheet, so later lookups find nothing.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        ADD_FAILURE() << python.readAllStandardError().toStdString();
        return {};
    }
    Sheet sheet;
    for (const QString& line : QString::fromUtf8(python.readAllStandardOutput()).split(u'\n')) {
        const QStringList parts = line.split(u'\t');
        // Lines that do not split into exactly three fields, such as an empty one, are skipped.
        if (parts.size() != 3)
            continue;
        // Only the names line has an empty first field, because it starts with two tabs.
        if (parts.at(0).isEmpty())
            sheet.names = parts.at(2);
        else
            sheet.cells.insert(parts.at(0), {parts.at(1), parts.at(2)});
    }
    return sheet;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes, which differ from any non-empty saved
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The invoice shop with a third item, sorted strips, boxes, packs; documents written straight
// into the tables.
class StockReportsTest : public StockRowsFixture
{
protected:
    // Both ends count in the movement reports, as the period-ends case shows; cases that use the
    // default day expect it to fall in this December.
    const Period december{QDate(2026, 12, 1), QDate(2026, 12, 31)};
    // Pieces and packs of six; code "باكيت".
    Item packs{
        Guid::create(),
        {Guid::create(), Guid::create(), Guid::create(), 6, 1, u"حبة"_s, u"باكيت"_s, QString()}};
    // Set on strips and packs in the quantities test; boxes stays outside it.
    QString category = Guid::create();

    void prepareDatabase() override
    {
        // The base fixture's items and stores must exist before packs is added beside them.
        StockRowsFixture::prepareDatabase();
        addItem(packs, 1, 0, 0);
        // Writes each item's sort key into mn and its price into price1: the quantities report
        // values stock at price1, and the grids list items in mn order, strips, boxes, packs.
        const struct
        {
            const Item& item;
            int sortKey;
            double price1;
        } cards[] = {{strips, 1, 2}, {boxes, 2, 0.3334}, {packs, 3, 0}};
        for (const auto& card : cards)
            data->query(u"update mat00 set mn=?,price1=? where guid=?"_s)
                .bindAll(card.sortKey, card.price1, card.item.guid)
                .exec();
    }

    QString sell(const QList<Line>& lines, const QDate& date = {}, int num = 1,
                 const QString& store = {})
    {
        // Defaults: dated day, bill number 1, in store1; the sale side uses typef 1 with the
        // customer, as buy uses 0 with the supplier.
        return addNamed({.typef = 1,
                         .party = customer,
                         .date = date.isValid() ? date : day,
                         .lines = lines,
                         .num = num,
                         .store = store.isEmpty() ? store1 : store});
    }
    QString buy(const QList<Line>& lines, const QDate& date = {}, int num = 1,
                const QString& store = {})
    {
        return addNamed({.typef = 0,
                         .party = supplier,
                         .date = date.isValid() ? date : day,
                         .lines = lines,
                         .num = num,
                         .store = store.isEmpty() ? store1 : store});
    }
    // A sale of 100 % without an insurer: goods written off.
    QString writeOff(const QList<Line>& lines, const QDate& date, int num)
    {
        return addNamed({.typef = 1,
                         .party = customer,
                         .date = date,
                         .lines = lines,
                         .bdisc = 100,
                         .num = num,
                         .store = store1});
    }
    // Lets a test pick the document type and a pseudo party such as opening stock or a return,
    // always in store1.
    QString addAs(int typef, const QString& party, const QList<Line>& lines, const QDate& date,
                  int num)
    {
        return addNamed({.typef = typef,
                         .party = party,
                         .date = date,
                         .lines = lines,
                         .num = num,
                         .store = store1});
    }
    // An order with ch = 0 and bill number 900, with the customer for typef 1 and the supplier
    // otherwise; every report below expects it left out.
    void order(int typef, const QList<Line>& lines, const QDate& date)
    {
        addNamed({.typef = typef,
                  .party = typef == 1 ? customer : supplier,
                  .date = date,
                  .lines = lines,
                  .ch = 0,
                  .num = 900,
                  .store = store1});
    }
    // The movement or damaged report of December.
    MovementReports::Request movement(Kind kind, const QString& item = {},
                                      const QString& store = {}, const QString& user = {}) const
    {
        // The period is always December; an empty item, store or user selects everything.
        return {kind, item, store, user, december};
    }
    static Line inUnknownUnit(const Item& item, double amount)
    {
        // The last key is freshly created, so it matches no unit of the item; the movement report
        // then counts the line as zero, as the first-units case expects.
        return {amount, 1, 0, 1, item.guid, Guid::create()};
    }

    // The twelve months, the average and the total of the item's row.
    static QList<double> yearOf(const ReportGrid& grid, const QString& item)
    {
        // Finds the row whose item column holds the key; a missing row fails the test and yields
        // an empty list, which the caller's size check also rejects.
        for (const QVariantList& row : grid.rows) {
            if (row.value(grid.columnOf(u"item"_s)).toString() != item)
                continue;
            QList<double> figures;
            for (int m = 1; m <= 12; ++m)
                figures << row.value(grid.columnOf(u"m%1"_s.arg(m))).toDouble();
            // Average and total follow the twelve months, the same order as the cases' expected
            // figures.
            figures << row.value(grid.columnOf(u"average"_s)).toDouble()
                    << row.value(grid.columnOf(u"total"_s)).toDouble();
            return figures;
        }
        ADD_FAILURE() << "no row for " << item.toStdString();
        return {};
    }
};

TEST_P(StockReportsTest, TheQuantitiesListEveryItemInEveryStoreWithItsValue)
{
    using QuantityReports::Request;
    const struct
    {
        const char* what;
        std::function<void()> write;
        Request request;
        QStringList lines;
        double total;
    } cases[] = {
        {"every item in every store, zero quantities included",
         [&] { buy({itemLine(strips, 1, 5, 1)}); },
         {},
         {u"مستودع 1 | شريط | 5 | 10"_s, u"مستودع 1 | علبة | 0 | 0"_s,
          u"مستودع 1 | باكيت | 0 | 0"_s, u"مستودع 2 | شريط | 0 | 0"_s, u"مستودع 2 | علبة | 0 | 0"_s,
          u"مستودع 2 | باكيت | 0 | 0"_s},
         10},
        {"a store that no longer exists gives nothing",
         [&] { buy({itemLine(strips, 1, 5, 1)}); },
         {Guid::create(), {}, {}},
         {},
         0},
        {"gifts count, a transfer moves stock between the stores, an open order does not",
         [&] {
             // Packs: nothing bought but a gift of 5, which still counts 5 at price 0; strips: 10
             // bought, then 4 moved to store2, leaving 6 worth 12 and 4 worth 8, total 20.
             buy({itemLine(packs, 1, 0, 1, 5), itemLine(strips, 1, 10, 1)});
             transfer(strips, 4, day);
             // The open order of 100 boxes leaves boxes at 0.
             order(0, {itemLine(boxes, 1, 100, 1)}, day);
         },
         {},
         {u"مستودع 1 | شريط | 6 | 12"_s, u"مستودع 1 | علبة | 0 | 0"_s,
          u"مستودع 1 | باكيت | 5 | 0"_s, u"مستودع 2 | شريط | 4 | 8"_s, u"مستودع 2 | علبة | 0 | 0"_s,
          u"مستودع 2 | باكيت | 0 | 0"_s},
         20},
        {"the value rounds the price first: 3 × 0.333, not round3(3 × 0.3334)",
         [&] { buy({itemLine(boxes, 1, 3, 1)}); },
         {{}, boxes.guid, {}},
         {u"مستودع 1 | علبة | 3 | 0.999"_s, u"مستودع 2 | علبة | 0 | 0"_s},
         0.999},
        {"a store's negative quantity lowers the total",
         [&] {
             // Store1: strips −2 at price 2 gives −4 and boxes 3 give 0.999, so the total is
             // −3.001; store2's purchase is outside the store filter.
             sell({itemLine(strips, 1, 2, 1)});
             buy({itemLine(boxes, 1, 3, 1)});
             buy({itemLine(strips, 1, 50, 1)}, day, 2, store2);
         },
         {store1, {}, {}},
         {u"مستودع 1 | شريط | -2 | -4"_s, u"مستودع 1 | علبة | 3 | 0.999"_s,
          u"مستودع 1 | باكيت | 0 | 0"_s},
         -3.001},
        {"a category keeps its items",
         [&] { buy({itemLine(strips, 1, 5, 1)}); },
         {store1, {}, category},
         {u"مستودع 1 | شريط | 5 | 10"_s, u"مستودع 1 | باكيت | 0 | 0"_s},
         10},
        {"an item outside the category gives nothing",
         [&] { buy({itemLine(boxes, 1, 5, 1)}); },
         {{}, boxes.guid, category},
         {},
         0},
    };
    // Done once before the loop; the category cases expect strips and packs inside it and boxes
    // outside.
    data->query(u"update mat00 set catguid=? where guid in (?,?)"_s)
        .bindAll(category, strips.guid, packs.guid)
        .exec();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case's expected figures assume only its own documents exist, so the previous case's
        // documents are cleared first.
        clearMoney();
        c.write();
        const QuantityReports::Quantities quantities = QuantityReports::read(*data, c.request);
        EXPECT_EQ(shown(quantities), c.lines);
        EXPECT_NEAR(quantities.total, c.total, Tolerance);
    }
}

TEST_P(StockReportsTest, TheMovementListsEachStoresLinesWithTheirKindsAndTotals)
{
    const QString userA = Guid::create();
    const QString userB = Guid::create();
    // Opening stock of 2 boxes in unit 3 is 288 first units (144 each); a sale return of 1 strip
    // of 10 adds 10 to the bought side and a purchase return of 2 pieces adds 2 to the sold side,
    // giving 2 / 298.
    const auto openingAndReturns = [&] {
        addAs(0, PseudoParty::OpeningStock, {itemLine(boxes, 3, 2, 1)}, day, -1);
        addAs(0, PseudoParty::SaleReturn, {itemLine(strips, 2, 1, 1)}, day.addDays(1), 3);
        addAs(1, PseudoParty::PurchaseReturn, {itemLine(strips, 1, 2, 1)}, day.addDays(2), 5);
    };
    // Bill 7 is an ordinary sale; bill 8 is a 100 % discount without an insurer, which only the
    // damaged report shows.
    const auto writtenOff = [&] {
        sell({itemLine(strips, 1, 1, 1)}, day, 7);
        writeOff({itemLine(strips, 1, 4, 1)}, day.addDays(1), 8);
    };
    // An insured 100 % sale, a 100 % purchase and a sale whose discounts are dropped: all three
    // are movement, sold 2 + 1 = 3 and bought 3.
    const auto fullDiscountsAndNone = [&] {
        setInsured(addNamed({.typef = 1,
                             .party = customer,
                             .date = day,
                             .lines = {itemLine(strips, 1, 2, 1)},
                             .bdisc = 100,
                             .num = 3,
                             .store = store1}));
        addNamed({.typef = 0,
                  .party = supplier,
                  .date = day.addDays(1),
                  .lines = {itemLine(strips, 1, 3, 1)},
                  .bdisc = 100,
                  .num = 4,
                  .store = store1});
        dropDiscounts(sell({itemLine(strips, 1, 1, 1)}, day.addDays(2), 5));
    };
    // userA saves sale 11 in store1; userB saves sale 12 of 2 boxes in store2 and write-off 13;
    // the filter cases choose among them.
    const auto twoUsers = [&] {
        setUser(sell({itemLine(strips, 1, 1, 1)}, day, 11), userA);
        setUser(sell({itemLine(boxes, 1, 2, 1)}, day.addDays(1), 12, store2), userB);
        setUser(writeOff({itemLine(strips, 1, 3, 1)}, day.addDays(2), 13), userB);
    };
    const struct
    {
        const char* what;
        std::function<void()> write;
        MovementReports::Request request;
        QStringList shown;
    } cases[] = {
        {"a written-off sale is left out of the movement",
         writtenOff,
         movement(Kind::Movement),
         {u"مستودع 1: 1 / 0"_s, u"  7 مبيع 1 0"_s, u"مستودع 2: 0 / 0"_s}},
        {"and is all the damaged report lists",
         writtenOff,
         movement(Kind::Damaged),
         {u"مستودع 1: 4 / 0"_s, u"  8 مبيع 4 0"_s, u"مستودع 2: 0 / 0"_s}},
        {"an insured sale of 100 %, a purchase of 100 % and no discount at all are movement",
         fullDiscountsAndNone,
         movement(Kind::Movement),
         {u"مستودع 1: 3 / 3"_s, u"  3 مبيع 2 0"_s, u"  4 شراء 3 0"_s, u"  5 مبيع 1 0"_s,
          u"مستودع 2: 0 / 0"_s}},
        {"and nothing of them is damaged",
         fullDiscountsAndNone,
         movement(Kind::Damaged),
         {u"مستودع 1: 0 / 0"_s, u"مستودع 2: 0 / 0"_s}},
        {"a transfer leaves its source and enters its target without a bill number",
         [&] { transfer(strips, 6, day); },
         movement(Kind::Movement),
         {u"مستودع 1: 6 / 0"_s, u"  . مناقلة من 6 0"_s, u"مستودع 2: 0 / 6"_s,
          u"  . مناقلة إلى 6 0"_s}},
        {"opening stock; a sale return shows as a purchase, a purchase return as a sale",
         openingAndReturns,
         movement(Kind::Movement),
         {u"مستودع 1: 2 / 298"_s, u"  -1 اول مدة 288 0"_s, u"  3 شراء 10 0"_s, u"  5 مبيع 2 0"_s,
          u"مستودع 2: 0 / 0"_s}},
        {"quantities and totals in first units: a strip of 10 and 5 pieces make 15, a gift and "
         "an unknown unit nothing, the amount rounded before it is converted",
         [&] {
             // Total 35 = 10 (one strip of 10, its gift of 2 shown apart and not added) + 5 pieces
             // + 0 for the unknown unit + 20, because 2.0004 strips round to 2 before the factor
             // of 10 is applied.
             sell({itemLine(strips, 2, 1, 1, 2), itemLine(strips, 1, 5, 1),
                   inUnknownUnit(strips, 4), itemLine(strips, 2, 2.0004, 1)},
                  day, 9);
         },
         movement(Kind::Movement),
         {u"مستودع 1: 35 / 0"_s, u"  9 مبيع 10 2"_s, u"  9 مبيع 5 0"_s, u"  9 مبيع 0 0"_s,
          u"  9 مبيع 20 0"_s, u"مستودع 2: 0 / 0"_s}},
        {"both ends of the period count; other dates and open orders do not",
         [&] {
             // Bills 1 to 4 fall on the day before the period, its first day, its last day and the
             // day after; only bills 2 and 3 count, total 5.
             for (int n = 1; n <= 4; ++n)
                 sell({itemLine(strips, 1, n, 1)},
                      QList<QDate>{december.from.addDays(-1), december.from, december.to,
                                   december.to.addDays(1)}[n - 1],
                      n);
             // An open order inside the period is still left out.
             order(1, {itemLine(strips, 1, 100, 1)}, day.addDays(14));
         },
         movement(Kind::Movement),
         {u"مستودع 1: 5 / 0"_s, u"  2 مبيع 2 0"_s, u"  3 مبيع 3 0"_s, u"مستودع 2: 0 / 0"_s}},
        {"an item keeps its lines; every store is still listed",
         twoUsers,
         movement(Kind::Movement, boxes.guid),
         {u"مستودع 1: 0 / 0"_s, u"مستودع 2: 2 / 0"_s, u"  12 مبيع 2 0"_s}},
        {"a store lists only itself",
         twoUsers,
         movement(Kind::Movement, {}, store2),
         {u"مستودع 2: 2 / 0"_s, u"  12 مبيع 2 0"_s}},
        {"a user keeps the documents the user saved",
         twoUsers,
         movement(Kind::Movement, {}, {}, userA),
         {u"مستودع 1: 1 / 0"_s, u"  11 مبيع 1 0"_s, u"مستودع 2: 0 / 0"_s}},
        {"the damaged report takes no user",
         twoUsers,
         movement(Kind::Damaged, {}, {}, userA),
         {u"مستودع 1: 3 / 0"_s, u"  13 مبيع 3 0"_s, u"مستودع 2: 0 / 0"_s}},
        {"a store that no longer exists lists nothing",
         twoUsers,
         movement(Kind::Movement, {}, Guid::create()),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearMoney();
        c.write();
        EXPECT_EQ(shown(MovementReports::read(*data, c.request)), c.shown);
    }
}

TEST_P(StockReportsTest, AMovementLineCarriesItsItemAndDateAndAStoreWithoutLinesPrintsNoHeadings)
{
    // One strip in unit 2 with a gift of 2, dated the period's last day.
    sell({itemLine(strips, 2, 1, 1, 2)}, december.to, 4);
    const MovementReports::Request request = movement(Kind::Movement);
    const QList<MovementReports::Store> stores = MovementReports::read(*data, request);
    // Both stores come back even though only store1 has a line.
    ASSERT_EQ(stores.size(), 2);
    ASSERT_EQ(stores.at(0).lines.size(), 1);
    const MovementReports::Line& line = stores.at(0).lines.first();
    EXPECT_EQ(line.item, strips.guid);
    EXPECT_EQ(line.code, u"شريط"_s);
    EXPECT_EQ(line.name, u"مادة شريط"_s);
    EXPECT_EQ(line.date, december.to);
    EXPECT_TRUE(line.saleSide);
    EXPECT_EQ(stores.at(1).store, store2);
    EXPECT_TRUE(stores.at(1).lines.isEmpty());

    const QString file = homePath() + u"/movement.pdf"_s;
    // A fixed print time keeps the built report the same on every run.
    ReportPdf::write(MovementReports::build(stores, request, u"."_s, QDateTime(day, QTime(9, 30))),
                     file);
    // Spaces are removed before counting, so the headings are searched for with their words
    // joined.
    const QString text = PdfText::pages(file).join(u'\n').remove(u' ');
    // Both stores close with their totals; only the store with lines has column headings.
    EXPECT_EQ(text.count(u"اجماليالمبيع"_s), 2) << text.toStdString();
    EXPECT_EQ(text.count(u"نوعالحركة"_s), 1) << text.toStdString();
}

TEST_P(StockReportsTest, TheYearlyGridCountsEachMonthsSalesOfTheStore)
{
    const struct
    {
        const char* what;
        std::function<void()> write;
        int year;
        QString item;
        QList<double> figures; // January … December, average, total
    } cases[] = {
        {"31 December is in December of its year",
         [&] {
             // 3 on the last day of 2026 and 5 on the first day of 2027: each year sees only its
             // own sale, and 3 / 12 gives the average 0.25.
             sell({itemLine(strips, 1, 3, 1)}, {2026, 12, 31});
             sell({itemLine(strips, 1, 5, 1)}, {2027, 1, 1});
         },
         2026,
         strips.guid,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0.25, 3}},
        {"1 January is in January of the next year",
         [&] {
             // The same documents read for 2027: January holds 5, and 5 / 12 = 0.41666… shows as
             // 0.417.
             sell({itemLine(strips, 1, 3, 1)}, {2026, 12, 31});
             sell({itemLine(strips, 1, 5, 1)}, {2027, 1, 1});
         },
         2027,
         strips.guid,
         {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.417, 5}},
        {"a month adds its sales; the total adds the months; the average is rounded",
         [&] {
             // February: 10 pieces plus 2 strips of 10 = 30; July: 1; total 31, and 31 / 12 =
             // 2.5833… is rounded to 2.583.
             sell({itemLine(strips, 1, 10, 1)}, {2026, 2, 1});
             sell({itemLine(strips, 2, 2, 1)}, {2026, 2, 28});
             sell({itemLine(strips, 1, 1, 1)}, {2026, 7, 15});
         },
         2026,
         strips.guid,
         {0, 30, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 2.583, 31}},
        {"sales, written-off sales and purchase returns of the store count; transfers, open "
         "orders, purchases, sale returns, gifts and other stores do not",
         [&] {
             // Only the sale of 1 (its gift of 4 ignored), the write-off of 2 and the purchase
             // return of 3 count: December 6, average 0.5.
             transfer(strips, 6, day);
             order(1, {itemLine(strips, 1, 100, 1)}, day);
             buy({itemLine(strips, 1, 50, 1)});
             addAs(0, PseudoParty::SaleReturn, {itemLine(strips, 1, 7, 1)}, day, 2);
             sell({itemLine(strips, 1, 1, 1, 4)});
             sell({itemLine(strips, 1, 9, 1)}, day, 2, store2);
             writeOff({itemLine(strips, 1, 2, 1)}, day, 3);
             addAs(1, PseudoParty::PurchaseReturn, {itemLine(strips, 1, 3, 1)}, day, 4);
         },
         2026,
         strips.guid,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0.5, 6}},
        {"a unit counts its factor by key; a unit without a name counts one",
         [&] {
             // Two boxes in unit 2 at 12 each, one in unit 3 at 144, and the unnamed-unit line
             // counted as 1: 24 + 144 + 1 = 169, average 14.083.
             sell({itemLine(boxes, 2, 2, 1), itemLine(boxes, 3, 1, 1)});
             nameUnit(sell({itemLine(boxes, 2, 1, 1)}, day, 2), 1, QString());
         },
         2026,
         boxes.guid,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 169, 14.083, 169}},
        {"a year without sales gives twelve zeros",
         [&] { sell({itemLine(boxes, 2, 2, 1)}); },
         2025,
         boxes.guid,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearMoney();
        c.write();
        // Always store1, so the store2 sale in the filter case stays out.
        const auto yearly = SalesReports::yearly(*data, c.year, store1);
        ASSERT_TRUE(std::holds_alternative<ReportGrid>(yearly));
        const QList<double> figures = yearOf(std::get<ReportGrid>(yearly), c.item);
        ASSERT_EQ(figures.size(), c.figures.size());
        // Compared column by column so a failure names it: 0 to 11 the months, 12 the average, 13
        // the total.
        for (qsizetype i = 0; i < figures.size(); ++i)
            EXPECT_NEAR(figures.at(i), c.figures.at(i), Tolerance) << "column " << i;
    }

    // Every item has its row, in the items' order, sold or not.
    const ReportGrid grid = std::get<ReportGrid>(SalesReports::yearly(*data, 2026, store2));
    QStringList codes;
    for (const QVariantList& row : grid.rows)
        codes << row.value(grid.columnOf(u"code"_s)).toString();
    // The order follows the sort keys set in prepareDatabase.
    EXPECT_EQ(codes, (QStringList{u"شريط"_s, u"علبة"_s, u"باكيت"_s}));
    EXPECT_EQ(grid.columns.at(grid.columnOf(u"m1"_s)).title, u"ك2"_s);
    EXPECT_EQ(grid.columns.at(grid.columnOf(u"m12"_s)).title, u"ك1"_s);
    // The average is a column of the grid, but hidden.
    EXPECT_TRUE(grid.columns.at(grid.columnOf(u"average"_s)).hidden);
}

TEST_P(StockReportsTest, TheYearlyGridAsksForAYearAndAStore)
{
    // 1899 with no store is refused for its year, so the year is checked before the store;
    // Guid::Null is refused like an empty store.
    const struct
    {
        int year;
        QString store;
        QString refusal; // empty: the grid
    } cases[] = {
        {1899, store1, u"ادخل العام"_s},       {10000, store1, u"ادخل العام"_s},
        {0, store1, u"ادخل العام"_s},          {1899, QString(), u"ادخل العام"_s},
        {2026, QString(), u"ادخل المستودع"_s}, {2026, Guid::Null, u"ادخل المستودع"_s},
        {SalesReports::FirstYear, store1, {}}, {SalesReports::LastYear, store1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " " + c.store.toStdString());
        const auto yearly = SalesReports::yearly(*data, c.year, c.store);
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(std::holds_alternative<ReportGrid>(yearly));
            // One row per item, even with no sales.
            EXPECT_EQ(std::get<ReportGrid>(yearly).rows.size(), 3);
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(yearly));
            EXPECT_EQ(std::get<QString>(yearly), c.refusal);
        }
    }
}

TEST_P(StockReportsTest, TheYearlyWorkbookKeepsTheGridsLayoutAndItsTexts)
{
    // Packs gets the code "0500" and boxes none, to check that a leading zero stays text and that
    // a codeless item leaves its row blank.
    data->query(u"update mat00 set matnum=? where guid=?"_s).bindAll(u"0500"_s, packs.guid).exec();
    data->query(u"update mat00 set matnum=null where guid=?"_s).bind(boxes.guid).exec();
    // Two packs of six on 5 March: 12 in March, which sits in column 6 because January starts at
    // column 4; average 12 / 12 = 1.
    sell({itemLine(packs, 2, 2, 1)}, {2026, 3, 5});
    const Workbook book = SalesReports::yearlyWorkbook(
        std::get<ReportGrid>(SalesReports::yearly(*data, 2026, store1)));

    // Rows 2 and 3 hold titles, row 4 the headings and rows 5 to 7 the items in sort order,
    // strips, boxes, packs; column 1 and row 8 stay empty.
    const struct
    {
        int row, column;
        QVariant value; // invalid: no cell
    } cells[] = {
        {2, 4, u"STORES ISSUE SHEET"_s},
        {3, 4, u"DUTY PAID ITEMS - CONSUMABLES"_s},
        {4, 1, {}},
        {4, 2, u"باركود"_s},
        {4, 3, u"اسم المادة"_s},
        {4, 4, u"ك2"_s},
        {4, 15, u"ك1"_s},
        {4, 16, u"Average"_s},
        {4, 17, u"اجمالي مبيعات"_s},
        {5, 2, u"شريط"_s},
        {5, 4, 0.0},
        {6, 2, {}}, // an item without a code is left out, its row kept
        {6, 3, {}},
        {7, 1, {}},
        {7, 2, u"0500"_s},
        {7, 3, u"مادة باكيت"_s},
        {7, 6, 12.0},
        {7, 16, 1.0},
        {7, 17, 12.0},
        {8, 2, {}},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        const QVariant cell = book.cell(c.row, c.column);
        // Validity and type are checked apart from equality, so text such as "0500" must stay text
        // and figures must be doubles.
        EXPECT_EQ(cell.isValid(), c.value.isValid());
        EXPECT_EQ(cell.typeId(), c.value.typeId());
        EXPECT_EQ(cell, c.value);
    }
}

TEST_P(StockReportsTest, TheMostSoldComeFirstAndEqualQuantitiesGoByName)
{
    // Boxes: one box in unit 2 is 12, plus the write-off of 3 makes 15; strips: 5 plus one strip
    // of 10 makes 15 on the last day; packs: only 2, since the earlier sale, the order, the
    // transfer and the purchase return do not count.
    sell({itemLine(boxes, 2, 1, 1)}, day, 1);
    writeOff({itemLine(boxes, 1, 3, 1)}, day, 2);
    sell({itemLine(strips, 1, 5, 1), itemLine(strips, 2, 1, 1)}, december.to, 3);
    sell({itemLine(packs, 1, 2, 1)}, day, 4);
    sell({itemLine(packs, 1, 50, 1)}, december.from.addDays(-1), 5);
    order(1, {itemLine(packs, 1, 100, 1)}, day);
    transfer(packs, 40, day);
    addAs(1, PseudoParty::PurchaseReturn, {itemLine(packs, 1, 30, 1)}, day, 6);

    const ReportGrid grid = SalesReports::mostSold(*data, december.from, december.to);
    QStringList rows;
    for (const QVariantList& row : grid.rows)
        rows << row.value(grid.columnOf(u"name"_s)).toString() + u" "_s +
                    number(row.value(grid.columnOf(u"sold"_s)).toDouble());
    // Strips and boxes tie at 15 and go by name; packs follows with 2.
    EXPECT_EQ(rows, (QStringList{u"مادة شريط 15"_s, u"مادة علبة 15"_s, u"مادة باكيت 2"_s}));
    EXPECT_EQ(grid.rows.first().value(grid.columnOf(u"item"_s)).toString(), strips.guid);
    // The item key is in the grid but hidden.
    EXPECT_TRUE(grid.columns.at(grid.columnOf(u"item"_s)).hidden);
}

TEST_P(StockReportsTest, AnItemOnlyGivenBackToItsSupplierIsListedAsNotSold)
{
    // The purchase return is the only document for packs, so packs shows 0 sold, after the sold
    // strip.
    addAs(1, PseudoParty::PurchaseReturn, {itemLine(packs, 1, 30, 1)}, day, 1);
    sell({itemLine(strips, 1, 1, 1)}, day, 2);

    const ReportGrid grid = SalesReports::mostSold(*data, december.from, december.to);
    QStringList rows;
    for (const QVariantList& row : grid.rows)
        rows << row.value(grid.columnOf(u"name"_s)).toString() + u" "_s +
                    number(row.value(grid.columnOf(u"sold"_s)).toDouble());
    EXPECT_EQ(rows, (QStringList{u"مادة شريط 1"_s, u"مادة باكيت 0"_s}));
}

TEST_P(StockReportsTest, TheNegativeGridListsThePairsBelowZeroAndItsWorkbookTheirRows)
{
    // A fourth item with sort key 4 and no documents; it appears in neither grid.
    const Item idle{
        Guid::create(),
        {Guid::create(), Guid::create(), Guid::create(), 5, 1, u"حبة"_s, u"ظرف"_s, QString()}};
    addItem(idle, 1, 0, 0);
    data->query(u"update mat00 set mn=4 where guid=?"_s).bind(idle.guid).exec();
    // Boxes: 3 × 12 = −36 in store1; strips: 10 − 4 = 6; packs: a gift of 5 sold from store2 gives
    // −5; the open order changes nothing.
    sell({itemLine(boxes, 2, 3, 1)});
    buy({itemLine(strips, 1, 10, 1)});
    sell({itemLine(strips, 1, 4, 1)});
    sell({itemLine(packs, 1, 0, 1, 5)}, day, 2, store2);
    order(1, {itemLine(strips, 1, 100, 1)}, day);

    // Only the pairs below zero, in item order.
    const ReportGrid negative = QuantityReports::negativeGrid(*data);
    EXPECT_EQ(shown(negative),
              (QStringList{u"مادة علبة / مستودع 1 = -36"_s, u"مادة باكيت / مستودع 2 = -5"_s}));
    // The export lists both stores for the three moved items, zero and positive quantities
    // included.
    EXPECT_EQ(shown(QuantityReports::exportGrid(*data)),
              (QStringList{u"مادة شريط / مستودع 1 = 6"_s, u"مادة علبة / مستودع 1 = -36"_s,
                           u"مادة باكيت / مستودع 1 = 0"_s, u"مادة شريط / مستودع 2 = 0"_s,
                           u"مادة علبة / مستودع 2 = 0"_s, u"مادة باكيت / مستودع 2 = -5"_s}));

    // The sheet keeps the grid's name, store and quantity columns; row 7 is empty because the grid
    // has two rows.
    const Workbook book = QuantityReports::workbook(negative, QuantityReports::negativeTitle());
    const struct
    {
        int row, column;
        QVariant value;
    } cells[] = {
        {2, 4, u"Vanto Drug"_s},
        {3, 4, QuantityReports::negativeTitle()},
        {4, 1, u"اسم المادة"_s},
        {4, 2, u"اسم المستودع"_s},
        {4, 3, u"الكمية"_s},
        {4, 4, {}}, // the keys stay out of the sheet
        {5, 1, u"مادة علبة"_s},
        {5, 2, u"مستودع 1"_s},
        {5, 3, -36.0},
        {5, 4, {}},
        {6, 3, -5.0},
        {7, 1, {}},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        // The quantities must arrive as doubles, not as text.
        EXPECT_EQ(book.cell(c.row, c.column).typeId(), c.value.typeId());
        EXPECT_EQ(book.cell(c.row, c.column), c.value);
    }
}

TEST(Workbook, ASavedWorkbookReadsBackWithItsTextsNumbersAndSheetName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"MD_Year.xlsx"_s);
    // A first workbook is saved to the same path, so the second save has to replace an existing
    // file.
    Workbook first;
    first.setText(1, 1, u"old"_s);
    first.save(path);

    Workbook book;
    book.setText(1, 1, u"0500"_s);
    book.setNumber(1, 2, 12.5);
    book.setNumber(2, 1, -36);
    book.setText(2, 2, u"مادة علبة"_s);
    // Characters that XML escapes must come back unchanged.
    book.setText(3, 3, u"a & b <c>"_s);
    // Row 10, column 26 is Z10: row comes first, then column.
    book.setNumber(10, 26, 0.001);
    book.save(path);

    const Sheet sheet = readBack(path);
    // A save without a sheet name calls the sheet "Data".
    EXPECT_EQ(sheet.names, u"Data"_s);
    const struct
    {
        QString cell, type, value;
    } cases[] = {
        {u"A1"_s, u"s"_s, u"0500"_s},      {u"B1"_s, u"n"_s, u"12.5"_s},
        {u"A2"_s, u"n"_s, u"-36"_s},       {u"B2"_s, u"s"_s, u"مادة علبة"_s},
        {u"C3"_s, u"s"_s, u"a & b <c>"_s}, {u"Z10"_s, u"n"_s, u"0.001"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        ASSERT_TRUE(sheet.cells.contains(c.cell));
        EXPECT_EQ(sheet.cells.value(c.cell).type, c.type);
        if (c.type == u"n"_s)
            EXPECT_DOUBLE_EQ(sheet.cells.value(c.cell).value.toDouble(), c.value.toDouble());
        else
            EXPECT_EQ(sheet.cells.value(c.cell).value, c.value);
    }
    // Exactly the six cells that were set, with no empty cells written beside them.
    EXPECT_EQ(sheet.cells.size(), qsizetype(std::size(cases)));
    // The new book replaced the old one, and nothing was left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{u"MD_Year.xlsx"_s});

    // A given sheet name replaces the default.
    book.save(path, u"Stock"_s);
    EXPECT_EQ(readBack(path).names, u"Stock"_s);
}

TEST(Workbook, AFailedSaveThrowsAndLeavesEveryFileAsItWas)
{
    const struct
    {
        const char* what;
        QString target; // in the folder, which already holds "kept.xlsx" and "folder/inside.txt"
        QString sheetName;
    } cases[] = {
        {"the target is a folder", u"folder"_s, u"Data"_s},
        {"the target's folder does not exist", u"missing/book.xlsx"_s, u"Data"_s},
        {"the sheet name is one the writer refuses, over an existing workbook", u"kept.xlsx"_s,
         u"Data/Year"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // Each case builds its own folder: a saved kept.xlsx and a subfolder holding a file, whose
        // bytes and listing are taken before the failing save.
        Workbook kept;
        kept.setText(1, 1, u"kept"_s);
        kept.save(dir.filePath(u"kept.xlsx"_s));
        ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder"_s));
        QFile inside(dir.filePath(u"folder/inside.txt"_s));
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
        inside.write("inside");
        inside.close();
        const QByteArray keptBytes = bytesOf(dir.filePath(u"kept.xlsx"_s));
        const auto listing = [&] {
            return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        };
        const QStringList before = listing();

        // A book without cells: a sheet the writer refused must not be written to.
        QString message;
        try {
            // An empty book saved onto a folder, into a folder that does not exist, or with the
            // sheet name "Data/Year" must throw WorkbookNotSaved.
            Workbook().save(dir.filePath(c.target), c.sheetName);
        } catch (const WorkbookNotSaved& e) {
            message = e.message();
        }
        // If nothing is thrown, the message stays empty and this check fails.
        EXPECT_EQ(message, u"Error....Dont Save"_s);
        // Nothing is added or removed, kept.xlsx keeps its bytes and still reads back, and the
        // subfolder's file is untouched.
        EXPECT_EQ(listing(), before);
        EXPECT_EQ(bytesOf(dir.filePath(u"kept.xlsx"_s)), keptBytes);
        EXPECT_EQ(bytesOf(dir.filePath(u"folder/inside.txt"_s)), QByteArray("inside"));
        EXPECT_EQ(readBack(dir.filePath(u"kept.xlsx"_s)).cells.value(u"A1"_s).value, u"kept"_s);
    }
}

// The TEST_P cases above run only once instantiated; this macro instantiates them for
// StockReportsTest.
VX_INSTANTIATE_ENGINE_TESTS(StockReportsTest);
