/*
 * Tests the item card's storage: saving and reloading an item with units, barcodes and similar
 * items; refusing duplicate codes and invalid fields; deleting emptied rows; navigation order;
 * lookups; and removal. It also covers ResolveItemCode and automaticRetailPrice. prepareDatabase
 * creates one company category, and plainItem assigns it to every item so the company check
 * passes. Most assertions go through saved(), so they check what load reads back after save.
 * refusal() turns a refused save into message text, which lets a test also compare row counts
 * taken before and after.
 */
#include "core/catalogue/ItemStore.h"

#include "core/catalogue/ItemCode.h"
#include "core/catalogue/ItemDeletion.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "support/EngineTest.h"

using namespace Qt::Literals::StringLiterals;

class ItemStoreTest : public SchemaEngineTest
{
protected:
    QString addCategory(const QString& name, int number)
    {
        // Inserts the category directly, storing the same number as text in cnum and as a number
        // in nnum.
        const QString guid = Guid::create();
        data->query(u"insert into Category00(guid,cname,cnum,nnum)values(?,?,?,?)"_s)
            .bindAll(guid, name, QString::number(number), number)
            .exec();
        return guid;
    }

    // The smallest item the card accepts.
    Item plainItem(const QString& code, const QString& name = {})
    {
        // Starts from newItem's defaults and fills only the code, a name (derived from the code
        // when none is given), the company and the first unit's name.
        Item item = ItemStore::newItem();
        item.code = code;
        item.name = name.isEmpty() ? u"مادة "_s + code : name;
        item.categoryGuid = company;
        item.units[0].name = u"علبة"_s;
        return item;
    }

    Item saved(const Item& item)
    {
        // Reloads by the key save returns, so callers see stored values and assigned keys.
        const QString key = ItemStore::save(*data, item);
        return *ItemStore::load(*data, key);
    }

    int count(const QString& statement, const QString& key = {})
    {
        // An empty key means the statement has no parameter to bind.
        return key.isEmpty() ? scalar(db(), statement).toInt()
                             : scalar(db(), statement, key).toInt();
    }

    // The message of the refusal, or nothing when the save went through.
    QString refusal(const Item& item)
    {
        try {
            ItemStore::save(*data, item);
        } catch (const ItemStore::Refused& refused) {
            return refused.message();
        }
        return {};
    }

    void prepareDatabase() override
    {
        // The base preparation runs first; then the company is created before every test.
        SchemaEngineTest::prepareDatabase();
        company = addCategory(u"Pharma Co"_s, 7);
    }

    QString company;
};

TEST_P(ItemStoreTest, AnItemWithItsUnitsBarcodesAndSimilarItemSurvivesSaveAndReload)
{
    const Item other = saved(plainItem(u"500"_s, u"Panadol"_s));
    Item item = plainItem(u"A-1020"_s, u"Aspirin"_s);
    item.foreignName = u"Acetylsalicylic"_s;
    item.composition = u"ASA 100mg"_s;
    item.substance = u"ASA"_s;
    item.concentration = u"100"_s;
    item.shape = u"حب"_s;
    item.pharmaceuticalForm = u"مضغوطات"_s;
    item.content = u"30"_s;
    item.maxLimit = u"120"_s;
    item.minLimit = u"5"_s;
    item.defaultUnit = 3;
    item.units[0] = {u"حبة"_s, {}, {}, u"0.25"_s, u"0.3"_s, u"0.275"_s};
    item.units[1] = {u"شريط"_s, {}, u"10"_s, u"2.5"_s, u"3"_s, u"2.75"_s};
    item.units[2] = {u"علبة"_s, {}, u"30"_s, u"7"_s, u"8.4"_s, u"7.7"_s};
    // Three barcode rows with the middle one blank; the blank row is dropped, leaving two.
    item.barcodes = {{{}, u"6221000"_s, u"علبة"_s, {}, {}}, {}, {{}, u"6221001"_s, {}, {}, {}}};
    // The similar row carries only the other item's guid and a note; its name comes back from that
    // item on load.
    item.similar = {{{}, other.guid, {}, {}, u"بديل"_s}};

    Item stored = saved(item);
    ASSERT_TRUE(Guid::isValid(stored.guid));
    EXPECT_EQ(stored.code, u"A-1020"_s);
    EXPECT_EQ(stored.name, u"Aspirin"_s);
    EXPECT_EQ(stored.foreignName, u"Acetylsalicylic"_s);
    EXPECT_EQ(stored.composition, u"ASA 100mg"_s);
    EXPECT_EQ(stored.pharmaceuticalForm, u"مضغوطات"_s);
    EXPECT_EQ(stored.content, u"30"_s);
    // The category guid is compared in Guid::normalize form.
    EXPECT_EQ(stored.categoryGuid, Guid::normalize(company));
    EXPECT_EQ(stored.categoryName, u"Pharma Co"_s);
    EXPECT_EQ(stored.maxLimit, u"120"_s);
    EXPECT_EQ(stored.minLimit, u"5"_s);
    EXPECT_EQ(stored.defaultUnit, 3);
    for (size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const ItemUnitEntry& unit = stored.units[n];
        EXPECT_EQ(unit.name, item.units[n].name);
        EXPECT_TRUE(Guid::isValid(unit.guid));
        EXPECT_EQ(unit.factor, item.units[n].factor);
        // Prices are compared as numbers, since the text read back need not match the text
        // entered.
        EXPECT_EQ(unit.purchase.toDouble(), item.units[n].purchase.toDouble());
        EXPECT_EQ(unit.retail.toDouble(), item.units[n].retail.toDouble());
        EXPECT_EQ(unit.halfWholesale.toDouble(), item.units[n].halfWholesale.toDouble());
    }
    // fact3 holds the third unit's factor, 30, as a number.
    EXPECT_DOUBLE_EQ(
        scalar(db(), u"select fact3 from mat00 where guid=?"_s, stored.guid).toDouble(), 30.0);
    // mn holds the sort key of the code: ItemSortKey("A-1020") is 12.
    EXPECT_EQ(scalar(db(), u"select mn from mat00 where guid=?"_s, stored.guid).toInt(),
              ItemSortKey(u"A-1020"_s));
    // dateupN holds today's date after the first save.
    DbQuery created(db(), u"select dateupN from mat00 where guid=?"_s);
    created.bind(stored.guid).exec();
    ASSERT_TRUE(created.next());
    EXPECT_EQ(created.date(0), QDate::currentDate());

    ASSERT_EQ(stored.barcodes.size(), 2);
    EXPECT_EQ(stored.barcodes[0].code, u"6221000"_s);
    EXPECT_EQ(stored.barcodes[0].notes, u"علبة"_s);
    EXPECT_EQ(stored.barcodes[1].code, u"6221001"_s);
    EXPECT_TRUE(stored.barcodes[1].unitGuid.isEmpty());
    ASSERT_EQ(stored.similar.size(), 1);
    EXPECT_EQ(stored.similar[0].itemGuid, other.guid);
    EXPECT_EQ(stored.similar[0].name, u"Panadol"_s);
    EXPECT_EQ(stored.similar[0].notes, u"بديل"_s);

    // A barcode tied to a unit shows that unit's name once the unit has its key.
    stored.barcodes[0].unitGuid = stored.units[2].guid;
    // Resaving still leaves two barcodes, so existing rows are updated rather than appended.
    const Item again = saved(stored);
    EXPECT_EQ(again.barcodes[0].unitName, u"علبة"_s);
    EXPECT_EQ(count(u"select count(*) from Barcode00"_s), 2);

    // Codes and barcodes both resolve to the item, with surrounding spaces ignored. Empty, blank
    // and unknown codes give UnknownItemCode.
    for (const QString& code : {u"A-1020"_s, u" 6221000 "_s, u"6221001"_s})
        EXPECT_EQ(ResolveItemCode(*data, code), stored.guid) << code.toStdString();
    for (const QString& code : {QString(), u"   "_s, u"999"_s})
        EXPECT_EQ(ResolveItemCode(*data, code), UnknownItemCode) << code.toStdString();
}

TEST_P(ItemStoreTest, ACodeOrBarcodeOfAnotherItemIsRefusedAndNothingIsWritten)
{
    // Owner holds code 100 and barcode 200; mine holds code 300.
    Item owner = plainItem(u"100"_s, u"Owner"_s);
    owner.barcodes = {{{}, u"200"_s, {}, {}, {}}};
    owner = saved(owner);
    Item mine = saved(plainItem(u"300"_s));

    const auto withBarcodes = [](Item item, const QStringList& codes) {
        for (const QString& code : codes)
            item.barcodes.append({{}, code, {}, {}, {}});
        return item;
    };
    // A clash can be code against code, code against barcode in either direction, two rows of one
    // grid (401 and " 401" match after trimming), or an existing item changing its code. The last
    // case saves mine again under its own code with a new barcode, and it must pass.
    const struct
    {
        const char* name;
        Item item;
        QString duplicate; // empty: accepted
    } cases[] = {
        {"new code is another item's code", plainItem(u"100"_s), u"100"_s},
        {"new code is another item's barcode", plainItem(u"200"_s), u"200"_s},
        {"grid barcode is another item's code", withBarcodes(plainItem(u"400"_s), {u"100"_s}),
         u"100"_s},
        {"grid barcode is another item's barcode", withBarcodes(plainItem(u"400"_s), {u"200"_s}),
         u"200"_s},
        {"two equal barcodes in one grid", withBarcodes(plainItem(u"400"_s), {u"401"_s, u" 401"_s}),
         u"401"_s},
        {"existing item takes another item's barcode as its code",
         [&] {
             Item changed = mine;
             changed.code = u"200"_s;
             return changed;
         }(),
         u"200"_s},
        {"existing item saved under its own code", withBarcodes(mine, {u"301"_s}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts are taken before each attempt, to show that a refusal writes no mat00 or
        // Barcode00 rows.
        const int items = count(u"select count(*) from mat00"_s);
        const int barcodes = count(u"select count(*) from Barcode00"_s);
        const QString message = refusal(c.item);
        if (c.duplicate.isEmpty()) {
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
            continue;
        }
        // The refusal message must name the clashing value.
        EXPECT_TRUE(message.contains(c.duplicate)) << message.toStdString();
        EXPECT_EQ(count(u"select count(*) from mat00"_s), items);
        EXPECT_EQ(count(u"select count(*) from Barcode00"_s), barcodes);
    }
    // The accepted case really stored its new barcode.
    EXPECT_EQ(ResolveItemCode(*data, u"301"_s), mine.guid);
}

TEST_P(ItemStoreTest, EmptiedSavedRowsAreDeletedBySave)
{
    const Item similar = saved(plainItem(u"2"_s));
    Item item = plainItem(u"1"_s);
    item.barcodes = {{{}, u"11"_s, {}, {}, {}}, {{}, u"12"_s, {}, {}, {}}};
    item.similar = {{{}, similar.guid, {}, {}, {}}};
    item = saved(item);

    // Blanking a saved barcode to spaces and clearing a similar item's guid make save delete those
    // rows instead of storing empty values.
    item.barcodes[0].code = u"  "_s;
    item.similar[0].itemGuid.clear();
    item = saved(item);

    ASSERT_EQ(item.barcodes.size(), 1);
    EXPECT_EQ(item.barcodes[0].code, u"12"_s);
    EXPECT_EQ(count(u"select count(*) from Barcode00 where Barcode=''"_s), 0);
    // The old barcode no longer resolves.
    EXPECT_EQ(ResolveItemCode(*data, u"11"_s), UnknownItemCode);
    EXPECT_TRUE(item.similar.isEmpty());
    EXPECT_EQ(count(u"select count(*) from Sim_Drug"_s), 0);
}

TEST_P(ItemStoreTest, RequiredFieldsAndNumbersAreCheckedBeforeWriting)
{
    // Each case changes one thing in a fresh valid item, so only that change can cause the
    // refusal.
    const auto change = [this](const std::function<void(Item&)>& edit) {
        Item item = plainItem(u"9"_s);
        edit(item);
        return item;
    };
    const struct
    {
        const char* name;
        Item item;
        QString message;
    } cases[] = {
        {"no code", change([](Item& i) { i.code = u" "_s; }), u"ادخل باركود المادة"_s},
        {"no name", change([](Item& i) { i.name.clear(); }), u"ادخل اسم المادة"_s},
        {"no company", change([](Item& i) { i.categoryGuid.clear(); }), u"ادخل الصنف"_s},
        {"no first unit", change([](Item& i) { i.units[0].name.clear(); }),
         u"ادخل معلومات الوحدة الاساسية"_s},
        {"default unit 2 without a name", change([](Item& i) { i.defaultUnit = 2; }),
         u"ادخل معلومات الوحدة الثانية"_s},
        {"default unit 3 with an empty factor", change([](Item& i) {
             // The empty factor is refused here because unit 3 is the default. The next test
             // leaves defaultUnit as newItem sets it and names unit 2 with an empty factor, and
             // that save passes with factor 1.
             i.defaultUnit = 3;
             i.units[2].name = u"كرتونة"_s;
         }),
         u"ادخل عامل التحويل للوحدة الثالثة"_s},
        {"default unit 2 with a zero factor", change([](Item& i) {
             i.defaultUnit = 2;
             i.units[1].name = u"شريط"_s;
             // A zero factor is refused like an empty one.
             i.units[1].factor = u"0"_s;
         }),
         u"ادخل عامل التحويل للوحدة الثانية"_s},
        {"a price that is no number", change([](Item& i) { i.units[1].purchase = u"1O"_s; }),
         u"«1O» في حقل سعر الشراء - الوحدة الثانية"_s},
        {"a factor that is no number", change([](Item& i) { i.units[2].factor = u"x"_s; }),
         u"عامل التحويل - الوحدة الثالثة"_s},
        {"a limit that is no whole number", change([](Item& i) { i.maxLimit = u"1.5"_s; }),
         u"«1.5» في حقل الحد الاعلى"_s},
        {"five similar items", change([this](Item& i) {
             // Five similar rows trip the check on how many may be listed; that message is the one
             // expected.
             i.similar = QList<SimilarItem>(5, {{}, company, {}, {}, {}});
         }),
         u"أكثر من 4"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString message = refusal(c.item);
        // Only a fragment is matched, naming the offending field or value.
        EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
    }
    // No case wrote an item.
    EXPECT_EQ(count(u"select count(*) from mat00"_s), 0);
}

TEST_P(ItemStoreTest, EmptyFactorsAreStoredAsOneAndNumbersAsNumbers)
{
    Item item = plainItem(u"5"_s);
    item.units[0].purchase = u"1.5"_s;
    item.units[1].name = u"شريط"_s;
    // Unit 2 is named with an empty factor and unit 3 is left empty. Both factors are stored as
    // 1.0, and unit 2's factor reads back as "1".
    const Item stored = saved(item);
    DbQuery row(db(), u"select fact2,fact3,price1,salp,minm from mat00 where guid=?"_s);
    row.bind(stored.guid).exec();
    ASSERT_TRUE(row.next());
    EXPECT_DOUBLE_EQ(row.number(0), 1.0);
    EXPECT_DOUBLE_EQ(row.number(1), 1.0);
    // price1 holds the first unit's purchase price, 1.5; salp and minm, left empty, read as 0.
    EXPECT_DOUBLE_EQ(row.number(2), 1.5);
    EXPECT_DOUBLE_EQ(row.number(3), 0.0);
    EXPECT_EQ(row.integer(4), 0);
    EXPECT_EQ(stored.units[1].factor, u"1"_s);
}

TEST_P(ItemStoreTest, NavigationWalksTheCodeOrderAndStopsAtTheEnds)
{
    const QString ten = saved(plainItem(u"10"_s)).guid;
    const QString three = saved(plainItem(u"3"_s)).guid;
    // Older data may hold two items with one code; both are visited.
    const QString twinA = Guid::create();
    const QString twinB = Guid::create();
    // The twins are inserted raw, since save refuses a code that another item already holds.
    for (const QString& twin : {twinA, twinB})
        data->query(u"insert into mat00(guid,matnum,matname)values(?,'2','twin')"_s)
            .bind(twin)
            .exec();
    // Items sharing a code are visited in guid order, smaller guid first.
    const QString firstTwin = std::min(twinA, twinB);
    const QString secondTwin = std::max(twinA, twinB);
    // The order is by code as text: "10" comes before "2" and "3".
    const QList<std::pair<QString, QString>> order{
        {u"10"_s, ten}, {u"2"_s, firstTwin}, {u"2"_s, secondTwin}, {u"3"_s, three}};

    EXPECT_EQ(ItemStore::walk(*data, CardStep::First), ten);
    EXPECT_EQ(ItemStore::walk(*data, CardStep::Last), three);
    for (qsizetype i = 0; i < order.size(); ++i) {
        const CardPosition at{order[i].first, order[i].second};
        const auto next = ItemStore::walk(*data, CardStep::Next, at);
        const auto previous = ItemStore::walk(*data, CardStep::Previous, at);
        // Next from the last item and Previous from the first return nothing instead of wrapping
        // around.
        if (i + 1 < order.size())
            EXPECT_EQ(next, order[i + 1].second) << i;
        else
            EXPECT_FALSE(next.has_value());
        if (i > 0)
            EXPECT_EQ(previous, order[i - 1].second) << i;
        else
            EXPECT_FALSE(previous.has_value());
    }
    // A card not showing a saved item starts from either end.
    EXPECT_EQ(ItemStore::walk(*data, CardStep::Next, {}), ten);
    EXPECT_EQ(ItemStore::walk(*data, CardStep::Previous, {}), three);
}

TEST_P(ItemStoreTest, LookupsFindByCodeThenByNamePrefix)
{
    const Item aspirin = saved(plainItem(u"1"_s, u"Aspirin"_s));
    saved(plainItem(u"2"_s, u"ASPEGIC"_s));
    saved(plainItem(u"3"_s, u"100% Pure"_s));
    saved(plainItem(u"4"_s, u"1000 Pure"_s));
    addCategory(u"Pharmacia"_s, 12);

    const auto names = [](const QList<ItemMatch>& matches) {
        QStringList list;
        for (const ItemMatch& match : matches)
            list << match.name;
        list.sort();
        return list;
    };
    // Names match by prefix, ignoring case.
    EXPECT_EQ(names(ItemStore::findItems(*data, u"asp"_s)),
              (QStringList{u"ASPEGIC"_s, u"Aspirin"_s}));
    // % is literal, so "1000 Pure" is not matched.
    EXPECT_EQ(names(ItemStore::findItems(*data, u"100%"_s)), QStringList{u"100% Pure"_s});
    // A code match wins: "1" is Aspirin's code, and the names that begin with 1 are not returned.
    EXPECT_EQ(names(ItemStore::findItems(*data, u"1"_s)), QStringList{u"Aspirin"_s});
    EXPECT_EQ(ItemStore::findItems(*data, u"1"_s).value(0).guid, aspirin.guid);
    EXPECT_EQ(ItemStore::findItems(*data, u"zz"_s).size(), 0);

    // Companies are found by number or by name. "pharma" matches Pharma Co and Pharmacia, and the
    // first result is the one numbered 7.
    EXPECT_EQ(ItemStore::findCompanies(*data, u"12"_s).value(0).name, u"Pharmacia"_s);
    EXPECT_EQ(ItemStore::findCompanies(*data, u"pharma"_s).size(), 2);
    EXPECT_EQ(ItemStore::findCompanies(*data, u"pharma"_s).value(0).number, u"7"_s);
}

TEST_P(ItemStoreTest, DeletionIsRefusedForAnItemOnADocumentLine)
{
    Item used = plainItem(u"1"_s);
    used.barcodes = {{{}, u"11"_s, {}, {}, {}}};
    used = saved(used);
    Item unused = plainItem(u"2"_s);
    unused.barcodes = {{{}, u"21"_s, {}, {}, {}}};
    unused.similar = {{{}, used.guid, {}, {}, {}}};
    unused = saved(unused);
    // used appears on a pu00 line, and unused lists used as similar; each item gets one stock row.
    for (const QString& item : {used.guid, unused.guid})
        data->query(u"insert into MaterialAmounts00(matguid,depotguid,amount)values(?,?,4)"_s)
            .bindAll(item, Guid::create())
            .exec();
    data->query(u"insert into pu00(matguid)values(?)"_s).bind(used.guid).exec();

    // The refusal leaves used and its barcode in place.
    EXPECT_THROW(ItemStore::remove(*data, used.guid), ItemDeletion::ItemInUse);
    EXPECT_TRUE(ItemStore::load(*data, used.guid).has_value());
    EXPECT_EQ(count(u"select count(*) from Barcode00 where parentGuid=?"_s, used.guid), 1);

    // Removing unused also removes its barcode, its Sim_Drug row pointing at used and its stock
    // row. The one stock row left belongs to used.
    ItemStore::remove(*data, unused.guid);
    EXPECT_FALSE(ItemStore::load(*data, unused.guid).has_value());
    EXPECT_EQ(count(u"select count(*) from Barcode00 where parentGuid=?"_s, unused.guid), 0);
    EXPECT_EQ(count(u"select count(*) from Sim_Drug"_s), 0);
    EXPECT_EQ(count(u"select count(*) from MaterialAmounts00 where matguid=?"_s, unused.guid), 0);
    EXPECT_EQ(count(u"select count(*) from MaterialAmounts00"_s), 1);
}

VX_INSTANTIATE_ENGINE_TESTS(ItemStoreTest);

TEST(AutomaticRetailPrice, AddsTwentyPercentRoundedToThreeDecimals)
{
    // Retail is purchase plus 20%, rounded to three decimals. For example, 0.333 times 1.2 is
    // 0.3996, which rounds to 0.4; 2.5 gives 3.
    const std::pair<double, double> cases[] = {{10, 12}, {0.333, 0.4}, {0, 0}, {2.5, 3}};
    for (const auto& [purchase, retail] : cases)
        EXPECT_DOUBLE_EQ(automaticRetailPrice(purchase), retail) << purchase;
}
