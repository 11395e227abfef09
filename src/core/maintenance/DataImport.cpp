/*
 * Imports an items sheet and customers and suppliers sheets into the database in two stages. First
 * every sheet is read cell by cell into plain rows: a bad cell throws Refused naming the sheet,
 * row and column. Then, inside one transaction, ImportWrite checks those rows against what is
 * already stored: existing item codes, other items' extra barcodes, used party numbers, the root
 * category and the main store. Only after every check passes does it write the parties, the new
 * items and one posted opening-stock document, reporting progress by rows written.
 */
#include "DataImport.h"

#include "core/catalogue/ItemCode.h"
#include "core/catalogue/ItemStore.h"
#include "core/db/DbQuery.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Numbering.h"
#include "core/db/RowBatches.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"
#include "core/db/ValueLimits.h"
#include "core/documents/OpeningStock.h"
#include "core/parties/PartyStore.h"
#include "core/references/ReferenceLists.h"
#include "core/stock/ExpiryBatches.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace DataImport {

namespace {

// Every opening-stock document has this number.
constexpr qsizetype RowsPerProgressStep = 640;

// The columns of the items sheet, from A.
enum ItemColumn : int
{
    // Column A is never read as a value; rowsToImport only uses it to decide whether a row is
    // imported at all.
    Marker,
    Code,
    Name,
    ForeignName,
    Unit1,
    Purchase1,
    Sale1,
    Unit2,
    Purchase2,
    Sale2,
    Factor2,
    Unit3,
    Purchase3,
    Sale3,
    Factor3,
    Quantity,
    Expiry,
};

// The columns of the customers and suppliers sheets.
enum PartyColumn : int
{
    // Must hold a whole number from 1 up that is unique within its sheet and among the stored
    // parties of the same kind.
    Number,
    PartyName,
    OpeningBalance,
};

// Where one unit's cells sit on an items row; the first unit's factor is always 1, so it has no
// column.
struct UnitColumns
{
    int name;
    int purchase;
    int sale;
    int factor; // -1: the first unit has none
};

// Indexed 0 to 2 for the first, second and third unit. For example, the second unit reads its
// name, purchase price, sale price and factor from columns H, I, J and K (Unit2 is 7, counted from
// A at 0).
constexpr std::array<UnitColumns, 3> UnitsOfRow{{
    {Unit1, Purchase1, Sale1, -1},
    {Unit2, Purchase2, Sale2, Factor2},
    {Unit3, Purchase3, Sale3, Factor3},
}};

struct UnitValues
{
    QString name;
    double purchase = 0;
    double sale = 0;
    // Stays 1 for the first unit, and a blank factor cell of the other units also reads as 1.
    double factor = 1;
};

struct ItemRow
{
    // Counted from 1, so the heading is row 1 and the first data row is 2.
    int row = 0; // the sheet's row number
    QString code;
    QString name;
    QString foreignName;
    std::array<UnitValues, 3> units;
    double quantity = 0;
    QDate expiry;
};

struct PartyRow
{
    int row = 0;
    int number = 0;
    QString name;
    double balance = 0;
};

struct CheckedSheets
{
    QList<ItemRow> items;
    QList<PartyRow> customers;
    QList<PartyRow> suppliers;
};

// The row is the sheet's 1-based row; the column index becomes its letters, so the message points
// at the cell the user sees.
[[noreturn]] void refuseAt(SheetKind kind, int row, int column, const QString& what)
{
    throw Refused(u"%1، السطر %2، العمود %3: %4"_s.arg(sheetCaption(kind), QString::number(row),
                                                       WorkbookSheet::columnLetters(column), what));
}

// Codes are compared as the item card compares them on the embedded engine: letter case aside.
QString codeKey(const QString& code)
{
    // Used as the key of m_lineItems and barcodeOwners, so "ab1" and "AB1" name the same item.
    return code.toCaseFolded();
}

// Reads one sheet's cells, each refusal naming its place.
class SheetCells
{
public:
    SheetCells(const WorkbookSheet& sheet, SheetKind kind) : m_sheet(sheet), m_kind(kind) {}

    // Rows past the heading whose column A holds anything, as indexes counted from 0.
    QList<int> rowsToImport() const
    {
        QList<int> rows;
        // Starts at 1 to skip the heading. A row whose column A is blank is skipped even when its
        // other cells hold data.
        for (int index = 1; index < m_sheet.rowCount(); ++index)
            if (!m_sheet.cell(index, 0).isBlank())
                rows.append(index);
        return rows;
    }

    QString text(int index, int column) const
    {
        return m_sheet.cell(index, column).text().trimmed();
    }

    // A blank cell gives `empty`. A numeric cell is taken as it is, and a text cell is parsed as a
    // displayed number. Any other cell, unparsable text or a value outside ValueLimits refuses.
    double number(int index, int column, double empty = 0) const
    {
        const SheetCell& cell = m_sheet.cell(index, column);
        if (cell.isBlank())
            return empty;
        std::optional<double> value = cell.number();
        if (!value && cell.kind() == SheetCell::Kind::Text)
            value = DisplayFormat::parseNumber(cell.text());
        if (value && ValueLimits::numberFits(*value))
            return *value;
        // refuse never returns, so this path needs no return value.
        refuse(index, column, u"«%1» ليس رقماً"_s.arg(cell.text().trimmed()));
    }

    // A blank cell gives `empty` (NoExpiryDate for the expiry column); date cells and parsable
    // text give their date, and anything else refuses.
    QDate date(int index, int column, const QDate& empty) const
    {
        const SheetCell& cell = m_sheet.cell(index, column);
        if (cell.isBlank())
            return empty;
        if (cell.kind() == SheetCell::Kind::Date)
            return cell.date();
        if (cell.kind() == SheetCell::Kind::Text) {
            const QDate value = DisplayFormat::parseDate(cell.text());
            if (value.isValid())
                return value;
        }
        refuse(index, column, u"«%1» ليس تاريخاً"_s.arg(cell.text().trimmed()));
    }

    // Unlike number(), there is no default for a blank cell. The value must be integral and
    // between 1 and the largest int: 7 gives 7, while 0, -3 and 2.5 are refused.
    int wholeNumber(int index, int column) const
    {
        const SheetCell& cell = m_sheet.cell(index, column);
        std::optional<double> value = cell.number();
        if (!value && cell.kind() == SheetCell::Kind::Text)
            value = DisplayFormat::parseNumber(cell.text());
        if (!value || *value != std::trunc(*value) || *value < 1 ||
            *value > std::numeric_limits<int>::max())
            refuse(index, column,
                   u"الرقم «%1» ليس عدداً صحيحاً أكبر من صفر"_s.arg(cell.text().trimmed()));
        return int(*value);
    }

    [[noreturn]] void refuse(int index, int column, const QString& what) const
    {
        // Turns the 0-based index into the sheet's 1-based row.
        refuseAt(m_kind, index + 1, column, what);
    }

private:
    const WorkbookSheet& m_sheet;
    SheetKind m_kind;
};

// Checks only each cell's form; the name and unit rules wait for checkAsCard, since a row whose
// code is already stored needs neither.
QList<ItemRow> checkItems(const WorkbookSheet& sheet)
{
    const SheetCells cells(sheet, SheetKind::Items);
    QList<ItemRow> rows;
    for (const int index : cells.rowsToImport()) {
        ItemRow item;
        item.row = index + 1;
        item.code = cells.text(index, Code);
        // The code is what ties a row to an item, stored or new, so it cannot be empty.
        if (item.code.isEmpty())
            cells.refuse(index, Code, u"رمز المادة فارغ"_s);
        item.name = cells.text(index, Name);
        item.foreignName = cells.text(index, ForeignName);
        for (size_t unit = 0; unit < UnitsOfRow.size(); ++unit) {
            const UnitColumns& columns = UnitsOfRow[unit];
            UnitValues& values = item.units[unit];
            values.name = cells.text(index, columns.name);
            values.purchase = cells.number(index, columns.purchase);
            values.sale = cells.number(index, columns.sale);
            // Only the second and third units read a factor; a blank factor cell gives 1.
            if (columns.factor >= 0)
                values.factor = cells.number(index, columns.factor, 1);
        }
        item.quantity = cells.number(index, Quantity);
        item.expiry = cells.date(index, Expiry, NoExpiryDate);
        rows.append(std::move(item));
    }
    return rows;
}

QString partyWord(SheetKind kind)
{
    return kind == SheetKind::Customers ? u"الزبون"_s : u"المورد"_s;
}

// Refuses a number repeated within the same sheet, naming the row where it first appeared.
QList<PartyRow> checkParties(const WorkbookSheet& sheet, SheetKind kind)
{
    const SheetCells cells(sheet, kind);
    QList<PartyRow> rows;
    QHash<int, int> rowOfNumber;
    for (const int index : cells.rowsToImport()) {
        PartyRow party;
        party.row = index + 1;
        party.number = cells.wholeNumber(index, Number);
        // rowOfNumber maps each number to the 1-based row of its first use.
        if (const auto earlier = rowOfNumber.constFind(party.number); earlier != rowOfNumber.cend())
            cells.refuse(index, Number,
                         u"الرقم %1 مكرر، ورد في السطر %2"_s.arg(party.number).arg(*earlier));
        rowOfNumber.insert(party.number, party.row);
        party.name = cells.text(index, PartyName);
        if (party.name.isEmpty())
            cells.refuse(index, PartyName, u"اسم %1 فارغ"_s.arg(partyWord(kind)));
        party.balance = cells.number(index, OpeningBalance);
        rows.append(std::move(party));
    }
    return rows;
}

// Counts the rows written and asks the caller whether to go on.
class Tracker
{
public:
    // m_total is fixed up front; each advance adds the rows just written and asks the caller to go
    // on. A false answer throws Refused(CancelledMessage) out of ImportWrite::run, so the commit
    // is never reached.
    Tracker(const Progress& progress, int total) : m_progress(progress), m_total(total) {}

    void advance(qsizetype rows)
    {
        m_done += int(rows);
        if (m_progress && !m_progress(m_done, m_total))
            throw Refused(CancelledMessage);
    }

private:
    const Progress& m_progress;
    int m_total;
    int m_done = 0;
};

// An item an opening line goes to.
struct LineItem
{
    QString guid;
    QString unit1Guid;
    QString unit1Name;
};

// An item the import creates, from the first row with its code.
struct NewItem
{
    // Points into the CheckedSheets held by DataImport::run, which outlives every ImportWrite.
    const ItemRow* row = nullptr;
    // New keys are made when a NewItem is made; all three unit keys are made even when the second
    // or third unit is unnamed.
    QString guid = Guid::create();
    std::array<QString, 3> unitGuids{Guid::create(), Guid::create(), Guid::create()};
};

// The writing half of the import, run inside its transaction: reads and checks what the
// database already holds, then writes. Nothing is written before every check has passed.
class ImportWrite
{
public:
    ImportWrite(const TDataMod& data, const Request& request, const CheckedSheets& sheets,
                const Progress& progress)
        : m_data(data), m_request(request), m_sheets(sheets), m_progress(progress)
    {
    }

    // Every check comes before the first write, so a refusal from any of them leaves nothing
    // written.
    Written run()
    {
        readStoredItems();
        settleItems();
        checkPartyNumbers(m_sheets.customers, SheetKind::Customers);
        checkPartyNumbers(m_sheets.suppliers, SheetKind::Suppliers);
        findCategoryAndStore();

        // For example, 3 customers, 2 suppliers, 4 new items and 10 item rows give a total of 19.
        const qsizetype total = m_sheets.customers.size() + m_sheets.suppliers.size() +
                                m_newItems.size() + m_sheets.items.size();
        Tracker tracker(m_progress, int(total));
        // Reports 0 of the total first, so the caller can stop before anything is written.
        tracker.advance(0);
        // The store is created here rather than in findCategoryAndStore because creating it is a
        // write.
        if (m_storeToCreate)
            createMainStore();
        writeParties(m_sheets.customers, PartyKind::Customer, tracker);
        writeParties(m_sheets.suppliers, PartyKind::Supplier, tracker);
        writeNewItems(tracker);
        writeOpeningStock(tracker);

        m_written.newItems = int(m_newItems.size());
        m_written.customers = int(m_sheets.customers.size());
        m_written.suppliers = int(m_sheets.suppliers.size());
        m_written.openingLines = int(m_sheets.items.size());
        return m_written;
    }

private:
    void readStoredItems()
    {
        // Each code is sent once, in the spelling of its first row; spellings differing only in
        // letter case count as one.
        QStringList codes;
        QSet<QString> seen;
        for (const ItemRow& row : m_sheets.items)
            if (!seen.contains(codeKey(row.code))) {
                seen.insert(codeKey(row.code));
                codes.append(row.code);
            }
        // Older data may hold a code twice; the first item by key takes the lines.
        ReadByKeys(
            m_data,
            u"select matnum,guid,u1guid,unit1 from mat00 where matnum in (%1) order by guid"_s,
            codes, [&](const DbQuery& row) {
                // Rows come back ordered by guid, and only the first one per key is kept, so of
                // duplicate stored codes the lowest guid takes the lines.
                const QString key = codeKey(row.text(0));
                if (!m_lineItems.contains(key))
                    m_lineItems.insert(key, {row.guid(1), row.guid(2), row.text(3)});
            });
        // The count of distinct sheet codes found stored.
        m_written.existingItems = int(m_lineItems.size());
    }

    // Every code not in the catalogue becomes an item, made from its first row as the item card
    // would save it.
    void settleItems()
    {
        // Only the first row of a new code creates the item and is checked as a card; later rows
        // with the same key find it in m_lineItems and become opening lines only.
        for (const ItemRow& row : m_sheets.items) {
            if (m_lineItems.contains(codeKey(row.code)))
                continue;
            checkAsCard(row);
            NewItem item;
            item.row = &row;
            m_lineItems.insert(codeKey(row.code),
                               {item.guid, item.unitGuids[0], row.units[0].name});
            m_newItems.append(std::move(item));
        }
        // A new code must not be another item's extra barcode: the code would win every scan
        // of it from then on.
        QStringList codes;
        for (const NewItem& item : std::as_const(m_newItems))
            codes.append(item.row->code);
        // Keyed by the folded barcode, so it matches codeKey of the new codes.
        QHash<QString, QString> barcodeOwners;
        ReadByKeys(m_data,
                   u"select b.Barcode,m.matname from Barcode00 b join mat00 m on "
                   u"m.guid=b.parentGuid where b.Barcode in (%1)"_s,
                   codes, [&](const DbQuery& row) {
                       barcodeOwners.insert(codeKey(row.text(0)), row.text(1));
                   });
        // A refusal names the row that would have created the item.
        for (const NewItem& item : std::as_const(m_newItems)) {
            const auto owner = barcodeOwners.constFind(codeKey(item.row->code));
            if (owner != barcodeOwners.cend())
                refuseAt(SheetKind::Items, item.row->row, Code,
                         u"الرمز %1 باركود إضافي للمادة «%2»"_s.arg(item.row->code, *owner));
        }
    }

    // What the item card asks of a new item and a sheet can lack.
    static void checkAsCard(const ItemRow& row)
    {
        if (row.name.isEmpty())
            refuseAt(SheetKind::Items, row.row, Name, u"اسم المادة فارغ"_s);
        if (row.units[0].name.isEmpty())
            refuseAt(SheetKind::Items, row.row, Unit1, u"اسم الوحدة الاساسية فارغ"_s);
        // A named second or third unit needs a factor above 0; an unnamed unit's factor is not
        // checked, and factorOf writes 1 for it.
        for (size_t unit = 1; unit < UnitsOfRow.size(); ++unit)
            if (!row.units[unit].name.isEmpty() && row.units[unit].factor <= 0)
                refuseAt(SheetKind::Items, row.row, UnitsOfRow[unit].factor,
                         u"عامل التحويل يجب أن يكون أكبر من صفر"_s);
    }

    // Compares only against stored parties of the same kind, read once per sheet; numbers within
    // the sheet were already made unique by checkParties.
    void checkPartyNumbers(const QList<PartyRow>& rows, SheetKind kind) const
    {
        if (rows.isEmpty())
            return;
        QHash<int, QString> stored;
        DbQuery query = m_data.query(u"select nnum,cname from Customer00 where Customer=?"_s);
        query.bind(int(kind == SheetKind::Customers ? PartyKind::Customer : PartyKind::Supplier))
            .exec();
        while (query.next())
            stored.insert(query.integer(0), query.text(1));
        for (const PartyRow& row : rows) {
            const auto name = stored.constFind(row.number);
            if (name != stored.cend())
                refuseAt(kind, row.row, Number,
                         u"الرقم %1 مستخدم، هو رقم %2 «%3»"_s.arg(QString::number(row.number),
                                                                  partyWord(kind), *name));
        }
    }

    // The root category is needed only when items are to be created, and a store only when there
    // are opening lines to place.
    void findCategoryAndStore()
    {
        if (!m_newItems.isEmpty()) {
            const QVariant root = scalar(
                m_data.db(), u"select guid from Category00 where nnum=1 order by guid limit 1"_s);
            if (!root.isValid())
                throw Refused(NoRootCategoryMessage);
            m_category = Guid::normalize(root.toString());
        }
        if (m_sheets.items.isEmpty())
            return;
        if (const std::optional<StoreRecord> store = ReferenceLists::mainStore(m_data)) {
            m_store = Guid::normalize(store->guid);
            return;
        }
        // A shop without any store gets its main store; one whose stores are numbered otherwise
        // chooses where the goods go itself.
        if (scalar(m_data.db(), u"select 1 from Depot00 limit 1"_s).isValid())
            throw Refused(NoMainStoreMessage);
        m_storeToCreate = true;
    }

    // As the store card saves it, numbered 1.
    void createMainStore()
    {
        StoreRecord store;
        store.number = QString::number(ReferenceLists::MainStoreNumber);
        store.name = u"مستودع رئيسي"_s;
        // saveStore returns the new store's key, which the opening lines then use.
        m_store = ReferenceLists::saveStore(m_data, store);
    }

    // Writes `count` rows in statements of several rows each, reporting progress between them.
    void writeRows(const QString& head, const QString& rowMarkers, qsizetype count,
                   const std::function<void(DbQuery&, qsizetype)>& bindRow, Tracker& tracker)
    {
        // Writes in chunks of RowsPerProgressStep rows with a progress report after each. For
        // example, 1500 rows go as 640, 640 and 220.
        for (qsizetype first = 0; first < count; first += RowsPerProgressStep) {
            const qsizetype size = std::min(RowsPerProgressStep, count - first);
            WriteRowBatches(m_data, head, rowMarkers, {}, size,
                            [&](DbQuery& query, qsizetype at) { bindRow(query, first + at); });
            tracker.advance(size);
        }
    }

    void writeParties(const QList<PartyRow>& rows, PartyKind kind, Tracker& tracker)
    {
        // As the party card writes a new party: no contact details, no insurer.
        writeRows(
            u"insert into Customer00(guid,num,cname,address,mob,phone,email,notes,Customer,"
            u"AmountTadoer,nnum,TaamGuid,TamNum,TPers)"_s,
            u"(?,?,?,'','','','','',?,?,?,?,?,?)"_s, rows.size(),
            [&](DbQuery& query, qsizetype at) {
                const PartyRow& row = rows.at(at);
                // The number goes in both as text (num) and as an integer (nnum); Guid::Null and
                // 0.0 leave the party without an insurer.
                query.bindAll(Guid::create(), QString::number(row.number), row.name, int(kind),
                              row.balance, row.number, Guid::Null, Party::NoInsuranceNumber, 0.0);
            },
            tracker);
    }

    void writeNewItems(Tracker& tracker)
    {
        // What a new item card holds where the sheet says nothing; its date is the import's day.
        const Item card = ItemStore::newItem();
        writeRows(
            u"insert into mat00(guid,matnum,matname,MatNameEng,MatNamecop,MatN,FocN,ShapN,"
            u"ShapPharmN,contn,catguid,unit1,unit2,unit3,u1guid,u2guid,u3guid,fact2,fact3,price1,"
            u"price2,price3,salp,salp2,salp3,priceH1,priceH2,priceH3,CBVirt,maxm,minm,mn,valdate,"
            u"indper,consump,lbp,dateupN)"_s,
            u"(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,0,?,0,0,?,?,?,?,?,?)"_s,
            m_newItems.size(),
            [&](DbQuery& query, qsizetype at) {
                const NewItem& item = m_newItems.at(at);
                const ItemRow& row = *item.row;
                const auto& units = row.units;
                // Purchase prices go into price1 to price3 and sale prices into salp to salp3; mn
                // takes the code's sort key, and valdate and dateupN both take the import's day.
                query.bindAll(item.guid, row.code, row.name, row.foreignName, card.composition,
                              card.substance, card.concentration, card.shape,
                              card.pharmaceuticalForm, card.content, m_category, units[0].name,
                              units[1].name, units[2].name, item.unitGuids[0], item.unitGuids[1],
                              item.unitGuids[2], factorOf(units[1]), factorOf(units[2]),
                              units[0].purchase, units[1].purchase, units[2].purchase,
                              units[0].sale, units[1].sale, units[2].sale, card.defaultUnit,
                              ItemSortKey(row.code), m_request.today, card.manufacturingDays,
                              card.consumption, card.classification, m_request.today);
            },
            tracker);
    }

    // A unit left unnamed keeps the factor of an unused unit.
    static double factorOf(const UnitValues& unit) { return unit.name.isEmpty() ? 1 : unit.factor; }

    void writeOpeningStock(Tracker& tracker)
    {
        const QList<ItemRow>& rows = m_sheets.items;
        if (rows.isEmpty())
            return;
        QList<OpeningStockLine> lines;
        lines.reserve(rows.size());
        for (const ItemRow& row : rows) {
            // settleItems gave every code a LineItem, so this lookup never inserts an empty one.
            const LineItem& item = m_lineItems[codeKey(row.code)];
            // The line's number is its row in the grid, the heading being row 0.
            lines.append({item.guid, m_store, row.quantity, row.units[0].purchase, item.unit1Name,
                          item.unit1Guid, row.row - 1, row.expiry});
        }
        // WriteOpeningStock reports a running total, and only the difference is passed on to the
        // tracker. For example, reports of 640 and then 1000 advance it by 640 and then 360.
        qsizetype told = 0;
        m_written.openingStock =
            WriteOpeningStock(m_data, {m_request.today, m_store, {}, m_request.userGuid}, lines,
                              OpeningStockPosting::Post, [&](qsizetype written) {
                                  tracker.advance(written - told);
                                  told = written;
                              });
    }

    const TDataMod& m_data;
    const Request& m_request;
    const CheckedSheets& m_sheets;
    const Progress& m_progress;
    // By code key: the item every code of the sheet names, stored or new.
    QHash<QString, LineItem> m_lineItems;
    QList<NewItem> m_newItems;
    QString m_category;
    QString m_store;
    // Set by findCategoryAndStore when no store exists at all; read by run after the checks.
    bool m_storeToCreate = false;
    // Collects existingItems and the opening-stock key while working, and the counts at the end of
    // run.
    Written m_written;
};

} // namespace

// Names a sheet in refusal messages.
QString sheetCaption(SheetKind kind)
{
    switch (kind) {
    case SheetKind::Items:
        return u"المواد"_s;
    case SheetKind::Customers:
        return u"الزبائن"_s;
    case SheetKind::Suppliers:
        return u"الموردين"_s;
    }
    // Reached only by a value outside the three kinds, and gives an empty caption.
    return {};
}

// For example, (5, 19) gives "نقل البيانات: 5 من 19".
QString progressLabel(int done, int total)
{
    return u"نقل البيانات: %1 من %2"_s.arg(done).arg(total);
}

Written run(const TDataMod& data, const Request& request, const Progress& progress)
{
    // The sheets are checked before the transaction, so a malformed cell is refused without taking
    // the writer lock.
    const CheckedSheets sheets{checkItems(request.items),
                               checkParties(request.customers, SheetKind::Customers),
                               checkParties(request.suppliers, SheetKind::Suppliers)};
    // The codes and numbers are checked under the writer lock, so that two workstations cannot
    // both take one.
    Transaction transaction(data.db(), data.dialect());
    // commit is reached only when run returns normally; any refusal or database error thrown
    // inside skips it.
    const Written written = ImportWrite(data, request, sheets, progress).run();
    transaction.commit();
    return written;
}

} // namespace DataImport
