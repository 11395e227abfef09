#include "StockReportEntries.h"

#include "core/db/Refusal.h"
#include "core/stock/MovementReports.h"
#include "core/stock/QuantityReports.h"
#include "core/stock/SalesReports.h"

#include <QDateTime>
#include <QJsonValue>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace StockReportEntries {

namespace {

using AdminOptions::Option;
using Values = ReportEntry::Values;

// A window's refusal (nothing to print) as the command's: one line, exit 1.
class ReportRefused : public Refusal
{
public:
    using Refusal::Refusal;
};

Option guidOption(const QString& name)
{
    return {name, u"GUID"_s};
}

QString iso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

Period periodOf(const Values& options)
{
    const QDate today = QDate::currentDate();
    return {AdminOptions::dateValue(options, u"from"_s, today),
            AdminOptions::dateValue(options, u"to"_s, today)};
}

QJsonValue jsonValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return iso(value.toDate());
    return QJsonValue::fromVariant(value);
}

// Every row of the grid with every field, keys included, then the sums of its number columns.
QList<QJsonObject> gridJson(const ReportGrid& grid)
{
    QList<QJsonObject> lines;
    QJsonObject totals{{u"rows"_s, grid.rows.size()}};
    for (const QVariantList& row : grid.rows) {
        QJsonObject line;
        for (int c = 0; c < grid.columns.size(); ++c) {
            const ReportGrid::Column& column = grid.columns.at(c);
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
    QList<Option> options{guidOption(u"item"_s), guidOption(u"store"_s)};
    if (kind == Kind::Movement)
        options.append(guidOption(u"user"_s));
    options << AdminOptions::dateOption(u"from"_s) << AdminOptions::dateOption(u"to"_s);
    return {kind == Kind::Movement ? u"item-movement"_s : u"damaged"_s,
            MovementReports::title(kind),
            options,
            [kind](const TDataMod& data, const Values& values) {
                const MovementReports::Request request = movementRequest(kind, values);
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
    if (const auto* refusal = std::get_if<QString>(&grid))
        throw ReportRefused(*refusal);
    return std::get<ReportGrid>(std::move(grid));
}

} // namespace

QList<ReportEntry> entries()
{
    using MovementReports::Kind;
    return {
        {u"quantities"_s,
         QuantityReports::title(),
         {guidOption(u"store"_s), guidOption(u"item"_s), guidOption(u"category"_s)},
         [](const TDataMod& data, const Values& options) {
             return QuantityReports::build(QuantityReports::read(data, quantitiesRequest(options)),
                                           QDateTime::currentDateTime());
         },
         {},
         quantitiesJson},
        movementEntry(Kind::Movement),
        movementEntry(Kind::Damaged),
        gridEntry(
            u"negative-quantities"_s, QuantityReports::negativeTitle(), {},
            [](const TDataMod& data, const Values&) { return QuantityReports::negativeGrid(data); },
            [](const ReportGrid& grid) {
                return QuantityReports::workbook(grid, QuantityReports::negativeTitle());
            }),
        gridEntry(
            u"export-quantities"_s, QuantityReports::exportTitle(), {},
            [](const TDataMod& data, const Values&) { return QuantityReports::exportGrid(data); },
            [](const ReportGrid& grid) {
                return QuantityReports::workbook(grid, QuantityReports::exportTitle());
            }),
        gridEntry(u"yearly-sales"_s, SalesReports::yearlyTitle(),
                  {{u"year"_s, u"YEAR"_s, Option::Kind::Number, true},
                   {u"store"_s, u"GUID"_s, Option::Kind::Text, true}},
                  yearlyGrid, SalesReports::yearlyWorkbook),
        gridEntry(u"most-sold"_s, SalesReports::mostSoldTitle(),
                  {AdminOptions::dateOption(u"from"_s), AdminOptions::dateOption(u"to"_s)},
                  [](const TDataMod& data, const Values& options) {
                      const Period period = periodOf(options);
                      return SalesReports::mostSold(data, period.from, period.to);
                  }),
    };
}

} // namespace StockReportEntries
