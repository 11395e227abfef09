/*
 * Exercises CategoryStore on a seeded database: card numbering and duplicate-number refusal,
 * placing new categories in the tree, ancestor walks, cascading deletion with an all-or-nothing
 * in-use refusal, per-folder item reads, the devices branch and item search. Each test builds its
 * rows through fixture helpers or raw inserts into Category00, TreeView, mat00 and related tables.
 * It then calls CategoryStore statics with the shared `*data` handle and checks both the returned
 * values and the resulting row counts. The tests are parameterised with TEST_P and registered
 * through VX_INSTANTIATE_ENGINE_TESTS at the end.
 */
#include "core/catalogue/CategoryStore.h"

#include "core/catalogue/ItemDeletion.h"
#include "support/CategoryFixture.h"

using namespace Qt::Literals::StringLiterals;

// Builds on CategoryFixture and adds one helper that saves a category card.
class CategoryStoreTest : public CategoryFixture
{
protected:
    // Saves a card record made of the guid, the number, a name built from a fixed prefix plus the
    // number, and a fixed note. An empty guid asks for a new category. The result is the guid the
    // store returns, which the resave check compares with the original.
    QString save(const QString& number, const QString& guid = {})
    {
        return CategoryStore::save(*data, {guid, number, u"صنف "_s + number, u"ملاحظة"_s});
    }
};

TEST_P(CategoryStoreTest, CardSavesNumbersOnceAndRefusesOthers)
{
    const QString three = save(u"3"_s);
    const QString nine = save(u"9"_s);
    save(u"10"_s);
    // nextNumber is one past the highest number, 10 + 1 = 11. It is not the count plus one (4) and
    // not the gap after 3.
    EXPECT_EQ(CategoryStore::nextNumber(*data), 11);

    // Every entry must raise NumberExists. A leading zero and an Arabic-Indic digit both read as
    // the taken number 3, and the last entry moves the existing category numbered 9 onto 3.
    const struct
    {
        const char* label;
        QString number;
        QString guid;
    } duplicates[] = {
        {"new with a used number", u"3"_s, {}},
        {"the same number with a leading zero", u"03"_s, {}},
        {"in Arabic-Indic digits", u"٣"_s, {}},
        {"another category moved onto it", u"3"_s, nine},
    };
    for (const auto& c : duplicates)
        EXPECT_THROW(save(c.number, c.guid), CategoryStore::NumberExists) << c.label;

    // Malformed numbers raise std::invalid_argument rather than NumberExists: a fraction, letters,
    // a negative value and an eleven-digit value.
    for (const QString& bad : {u"3.5"_s, u"abc"_s, u"-2"_s, u"99999999999"_s})
        EXPECT_THROW(save(bad), std::invalid_argument) << bad.toStdString();

    // A category keeps its own number when saved again; an update changes name and number.
    EXPECT_EQ(save(u"3"_s, three), three);
    // Saving with an existing guid updates that row in place; the Arabic-Indic seven comes back as
    // "7" in the list.
    CategoryStore::save(*data, {nine, u"٧"_s, u"أدوية"_s, QString()});

    const QList<CategoryRecord> list = CategoryStore::list(*data);
    QStringList numbers;
    for (const CategoryRecord& record : list)
        numbers << record.number;
    // The list is ordered by numeric value: 10 follows 7, where a text sort would put it before 3.
    EXPECT_EQ(numbers, (QStringList{u"3"_s, u"7"_s, u"10"_s}));
    EXPECT_EQ(list.at(1).name, u"أدوية"_s);
    // Three rows remain, so none of the refused saves and neither resave added a row.
    EXPECT_EQ(count(u"select count(*) from Category00"_s), 3);

    // Lookup normalises the same way: "07" finds the category renumbered to 7. Input that is not a
    // number yields an empty list rather than an exception.
    const QList<CategoryRecord> found = CategoryStore::findByNumber(*data, u"07"_s);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().guid, nine);
    EXPECT_TRUE(CategoryStore::findByNumber(*data, u"x"_s).isEmpty());
}

TEST_P(CategoryStoreTest, AddedCategoriesTakeTheNextNumbersAndTheirPlace)
{
    // Root takes card number 4, so the card numbers of the added categories can be seen to
    // continue after it.
    addCategory(u"Root"_s, 4);
    // With no place given, the new category becomes a top-level tree row: default name, id 0,
    // parentId -1, level 0, null parent and tree number 1.
    const TreeCategoryRow top = CategoryStore::addCategory(*data, std::nullopt);
    EXPECT_EQ(top.name, u"صنف جديد"_s);
    EXPECT_EQ(top.id, 0);
    EXPECT_EQ(top.parentId, -1);
    EXPECT_EQ(top.level, 0);
    EXPECT_EQ(top.parentCategory, Guid::Null);
    EXPECT_EQ(top.num, 1);

    // Placed under top, the row read back through treeRowOf has id 3, parentId 2, level 2 and tree
    // number 2.
    const TreeCategoryRow below =
        CategoryStore::addCategory(*data, TreePlace{top.categoryGuid, 2, 1});
    const std::optional<TreeCategoryRow> stored =
        CategoryStore::treeRowOf(*data, below.categoryGuid);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->id, 3);
    EXPECT_EQ(stored->parentId, 2);
    EXPECT_EQ(stored->level, 2);
    EXPECT_EQ(stored->parentCategory, top.categoryGuid);
    EXPECT_EQ(stored->num, 2);
    EXPECT_EQ(stored->name, u"صنف جديد"_s);
    // The card number (nnum, and cnum as text) is separate from the tree number. It is 6,
    // following Root's 4 and the number the first added category took, and only one row holds it.
    EXPECT_EQ(count(u"select nnum from Category00 where guid=?"_s, below.categoryGuid), 6);
    EXPECT_EQ(count(u"select count(*) from Category00 where cnum='6'"_s), 1);

    // Renaming changes the name that treeRowOf reads back.
    CategoryStore::renameCategory(*data, below.categoryGuid, u"مسكنات"_s);
    EXPECT_EQ(CategoryStore::treeRowOf(*data, below.categoryGuid)->name, u"مسكنات"_s);
}

TEST_P(CategoryStoreTest, UnderCategoryWalksUpAnyDepthAndStopsOnALoop)
{
    // A to D form a four-level chain. The category named loose has a card only, and P and Q are
    // linked to each other both ways, forming a cycle.
    const QString a = addTreeCategory(u"A"_s);
    const QString b = addTreeCategory(u"B"_s, a, 1);
    const QString c = addTreeCategory(u"C"_s, b, 2);
    const QString d = addTreeCategory(u"D"_s, c, 3);
    const QString loose = addCategory(u"بلا عقدة"_s, 50);
    const QString p = addCategory(u"P"_s, 51);
    const QString q = addCategory(u"Q"_s, 52);
    addNode(p, q, 1);
    addNode(q, p, 2);

    // A category counts as under itself, even with no tree node. The walk goes only upward, so A
    // is not under D. The P/Q cycle must end the walk with false for an outside ancestor instead
    // of looping.
    const struct
    {
        QString category, ancestor;
        bool under;
    } cases[] = {
        {d, a, true},      {d, c, true},         {a, a, true},  {a, d, false},
        {loose, a, false}, {loose, loose, true}, {p, a, false}, {p, q, true},
    };
    for (const auto& walk : cases)
        EXPECT_EQ(CategoryStore::isUnderCategory(*data, walk.category, walk.ancestor), walk.under);
}

TEST_P(CategoryStoreTest, DeletingACategoryTakesEverythingBelowIt)
{
    // The tree holds A, B and C in a chain, a separate Other root, a card-only category and the
    // P/Q cycle, so the deletion has to stop at A's subtree.
    const QString a = addTreeCategory(u"A"_s);
    const QString b = addTreeCategory(u"B"_s, a, 1);
    const QString c = addTreeCategory(u"C"_s, b, 2);
    const QString other = addTreeCategory(u"Other"_s);
    const QString loose = addCategory(u"بطاقة"_s, 60);
    const QString p = addCategory(u"P"_s, 61);
    const QString q = addCategory(u"Q"_s, 62);
    addNode(p, q, 1);
    addNode(q, p, 2);

    const QString inA = addItem(u"في A"_s, a);
    const QString inC = addItem(u"في C"_s, c);
    const QString kept = addItem(u"في Other"_s, other);
    const QString keptLoose = addItem(u"في بطاقة"_s, loose);
    // Barcode and stock rows go to the items in A, in C and in Other, so the totals afterwards
    // show whose rows were removed.
    for (const QString& item : {inA, inC, kept}) {
        data->query(u"insert into Barcode00(parentGuid,Barcode)values(?,'1')"_s).bind(item).exec();
        data->query(u"insert into MaterialAmounts00(matguid,depotguid,amount)values(?,?,2)"_s)
            .bindAll(item, Guid::create())
            .exec();
    }

    ASSERT_TRUE(CategoryStore::deleteCategoryWithContents(*data, a).deleted());

    for (const QString& gone : {a, b, c})
        EXPECT_EQ(count(u"select count(*) from Category00 where guid=?"_s, gone) +
                      count(u"select count(*) from TreeView where CatGuidGuid=?"_s, gone),
                  0);
    // Other, the card-only category, P and Q leave four categories and three nodes. Only kept's
    // barcode and stock row survive, so the item in C, two levels down, went with its rows.
    EXPECT_EQ(count(u"select count(*) from Category00"_s), 4);
    EXPECT_EQ(count(u"select count(*) from TreeView"_s), 3);
    QStringList items;
    DbQuery left = data->query(u"select guid from mat00"_s);
    left.exec();
    while (left.next())
        items << left.guid(0);
    EXPECT_EQ(QSet<QString>(items.cbegin(), items.cend()), (QSet<QString>{kept, keptLoose}));
    EXPECT_EQ(count(u"select count(*) from Barcode00"_s), 1);
    EXPECT_EQ(count(u"select count(*) from MaterialAmounts00"_s), 1);
}

TEST_P(CategoryStoreTest, ADeletionWithAnItemInUseIsRefusedWhole)
{
    const QString a = addTreeCategory(u"A"_s);
    const QString b = addTreeCategory(u"B"_s, a, 1);
    addItem(u"حر"_s, a);
    // B sits under A. Only the item in B appears on a pu00 line; the item in A is free.
    const QString used = addItem(u"مباع"_s, b);
    data->query(u"insert into pu00(matguid)values(?)"_s).bind(used).exec();

    // The whole deletion is refused with the in-use message naming the used item, and deleteItem
    // on that item reports the same name.
    const TreeDeletion category = CategoryStore::deleteCategoryWithContents(*data, a);
    EXPECT_FALSE(category.deleted());
    EXPECT_EQ(category.refusal(), ItemDeletion::inUseMessage(u"مباع"_s));
    const TreeDeletion item = CategoryStore::deleteItem(*data, used);
    EXPECT_EQ(item.itemInUseName, u"مباع"_s);

    // All counts are unchanged, including the free item in A, so nothing is deleted when any item
    // below is in use.
    EXPECT_EQ(count(u"select count(*) from Category00"_s), 2);
    EXPECT_EQ(count(u"select count(*) from TreeView"_s), 2);
    EXPECT_EQ(count(u"select count(*) from mat00"_s), 2);

    // A fresh unreferenced item in the same category is deleted, so the refusal applies per item.
    const QString free = addItem(u"حر 2"_s, b);
    EXPECT_TRUE(CategoryStore::deleteItem(*data, free).deleted());
    EXPECT_EQ(count(u"select count(*) from mat00 where guid=?"_s, free), 0);
}

TEST_P(CategoryStoreTest, TreeReadsCategoriesWholeAndItemsPerFolder)
{
    const QString a = addTreeCategory(u"A"_s);
    const QString loose = addCategory(u"بلا عقدة"_s, 70);
    // Items are added out of order; itemsIn returns them by the third addItem argument, 3 before
    // 20, not by insertion order.
    const QString second = addItem(u"ب"_s, a, 20);
    const QString first = addItem(u"أ"_s, a, 3);
    const QString outside = addItem(u"خارج"_s, loose);
    const QString none = addItem(u"بلا صنف"_s, {});

    QStringList inA;
    for (const TreeItem& item : CategoryStore::itemsIn(*data, a))
        inA << item.guid;
    EXPECT_EQ(inA, (QStringList{first, second}));
    // Items outside the tree are those in a card-only category and those with no category. They
    // are compared as a set, so their order is not checked.
    QSet<QString> top;
    for (const TreeItem& item : CategoryStore::itemsOutsideTree(*data))
        top << item.guid;
    EXPECT_EQ(top, (QSet<QString>{outside, none}));
    // The count is taken before the extra item is added, so A holds 2.
    EXPECT_EQ(CategoryStore::itemCounts(*data).value(a), 2);

    addItem(u"Panadol"_s, a);
    // itemsNamed matches regardless of letter case.
    ASSERT_EQ(CategoryStore::itemsNamed(*data, u"PANADOL"_s).size(), 1);
}

TEST_P(CategoryStoreTest, DeviceAndBrandGoBelowTheDevicesCategory)
{
    const QString devicesGuid = addTreeCategory(u"الاجهزة"_s, Guid::Null, 1);
    // The devices category is given as its guid, its name and the numbers 4 and 1. The device row
    // gets id 5 with parentId 4 at level 2, and the brand gets id 6 with parentId 5 at level 3,
    // under the device.
    const DevicesCategory devices{devicesGuid, u"الاجهزة"_s, 4, 1};

    const DeviceAndBrand made =
        CategoryStore::addDeviceAndBrand(*data, devices, {{}, u"موبايل"_s}, {{}, u"سامسونج"_s});
    const auto device = CategoryStore::treeRowOf(*data, made.device.guid);
    const auto brand = CategoryStore::treeRowOf(*data, made.brand.guid);
    ASSERT_TRUE(device && brand);
    EXPECT_EQ(std::tuple(device->name, device->parentCategory, device->id, device->parentId,
                         device->level),
              std::tuple(u"موبايل"_s, devicesGuid, 5, 4, 2));
    EXPECT_EQ(
        std::tuple(brand->name, brand->parentCategory, brand->id, brand->parentId, brand->level),
        std::tuple(u"سامسونج"_s, made.device.guid, 6, 5, 3));

    // Passing the existing device reuses it: the same guid comes back and only the brand row is
    // new. Category00 then holds the devices category, one device and two brands.
    const DeviceAndBrand more =
        CategoryStore::addDeviceAndBrand(*data, devices, made.device, {{}, u"نوكيا"_s});
    EXPECT_EQ(more.device.guid, made.device.guid);
    EXPECT_EQ(count(u"select count(*) from Category00"_s), 4);
    // An empty DevicesCategory raises std::invalid_argument.
    EXPECT_THROW(CategoryStore::addDeviceAndBrand(*data, {}, {{}, u"x"_s}, {{}, u"y"_s}),
                 std::invalid_argument);
}

TEST_P(CategoryStoreTest, SearchIgnoresLetterCaseAndTakesWildcardsLiterally)
{
    const QString gsk = addCategory(u"GSK Pharma"_s, 1);
    const QString baxter = addCategory(u"Baxter"_s, 2);
    addItem(u"Panadol Extra"_s, gsk, 1);
    addItem(u"Glucose 50% 500ml"_s, baxter, 2);
    addItem(u"Glucose 50 500ml"_s, baxter, 3);
    addItem(u"Saline_09"_s, baxter, 4);
    addItem(u"Saline 09"_s, baxter, 5);
    addItem(u"بلا صنف"_s, {}, 6);

    // Both filters ignore letter case, and % and _ are taken literally. So "50%" skips "Glucose 50
    // 500ml", "%" as a category matches nothing, and "_0" skips "Saline 09". Names are compared as
    // ordered lists, so the order of the results is checked too.
    const struct
    {
        QString category, item;
        QStringList names;
    } cases[] = {
        {u"gsk"_s, u"PANADOL"_s, {u"Panadol Extra"_s}},
        {{}, u"50%"_s, {u"Glucose 50% 500ml"_s}},
        {u"%"_s, {}, {}},
        {u"bax"_s, u"_0"_s, {u"Saline_09"_s}},
        {u"BAXTER"_s, u"saline"_s, {u"Saline_09"_s, u"Saline 09"_s}},
    };
    for (const auto& c : cases) {
        QStringList names;
        for (const CategorySearchRow& row :
             CategoryStore::searchItems(*data, c.category, c.item, 100).rows)
            names << row.itemName;
        EXPECT_EQ(names, c.names) << c.category.toStdString() << " / " << c.item.toStdString();
    }

    // With limit 2 the result is truncated and begins with GSK Pharma. Limit 5 is not truncated
    // although six items exist, so the item with no category is not among the rows.
    const CategorySearchResult cut = CategoryStore::searchItems(*data, {}, {}, 2);
    EXPECT_TRUE(cut.truncated);
    ASSERT_EQ(cut.rows.size(), 2);
    EXPECT_EQ(cut.rows.first().categoryName, u"GSK Pharma"_s);
    EXPECT_FALSE(CategoryStore::searchItems(*data, {}, {}, 5).truncated);
}

VX_INSTANTIATE_ENGINE_TESTS(CategoryStoreTest);
