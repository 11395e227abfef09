/*
 * Builds the demo shop's reference data and catalogue: three stores, the local currency and one
 * foreign currency, four insurers, companies as categories, items with their units, prices,
 * barcodes and similar items, then suppliers and customers. Each step saves through the store its
 * card uses and gathers the saved keys in a DemoCatalogue, from which the documents later draw.
 * build() runs the steps in a fixed order on one DemoRandom, so a seed gives the same draws.
 * Insurers are saved before parties, which pick from them, and companies before items, which are
 * filed under them.
 */
#include "DemoCatalogue.h"

#include "DemoNames.h"
#include "DemoRandom.h"
#include "core/catalogue/CategoryStore.h"
#include "core/catalogue/ItemStore.h"
#include "core/db/DbQuery.h"
#include "core/db/DisplayFormat.h"
#include "core/db/TDataMod.h"
#include "core/parties/PartyStore.h"
#include "core/references/ReferenceLists.h"

#include <QHash>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int ItemsPerProgressStep = 500;
constexpr int ItemCodePrefix = 621;
constexpr int BarcodePrefix = 629;
constexpr int ItemsPerCompany = 250;
constexpr int MaxCompanies = 200;

qint64 withMargin(qint64 hundredths, int percent)
{
    // Adds the percentage rounded to the nearest hundredth for non-negative amounts. For example,
    // 1234 at 20 percent gives 1234 + (24680 + 50) / 100 = 1481.
    return hundredths + (hundredths * percent + 50) / 100;
}

QList<QString> saveStores(const TDataMod& data)
{
    const QList<QString> names{u"المستودع الرئيسي"_s, u"مستودع الصيدلية"_s, u"مستودع الفرع"_s};
    QList<QString> stores;
    for (qsizetype i = 0; i < names.size(); ++i)
        stores << ReferenceLists::saveStore(
            data, {{}, QString::number(i + 1), names.at(i), u"مستودع تجريبي"_s, 0});
    return stores;
}

void saveCurrencies(const TDataMod& data, DemoCatalogue& shop)
{
    // The rate is kept in the catalogue and written as display text for currency number 2. That
    // currency's key is then read back from the grid.
    shop.foreignRate = 0.71;
    ReferenceLists::saveCurrencies(
        data, {{ReferenceLists::ReferenceCurrencyNumber, u"دينار"_s, u"1"_s, {}},
               {2, u"دولار أمريكي"_s, DisplayFormat::number(shop.foreignRate), {}}});
    for (const ReferenceLine& line : ReferenceLists::currencyGrid(data))
        if (line.number == 2)
            shop.foreignCurrency = line.guid;
}

QList<QString> saveInsurers(const TDataMod& data)
{
    const QList<QString> names{u"التأمين الوطني"_s, u"المتحدة للتأمين"_s, u"الشرق العربي للتأمين"_s,
                               u"نقابة الأطباء"_s};
    QList<ReferenceLine> lines;
    for (qsizetype i = 0; i < names.size(); ++i)
        lines.append({int(i + 1), names.at(i), u"0"_s, {}});
    ReferenceLists::saveInsurers(data, lines);
    QList<QString> insurers;
    // Only grid lines that carry a key are returned as insurers.
    for (const ReferenceLine& line : ReferenceLists::insurerGrid(data))
        if (!line.guid.isEmpty())
            insurers << line.guid;
    return insurers;
}

// The companies as categories below the root of the item tree.
QList<QString> saveCompanies(const TDataMod& data, int count)
{
    // The first start seeds the root as the tree's one top-level row.
    const QList<TreeCategoryRow> tree = CategoryStore::treeCategories(data);
    std::optional<TreePlace> under;
    // With an empty tree, under stays empty and each company is added with no place given.
    if (!tree.isEmpty())
        under = TreePlace{tree.first().categoryGuid, 0, tree.first().level};
    QList<QString> companies;
    for (int i = 0; i < count; ++i) {
        const TreeCategoryRow row = CategoryStore::addCategory(data, under);
        CategoryStore::renameCategory(data, row.categoryGuid, DemoNames::company(i));
        companies << row.categoryGuid;
    }
    return companies;
}

// Prices and factors of an item's units, drawn once and shared by the card and the documents.
DemoItem drawUnits(DemoRandom& random, const DemoNames::Packing& packing)
{
    DemoItem item;
    // A third unit name counts as three units, otherwise a second name as two, otherwise one.
    const int available = packing.units[2].isEmpty() ? (packing.units[1].isEmpty() ? 1 : 2) : 3;
    const int roll = random.between(1, 100);
    // Rolls 1 to 40 give one unit, 41 to 80 two, and 81 to 100 three, capped by what the packing
    // offers.
    item.units = std::min(available, roll <= 40 ? 1 : roll <= 80 ? 2 : 3);
    if (item.units >= 2)
        item.factors[1] = random.pick(packing.secondFactors);
    // The third factor is a multiple of the second. A second factor of 10 with a drawn 5 gives 50.
    if (item.units == 3)
        item.factors[2] = item.factors[1] * random.pick(packing.thirdTimes);
    // The price per piece in hundredths runs from 25 up to 600 times 8, so from 0.25 to 48.00.
    const qint64 first = qint64(random.between(25, 600)) * random.between(1, 8);
    for (int unit = 0; unit < item.units; ++unit) {
        // A bigger unit is a little cheaper per piece.
        item.purchase[unit] = first * item.factors[unit] * (100 - 3 * unit) / 100;
        item.retail[unit] = withMargin(item.purchase[unit], 20);
    }
    return item;
}

QList<ItemBarcode> drawBarcodes(DemoRandom& random, int& serial)
{
    const int roll = random.between(1, 100);
    // No barcode in 35 percent of items, one in 35, two in 25 and three in 5. The serial keeps
    // growing across items.
    const int count = roll <= 35 ? 0 : roll <= 70 ? 1 : roll <= 95 ? 2 : 3;
    QList<ItemBarcode> barcodes;
    for (int i = 0; i < count; ++i)
        barcodes.append({{}, DemoNames::articleNumber(BarcodePrefix, serial++), {}, {}, {}});
    return barcodes;
}

// Up to two earlier items of the same family.
QList<SimilarItem> drawSimilar(DemoRandom& random, const QList<QString>& family)
{
    QList<SimilarItem> similar;
    if (family.isEmpty() || !random.percent(50))
        return similar;
    const int first = random.between(0, int(family.size()) - 1);
    similar.append({{}, family.at(first), {}, {}, {}});
    if (family.size() > 1 && random.percent(50))
        similar.append({{}, family.at((first + 1) % family.size()), {}, {}, {}});
    return similar;
}

Item itemCard(const DemoNames::ItemDescription& description, const DemoItem& units,
              const QString& code, const QString& company, const QDate& today)
{
    Item card = ItemStore::newItem();
    card.code = code;
    card.name = description.name;
    card.foreignName = description.foreignName;
    card.composition = description.composition;
    card.substance = description.substance;
    card.concentration = description.concentration;
    card.shape = description.shape;
    card.pharmaceuticalForm = description.pharmaceuticalForm;
    card.categoryGuid = company;
    card.expiry = today;
    for (int unit = 0; unit < units.units; ++unit) {
        ItemUnitEntry& entry = card.units[size_t(unit)];
        entry.name = description.packing.units[size_t(unit)];
        entry.factor = QString::number(units.factors[unit]);
        entry.purchase = moneyText(units.purchase[unit]);
        entry.retail = moneyText(units.retail[unit]);
        // Half wholesale is the purchase price plus 10 percent.
        entry.halfWholesale = moneyText(withMargin(units.purchase[unit], 10));
    }
    return card;
}

void readUnitKeys(const TDataMod& data, QList<DemoItem>& items)
{
    // One query reads the unit keys of every item after all saves. An item missing from the result
    // keeps empty keys.
    QHash<QString, std::array<QString, 3>> keys;
    DbQuery query = data.query(u"select guid,u1guid,u2guid,u3guid from mat00"_s);
    query.exec();
    while (query.next())
        keys.insert(query.guid(0), {query.guid(1), query.guid(2), query.guid(3)});
    for (DemoItem& item : items)
        item.unitGuids = keys.value(item.guid);
}

void saveItems(const TDataMod& data, DemoRandom& random, const DemoData::Request& request,
               const QList<QString>& companies, DemoCatalogue& shop,
               const DemoData::Progress& progress)
{
    // An item can be similar only to earlier items of its own family, because it joins the family
    // after it is saved.
    std::map<int, QList<QString>> families;
    int barcodeSerial = 0;
    for (int i = 0; i < request.items; ++i) {
        const DemoNames::ItemDescription description = DemoNames::item(random);
        DemoItem item = drawUnits(random, description.packing);
        Item card = itemCard(description, item, DemoNames::articleNumber(ItemCodePrefix, i),
                             companies.at(random.popular(int(companies.size()))), request.until);
        // About 30 percent of items with two or more units default to their second unit.
        card.defaultUnit = item.units >= 2 && random.percent(30) ? 2 : 1;
        card.minLimit = QString::number(random.between(0, 10));
        card.barcodes = drawBarcodes(random, barcodeSerial);
        QList<QString>& family = families[description.family];
        card.similar = drawSimilar(random, family);
        item.guid = ItemStore::save(data, card);
        family.append(item.guid);
        shop.items.append(item);
        shop.similarItems += int(card.similar.size());
        // Progress is reported every ItemsPerProgressStep items and once more for the last item.
        if (progress && ((i + 1) % ItemsPerProgressStep == 0 || i + 1 == request.items))
            progress(u"items"_s, i + 1, request.items);
    }
    // Each barcode raises the serial once, so the serial equals the number of barcodes.
    shop.barcodes = barcodeSerial;
    readUnitKeys(data, shop.items);
}

PartyEntry partyEntry(DemoRandom& random, PartyKind kind, int number, const QString& name)
{
    PartyEntry entry;
    entry.kind = kind;
    entry.number = QString::number(number);
    entry.name = name;
    entry.address = DemoNames::address(random);
    entry.mobile = DemoNames::mobile(random);
    return entry;
}

DemoParty saveParty(const TDataMod& data, PartyEntry entry)
{
    const Party party = PartyStore::save(data, entry);
    // Without an insurance number the party stores -1. An empty share converts to 0.
    return {party.guid, entry.insurerGuid,
            entry.insuranceNumber.isEmpty() ? -1 : entry.insuranceNumber.toInt(),
            entry.share.toInt()};
}

void saveParties(const TDataMod& data, DemoRandom& random, int count, DemoCatalogue& shop)
{
    // There is one supplier per twenty parties, at least one. 100 parties give 5 suppliers and 95
    // customers. 2 parties give one of each.
    const int suppliers = std::max(1, count / 20);
    for (int i = 0; i < suppliers; ++i) {
        PartyEntry entry =
            partyEntry(random, PartyKind::Supplier, i + 1, DemoNames::supplier(random));
        if (random.percent(30))
            entry.openingBalance = moneyText(random.between(50000, 500000) * 10);
        shop.suppliers << saveParty(data, entry);
    }
    for (int i = 0; i < count - suppliers; ++i) {
        // The first customer is the cash customer, which never gets an opening balance or
        // insurance.
        const QString name = i == 0 ? DemoNames::CashCustomer : DemoNames::person(random);
        PartyEntry entry = partyEntry(random, PartyKind::Customer, i + 1, name);
        if (i > 0 && random.percent(10))
            entry.openingBalance = moneyText(random.between(1000, 50000));
        if (i > 0 && random.percent(25)) {
            entry.insurerGuid = random.pick(shop.insurers);
            entry.insuranceNumber = QString::number(random.between(1000, 99999));
            entry.share = QString::number(random.pick(QList<int>{10, 15, 20, 25}));
        }
        shop.customers << saveParty(data, entry);
    }
}

} // namespace

QString moneyText(qint64 hundredths)
{
    // Turns hundredths into a displayed amount, so 1481 becomes the number 14.81.
    return DisplayFormat::number(hundredths / 100.0);
}

DemoCatalogue DemoCatalogue::build(const TDataMod& data, DemoRandom& random,
                                   const DemoData::Request& request,
                                   const DemoData::Progress& progress)
{
    DemoCatalogue shop;
    shop.stores = saveStores(data);
    saveCurrencies(data, shop);
    shop.insurers = saveInsurers(data);
    // One company per 250 items, at least 3 and at most the smaller of MaxCompanies and the names
    // available. 10000 items give 40 companies, 100 items give 3.
    const int companies = std::clamp(request.items / ItemsPerCompany, 3,
                                     std::min(MaxCompanies, DemoNames::companyCount()));
    saveItems(data, random, request, saveCompanies(data, companies), shop, progress);
    saveParties(data, random, request.parties, shop);
    return shop;
}
