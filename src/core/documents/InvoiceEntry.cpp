/*
 * Carries out the rules for typing an invoice's lines in the window. Item rows read from mat00
 * become EntryItem values. The line edits, such as taking an item, changing its unit, repricing,
 * taking a substitute or adding one, set the line's typed texts and then recompute its shown total
 * through totalFromPrice. figures passes the lines with an item to InvoiceNetValue for the
 * window's total. loadedLines and documentLines convert between the grid and the document the save
 * takes, marking a line unchanged when it matches the copy kept at load. The party remembered in
 * the home folder is read and written here too.
 */
#include "InvoiceEntry.h"

#include "InvoiceLoader.h"
#include "core/db/DbQuery.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/PickRow.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"
#include "core/money/InvoiceValue.h"
#include "core/setup/HomeFolder.h"
#include "core/stock/ExpiryBatches.h"
#include "core/stock/StockQuantity.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace InvoiceEntry {

namespace {

const QString DefaultPartyFile = u"Default.txt"_s;
// Caps the placeholders in one IN list: 1200 keys take three statements of 500, 500 and 200.
constexpr qsizetype KeysPerStatement = 500;

// readItemRow reads these columns by position, so adding or moving one means changing both; a null
// fact2 or fact3 reads 1.
const QString ItemColumns =
    u"select guid,matnum,matname,unit1,unit2,unit3,u1guid,u2guid,u3guid,coalesce(fact2,1),"
    u"coalesce(fact3,1),CBVirt,price1,price2,price3,priceH1,priceH2,priceH3,salp,salp2,salp3,"
    u"maxm,minm from mat00 "_s;

EntryItem readItemRow(const DbQuery& row)
{
    EntryItem item;
    item.guid = row.guid(0);
    item.code = row.text(1);
    item.name = row.text(2);
    item.units = {row.guid(6),    row.guid(7), row.guid(8), row.number(9),
                  row.number(10), row.text(3), row.text(4), row.text(5)};
    const int defaultUnit = row.integer(11);
    // A CBVirt outside 1..3, such as 0, falls back to the first unit.
    item.defaultUnit = defaultUnit >= 1 && defaultUnit <= 3 ? defaultUnit : 1;
    item.wholesale = {row.number(12), row.number(13), row.number(14)};
    item.halfWholesale = {row.number(15), row.number(16), row.number(17)};
    item.retail = {row.number(18), row.number(19), row.number(20)};
    item.maxLimit = row.number(21);
    item.minLimit = row.number(22);
    return item;
}

QList<EntryItem> readRows(DbQuery& query)
{
    QList<EntryItem> items;
    query.exec();
    while (query.next())
        items << readItemRow(query);
    return items;
}

// A cell's number; empty or unreadable text reads as `otherwise`.
double numberOr(const QString& text, double otherwise, const QLocale& locale = QLocale())
{
    if (text.trimmed().isEmpty())
        return otherwise;
    return DisplayFormat::parseNumber(text, locale).value_or(otherwise);
}

QString shown(double value)
{
    return DisplayFormat::number(value);
}

void setUnit(EntryLine& line, const EntryItem& item, int unit, PriceList list)
{
    // The price comes from the list for that unit, then the shown total follows the new price.
    line.values.unit = item.units.guid(unit);
    line.unitName = item.units.name(unit);
    line.values.price = shown(unitPrice(item, unit, list));
    totalFromPrice(line);
}

// An empty cell becomes "0"; the number it holds, nothing when it holds no number.
std::optional<double> zeroWhenEmpty(QString& cell)
{
    if (cell.trimmed().isEmpty())
        cell = u"0"_s;
    return DisplayFormat::parseNumber(cell);
}

} // namespace

PriceList modePriceList(const InvoiceMode& mode)
{
    // Retail for a plain sale or a returnKind of 0; every other mode prices wholesale.
    const bool customerGoods = mode.isPlainSale() || mode.returnKind == 0;
    return customerGoods ? PriceList::Retail : PriceList::Wholesale;
}

double unitPrice(const EntryItem& item, int unit, PriceList list)
{
    // A unit outside 1..3 reads the first unit's price, so unit 0 gives index 0.
    const size_t index = unit >= 1 && unit <= 3 ? size_t(unit - 1) : 0;
    switch (list) {
    case PriceList::Wholesale:
        return item.wholesale.at(index);
    case PriceList::HalfWholesale:
        return item.halfWholesale.at(index);
    case PriceList::Retail:
        // Retail leaves the switch, so the return after it covers Retail and any value outside the
        // enum.
        break;
    }
    return item.retail.at(index);
}

void takeItem(EntryLine& line, const EntryItem& item, const InvoiceMode& mode)
{
    line.values.item = item.guid;
    line.name = item.name;
    // The quantity is set to 1 before setUnit, so the total shown equals the unit's price.
    line.values.quantity = u"1"_s;
    setUnit(line, item, item.units.inUseOrFirst(item.defaultUnit), modePriceList(mode));
}

void changeUnit(EntryLine& line, const EntryItem& item, int unit, const InvoiceMode& mode)
{
    setUnit(line, item, unit, modePriceList(mode));
}

void reprice(EntryLine& line, const EntryItem& item, PriceList list)
{
    const int unit = item.units.number(line.values.unit);
    // number gives 0 for a unit guid that is none of the item's; price and total stay as they are.
    if (unit == 0)
        return;
    line.values.price = shown(unitPrice(item, unit, list));
    totalFromPrice(line);
}

void takeSubstitute(EntryLine& line, const SubstituteLine& substitute)
{
    line.values.item = substitute.itemGuid;
    line.name = substitute.name;
    line.values.unit = substitute.unitGuid;
    line.unitName = substitute.unitName;
    line.values.quantity = shown(substitute.quantity);
    line.values.price = shown(substitute.price);
    totalFromPrice(line);
}

void addOne(EntryLine& line)
{
    // An empty or unreadable quantity counts as 0, so it becomes 1.
    line.values.quantity = shown(numberOr(line.values.quantity, 0) + 1);
    totalFromPrice(line);
}

void totalFromPrice(EntryLine& line)
{
    // zeroWhenEmpty writes "0" into an empty cell, so the grid shows it; a cell holding text that
    // is no number leaves the total as it was. Quantity 3 and price 2.5 give 7.5.
    const std::optional<double> quantity = zeroWhenEmpty(line.values.quantity);
    const std::optional<double> price = zeroWhenEmpty(line.values.price);
    if (quantity && price)
        line.total = shown(round3(*quantity * *price));
}

void priceFromTotal(EntryLine& line)
{
    const std::optional<double> quantity = zeroWhenEmpty(line.values.quantity);
    const std::optional<double> total = zeroWhenEmpty(line.total);
    // A zero quantity keeps the price and avoids dividing by zero; a total of 10 over a quantity
    // of 3 gives 3.333.
    if (quantity && total && *quantity != 0)
        line.values.price = shown(round3(*total / *quantity));
}

InvoiceFigures figures(const QList<EntryLine>& lines, const QString& discountPercent,
                       const QString& discountAmount)
{
    // One locale for the whole grid: the totals run after every edit of a full invoice.
    const QLocale locale;
    InvoiceFigures result{
        {numberOr(discountPercent, 0, locale), numberOr(discountAmount, 0, locale)}, {}};
    for (const EntryLine& line : lines) {
        // Rows without an item, such as the grid's blank rows, add nothing to the figures.
        if (!line.hasItem())
            continue;
        const InvoiceLine& v = line.values;
        result.lines.append({numberOr(v.quantity, 0, locale), numberOr(v.price, 0, locale),
                             numberOr(v.discount, 0, locale), numberOr(v.rate, 1, locale)});
    }
    return result;
}

double windowTotal(const QList<EntryLine>& lines, const QString& discountPercent,
                   const QString& discountAmount)
{
    return InvoiceNetValue(figures(lines, discountPercent, discountAmount),
                           NetValueKind::WindowTotal);
}

QStringList itemStockWarnings(const EntryItem& item, double stock)
{
    QStringList warnings;
    // A limit of 0 means none. The warnings add up in this order: stock 0 with a minimum of 5
    // gives both the below-minimum and the no-stock warning.
    if (item.maxLimit != 0 && stock > item.maxLimit)
        warnings << StockAboveMaximum;
    if (item.minLimit != 0 && stock < item.minLimit)
        warnings << StockBelowMinimum;
    if (stock <= 0)
        warnings << NoStock;
    return warnings;
}

double firstUnitQuantity(const EntryItem& item, const EntryLine& line)
{
    // The typed quantity is converted to first units by the line's unit guid, then rounded to
    // three decimals.
    return round3(ToBaseUnits(item.units, Guid::normalize(line.values.unit),
                              numberOr(line.values.quantity, 0)));
}

bool isShort(const EntryItem& item, const EntryLine& line, double stock)
{
    // Compared in first units, so a store holding 10 is short for a line that comes to 12 first
    // units.
    return stock < firstUnitQuantity(item, line);
}

bool isBelowPurchasePrice(const EntryItem& item, const EntryLine& line)
{
    const int unit = item.units.number(line.values.unit);
    // A unit that is none of the item's is never reported as below the purchase price.
    return unit != 0 &&
           unitPrice(item, unit, PriceList::Wholesale) > numberOr(line.values.price, 0);
}

std::optional<QString> postedStockWarning(const EntryItem& item, double posted)
{
    // Only the first matching warning is returned: a posted quantity of 0 reports negative stock
    // even when a minimum is set.
    if (posted <= 0)
        return PostedStockNegative;
    if (item.minLimit != 0 && posted < item.minLimit)
        return PostedStockBelowMinimum;
    if (item.maxLimit != 0 && posted > item.maxLimit)
        return PostedStockAboveMaximum;
    return std::nullopt;
}

std::optional<QString> orderEntryStockWarning(const EntryItem& item, double posted, int saleSide)
{
    const bool aboveMaximum = item.maxLimit != 0 && posted > item.maxLimit;
    // With saleSide 0 only exceeding the maximum is reported; any other side reports negative
    // stock, or below the minimum while not above the maximum.
    if (saleSide == 0)
        return aboveMaximum ? std::optional<QString>(PostedStockAboveMaximum) : std::nullopt;
    if (posted <= 0)
        return PostedStockNegative;
    if (!aboveMaximum && item.minLimit != 0 && posted < item.minLimit)
        return PostedStockBelowMinimum;
    return std::nullopt;
}

QList<InvoiceLine> documentLines(const QList<EntryLine>& lines)
{
    QList<InvoiceLine> document;
    for (qsizetype row = 0; row < lines.size(); ++row) {
        if (!lines.at(row).hasItem())
            continue;
        const EntryLine& entry = lines.at(row);
        InvoiceLine line = entry.values;
        // The row comes from the grid index, blank rows included, so an item in grid row 3 keeps 3
        // after an empty row 2.
        line.row = int(row + 1);
        // sameContent compares the row too, so a loaded line moved to another grid row is written
        // again even when its values did not change.
        line.unchanged = entry.loaded && line.sameContent(*entry.loaded);
        document << line;
    }
    return document;
}

QList<EntryLine> loadedLines(const LoadedInvoice& loaded)
{
    QList<EntryLine> lines;
    const QList<InvoiceLine>& stored = loaded.document.lines;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        // value() gives empty names for an index that has none.
        const LoadedLineNames names = loaded.lineNames.value(i);
        EntryLine line;
        line.values = stored.at(i);
        // The row is renumbered before the copy is kept, so a line left in place matches its
        // loaded copy in documentLines.
        line.values.row = int(i + 1);
        line.name = names.item;
        line.unitName = names.unit;
        line.storeName = names.store;
        line.currencyName = names.currency;
        totalFromPrice(line);
        // Copied after totalFromPrice, which may turn an empty quantity or price into "0", so that
        // rewrite does not count as a change.
        line.loaded = line.values;
        lines << line;
    }
    return lines;
}

std::optional<EntryItem> readItem(const TDataMod& data, const QString& itemGuid)
{
    DbQuery query = data.query(ItemColumns + u"where guid=?"_s);
    query.bind(Guid::normalize(itemGuid));
    const QList<EntryItem> items = readRows(query);
    if (items.isEmpty())
        return std::nullopt;
    return items.first();
}

QHash<QString, EntryItem> readItems(const TDataMod& data, const QStringList& itemGuids)
{
    QStringList keys;
    for (const QString& guid : itemGuids)
        keys << Guid::normalize(guid);
    // Duplicates are removed after normalising, so two spellings of one guid are bound only once.
    keys.removeDuplicates();
    QHash<QString, EntryItem> items;
    for (qsizetype first = 0; first < keys.size(); first += KeysPerStatement) {
        const QStringList batch = keys.mid(first, KeysPerStatement);
        DbQuery query = data.query(ItemColumns + u"where guid in ("_s +
                                   QStringList(batch.size(), u"?"_s).join(u',') + u')');
        for (const QString& key : batch)
            query.bind(key);
        for (const EntryItem& item : readRows(query))
            items.insert(item.guid, item);
    }
    return items;
}

QList<EntryItem> findItems(const TDataMod& data, const QString& text, bool byCode)
{
    if (byCode) {
        // A code that resolves to no item, or to a guid with no row, falls through to the search
        // by name.
        const QString guid = ResolveItemCode(data, text);
        if (guid != UnknownItemCode) {
            if (const std::optional<EntryItem> item = readItem(data, guid))
                return {*item};
        }
    }
    if (text.trimmed().isEmpty())
        return {};
    DbQuery query = data.query(ItemColumns + u"where "_s + data.dialect().startsWith(u"matname"_s) +
                               u" order by mn,matnum,guid limit ?"_s);
    // Binds the starts-with pattern built from the text, then the row limit.
    query.bindAll(Dialect::startsWithPattern(text), SearchListQueryLimit);
    return readRows(query);
}

QList<SubstituteCandidate> substituteCandidates(const TDataMod& data, const QString& itemGuid,
                                                const QString& storeGuid)
{
    DbQuery query = data.query(u"select m.guid,m.matname,m.MatNameEng,m.MatNamecop,s.notes "
                               u"from Sim_Drug s join mat00 m on m.guid=s.guidm2 "
                               u"where s.guidm1=? order by s.num,s.guid"_s);
    query.bind(Guid::normalize(itemGuid)).exec();
    QList<SubstituteCandidate> candidates;
    QList<StockKey> pairs;
    // Without a store the candidates come back with no stock or batch figures.
    const QString store = Guid::isNone(storeGuid) ? QString() : Guid::normalize(storeGuid);
    while (query.next()) {
        SubstituteCandidate candidate;
        candidate.itemGuid = query.guid(0);
        candidate.name = query.text(1);
        candidate.foreignName = query.text(2);
        candidate.composition = query.text(3);
        candidate.notes = query.text(4);
        candidates << candidate;
        pairs << StockKey{candidate.itemGuid, store};
    }
    if (store.isEmpty() || pairs.isEmpty())
        return candidates;
    const QHash<StockKey, double> stock = InvoiceStockQuantities(data, pairs);
    QHash<QString, QList<ExpiringStock>> expiring;
    // Batches are grouped per item in the order ExpiryBatches returns them; the candidate's expiry
    // is the date of the first one.
    for (const ExpiryBatch& batch : ExpiryBatches(data, expiryLimit(SubstituteExpiryDays), pairs))
        expiring[batch.item].append({batch.expiry, batch.remaining});
    for (SubstituteCandidate& candidate : candidates) {
        // A pair with no stock entry reads 0.
        candidate.quantity = stock.value({candidate.itemGuid, store});
        candidate.expiring = expiring.value(candidate.itemGuid);
        if (!candidate.expiring.isEmpty())
            candidate.expiry = candidate.expiring.first().expiry;
    }
    return candidates;
}

std::optional<RememberedParty> readRememberedParty(const HomeFolder& home)
{
    QFile file(home.file(DefaultPartyFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QString content = QString::fromUtf8(file.readAll());
    if (content.trimmed().isEmpty())
        return std::nullopt;
    // Missing lines read as empty through value(), so a file with only the party's two lines
    // proposes no store.
    const QStringList lines = content.split(u'\n');
    const auto line = [&lines](int index) { return lines.value(index).trimmed(); };
    return RememberedParty{line(0), line(1), line(2), line(3)};
}

bool writeRememberedParty(const HomeFolder& home, const std::optional<RememberedParty>& party)
{
    // QSaveFile writes a temporary file that commit puts in place, so a failed write leaves the
    // old file intact.
    QSaveFile file(home.file(DefaultPartyFile));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    // Without a party the file is committed empty, which readRememberedParty reads as proposing
    // nothing.
    if (party) {
        const QStringList lines{party->partyGuid.trimmed(), party->partyText.trimmed(),
                                party->storeGuid.trimmed(), party->storeText.trimmed()};
        file.write((lines.join(u'\n') + u'\n').toUtf8());
    }
    return file.commit();
}

} // namespace InvoiceEntry
