/*
 * Builds the inventory reports: the reorder grid and its workbook, the stock by supplier, and the
 * stock card of one item or the movement of every item. onHand gives item totals by summing
 * InvoiceStockQuantities over stores. The stock card instead pairs each executed line of the
 * period with a running end-of-day total that stockByDay builds and stockAt looks up. cardReport
 * and supplierInventoryReport turn rows into ListReportSource-backed definitions, and each field
 * list must keep the order of the row values. toOrderWorkbook reads the grid toOrder builds,
 * starting at its code column.
 */
#include "InventoryReports.h"

#include "StockQuantity.h"
#include "core/db/DbQuery.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"
#include "core/reports/ListReportSource.h"
#include "core/reports/PrintedNumber.h"
#include "core/reports/StandardBands.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace InventoryReports {

namespace {

// Every item's stock over every store, from the documents (gifts counted).
QHash<QString, double> onHand(const TDataMod& data)
{
    // Per-store quantities of one item add into a single total. An item with no stock pair is
    // absent from the hash, and the callers' value() then reads it as 0.
    QHash<QString, double> stock;
    const QHash<StockKey, double> pairs = InvoiceStockQuantities(data);
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it)
        stock[it.key().matguid] += it.value();
    return stock;
}

// A line's move of stock in first units as the stock rule counts it, gift included: an unnamed
// unit is the first; a unit that is none of the item's moves nothing.
// On the line sums `d` and the item `m`.
const QString LineMove =
    u"case when d.unitguid=m.u1guid or coalesce(trim(d.nunit),'')='' then d.amount+d.geft"
    u" when d.unitguid=m.u2guid then d.amount*coalesce(m.fact2,1)+d.geft"
    u" when d.unitguid=m.u3guid then d.amount*coalesce(m.fact3,1)+d.geft else 0 end"_s;

// Per item, its stock over every store at the end of each day it moved, up to `to`, by date.
QHash<QString, QList<std::pair<QDate, double>>> stockByDay(const TDataMod& data,
                                                           const QString& item, const QDate& to)
{
    // The inner query sums each item's executed lines (a.ch=1) per day, unit and document type,
    // with sign 1 for typef 0 and -1 for any other. The outer query turns each group into first
    // units with LineMove and nets them per item and day. Every date up to `to` counts, not just
    // the period, so the first total already holds earlier history.
    DbQuery query = data.query(
        u"select d.matguid,d.chdate,sum(d.sign*("_s + LineMove +
        u")) from (select p.matguid,a.chdate,p.unitguid,p.nunit,"
        u"case when a.typef=0 then 1 else -1 end as sign,sum(coalesce(p.amount,0)) as amount,"
        u"sum(coalesce(p.geft,0)) as geft from au00 a join pu00 p on p.pguid=a.guid"
        u" where a.ch=1 and a.chdate<=?"_s +
        (item.isEmpty() ? QString() : u" and p.matguid=?"_s) +
        u" group by p.matguid,a.chdate,p.unitguid,p.nunit,a.typef) d"
        u" join mat00 m on m.guid=d.matguid group by d.matguid,d.chdate"
        u" order by d.matguid,d.chdate"_s);
    // Bound in placeholder order: the date, then the item only when the statement carries its
    // filter.
    query.bind(to);
    if (!item.isEmpty())
        query.bind(Guid::normalize(item));
    query.exec();
    QHash<QString, QList<std::pair<QDate, double>>> days;
    // Rows arrive ordered by item and date, so each day's net move adds to the item's previous
    // total: days netting +10 and -3 store 10 and 7.
    while (query.next()) {
        auto& running = days[query.guid(0)];
        const double before = running.isEmpty() ? 0 : running.last().second;
        running.append({query.date(1), before + query.number(2)});
    }
    return days;
}

// Gives the stock at the end of `date`. upper_bound finds the first entry after that date, and the
// entry before it is the last day on or before it. With (1st, 10) and (5th, 7), the 3rd gives 10
// and any day before the 1st gives 0. This needs the ascending dates that stockByDay yields.
double stockAt(const QList<std::pair<QDate, double>>& running, const QDate& date)
{
    const auto after = std::upper_bound(
        running.cbegin(), running.cend(), date,
        [](const QDate& day, const std::pair<QDate, double>& entry) { return day < entry.first; });
    return after == running.cbegin() ? 0 : std::prev(after)->second;
}

QString printedAtText(const QDateTime& printedAt)
{
    return leftToRight(DisplayFormat::date(printedAt.date()) + u"  "_s +
                       printedAt.time().toString(u"HH:mm"_s));
}

// Rows carry their values in the field list's order, with the side shown as Sold or Buying. The
// code and description columns appear only for every-item lists. The caller's labels join a page
// header made 8 taller to hold them, and a single keyless group prints the column headings.
ReportDefinition cardReport(const QString& title, const QList<CardLine>& lines, bool everyItem,
                            const QList<ReportLabel>& headerLabels)
{
    QList<QVariantList> rows;
    for (const CardLine& line : lines)
        rows.append({line.code, line.name, line.date, line.number,
                     line.sold ? u"Sold"_s : u"Buying"_s, line.stock});
    QList<ReportColumn> columns;
    if (everyItem)
        columns << ReportColumn{u"IF-Num"_s, u"code"_s, 1.2}
                << ReportColumn{u"Description"_s, u"name"_s, 2.5};
    columns << ReportColumn{u"Created Date"_s, u"date"_s, 1.1, CellFormat::Date}
            << ReportColumn{u"Inv-No"_s, u"number"_s, 0.8, CellFormat::Number}
            << ReportColumn{u"Actual quantity"_s, u"stock"_s, 1, CellFormat::Number}
            << ReportColumn{u"Type"_s, u"type"_s, 0.8};
    ReportDefinition report;
    report.title = title;
    report.rightToLeft = false;
    report.pageHeader = StandardBands::pageHeader(title);
    report.pageHeader.height += 8;
    report.pageHeader.labels += headerLabels;
    report.pageFooter = StandardBands::pageFooter();
    report.sections = {
        {.source = std::make_shared<ListReportSource>(
             QStringList{u"code"_s, u"name"_s, u"date"_s, u"number"_s, u"type"_s, u"stock"_s},
             rows),
         .groups = {{.header = {.height = 2, .columnHeadings = true}}},
         .detail = {.columns = columns}}};
    return report;
}

} // namespace

QString toOrderTitle()
{
    return u"Reinventory to reorder"_s;
}

QString toOrderFile()
{
    return u"MD_Toorder.xlsx"_s;
}

// Lists items of the classification in sort-key order; lbp is matched against the classification's
// int value unless it is All. An item is listed when its maximum is at least its stock, so a
// maximum of 20 lists stock 20 but not 21. An item with no stock entry counts as 0.
ReportGrid toOrder(const TDataMod& data, SalesReports::Classification classification)
{
    const bool filtered = classification != SalesReports::Classification::All;
    DbQuery items = data.query(u"select guid,trim(matnum),trim(matname),coalesce(minm,0),"
                               u"coalesce(maxm,0) from mat00"_s +
                               (filtered ? u" where lbp=?"_s : QString()) + u" order by mn,guid"_s);
    if (filtered)
        items.bind(static_cast<int>(classification));
    items.exec();
    const QHash<QString, double> stock = onHand(data);
    ReportGrid grid{{{u"item"_s, u"item"_s, false, true},
                     {u"IF-Num"_s, u"code"_s},
                     {u"Description"_s, u"name"_s},
                     {u"Reorder Qty"_s, u"min"_s, true},
                     {u"Reorder"_s, u"max"_s, true},
                     {u"Current Stock"_s, u"stock"_s, true}},
                    {}};
    while (items.next()) {
        const double quantity = stock.value(items.guid(0));
        if (items.number(4) >= quantity)
            grid.rows.append({items.guid(0), items.text(1), items.text(2), items.number(3),
                              items.number(4), quantity});
    }
    return grid;
}

// Copies only the columns from code onward, shifted so code lands in column 2: with code at index
// 1, the stock column at index 5 goes to column 6. Headings go in row 4 and grid row r in row r +
// 5. Numeric columns are written as numbers and the rest as text; a row shorter than the columns
// gives an empty value.
Workbook toOrderWorkbook(const ReportGrid& grid)
{
    Workbook book;
    book.setText(2, 3, u"Inventory To Order"_s);
    const int code = grid.columnOf(u"code"_s);
    if (code < 0)
        return book; // nothing shown yet: the title alone
    for (int c = code; c < grid.columns.size(); ++c)
        book.setText(4, c - code + 2, grid.columns.at(c).title);
    for (int r = 0; r < grid.rows.size(); ++r)
        for (int c = code; c < grid.columns.size(); ++c) {
            const QVariant value = grid.rows.at(r).value(c);
            if (grid.columns.at(c).number)
                book.setNumber(r + 5, c - code + 2, value.toDouble());
            else
                book.setText(r + 5, c - code + 2, value.toString());
        }
    return book;
}

QString supplierInventoryTitle()
{
    return u"Inventory Stock Levels By Supplier"_s;
}

// Gives one row per supplier and item, from any of the party's documents, executed or not.
// Customer=0 keeps suppliers, grouping by the two keys collapses repeat documents, and max() picks
// the single value each group holds. Rows run by supplier number, then item sort key.
QList<SupplierItem> supplierInventory(const TDataMod& data, const QString& supplier)
{
    DbQuery query = data.query(
        u"select c.guid,max(trim(c.cname)),m.guid,max(trim(m.matnum)),max(trim(m.matname)),"
        u"max(coalesce(m.minm,0)),max(coalesce(m.maxm,0)),max(coalesce(m.consump,0)),"
        u"max(c.nnum),max(m.mn)"
        u" from au00 a join pu00 p on p.pguid=a.guid join mat00 m on m.guid=p.matguid"
        u" join Customer00 c on c.guid=a.cguid where c.Customer=0"_s +
        (supplier.isEmpty() ? QString() : u" and c.guid=?"_s) +
        u" group by c.guid,m.guid order by max(c.nnum),c.guid,max(m.mn),m.guid"_s);
    if (!supplier.isEmpty())
        query.bind(Guid::normalize(supplier));
    query.exec();
    const QHash<QString, double> stock = onHand(data);
    QList<SupplierItem> items;
    while (query.next()) {
        SupplierItem item{query.guid(0),
                          query.text(1),
                          query.guid(2),
                          query.text(3),
                          query.text(4),
                          query.number(5),
                          0,
                          query.number(6),
                          stock.value(query.guid(2)),
                          std::nullopt};
        // Reorder goes negative when stock passes the maximum. Period is stock over consumption
        // rounded by round3, so 30 over 4 gives 7.5. A consumption of 0 or less leaves the period
        // empty, which prints as an empty cell.
        item.reorder = item.max - item.stock;
        if (const double consumption = query.number(7); consumption > 0)
            item.period = round3(item.stock / consumption);
        items.append(item);
    }
    return items;
}

// Prints landscape, grouped on the supplier key with the supplier name in bold and column headings
// over each group. The print time is added to the page header.
ReportDefinition supplierInventoryReport(const QList<SupplierItem>& items,
                                         const QDateTime& printedAt)
{
    QList<QVariantList> rows;
    for (const SupplierItem& item : items)
        rows.append({item.supplier, item.supplierName, item.code, item.name, item.min, item.reorder,
                     item.max, item.stock, item.period ? QVariant(*item.period) : QVariant()});
    ReportDefinition report;
    report.title = supplierInventoryTitle();
    report.rightToLeft = false;
    report.page.setOrientation(QPageLayout::Landscape);
    report.pageHeader = StandardBands::pageHeader(supplierInventoryTitle());
    report.pageHeader.labels.append({printedAtText(printedAt), QRectF(0, 0, 60, 7)});
    report.pageFooter = StandardBands::pageFooter();
    report.sections = {
        {.source = std::make_shared<ListReportSource>(
             QStringList{u"supplier"_s, u"supplierName"_s, u"code"_s, u"name"_s, u"min"_s,
                         u"reorder"_s, u"max"_s, u"stock"_s, u"period"_s},
             rows),
         .groups = {{.keyField = u"supplier"_s,
                     .header = {.height = 9,
                                .labels = {{u"Supplier Name: {supplierName}"_s,
                                            QRectF(0, 1, 0, 7),
                                            {.pointSize = 11, .bold = true}}},
                                .columnHeadings = true}}},
         .detail = {.columns = {{u"IF-Num"_s, u"code"_s, 1.2},
                                {u"Description"_s, u"name"_s, 3},
                                {u"Min Qty"_s, u"min"_s, 0.8, CellFormat::Number},
                                {u"Reorder Qty"_s, u"reorder"_s, 0.9, CellFormat::Number},
                                {u"Max Qty"_s, u"max"_s, 0.8, CellFormat::Number},
                                {u"quantity In Stock"_s, u"stock"_s, 1, CellFormat::Number},
                                {u"Period"_s, u"period"_s, 0.8, CellFormat::Number}}}}};
    return report;
}

QString stockCardTitle()
{
    return u"Stock card"_s;
}

QString itemsMovementTitle()
{
    return u"Items Movement Between"_s;
}

// Reads the period's executed lines except those of the opening-stock party. Binds are from, to,
// that party and then the optional item; rows are ordered by date, item sort key, document number
// and line. stockByDay runs with the same item filter up to period.to, so each line's stock also
// counts opening stock and every earlier line.
QList<CardLine> stockCard(const TDataMod& data, const QString& item, const Period& period)
{
    DbQuery query =
        data.query(u"select p.matguid,trim(m.matnum),trim(m.matname),a.chdate,coalesce(a.typef,0),"
                   u"coalesce(a.num,0) from au00 a join pu00 p on p.pguid=a.guid"
                   u" join mat00 m on m.guid=p.matguid where a.ch=1 and a.chdate between ? and ?"
                   u" and a.cguid<>?"_s +
                   (item.isEmpty() ? QString() : u" and p.matguid=?"_s) +
                   u" order by a.chdate,m.mn,a.num,p.num"_s);
    query.bindAll(period.from, period.to, PseudoParty::OpeningStock);
    if (!item.isEmpty())
        query.bind(Guid::normalize(item));
    query.exec();
    const auto days = stockByDay(data, item, period.to);
    QList<CardLine> lines;
    while (query.next()) {
        const QDate date = query.date(3);
        // The stock is the item's end-of-day total, so several lines of one item on one date show
        // the same figure. Any nonzero typef counts as sold.
        lines.append({query.guid(0), query.text(1), query.text(2), date, query.integer(5),
                      query.integer(4) != 0, stockAt(days.value(query.guid(0)), date)});
    }
    return lines;
}

std::variant<ReportDefinition, QString> stockCardReport(const TDataMod& data, const QString& item,
                                                        const QString& itemName,
                                                        const Period& period)
{
    if (Guid::isNone(item))
        return u"Enter Item Name"_s;
    const ReportStyle bold{.bold = true};
    const QList<CardLine> lines = stockCard(data, item, period);
    // An empty name falls back to the name on the first line; with no lines it stays empty.
    const QString name = itemName.isEmpty() && !lines.isEmpty() ? lines.first().name : itemName;
    return cardReport(stockCardTitle(), lines, false,
                      {{u"Description: "_s + name, QRectF(0, 26, 110, 7), bold},
                       {u"Start date: "_s + DisplayFormat::date(period.from) + u"   End date: "_s +
                            DisplayFormat::date(period.to),
                        QRectF(-90, 26, 90, 7)}});
}

// An empty item lists every item's lines, with code and description columns added.
ReportDefinition itemsMovementReport(const TDataMod& data, const Period& period)
{
    return cardReport(itemsMovementTitle() + u" "_s + DisplayFormat::date(period.from) +
                          u" and "_s + DisplayFormat::date(period.to),
                      stockCard(data, {}, period), true, {});
}

} // namespace InventoryReports
