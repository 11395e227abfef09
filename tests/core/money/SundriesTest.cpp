/*
 * Tests the Sundries expense functions against each database engine. Expense kinds are saved and
 * then found by the start of their name. Bills are saved from grid rows and read back in order. A
 * bad row refuses the whole save, and a single bill can be removed. Tests call addKinds first so
 * that bill rows have real kind keys to point at. The helpers check the stored rows directly
 * through SQL, and the fixed date today is what an undated bill is stored with.
 */
#include "core/money/Sundries.h"

#include "core/db/DbQuery.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/TDataMod.h"
#include "support/EngineTest.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

class SundriesTest : public SchemaEngineTest
{
protected:
    // Two user keys, so a test can tell which user last wrote each bill.
    const QString firstUser = Guid::create();
    const QString secondUser = Guid::create();
    // Passed to every saveBills call; NewBillsAreStoredWithTheirEmptyCellsFilledIn expects an
    // undated row to come back with this date.
    const QDate today{2026, 12, 15};
    // Keys of the four kinds, filled by addKinds from the stored rows.
    QString rent, electricity, water, distilledWater;

    // Four kinds; two of them start alike.
    void addKinds()
    {
        Sundries::saveKinds(
            *data,
            {{1, u"إيجار"_s, {}}, {2, u"كهرباء"_s, {}}, {3, u"ماء"_s, {}}, {4, u"ماء مقطر"_s, {}}});
        // kinds comes back in number order (the first test checks this), so stored[0] is kind 1
        // and stored[3] is kind 4.
        const QList<ExpenseKind> stored = Sundries::kinds(*data);
        ASSERT_EQ(stored.size(), 4);
        rent = stored[0].guid;
        electricity = stored[1].guid;
        water = stored[2].guid;
        distilledWater = stored[3].guid;
    }

    // Builds one grid row as a user would type it. The date becomes its display text, and a
    // default, invalid date becomes empty text, which saveBills replaces with today. The last
    // member is left empty.
    static ExpenseBill bill(int number, const QString& kindName, const QString& kindGuid,
                            const QString& amount, const QDate& date = {},
                            const QString& notes = {})
    {
        const QString typedDate = date.isValid() ? DisplayFormat::date(date) : QString();
        return {number, kindName, kindGuid, amount, typedDate, notes, {}};
    }

    // Counts rows straight from the table, so a refused save can be checked without trusting
    // bills().
    int billRows() { return scalar(db(), u"select count(*) from Sundres_Pay00"_s).toInt(); }

    // Reads the kind key a bill was stored with, which shows how a name typed without a key was
    // resolved.
    QString storedKind(const QString& bill)
    {
        return scalar(db(), u"select sguid from Sundres_Pay00 where guid=?"_s, bill).toString();
    }
};

TEST_P(SundriesTest, KindsAreInsertedRenamedAndNeverDeleted)
{
    // Row 3 has no name and is not stored, so only two kinds come back; the spaces around the
    // first name are trimmed before storing.
    Sundries::saveKinds(*data, {{1, u" إيجار "_s, {}}, {2, u"كهرباء"_s, {}}, {3, QString(), {}}});
    QList<ExpenseKind> kinds = Sundries::kinds(*data);
    ASSERT_EQ(kinds.size(), 2);
    EXPECT_EQ(kinds[0].number, 1);
    EXPECT_EQ(kinds[0].name, u"إيجار"_s);
    EXPECT_EQ(kinds[1].number, 2);
    EXPECT_TRUE(Guid::isValid(kinds[0].guid));

    // These keys must survive the second save; an existing kind is updated by key rather than
    // inserted again.
    const QString rentKey = kinds[0].guid;
    const QString electricityKey = kinds[1].guid;
    kinds[0].name = u"إيجار المحل"_s;
    // A stored kind whose name is cleared stays as a row with an empty name, so the second save
    // still returns three kinds.
    kinds[1].name.clear();
    kinds << ExpenseKind{4, u"ماء"_s, {}};
    Sundries::saveKinds(*data, kinds);

    const QList<ExpenseKind> saved = Sundries::kinds(*data);
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[0].guid, rentKey);
    EXPECT_EQ(saved[0].name, u"إيجار المحل"_s);
    EXPECT_EQ(saved[1].guid, electricityKey);
    EXPECT_EQ(saved[1].name, QString());
    EXPECT_EQ(saved[2].number, 4);
    EXPECT_EQ(saved[2].name, u"ماء"_s);
}

TEST_P(SundriesTest, KindsAreFoundByTheStartOfTheirName)
{
    addKinds();
    // Names are matched by their start, so this text finds both water and distilled water; sorting
    // by name fixes the order before the results are indexed.
    QList<LookupRow> found = Sundries::findKinds(*data, u"ماء"_s);
    std::sort(found.begin(), found.end(),
              [](const LookupRow& a, const LookupRow& b) { return a.name < b.name; });
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].name, u"ماء"_s);
    EXPECT_EQ(found[0].guid, water);
    EXPECT_EQ(found[1].guid, distilledWater);
    // Exactly one kind starts with this prefix, and a text no kind starts with gives an empty
    // list.
    EXPECT_EQ(Sundries::findKinds(*data, u"كه"_s).size(), 1);
    EXPECT_TRUE(Sundries::findKinds(*data, u"غاز"_s).isEmpty());
}

TEST_P(SundriesTest, NewBillsAreStoredWithTheirEmptyCellsFilledIn)
{
    addKinds();
    // Four rows go in and three are stored, because the blank ExpenseBill is skipped. The row with
    // no amount is stored as 0 and the undated row takes today.
    Sundries::saveBills(*data,
                        {bill(2, u"كهرباء"_s, electricity, u"75"_s, {2026, 12, 10}, u"فاتورة"_s),
                         ExpenseBill{}, // an empty grid row
                         bill(1, u"إيجار"_s, rent, QString()),
                         bill(1, u"كهرباء"_s, electricity, u"40"_s, {2026, 11, 3})},
                        firstUser, today);
    EXPECT_EQ(billRows(), 3);

    // By number, then date.
    const QList<ExpenseBill> stored = Sundries::bills(*data);
    ASSERT_EQ(stored.size(), 3);
    // Worked order: both number-1 bills come first, 2026-11-03 before today (2026-12-15), then the
    // number-2 bill.
    const struct
    {
        int number;
        QString kindName;
        QString kindGuid;
        double amount;
        QDate date;
        QString notes;
    } expected[] = {
        {1, u"كهرباء"_s, electricity, 40, {2026, 11, 3}, {}},
        {1, u"إيجار"_s, rent, 0, today, {}},
        {2, u"كهرباء"_s, electricity, 75, {2026, 12, 10}, u"فاتورة"_s},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored[i].number, expected[i].number);
        EXPECT_EQ(stored[i].kindName, expected[i].kindName);
        EXPECT_EQ(stored[i].kindGuid, expected[i].kindGuid);
        // Amount and date come back as display text, so the expected values go through the same
        // DisplayFormat calls.
        EXPECT_EQ(stored[i].amount, DisplayFormat::number(expected[i].amount));
        EXPECT_EQ(stored[i].date, DisplayFormat::date(expected[i].date));
        EXPECT_EQ(stored[i].notes, expected[i].notes);
        EXPECT_EQ(stored[i].userGuid, firstUser);
        EXPECT_TRUE(Guid::isValid(stored[i].guid));
    }
    // The December range keeps the bill of 2026-12-10 and the one stored with today, and drops the
    // November bill, giving 2.
    EXPECT_EQ(Sundries::bills(*data, {QDate(2026, 12, 1), QDate(2026, 12, 31)}).size(), 2);
}

TEST_P(SundriesTest, OnlyTheBillsThatChangedAreWrittenAgain)
{
    addKinds();
    Sundries::saveBills(*data,
                        {bill(1, u"إيجار"_s, rent, u"400"_s, {2026, 12, 1}),
                         bill(2, u"ماء"_s, water, u"12.5"_s, {2026, 12, 2}, u"شهري"_s)},
                        firstUser, today);
    QList<ExpenseBill> rows = Sundries::bills(*data);
    ASSERT_EQ(rows.size(), 2);
    // All rows are sent back but only the first is changed. The second keeps firstUser below,
    // which shows that an unchanged bill is not written again.
    rows[0].amount = u"450"_s;
    Sundries::saveBills(*data, rows, secondUser, today);

    const QList<ExpenseBill> stored = Sundries::bills(*data);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].amount, DisplayFormat::number(450));
    EXPECT_EQ(stored[0].userGuid, secondUser);
    EXPECT_EQ(stored[1].amount, DisplayFormat::number(12.5));
    EXPECT_EQ(stored[1].notes, u"شهري"_s);
    EXPECT_EQ(stored[1].userGuid, firstUser);
}

TEST_P(SundriesTest, AKindTypedButNeverLookedUpIsFoundByName)
{
    addKinds();
    const struct
    {
        QString typed;
        QString kind;
    } cases[] = {
        {u"كهر"_s, electricity},       // the only kind starting so
        {u"ماء"_s, water},             // two start so; one is named exactly so
        {u"ماء مق"_s, distilledWater}, // the only one starting so
    };
    QList<ExpenseBill> rows;
    for (const auto& c : cases)
        rows << bill(int(rows.size()) + 1, c.typed, {}, u"10"_s);
    Sundries::saveBills(*data, rows, firstUser, today);

    const QList<ExpenseBill> stored = Sundries::bills(*data);
    ASSERT_EQ(stored.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].typed.toStdString());
        EXPECT_EQ(storedKind(stored[i].guid), cases[i].kind);
    }
}

// The first row that fails names its place in the grid, and nothing is written: neither the
// valid new row before it nor the change of a stored bill.
TEST_P(SundriesTest, ARefusedRowNamesItsPlaceAndNothingIsWritten)
{
    addKinds();
    // One stored bill of 400. The changed copy asks for 999, and the refusal must keep 400.
    Sundries::saveBills(*data, {bill(1, u"إيجار"_s, rent, u"400"_s, today)}, firstUser, today);
    ExpenseBill changed = Sundries::bills(*data).first();
    changed.amount = u"999"_s;

    // Each bad row is the fourth element, after the changed bill, a valid new row and a blank row;
    // the second case uses a one-letter prefix shared by several kinds.
    const struct
    {
        const char* what;
        ExpenseBill bad;
    } cases[] = {
        {"a kind nobody named", bill(4, u"غاز"_s, {}, u"10"_s)},
        {"a kind that several names start with", bill(4, u"م"_s, {}, u"10"_s)},
        {"a lone point", bill(4, u"ماء"_s, water, u"."_s)},
        {"two points", bill(4, u"ماء"_s, water, u"1.2.3"_s)},
        {"a date that is none", {4, u"ماء"_s, water, u"10"_s, u"أمس"_s, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Sundries::saveBills(*data,
                                {changed, bill(2, u"ماء"_s, water, u"5"_s), ExpenseBill{}, c.bad},
                                secondUser, today);
            ADD_FAILURE() << "saved";
        } catch (const ExpenseBillRefused& refused) {
            // The blank row still counts toward the position, so the bad row is reported as grid
            // row 4.
            EXPECT_EQ(refused.gridRow(), 4);
            EXPECT_TRUE(refused.message().contains(u"4"_s)) << refused.what();
        }
        // After every refusal the table still holds only the first bill at its old amount.
        EXPECT_EQ(billRows(), 1);
        EXPECT_EQ(Sundries::bills(*data).first().amount, DisplayFormat::number(400));
    }
}

TEST_P(SundriesTest, ARemovedBillIsGone)
{
    addKinds();
    Sundries::saveBills(*data,
                        {bill(1, u"إيجار"_s, rent, u"400"_s), bill(2, u"ماء"_s, water, u"9"_s)},
                        firstUser, today);
    const QList<ExpenseBill> stored = Sundries::bills(*data);
    ASSERT_EQ(stored.size(), 2);
    // Removes by key. The other bill must be the one left.
    Sundries::removeBill(*data, stored[0].guid);

    const QList<ExpenseBill> left = Sundries::bills(*data);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].guid, stored[1].guid);
}

VX_INSTANTIATE_ENGINE_TESTS(SundriesTest);
