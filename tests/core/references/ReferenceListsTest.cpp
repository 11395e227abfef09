/*
 * Tests ReferenceLists against each database engine. Currencies and insurers are saved from
 * fixed-size grids of GridRows numbered lines, and stores are saved as single cards. In a grid
 * save, a line with a key updates its record and a line with only a name inserts one. One bad
 * value refuses the whole save with InvalidGridValue, which names the row. currencyGrid and
 * insurerGrid load the grid back, and currency number 1 is the one whose rate
 * referenceCurrencyRate returns. Stores go through saveStore, walkStores and findStore, which
 * refuse bad numbers with a StoreNotSaved reason.
 */
#include "core/references/ReferenceLists.h"

#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/Numbering.h"
#include "support/EngineTest.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace ReferenceLists;

namespace {

QList<ReferenceLine> emptyGrid()
{
    // Each line is numbered with its 1-based position and has no key, name or value.
    QList<ReferenceLine> lines(GridRows);
    for (int row = 0; row < GridRows; ++row)
        lines[row].number = row + 1;
    return lines;
}

} // namespace

class ReferenceListsTest : public SchemaEngineTest
{
protected:
    // The grid with `name` and `value` typed on the 1-based row `row`.
    static QList<ReferenceLine> typed(QList<ReferenceLine> lines, int row, const QString& name,
                                      const QString& value = {})
    {
        // The row is 1-based, so row 1 is lines[0]. The grid is taken by value so that calls can
        // be chained.
        lines[row - 1].name = name;
        lines[row - 1].value = value;
        return lines;
    }

    // One table row read directly, with key, name, value and number. The defaulted == compares
    // whole rows, key included.
    struct Stored
    {
        QString guid, name;
        double value;
        int number;

        bool operator==(const Stored&) const = default;
    };

    // The select must list key, name, value and number in that order.
    QList<Stored> stored(const QString& select)
    {
        QList<Stored> rows;
        DbQuery query = data->query(select);
        query.exec();
        while (query.next())
            rows << Stored{query.guid(0), query.text(1), query.number(2), query.integer(3)};
        return rows;
    }
    QList<Stored> currencies()
    {
        return stored(u"select guid,curname,balleb,num from Currency00 order by num,curname"_s);
    }
    QList<Stored> insurers()
    {
        return stored(u"select guid,tname,amount,tnum from Taameen00 order by tnum,tname"_s);
    }

    void addCurrency(const QString& name, int num)
    {
        // Bypasses saveCurrencies, so a test can set up taken or duplicate numbers, always with
        // value 2.
        data->query(u"insert into Currency00(guid,curname,balleb,num)values(?,?,?,?)"_s)
            .bindAll(Guid::create(), name, 2.0, num)
            .exec();
    }

    StoreRecord store(const QString& number, const QString& name = u"مستودع"_s)
    {
        StoreRecord record{{}, number, name, u"ملاحظة"_s};
        // Keeps the returned key, so a later save of the record updates it.
        record.guid = saveStore(*data, record);
        return record;
    }
    int storeCount() { return scalar(db(), u"select count(*) from Depot00"_s).toInt(); }
};

TEST_P(ReferenceListsTest, NewCurrenciesTakeTheirRowNumberAndComeBackOnThatRow)
{
    // The dollar is typed on row 1 and the euro on row 5, so each is stored with its row number.
    saveCurrencies(*data, typed(typed(emptyGrid(), 1, u"دولار"_s, u"3.75"_s), 5, u"يورو"_s));
    const QList<Stored> rows = currencies();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(Guid::isValid(rows.at(0).guid));
    EXPECT_EQ(rows.at(0), (Stored{rows.at(0).guid, u"دولار"_s, 3.75, 1}));
    EXPECT_EQ(rows.at(1), (Stored{rows.at(1).guid, u"يورو"_s, 1.0, 5})) << "empty value is 1";
    // The currency stored as number 1 is the reference currency.
    EXPECT_EQ(referenceCurrencyRate(*data), 3.75);
    // Bound as a number, so the engine compares it as one.
    EXPECT_EQ(scalar(db(), u"select count(*) from Currency00 where balleb > 10"_s).toInt(), 0);

    // Loading puts each currency back on the row of its number. The other rows stay keyless but
    // numbered, as rows 2, 3, 4 and 99 show.
    const QList<ReferenceLine> grid = currencyGrid(*data);
    ASSERT_EQ(grid.size(), GridRows);
    EXPECT_EQ(grid.at(0).guid, rows.at(0).guid);
    EXPECT_EQ(grid.at(4).guid, rows.at(1).guid);
    EXPECT_EQ(grid.at(4).value, u"1"_s);
    for (int row : {1, 2, 3, 98}) {
        EXPECT_TRUE(grid.at(row).guid.isEmpty()) << row;
        EXPECT_EQ(grid.at(row).number, row + 1);
    }
}

TEST_P(ReferenceListsTest, TheReferenceCurrencyStaysNumberOneThroughReloadsAndRetyping)
{
    saveCurrencies(*data, typed(typed(emptyGrid(), 1, u"دولار"_s, u"3.7"_s), 3, u"يورو"_s, u"4"_s));
    const QString dollar = currencies().at(0).guid;

    // Retyped on its own row, and saved twice more as loaded: never renumbered.
    QList<ReferenceLine> grid = typed(currencyGrid(*data), 1, u"دولار أمريكي"_s, u"3.8"_s);
    // A row with a key is updated in place, so its number 1 stays through the retyping and the two
    // plain reloads.
    saveCurrencies(*data, grid);
    saveCurrencies(*data, currencyGrid(*data));
    saveCurrencies(*data, currencyGrid(*data));
    EXPECT_EQ(currencies().at(0), (Stored{dollar, u"دولار أمريكي"_s, 3.8, 1}));
    EXPECT_EQ(currencies().at(1).number, 3);
    EXPECT_EQ(currencyGrid(*data).at(0).guid, dollar);
    EXPECT_EQ(referenceCurrencyRate(*data), 3.8);

    // A grid filled from the top (currency 3 on row 2) still updates without renumbering, and a
    // name typed on row 1 of such a grid does not become a second currency number 1.
    QList<ReferenceLine> topFilled = emptyGrid();
    // Row 1 keeps the dollar's number but loses its key and gets a new name, so it is a new
    // currency asking for number 1; row 2 carries the euro, number 3.
    topFilled[0] = currencyGrid(*data).at(0);
    topFilled[1] = currencyGrid(*data).at(2);
    topFilled[0].guid.clear();
    topFilled[0].name = u"ريال"_s;
    saveCurrencies(*data, topFilled);
    const QList<Stored> rows = currencies();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).guid, dollar);
    // Number 1 is taken, so the new currency gets 2, the next free number. The dollar, absent from
    // this grid, is not deleted.
    EXPECT_EQ(rows.at(1).number, 2);
    EXPECT_EQ(rows.at(1).name, u"ريال"_s);
    EXPECT_EQ(rows.at(2).number, 3);
    EXPECT_EQ(scalar(db(), u"select count(*) from Currency00 where num=1"_s).toInt(), 1);
}

TEST_P(ReferenceListsTest, ANewCurrencyOnATakenNumberTakesTheNextFreeOne)
{
    for (int num : {1, 2, 4})
        addCurrency(u"c%1"_s.arg(num), num);
    QList<ReferenceLine> lines;
    for (int requested : {1, 4, 7})
        lines << ReferenceLine{requested, u"new%1"_s.arg(requested), {}, {}};
    saveCurrencies(*data, lines);

    QList<int> numbers;
    for (const Stored& row : currencies())
        numbers << row.number;
    // A taken number moves up to the next free one. New1 finds 1 and 2 taken and gets 3; new4
    // finds 4 taken and gets 5; 7 is free.
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(scalar(db(), u"select num from Currency00 where curname='new1'"_s).toInt(), 3);
    EXPECT_EQ(scalar(db(), u"select num from Currency00 where curname='new4'"_s).toInt(), 5);
}

TEST_P(ReferenceListsTest, CurrenciesWithoutARowOfTheirOwnKeepRowOneFree)
{
    addCurrency(u"a"_s, 2);
    addCurrency(u"b"_s, 2);
    addCurrency(u"far"_s, 150);
    // Two currencies share number 2 and one is beyond the grid, so none has a row of its own. They
    // fill rows 2 to 4, keeping row 1 free for number 1.
    const QList<ReferenceLine> grid = currencyGrid(*data);
    EXPECT_TRUE(grid.at(0).guid.isEmpty());
    QList<int> shown;
    for (int row = 1; row <= 3; ++row)
        shown << grid.at(row).number;
    EXPECT_EQ(shown, (QList<int>{2, 2, 150}));

    saveCurrencies(*data, typed(grid, 1, u"دولار"_s, u"2.5"_s));
    EXPECT_EQ(referenceCurrencyRate(*data), 2.5);
    // Saving the loaded grid back leaves the far currency on 150 rather than renumbering it to its
    // row.
    EXPECT_EQ(scalar(db(), u"select num from Currency00 where curname='far'"_s).toInt(), 150);
}

TEST_P(ReferenceListsTest, AValueThatIsNotANumberRefusesTheWholeSave)
{
    // Both grid kinds run the same scenario; caption is the value column's name, which the refusal
    // message must include.
    const struct
    {
        const char* list;
        std::function<void(const TDataMod&, const QList<ReferenceLine>&)> save;
        std::function<QList<Stored>()> rows;
        QString caption;
    } lists[] = {
        {"currencies", saveCurrencies, [this] { return currencies(); }, u"القيمة"_s},
        {"insurers", saveInsurers, [this] { return insurers(); }, u"رصيد افتتاحي"_s},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.list);
        list.save(*data, typed(emptyGrid(), 1, u"قديم"_s, u"2"_s));
        const QList<Stored> before = list.rows();
        QList<ReferenceLine> lines = emptyGrid();
        // Row 1 edits the stored record by its key, and row 2 adds one with an Arabic-Indic value.
        lines[0] = ReferenceLine{before.at(0).number, u"معدل"_s, u"3"_s, before.at(0).guid};
        lines = typed(lines, 2, u"جديد"_s, u"٤٫٥"_s);
        lines = typed(lines, 3, {}, u"نص"_s); // skipped: neither a name nor a key
        // Every bad value on row 4 refuses the whole save, including the edit on row 1 and the new
        // row 2, so the stored rows must equal before.
        for (const QString& bad : {u"abc"_s, u"1.2.3"_s, u"inf"_s}) {
            try {
                list.save(*data, typed(lines, 4, u"سيء"_s, bad));
                ADD_FAILURE() << "saved " << bad.toStdString();
            } catch (const InvalidGridValue& e) {
                EXPECT_EQ(e.gridRow(), 4);
                EXPECT_TRUE(e.message().contains(u"السطر 4"_s)) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(list.caption));
            }
            EXPECT_EQ(list.rows(), before);
        }
        // Without the bad row the same lines save, giving the edited record and one new record.
        list.save(*data, lines);
        const QList<Stored> after = list.rows();
        ASSERT_EQ(after.size(), 2);
        EXPECT_EQ(after.at(0).name, u"معدل"_s);
        EXPECT_EQ(after.at(1).value, 4.5) << "Arabic-Indic digits";
        // Empties both tables so the next list starts from nothing, as its at(0) checks assume.
        DbQuery(db(), u"delete from Currency00"_s).exec();
        DbQuery(db(), u"delete from Taameen00"_s).exec();
    }
}

TEST_P(ReferenceListsTest, ReferenceRateNeedsCurrencyNumberOne)
{
    // There is no rate until a currency numbered 1 exists; number 2 alone is not enough.
    EXPECT_FALSE(referenceCurrencyRate(*data).has_value());
    addCurrency(u"b"_s, 2);
    EXPECT_FALSE(referenceCurrencyRate(*data).has_value());
    addCurrency(u"a"_s, 1);
    EXPECT_EQ(referenceCurrencyRate(*data), 2.0);
}

TEST_P(ReferenceListsTest, InsurersSaveReloadAndKeepARowWhoseNameWasEmptied)
{
    // An insurer typed with no value is stored as 0, while a currency defaults to 1.
    QList<ReferenceLine> lines = typed(emptyGrid(), 1, u"شركة أ"_s, u"250.5"_s);
    lines = typed(lines, 4, u"شركة ب"_s);
    lines[3].number = 9; // the number column, as a loaded grid may show it
    saveInsurers(*data, lines);
    QList<Stored> rows = insurers();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0), (Stored{rows.at(0).guid, u"شركة أ"_s, 250.5, 1}));
    // The number shown on row 4 (9) is stored, not the row position.
    EXPECT_EQ(rows.at(1), (Stored{rows.at(1).guid, u"شركة ب"_s, 0.0, 9}));

    // Filled from the top in number order, each row showing its stored number.
    QList<ReferenceLine> grid = insurerGrid(*data);
    EXPECT_EQ(grid.at(0).guid, rows.at(0).guid);
    EXPECT_EQ(grid.at(1).guid, rows.at(1).guid);
    // Loaded insurers fill the grid from the top in number order. Row 2 shows its stored 9, and
    // row 3, being empty, shows its position.
    EXPECT_EQ(grid.at(1).number, 9);
    EXPECT_EQ(grid.at(2).number, 3);

    grid[0].name.clear();
    grid[1].value.clear();
    // Clearing a keyed row's name keeps the record with an empty name; clearing a value stores 0.
    saveInsurers(*data, grid);
    rows = insurers();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0), (Stored{rows.at(0).guid, QString(), 250.5, 1}));
    EXPECT_EQ(rows.at(1).value, 0.0);
}

TEST_P(ReferenceListsTest, StoreNumbersAreWholeUniqueAndStoredInPlainDigits)
{
    EXPECT_FALSE(mainStore(*data).has_value());
    const StoreRecord main = store(u"01"_s, u"مستودع رئيسي"_s);
    // Arabic-Indic digits and a leading zero are stored as plain digits, so 01 becomes 1.
    const StoreRecord second = store(u"٢"_s);
    EXPECT_EQ(scalar(db(), u"select num from Depot00 where nnum=2"_s).toString(), u"2"_s);
    const std::optional<StoreRecord> found = mainStore(*data);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->guid, main.guid);
    EXPECT_EQ(found->number, u"1"_s);
    EXPECT_EQ(found->name, u"مستودع رئيسي"_s);
    // The highest store number plus one.
    EXPECT_EQ(nextStoreNumber(*data), 3);

    using Reason = StoreNotSaved::Reason;
    // 001 reads as 1, which is taken. The second store renumbered to 1 is refused in the same way;
    // the existing-number check excludes only the store's own key.
    const struct
    {
        QString guid, number, name;
        Reason reason;
    } refused[] = {
        {{}, u" "_s, u"x"_s, Reason::NoNumber},
        {{}, u"3"_s, u"  "_s, Reason::NoName},
        {{}, u"1.5"_s, u"x"_s, Reason::NotAWholeNumber},
        {{}, u"abc"_s, u"x"_s, Reason::NotAWholeNumber},
        {{}, u"2"_s, u"x"_s, Reason::NumberExists},
        {{}, u"001"_s, u"x"_s, Reason::NumberExists},
        {second.guid, u"1"_s, u"x"_s, Reason::NumberExists},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.number.toStdString());
        try {
            saveStore(*data, StoreRecord{c.guid, c.number, c.name, {}});
            ADD_FAILURE() << "saved";
        } catch (const StoreNotSaved& e) {
            EXPECT_EQ(e.reason(), c.reason);
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
    // The messages are fixed per reason, whatever the input.
    EXPECT_EQ(StoreNotSaved(Reason::NumberExists).message(), u"This Number Is Existing"_s);
    EXPECT_EQ(StoreNotSaved(Reason::NoNumber).message(), u"ادخل رقم المستودع"_s);
    EXPECT_EQ(StoreNotSaved(Reason::NoName).message(), u"ادخل اسم المستودع"_s);
    EXPECT_EQ(storeCount(), 2);

    // An existing store saved under its own number, or moved to a free one, is updated in place.
    saveStore(*data, StoreRecord{second.guid, u"2"_s, u"فرع"_s, {}});
    // Moving to the free number 7 updates the same store, so the count stays 2.
    saveStore(*data, StoreRecord{second.guid, u"7"_s, u"فرع"_s, {}});
    EXPECT_EQ(storeCount(), 2);
    EXPECT_EQ(findStore(*data, u"7"_s)->guid, second.guid);
}

TEST_P(ReferenceListsTest, StoreNavigationStepsByNumberAndStopsAtTheEnds)
{
    EXPECT_FALSE(walkStores(*data, CardStep::First).has_value());
    // An empty table gives nothing for any step; {0} is the position with number 0.
    EXPECT_FALSE(walkStores(*data, CardStep::Next, {0}).has_value());
    for (const QString& number : {u"7"_s, u"1"_s, u"3"_s})
        store(number, u"م"_s + number);

    // -1 marks no store found.
    const auto number = [](const std::optional<StoreRecord>& s) { return s ? s->nnum : -1; };
    // The stores are 1, 3 and 7. A new card is numbered 8 by nextStoreNumber, so stepping back
    // from it gives 7 and forward gives nothing. findStore reads 03 as 3 and finds nothing for
    // 1.5.
    const struct
    {
        const char* step;
        std::optional<StoreRecord> found;
        int expected;
    } steps[] = {
        {"first", walkStores(*data, CardStep::First), 1},
        {"last", walkStores(*data, CardStep::Last), 7},
        {"after 1", walkStores(*data, CardStep::Next, {1}), 3},
        {"after 3", walkStores(*data, CardStep::Next, {3}), 7},
        {"after last", walkStores(*data, CardStep::Next, {7}), -1},
        {"before first", walkStores(*data, CardStep::Previous, {1}), -1},
        {"before 7", walkStores(*data, CardStep::Previous, {7}), 3},
        {"before a new card", walkStores(*data, CardStep::Previous, {nextStoreNumber(*data)}), 7},
        {"after a new card", walkStores(*data, CardStep::Next, {nextStoreNumber(*data)}), -1},
        {"find 3", findStore(*data, u"3"_s), 3},
        {"find 03", findStore(*data, u"03"_s), 3},
        {"find missing", findStore(*data, u"4"_s), -1},
        {"find 1.5", findStore(*data, u"1.5"_s), -1},
    };
    for (const auto& s : steps)
        EXPECT_EQ(number(s.found), s.expected) << s.step;
    EXPECT_EQ(walkStores(*data, CardStep::Last)->name, u"م7"_s);
}

VX_INSTANTIATE_ENGINE_TESTS(ReferenceListsTest);
