/*
 * Builds the stock-quantity reports from the quantities that InvoiceStockQuantities computes from
 * the documents, keyed by item and store. read() crosses the asked stores, taken by number, with
 * the asked items, taken by sort key, and values each pair at its price1 before summing. build()
 * turns those lines into a printed report grouped by store, with the sum in a summary band.
 * negativeGrid and exportGrid both go through pairGrid, which crosses every store with every
 * traded item. workbook() lays either grid out on a sheet.
 */
#include "QuantityReports.h"

#include "StockQuantity.h"
#include "StockReportRules.h"
#include "core/db/DbQuery.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"
#include "core/reports/ListReportSource.h"
#include "core/reports/PrintedNumber.h"
#include "core/reports/StandardBands.h"

using namespace Qt::Literals::StringLiterals;

namespace QuantityReports {

namespace {

// A key and display name, used for both stores and items.
struct Named
{
    QString guid;
    QString name;
};

// One mat00 row; price1 is 0 when the column is null, through coalesce.
struct Item
{
    QString guid;
    QString code;
    QString name;
    double price1 = 0;
};

// Copies the key/name pairs of StockReportRules::storesByNumber into Named rows, keeping their
// order.
QList<Named> stores(const TDataMod& data, const QString& store)
{
    QList<Named> rows;
    for (const auto& [guid, name] : StockReportRules::storesByNumber(data, store))
        rows.append({guid, name});
    return rows;
}

// Each filter adds a condition and later a bound value. With no filter every item is read. With
// both an item and a category, the item comes back only if it belongs to that category. Ordering
// by mn then guid keeps items with equal sort keys in a fixed order.
QList<Item> items(const TDataMod& data, const Request& request)
{
    QStringList conditions;
    if (!request.item.isEmpty())
        conditions << u"guid=?"_s;
    if (!request.category.isEmpty())
        conditions << u"catguid=?"_s;
    DbQuery query =
        data.query(u"select guid,trim(matnum),trim(matname),coalesce(price1,0) from mat00"_s +
                   (conditions.isEmpty() ? QString() : u" where "_s + conditions.join(u" and "_s)) +
                   u" order by mn,guid"_s);
    // Values are bound in the same order the conditions were appended (item, then category), so
    // the placeholders line up.
    if (!request.item.isEmpty())
        query.bind(Guid::normalize(request.item));
    if (!request.category.isEmpty())
        query.bind(Guid::normalize(request.category));
    query.exec();
    QList<Item> rows;
    while (query.next())
        rows.append({query.guid(0), query.text(1), query.text(2), query.number(3)});
    return rows;
}

// When every item is asked, one unfiltered call covers all pairs. Otherwise only the store × item
// pairs are asked for, for example 3 stores and 2 items give 6 pairs. Pairs with no documents may
// be missing from the hash, so callers read it with value(), which yields 0.
QHash<StockKey, double> quantitiesOf(const TDataMod& data, const QList<Named>& storeRows,
                                     const QList<Item>& itemRows, bool everyItem)
{
    if (everyItem)
        return InvoiceStockQuantities(data);
    QList<StockKey> pairs;
    for (const Named& store : storeRows)
        for (const Item& item : itemRows)
            pairs.append({item.guid, store.guid});
    return InvoiceStockQuantities(data, pairs);
}

// Every item that has document lines, by its sort key.
QList<Named> tradedItems(const TDataMod& data)
{
    // The exists test keeps only items with at least one pu00 line; items never used on a document
    // are left out of both grids.
    DbQuery query = data.query(u"select m.guid,trim(m.matname) from mat00 m where exists"
                               u" (select 1 from pu00 p where p.matguid=m.guid)"
                               u" order by m.mn,m.guid"_s);
    query.exec();
    QList<Named> rows;
    while (query.next())
        rows.append({query.guid(0), query.text(1)});
    return rows;
}

// Each row's five values follow the column order: item name, store name, quantity, item key, store
// key. workbook() skips the columns marked hidden and writes the numeric one as a number.
ReportGrid pairGrid(const TDataMod& data, bool negativeOnly)
{
    const QList<Named> storeRows = stores(data, {});
    const QList<Named> itemRows = tradedItems(data);
    const QHash<StockKey, double> quantities = InvoiceStockQuantities(data);
    ReportGrid grid{{{u"اسم المادة"_s, u"itemName"_s},
                     {u"اسم المستودع"_s, u"storeName"_s},
                     {u"الكمية"_s, u"quantity"_s, true},
                     {u"item"_s, u"item"_s, false, true},
                     {u"store"_s, u"store"_s, false, true}},
                    {}};
    for (const Named& store : storeRows)
        for (const Named& item : itemRows) {
            const double quantity = quantities.value({item.guid, store.guid});
            // The negative grid keeps strictly negative pairs, so zero is dropped; the export grid
            // keeps every pair, zeros included.
            if (!negativeOnly || quantity < 0)
                grid.rows.append({item.name, store.name, quantity, item.guid, store.guid});
        }
    return grid;
}

// The standard header with the title, plus the print date and time (hours and minutes) passed
// through leftToRight into a 60 × 7 box.
ReportBand pageHeader(const QDateTime& printedAt)
{
    ReportBand band = StandardBands::pageHeader(title());
    band.labels.append({leftToRight(DisplayFormat::date(printedAt.date()) + u"  "_s +
                                    printedAt.time().toString(u"HH:mm"_s)),
                        QRectF(0, 0, 60, 7)});
    return band;
}

} // namespace

QString title()
{
    return u"كميات المواد"_s;
}

// The full unfiltered quantity read is used only when neither an item nor a category narrows the
// items. Every store × item pair becomes a line even at zero quantity.
Quantities read(const TDataMod& data, const Request& request)
{
    const QList<Named> storeRows = stores(data, request.store);
    const QList<Item> itemRows = items(data, request);
    const QHash<StockKey, double> quantities = quantitiesOf(
        data, storeRows, itemRows, request.item.isEmpty() && request.category.isEmpty());
    Quantities result;
    for (const Named& store : storeRows)
        for (const Item& item : itemRows) {
            const double quantity = quantities.value({item.guid, store.guid});
            // For example, quantity 2.5 and price1 1.2344: round3(1.2344) = 1.234, and 2.5 × 1.234
            // = 3.085. The total adds these rounded values and is not rounded again.
            const double value = round3(quantity * round3(item.price1));
            result.lines.append(
                {store.guid, store.name, item.guid, item.code, item.name, quantity, value});
            result.total += value;
        }
    return result;
}

// Lines become list rows in the field order given below. Grouping on the store field gives one
// group per store, because read() emits lines store by store.
ReportDefinition build(const Quantities& quantities, const QDateTime& printedAt)
{
    QList<QVariantList> rows;
    for (const Line& line : quantities.lines)
        rows.append({line.store, line.storeName, line.code, line.name, line.quantity, line.value});
    const QStringList fields{u"store"_s, u"storeName"_s, u"code"_s,
                             u"name"_s,  u"quantity"_s,  u"value"_s};
    const ReportStyle bold{.pointSize = 11, .bold = true};
    ReportDefinition report;
    report.title = title();
    report.pageHeader = pageHeader(printedAt);
    report.pageFooter = StandardBands::pageFooter();
    // The group key is the store's key rather than its name, so two stores with the same name
    // still get separate groups. The header shows the name through the {storeName} placeholder,
    // together with the column headings.
    report.sections = {
        {.source = std::make_shared<ListReportSource>(fields, rows),
         .groups = {{.keyField = u"store"_s,
                     .header = {.height = 9,
                                .labels = {{u"{storeName}"_s, QRectF(0, 1, 0, 7), bold}},
                                .columnHeadings = true}}},
         .detail = {.columns = {{u"باركود"_s, u"code"_s, 1},
                                {u"اسم المادة"_s, u"name"_s, 3},
                                {u"الكمية"_s, u"quantity"_s, 1, CellFormat::Number},
                                {u"قيمة البضاعة الحالية"_s, u"value"_s, 1.3, CellFormat::Number}}},
         .summary = {
             .height = 12,
             .labels = {{u"القيمة الحالية للبضاعة وفق اخر سعر شراء"_s, QRectF(0, 3, 90, 8), bold},
                        {printedNumber(quantities.total), QRectF(90, 3, 50, 8), bold}}}}};
    return report;
}

ReportGrid negativeGrid(const TDataMod& data)
{
    return pairGrid(data, true);
}

ReportGrid exportGrid(const TDataMod& data)
{
    return pairGrid(data, false);
}

QString negativeTitle()
{
    return u"المواد ذات الكميات السالبة"_s;
}

QString exportTitle()
{
    return u"تصدير كميات المواد إلى اكسل"_s;
}

QString negativeFile()
{
    return u"Negative Amount Materials.xlsx"_s;
}

QString exportFile()
{
    return u"Amount Materials.xlsx"_s;
}

// Hidden columns are skipped in both the heading row and the data rows, so the visible columns
// pack from sheet column 1 in grid order. A row shorter than the column list gets an empty value
// for the missing cells.
Workbook workbook(const ReportGrid& grid, const QString& banner)
{
    Workbook book;
    book.setText(2, 4, u"Vanto Drug"_s);
    book.setText(3, 4, banner);
    int column = 1;
    for (const ReportGrid::Column& heading : grid.columns)
        if (!heading.hidden)
            book.setText(4, column++, heading.title);
    int row = 5;
    for (const QVariantList& values : grid.rows) {
        column = 1;
        for (int c = 0; c < grid.columns.size(); ++c) {
            if (grid.columns.at(c).hidden)
                continue;
            // Numeric columns are written as numbers so the sheet can compute with them; all
            // others are written as text.
            if (grid.columns.at(c).number)
                book.setNumber(row, column++, values.value(c).toDouble());
            else
                book.setText(row, column++, values.value(c).toString());
        }
        ++row;
    }
    return book;
}

} // namespace QuantityReports
