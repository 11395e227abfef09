/*
 * Builds the list of stock, sales and inventory reports that the admin report command offers, each
 * a ReportEntry holding its name, title, extra options and the functions that print it, list its
 * rows as JSON and, for some, write a workbook. Each function reads the parsed option values, asks
 * the report modules for data and shapes it; grid reports are wrapped by gridEntry and movement
 * reports by movementEntry. A module that answers with a refusal text instead of data has that
 * text thrown as ReportRefused. The JSON forms end with a summary object after the data rows.
 */
#include "StockReportEntries.h"

#include "core/db/Refusal.h"
#include "core/stock/InventoryReports.h"
#include "core/stock/MovementReports.h"
#include "core/stock/QuantityReports.h"
#include "core/stock/SalesReports.h"

#include <QDateTime>
#include <QJsonValue>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace StockReportEntries {

namespace {

using AdminOptions::keyOption;
using AdminOptions::Option;
using Values = ReportEntry::Values;

// A window's refusal (nothing to print) as the command's: one line, exit 1.
class ReportRefused : public Refusal
{
public:
    using Refusal::Refusal;
};

QString iso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

Period periodOf(const Values& options)
{
    // Either end of the period falls back to today, so with neither --from nor --to the period is
    // today alone.
    const QDate today = QDate::currentDate();
    return {AdminOptions::dateValue(options, u"from"_s, today),
            AdminOptions::dateValue(options, u"to"_s, today)};
}

QJsonValue jsonValue(const QVariant& value)
{
    // Dates are written explicitly as ISO yyyy-MM-dd text; every other value goes through
    // QJsonValue::fromVariant.
    if (value.typeId() == QMetaType::QDate)
        return iso(value.toDate());
    return QJsonValue::fromVariant(value);
}

// Every row of the grid with every field, keys included, then the sums of its number columns.
QList<QJsonObject> gridJson(const ReportGrid& grid)
{
    QList<QJsonObject> lines;
    // The totals object starts with the row count and gains one key per number column, summed as
    // doubles over all rows; e.g. two rows holding 3 and 4.5 in a number column qty give {"rows":
    // 2, "qty": 7.5}. An empty grid yields only {"rows": 0}.
    QJsonObject totals{{u"rows"_s, grid.rows.size()}};
    for (const QVariantList& row : grid.rows) {
        QJsonObject line;
        for (int c = 0; c < grid.columns.size(); ++c) {
            const ReportGrid::Column& column = grid.columns.at(c);
            // A row shorter than the column list yields an invalid value at that column, which
            // comes out as null and adds zero to the total.
            line.insert(column.field, jsonValue(row.value(c)));
            if (column.number)
                totals.insert(column.field,
                              totals.value(column.field).toDouble() + row.value(c).toDouble());
        }
        lines.append(line);
    }
    lines.append(totals);
    return lines;
}

QuantityReports::Request quantitiesRequest(const Values& options)
{
    return {options.value(u"store"_s), options.value(u"item"_s), options.value(u"category"_s)};
}

QList<QJsonObject> quantitiesJson(const TDataMod& data, const Values& options)
{
    const QuantityReports::Quantities quantities =
        QuantityReports::read(data, quantitiesRequest(options));
    QList<QJsonObject> lines;
    for (const QuantityReports::Line& line : quantities.lines)
        lines.append({{u"store"_s, line.store},
                      {u"storeName"_s, line.storeName},
                      {u"item"_s, line.item},
                      {u"code"_s, line.code},
                      {u"name"_s, line.name},
                      {u"quantity"_s, line.quantity},
                      {u"value"_s, line.value}});
    // The closing object holds the line count and the total the quantity module computed, not a
    // sum made here.
    lines.append({{u"lines"_s, quantities.lines.size()}, {u"total"_s, quantities.total}});
    return lines;
}

MovementReports::Request movementRequest(MovementReports::Kind kind, const Values& options)
{
    return {kind, options.value(u"item"_s), options.value(u"store"_s), options.value(u"user"_s),
            periodOf(options)};
}

QList<QJsonObject> movementJson(MovementReports::Kind kind, const TDataMod& data,
                                const Values& options)
{
    QList<QJsonObject> lines;
    int count = 0;
    // Each store contributes its item lines followed by one summary object with its name and sold
    // and bought figures, and count runs across all stores; e.g. two stores with 3 and 0 lines
    // give 3 line objects, 2 store objects and a last {"lines": 3}.
    for (const MovementReports::Store& store :
         MovementReports::read(data, movementRequest(kind, options))) {
        for (const MovementReports::Line& line : store.lines) {
            lines.append({{u"store"_s, store.store},
                          {u"item"_s, line.item},
                          {u"code"_s, line.code},
                          {u"name"_s, line.name},
                          {u"number"_s, line.billNumber},
                          {u"kind"_s, line.kind},
                          {u"quantity"_s, line.quantity},
                          {u"date"_s, iso(line.date)},
                          {u"gift"_s, line.gift}});
            ++count;
        }
        lines.append({{u"store"_s, store.store},
                      {u"storeName"_s, store.name},
                      {u"sold"_s, store.sold},
                      {u"bought"_s, store.bought}});
    }
    lines.append({{u"lines"_s, count}});
    return lines;
}

ReportEntry movementEntry(MovementReports::Kind kind)
{
    using MovementReports::Kind;
    // The user filter is offered only for the item-movement report; the damaged report takes item,
    // store and the period.
    QList<Option> options{keyOption(u"item"_s), keyOption(u"store"_s)};
    if (kind == Kind::Movement)
        options.append(keyOption(u"user"_s));
    options << AdminOptions::dateOption(u"from"_s) << AdminOptions::dateOption(u"to"_s);
    // Fields in ReportEntry order: name, title, options, build, then an empty buildForWorkstation
    // and the JSON function; no workbook is set.
    return {kind == Kind::Movement ? u"item-movement"_s : u"damaged"_s,
            MovementReports::title(kind),
            options,
            [kind](const TDataMod& data, const Values& values) {
                const MovementReports::Request request = movementRequest(kind, values);
                // The request is built once so read and build see the same options; the item value
                // passed to build defaults to "." when --item is absent, and the current time goes
                // to the print.
                return MovementReports::build(MovementReports::read(data, request), request,
                                              values.value(u"item"_s, u"."_s),
                                              QDateTime::currentDateTime());
            },
            {},
            [kind](const TDataMod& data, const Values& values) {
                return movementJson(kind, data, values);
            }};
}

// A grid report: printed as a table, its rows as JSON, and its workbook when it has one.
ReportEntry gridEntry(const QString& name, const QString& title, const QList<Option>& options,
                      std::function<ReportGrid(const TDataMod&, const Values&)> grid,
                      std::function<Workbook(const ReportGrid&)> workbook = {})
{
    // Each function calls grid itself, so printing, JSON and the workbook each run the report's
    // reading anew; the title is captured for the printed form.
    ReportEntry entry{name,
                      title,
                      options,
                      [grid, title](const TDataMod& data, const Values& values) {
                          return grid(data, values).printed(title);
                      },
                      {},
                      [grid](const TDataMod& data, const Values& values) {
                          return gridJson(grid(data, values));
                      }};
    // Without a workbook function the entry's workbook member stays empty.
    if (workbook)
        entry.workbook = [grid, workbook](const TDataMod& data, const Values& values) {
            return workbook(grid(data, values));
        };
    return entry;
}

ReportGrid yearlyGrid(const TDataMod& data, const Values& options)
{
    auto grid =
        SalesReports::yearly(data, options.value(u"year"_s).toInt(), options.value(u"store"_s));
    // The sales module answers with either a refusal text or a grid; the text is thrown as
    // ReportRefused instead of printing anything.
    if (const auto* refusal = std::get_if<QString>(&grid))
        throw ReportRefused(*refusal);
    return std::get<ReportGrid>(std::move(grid));
}

// --classification duty|bonded|all, duty when not given, as the windows open.
SalesReports::Classification classificationOf(const Values& options)
{
    // Matching ignores case, so Bonded or ALL are accepted; any other word is refused rather than
    // replaced by the default.
    const QString name = options.value(u"classification"_s, u"duty"_s).toLower();
    if (name == u"all"_s)
        return SalesReports::Classification::All;
    if (name == u"bonded"_s)
        return SalesReports::Classification::Bonded;
    if (name == u"duty"_s)
        return SalesReports::Classification::Duty;
    throw ReportRefused(u"--classification is duty, bonded or all"_s);
}

// Built from a name and a value hint only; its remaining fields take their defaults.
const Option ClassificationOption{u"classification"_s, u"duty|bonded|all"_s};

QList<QJsonObject> supplierInventoryJson(const TDataMod& data, const Values& options)
{
    QList<QJsonObject> lines;
    const QList<InventoryReports::SupplierItem> items =
        InventoryReports::supplierInventory(data, options.value(u"supplier"_s));
    // period becomes null in the JSON when the item has none, rather than zero.
    for (const InventoryReports::SupplierItem& item : items)
        lines.append({{u"supplier"_s, item.supplier},
                      {u"item"_s, item.item},
                      {u"code"_s, item.code},
                      {u"name"_s, item.name},
                      {u"min"_s, item.min},
                      {u"reorder"_s, item.reorder},
                      {u"max"_s, item.max},
                      {u"stock"_s, item.stock},
                      {u"period"_s, item.period ? QJsonValue(*item.period) : QJsonValue()}});
    lines.append({{u"lines"_s, items.size()}});
    return lines;
}

QList<QJsonObject> cardJson(const QList<InventoryReports::CardLine>& card)
{
    QList<QJsonObject> lines;
    // Each card line is typed Sold or Buying from its sold flag; the closing object holds the
    // number of lines.
    for (const InventoryReports::CardLine& line : card)
        lines.append({{u"item"_s, line.item},
                      {u"code"_s, line.code},
                      {u"name"_s, line.name},
                      {u"date"_s, iso(line.date)},
                      {u"number"_s, line.number},
                      {u"type"_s, line.sold ? u"Sold"_s : u"Buying"_s},
                      {u"stock"_s, line.stock}});
    lines.append({{u"lines"_s, card.size()}});
    return lines;
}

ReportDefinition stockCardReport(const TDataMod& data, const Values& options)
{
    // Passes an empty value as the second argument and turns a refusal text into ReportRefused, as
    // yearlyGrid does.
    auto report =
        InventoryReports::stockCardReport(data, options.value(u"item"_s), {}, periodOf(options));
    if (const auto* refusal = std::get_if<QString>(&report))
        throw ReportRefused(*refusal);
    return std::get<ReportDefinition>(std::move(report));
}

QList<ReportEntry> inventoryEntries()
{
    // The shared --from/--to pair; each missing end defaults to today in periodOf.
    const QList<Option> period{AdminOptions::dateOption(u"from"_s),
                               AdminOptions::dateOption(u"to"_s)};
    return {
        gridEntry(
            u"general-purchases"_s, SalesReports::generalTitle(),
            period + QList<Option>{AdminOptions::tickOption(u"sales"_s), ClassificationOption},
            [](const TDataMod& data, const Values& options) {
                const Period dates = periodOf(options);
                // The --sales tick picks the sales side; without it the report covers purchases.
                return SalesReports::generalTable(data,
                                                  options.contains(u"sales"_s)
                                                      ? SalesReports::Side::Sales
                                                      : SalesReports::Side::Purchases,
                                                  dates.from, dates.to, classificationOf(options));
            },
            SalesReports::generalWorkbook),
        gridEntry(
            u"to-order"_s, InventoryReports::toOrderTitle(), {ClassificationOption},
            [](const TDataMod& data, const Values& options) {
                return InventoryReports::toOrder(data, classificationOf(options));
            },
            InventoryReports::toOrderWorkbook),
        {u"supplier-inventory"_s,
         InventoryReports::supplierInventoryTitle(),
         {keyOption(u"supplier"_s)},
         [](const TDataMod& data, const Values& options) {
             return InventoryReports::supplierInventoryReport(
                 InventoryReports::supplierInventory(data, options.value(u"supplier"_s)),
                 QDateTime::currentDateTime());
         },
         {},
         supplierInventoryJson},
        {u"stock-card"_s,
         InventoryReports::stockCardTitle(),
         QList<Option>{keyOption(u"item"_s, true)} + period,
         stockCardReport,
         {},
         [](const TDataMod& data, const Values& options) {
             // --item is required for this entry, and its JSON lists that item's card lines over
             // the period.
             return cardJson(
                 InventoryReports::stockCard(data, options.value(u"item"_s), periodOf(options)));
         }},
        {u"items-movement"_s,
         InventoryReports::itemsMovementTitle(),
         period,
         [](const TDataMod& data, const Values& options) {
             return InventoryReports::itemsMovementReport(data, periodOf(options));
         },
         {},
         [](const TDataMod& data, const Values& options) {
             // The JSON here is the stock card read with an empty item key over the period, in the
             // same shape as the stock-card JSON.
             return cardJson(InventoryReports::stockCard(data, {}, periodOf(options)));
         }},
    };
}

} // namespace

QList<ReportEntry> entries()
{
    using MovementReports::Kind;
    // The inventory entries are appended after these, so the list runs in the order written here
    // followed by inventoryEntries.
    return QList<ReportEntry>{
               {u"quantities"_s,
                QuantityReports::title(),
                {keyOption(u"store"_s), keyOption(u"item"_s), keyOption(u"category"_s)},
                [](const TDataMod& data, const Values& options) {
                    return QuantityReports::build(
                        QuantityReports::read(data, quantitiesRequest(options)),
                        QDateTime::currentDateTime());
                },
                {},
                quantitiesJson},
               movementEntry(Kind::Movement),
               movementEntry(Kind::Damaged),
               gridEntry(
                   u"negative-quantities"_s, QuantityReports::negativeTitle(), {},
                   [](const TDataMod& data, const Values&) {
                       // Negative and export quantities take no options; their workbooks reuse the
                       // grid with their own titles.
                       return QuantityReports::negativeGrid(data);
                   },
                   [](const ReportGrid& grid) {
                       return QuantityReports::workbook(grid, QuantityReports::negativeTitle());
                   }),
               gridEntry(
                   u"export-quantities"_s, QuantityReports::exportTitle(), {},
                   [](const TDataMod& data, const Values&) {
                       return QuantityReports::exportGrid(data);
                   },
                   [](const ReportGrid& grid) {
                       return QuantityReports::workbook(grid, QuantityReports::exportTitle());
                   }),
               gridEntry(
                   u"yearly-sales"_s, SalesReports::yearlyTitle(),
                   {{u"year"_s, u"YEAR"_s, Option::Kind::Year, true}, keyOption(u"store"_s, true)},
                   yearlyGrid, SalesReports::yearlyWorkbook),
               gridEntry(u"most-sold"_s, SalesReports::mostSoldTitle(),
                         {AdminOptions::dateOption(u"from"_s), AdminOptions::dateOption(u"to"_s)},
                         [](const TDataMod& data, const Values& options) {
                             // most-sold is given no workbook, so only printing and JSON are
                             // offered.
                             const Period period = periodOf(options);
                             return SalesReports::mostSold(data, period.from, period.to);
                         }),
           } +
           inventoryEntries();
}

} // namespace StockReportEntries
