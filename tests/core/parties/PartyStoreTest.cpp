/*
 * Tests PartyStore against each database engine: customers and suppliers are saved from typed
 * entry text into one table, Customer00, and read back as parties. Each entry goes through
 * PartyStore::save, which throws PartyRefused with a user-facing message before anything is
 * written. entryOf turns a stored party back into box text. walk, nextNumber, byNumber and the
 * lookup functions read within one kind, because numbers are unique only within a kind. Links
 * between suppliers and customers are kept in Connect_Table and read through their own lookups.
 */
#include "core/parties/PartyStore.h"

#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "support/EngineTest.h"

#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace {

// The test expects the first text when a new entry takes a used number, and the second when an
// existing party is renumbered onto one.
const QString NumberExistsNew = u"This Number Is Existing"_s;
const QString NumberExistsOld = u"هذا الرقم موجود"_s;

// Fills only kind, number and name, leaving every other box at its default.
PartyEntry entry(PartyKind kind, const QString& number, const QString& name)
{
    PartyEntry e;
    e.kind = kind;
    e.number = number;
    e.name = name;
    return e;
}

// The message of the refusal, or an empty text when the save went through.
QString refusalOf(const TDataMod& data, const PartyEntry& e)
{
    try {
        // Any exception other than PartyRefused propagates and fails the test.
        PartyStore::save(data, e);
        return {};
    } catch (const PartyRefused& refusal) {
        return refusal.message();
    }
}

QStringList namesOf(const QList<LookupRow>& rows)
{
    QStringList names;
    for (const LookupRow& row : rows)
        names << row.name;
    return names;
}

} // namespace

class PartyStoreTest : public SchemaEngineTest
{
protected:
    Party add(PartyKind kind, int number, const QString& name)
    {
        // Goes through the store, so numbering and input checks apply; the returned party carries
        // its new key.
        return PartyStore::save(*data, entry(kind, QString::number(number), name));
    }

    // Writes an insurer straight into Taameen00, so parties can point at it without a store of its
    // own.
    QString addInsurer(int number, const QString& name)
    {
        const QString guid = Guid::create();
        data->query(u"insert into Taameen00(guid,tnum,tname)values(?,?,?)"_s)
            .bindAll(guid, number, name)
            .exec();
        return guid;
    }

    int count(const QString& table)
    {
        // The table name is pasted into the SQL; only fixed names from the tests are passed.
        return scalar(db(), u"select count(*) from %1"_s.arg(table)).toInt();
    }
};

TEST_P(PartyStoreTest, NumbersAreUniqueWithinAKindOnly)
{
    add(PartyKind::Customer, 3, u"زبون 3"_s);
    add(PartyKind::Customer, 5, u"زبون 5"_s);
    const Party supplier = add(PartyKind::Supplier, 4, u"مورد 4"_s);
    // Starts from the supplier's own entry, key included, so saving it updates that supplier
    // rather than adding one.
    const auto renumbered = [&supplier](const QString& number) {
        PartyEntry e = PartyStore::entryOf(supplier);
        e.number = number;
        return e;
    };

    // Cases run in order and change the data. The first adds supplier 3 beside customer 3. The
    // second and fourth then meet that supplier 3. Moving supplier 4 to 5 succeeds because only a
    // customer holds 5, and saving it again with 5 is its own number.
    const struct
    {
        const char* what;
        PartyEntry entry;
        QString refusal;
    } cases[] = {
        {"a new supplier takes a customer's number",
         entry(PartyKind::Supplier, u"3"_s, u"س"_s),
         {}},
        {"a second new supplier 3", entry(PartyKind::Supplier, u"3"_s, u"ص"_s), NumberExistsNew},
        {"a new customer with a customer's number", entry(PartyKind::Customer, u"5"_s, u"ع"_s),
         NumberExistsNew},
        {"a supplier renumbered to another supplier's number", renumbered(u"3"_s), NumberExistsOld},
        {"a supplier renumbered to a customer's number", renumbered(u"5"_s), {}},
        {"a supplier saved again with its own number", renumbered(u"5"_s), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusalOf(*data, c.entry), c.refusal) << c.what;

    // Customers 3 and 5 plus suppliers 3 and 5 share the one table, giving 4 rows.
    EXPECT_EQ(count(u"Customer00"_s), 4);
    EXPECT_EQ(PartyStore::byNumber(*data, PartyKind::Supplier, u"5"_s)->guid, supplier.guid);
    EXPECT_EQ(PartyStore::byNumber(*data, PartyKind::Customer, u"5"_s)->name, u"زبون 5"_s);
    // The supplier first saved as 4 was renumbered, so no supplier 4 is left.
    EXPECT_FALSE(PartyStore::byNumber(*data, PartyKind::Supplier, u"4"_s).has_value());
}

TEST_P(PartyStoreTest, EveryFieldSurvivesASaveAndAReload)
{
    const QString insurer = addInsurer(2, u"التأمين الوطني"_s);
    PartyEntry full = entry(PartyKind::Customer, u" 7 "_s, u"  سامي  "_s);
    full.address = u"دمشق"_s;
    full.mobile = u"0944"_s;
    full.phone = u"011"_s;
    full.email = u"a@b.c"_s;
    full.notes = u"ملاحظة"_s;
    full.openingBalance = u"1500.5"_s;
    // The key is given in lower case. The loaded party must still name the insurer and carry its
    // key in the insurer table's form.
    full.insurerGuid = insurer.toLower();
    full.insuranceNumber = u"3000000"_s; // shown in full, never as "3e+06"
    full.share = u"12.5"_s;

    const Party saved = PartyStore::save(*data, full);
    EXPECT_TRUE(Guid::isValid(saved.guid));
    const Party loaded = *PartyStore::byNumber(*data, PartyKind::Customer, u"7"_s);
    EXPECT_EQ(loaded.guid, saved.guid);
    EXPECT_EQ(loaded.number, 7);
    EXPECT_EQ(loaded.name, u"سامي"_s);
    EXPECT_EQ(loaded.insurerGuid, insurer);
    EXPECT_EQ(loaded.insurerName, u"التأمين الوطني"_s);
    EXPECT_EQ(loaded.insuranceNumber, 3000000);
    EXPECT_EQ(loaded.openingBalance, 1500.5);

    // Shown back, the boxes hold what was typed.
    PartyEntry expected = full;
    // What the boxes should show: the typed entry with the number and name trimmed, the assigned
    // key, and the insurer key in stored form.
    expected.guid = saved.guid;
    expected.number = u"7"_s;
    expected.name = u"سامي"_s;
    expected.insurerGuid = insurer;
    // The C locale keeps number text such as 1500.5 comparable with the typed text whatever locale
    // the test machine uses.
    const PartyEntry shown = PartyStore::entryOf(loaded, QLocale::c());
    const auto fields = [](const PartyEntry& e) {
        return QStringList{
            e.guid,  e.number, e.name,           e.address,     e.mobile,          e.phone,
            e.email, e.notes,  e.openingBalance, e.insurerGuid, e.insuranceNumber, e.share};
    };
    EXPECT_EQ(fields(shown), fields(expected));
    EXPECT_EQ(shown.kind, PartyKind::Customer);

    // Numbers are stored as numbers, the party number in both of its columns.
    DbQuery row = data->query(
        u"select num,nnum,AmountTadoer,TamNum,TPers,Customer from Customer00 where guid=?"_s);
    row.bind(saved.guid).exec();
    ASSERT_TRUE(row.next());
    // The num column holds the number as text and nnum holds it as an integer; a customer has 1 in
    // the Customer column.
    EXPECT_EQ(row.text(0), u"7"_s);
    EXPECT_EQ(row.integer(1), 7);
    EXPECT_EQ(row.number(2), 1500.5);
    EXPECT_EQ(row.number(3), 3000000);
    EXPECT_EQ(row.number(4), 12.5);
    EXPECT_EQ(row.integer(5), 1);
}

TEST_P(PartyStoreTest, EmptyNumberBoxesStoreTheirDefaults)
{
    // Nothing but number and name is typed. The empty boxes are stored as balance 0, a null
    // insurer key, insurance number -1 and share 0.
    const Party saved = add(PartyKind::Customer, 1, u"بلا تأمين"_s);
    DbQuery row =
        data->query(u"select AmountTadoer,TaamGuid,TamNum,TPers from Customer00 where guid=?"_s);
    row.bind(saved.guid).exec();
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.number(0), 0);
    EXPECT_EQ(row.guid(1), Guid::Null);
    EXPECT_EQ(row.number(2), -1);
    EXPECT_EQ(row.number(3), 0);

    // When shown, the -1 and the null key become empty boxes, while the share shows as 0.
    const PartyEntry shown = PartyStore::entryOf(saved);
    EXPECT_TRUE(shown.insuranceNumber.isEmpty());
    EXPECT_TRUE(shown.insurerGuid.isEmpty());
    EXPECT_EQ(shown.share, u"0"_s);
}

TEST_P(PartyStoreTest, BadInputIsRefusedBeforeAnythingIsWritten)
{
    // Zero, negative, fractional, mixed and out-of-range numbers (99999999999) all give this same
    // refusal.
    const QString notAWholeNumber = u"رقم العميل يجب أن يكون عدداً صحيحاً أكبر من صفر"_s;
    PartyEntry badBalance = entry(PartyKind::Customer, u"1"_s, u"أ"_s);
    badBalance.openingBalance = u"1.2.3"_s;
    PartyEntry badShare = entry(PartyKind::Customer, u"1"_s, u"أ"_s);
    badShare.share = u"."_s;
    const struct
    {
        PartyEntry entry;
        QString refusal;
    } cases[] = {
        {entry(PartyKind::Customer, u""_s, u"أ"_s), u"ادخل رقم العميل"_s},
        {entry(PartyKind::Customer, u"  "_s, u"أ"_s), u"ادخل رقم العميل"_s},
        {entry(PartyKind::Customer, u"1"_s, u""_s), u"ادخل اسم العميل"_s},
        {entry(PartyKind::Customer, u"1"_s, u"   "_s), u"ادخل اسم العميل"_s},
        {entry(PartyKind::Customer, u"12a"_s, u"أ"_s), notAWholeNumber},
        {entry(PartyKind::Customer, u"1.5"_s, u"أ"_s), notAWholeNumber},
        {entry(PartyKind::Customer, u"-3"_s, u"أ"_s), notAWholeNumber},
        {entry(PartyKind::Customer, u"0"_s, u"أ"_s), notAWholeNumber},
        {entry(PartyKind::Customer, u"99999999999"_s, u"أ"_s), notAWholeNumber},
        {badBalance, u"الرصيد الافتتاحي غير صحيح"_s},
        {badShare, u"نسبة التحمل غير صحيحة"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusalOf(*data, c.entry), c.refusal) << c.entry.number.toStdString();
    // Every case was refused before writing, so the table is still empty.
    EXPECT_EQ(count(u"Customer00"_s), 0);

    // Arabic-Indic digits are a whole number too.
    EXPECT_EQ(PartyStore::save(*data, entry(PartyKind::Customer, u"١٢"_s, u"أ"_s)).number, 12);
}

TEST_P(PartyStoreTest, NavigationStepsInNumberOrderWithinTheKindAndStopsAtTheEnds)
{
    // Number order, not text order: 2, 7, 10.
    const Party c10 = add(PartyKind::Customer, 10, u"عشرة"_s);
    // Added out of order, so a walk in insertion order would fail.
    const Party c2 = add(PartyKind::Customer, 2, u"اثنان"_s);
    const Party c7 = add(PartyKind::Customer, 7, u"سبعة"_s);
    const Party s5 = add(PartyKind::Supplier, 5, u"مورد"_s);
    // A card position pairs the current number with its key.
    const auto at = [](const Party& p) { return CardPosition{p.number, p.guid}; };
    // A missing result compares as the text none.
    const auto guidOf = [](const std::optional<Party>& p) { return p ? p->guid : u"none"_s; };
    const PartyKind kind = PartyKind::Customer;

    // Customers are 2, 7 and 10, so next of 7 is 10 and supplier 5 is never visited. Stepping past
    // either end gives no party.
    const struct
    {
        const char* step;
        std::optional<Party> found;
        QString expected;
    } cases[] = {
        {"first", PartyStore::walk(*data, kind, CardStep::First), c2.guid},
        {"last", PartyStore::walk(*data, kind, CardStep::Last), c10.guid},
        {"next of 2", PartyStore::walk(*data, kind, CardStep::Next, at(c2)), c7.guid},
        {"next of 7 skips the supplier", PartyStore::walk(*data, kind, CardStep::Next, at(c7)),
         c10.guid},
        {"next of the last", PartyStore::walk(*data, kind, CardStep::Next, at(c10)), u"none"_s},
        {"previous of 10", PartyStore::walk(*data, kind, CardStep::Previous, at(c10)), c7.guid},
        {"previous of the first", PartyStore::walk(*data, kind, CardStep::Previous, at(c2)),
         u"none"_s},
        {"a supplier's first", PartyStore::walk(*data, PartyKind::Supplier, CardStep::First),
         s5.guid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guidOf(c.found), c.expected) << c.step;
    // The highest number in the kind plus one: 10 gives 11 for customers and 5 gives 6 for
    // suppliers.
    EXPECT_EQ(PartyStore::nextNumber(*data, kind), 11);
    EXPECT_EQ(PartyStore::nextNumber(*data, PartyKind::Supplier), 6);
}

TEST_P(PartyStoreTest, LookupsFindByNumberOrByNameTakingWildcardsLiterally)
{
    // Names hold % and _, so the lookups must not treat them as SQL wildcards.
    add(PartyKind::Customer, 1, u"Ab%c"_s);
    add(PartyKind::Customer, 2, u"abxc"_s);
    add(PartyKind::Customer, 3, u"AB_c"_s);
    add(PartyKind::Customer, 4, u"محمد"_s);
    add(PartyKind::Supplier, 5, u"ab%d"_s);
    addInsurer(1, u"النور"_s);
    addInsurer(2, u"النجاح"_s);
    addInsurer(12, u"الأمل"_s);

    // ab% finds only Ab%c and not abxc, and ab_ finds only AB_c. Letter case is ignored and
    // results come in number order. lookup treats number text as a number within the kind, and
    // insurer number 12 does not bring back insurer 1.
    const struct
    {
        const char* what;
        QList<LookupRow> rows;
        QStringList names;
    } cases[] = {
        {"'%' literal", PartyStore::findByName(*data, PartyKind::Customer, u"ab%"_s), {u"Ab%c"_s}},
        {"'_' literal", PartyStore::findByName(*data, PartyKind::Customer, u"ab_"_s), {u"AB_c"_s}},
        {"any case, number order",
         PartyStore::findByName(*data, PartyKind::Customer, u"aB"_s),
         {u"Ab%c"_s, u"abxc"_s, u"AB_c"_s}},
        {"suppliers only",
         PartyStore::findByName(*data, PartyKind::Supplier, u"ab"_s),
         {u"ab%d"_s}},
        {"a number", PartyStore::lookup(*data, PartyKind::Customer, u"4"_s), {u"محمد"_s}},
        {"a number of the other kind", PartyStore::lookup(*data, PartyKind::Supplier, u"4"_s), {}},
        {"a name", PartyStore::lookup(*data, PartyKind::Customer, u"مح"_s), {u"محمد"_s}},
        {"an insurer's number", PartyStore::findInsurers(*data, u"12"_s), {u"الأمل"_s}},
        {"insurers by name", PartyStore::findInsurers(*data, u"الن"_s), {u"النور"_s, u"النجاح"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namesOf(c.rows), c.names) << c.what;

    const QList<LookupRow> one = PartyStore::lookup(*data, PartyKind::Customer, u"4"_s);
    ASSERT_EQ(one.size(), 1);
    // shownAs joins number and name; pickCells gives name, key and number, in that order.
    EXPECT_EQ(one.first().shownAs(), u"4 - محمد"_s);
    EXPECT_EQ(one.first().pickCells(), (QStringList{u"محمد"_s, one.first().guid, u"4"_s}));
}

TEST_P(PartyStoreTest, LinkedAccounts)
{
    const Party linked = add(PartyKind::Supplier, 1, u"شركة الشفاء"_s);
    const Party unlinked = add(PartyKind::Supplier, 2, u"شركة الأمل"_s);
    const Party firstCustomer = add(PartyKind::Customer, 1, u"الشفاء زبون"_s);
    const Party secondCustomer = add(PartyKind::Customer, 2, u"الشفاء فرع"_s);

    // Successive links return 1, 2 and 3. Linking the same pair twice stores another row, so the
    // table holds 3.
    EXPECT_EQ(PartyStore::linkAccounts(*data, linked.guid, firstCustomer.guid), 1);
    EXPECT_EQ(PartyStore::linkAccounts(*data, linked.guid, firstCustomer.guid), 2);
    EXPECT_EQ(PartyStore::linkAccounts(*data, linked.guid, secondCustomer.guid), 3);
    EXPECT_EQ(count(u"Connect_Table"_s), 3);

    // An empty supplier key or a null customer key is refused with its own message, and no link
    // row is added.
    const struct
    {
        QString supplier, customer, refusal;
    } refused[] = {{{}, firstCustomer.guid, u"حدد اسم المورد"_s},
                   {linked.guid, Guid::Null, u"حدد اسم الزبون"_s}};
    for (const auto& c : refused) {
        try {
            PartyStore::linkAccounts(*data, c.supplier, c.customer);
            ADD_FAILURE() << "linked without " << c.refusal.toStdString();
        } catch (const PartyRefused& refusal) {
            EXPECT_EQ(refusal.message(), c.refusal);
        }
    }
    EXPECT_EQ(count(u"Connect_Table"_s), 3);

    // A supplier linked several times is found once; one without a link not at all.
    EXPECT_EQ(namesOf(PartyStore::findLinkedSuppliers(*data, u"شركة"_s)),
              QStringList{u"شركة الشفاء"_s});
    // Number text finds a linked supplier too; supplier 2 has no link, so its number finds
    // nothing.
    EXPECT_EQ(namesOf(PartyStore::findLinkedSuppliers(*data, u"1"_s)),
              QStringList{u"شركة الشفاء"_s});
    EXPECT_TRUE(PartyStore::findLinkedSuppliers(*data, u"2"_s).isEmpty());

    // The first customer linked comes back, although a second customer is also linked to the same
    // supplier.
    const std::optional<LookupRow> customer = PartyStore::linkedCustomer(*data, linked.guid);
    ASSERT_TRUE(customer.has_value());
    EXPECT_EQ(customer->guid, firstCustomer.guid);
    EXPECT_EQ(customer->name, u"الشفاء زبون"_s);
    EXPECT_FALSE(PartyStore::linkedCustomer(*data, unlinked.guid).has_value());
}

VX_INSTANTIATE_ENGINE_TESTS(PartyStoreTest);
