/*
 * Builds sales and purchase grids from the executed documents and lays them out on workbooks.
 * yearly() takes the per-item, per-month first-unit sums of one store from monthlySales and
 * spreads them over every item. mostSold() attaches names to the period's sold quantities and
 * ranks them. generalTable() crosses each traded item with every party of a side, under category
 * rows. yearlyWorkbook and generalWorkbook place cells by their distance from the code column, so
 * they depend on the column order that yearlyColumns and generalTable set up.
 */
#include "SalesReports.h"

#include "StockReportRules.h"
#include "core/db/DbQuery.h"
#include "core/db/Dialect.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"

#include <algorithm>
#include <array>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace SalesReports {

namespace {

// Above this many sold items, mostSold reads every item's name instead of binding one placeholder
// per key.
constexpr qsizetype ItemsPerStatement = 500;

// Twelve month headings; index 0 is month 1.
const QStringList MonthTitles{u"ك2"_s,    u"شباط"_s,   u"اذار"_s,   u"نيسان"_s,
                              u"ايار"_s,  u"حزيران"_s, u"تموز"_s,   u"اب"_s,
                              u"ايلول"_s, u"تشرين1"_s, u"تشرين2"_s, u"ك1"_s};

using MonthFigures = std::array<double, 12>;

// First units sold per item and month by the store's sale-side documents of the year, gifts not
// counted, units matched by key (an unnamed unit is the first). Transfers are no sales.
QHash<QString, MonthFigures> monthlySales(const TDataMod& data, int year, const QString& store)
{
    // The inner select sums raw amounts per item, unit key, nunit and month, so the unit factor
    // from unitFactorSql is applied once per unit group. The outer select converts to first units
    // and sums per item and month. The store and the whole calendar year are bound as parameters.
    DbQuery query = data.query(
        u"select s.matguid,s.month,sum(s.amount*("_s +
        StockReportRules::unitFactorSql(UnitMatch::ByGuid, u"s"_s, u"m"_s) +
        u")) from (select p.matguid,p.unitguid,p.nunit,"_s + data.dialect().monthOf(u"a.chdate"_s) +
        u" as month,sum(coalesce(p.amount,0)) as amount from au00 a join pu00 p"
        u" on p.pguid=a.guid where a.ch=1 and a.typef=1 and a.num<>-4 and p.depguid=?"
        u" and a.chdate between ? and ? group by p.matguid,p.unitguid,p.nunit,"_s +
        data.dialect().monthOf(u"a.chdate"_s) +
        u") s join mat00 m on m.guid=s.matguid group by s.matguid,s.month"_s);
    query.bindAll(Guid::normalize(store), QDate(year, 1, 1), QDate(year, 12, 31)).exec();
    QHash<QString, MonthFigures> sales;
    while (query.next()) {
        const int month = query.integer(1);
        // A month value outside 1–12 from the dialect's monthOf is ignored instead of indexing
        // past the array.
        if (month < 1 || month > 12)
            continue;
        // The first row of an item inserts twelve zeros, so months with no sales stay 0.
        auto at = sales.find(query.guid(0));
        if (at == sales.end())
            at = sales.insert(query.guid(0), MonthFigures{});
        (*at)[month - 1] += query.number(2);
    }
    return sales;
}

// Column order: hidden item key, code, name, m1–m12 (numeric), the hidden numeric average, then
// the numeric total. yearlyWorkbook maps sheet columns from the code column onward.
ReportGrid yearlyColumns()
{
    ReportGrid grid;
    grid.columns = {{u"item"_s, u"item"_s, false, true},
                    {u"باركود"_s, u"code"_s},
                    {u"اسم المادة"_s, u"name"_s}};
    for (int m = 0; m < 12; ++m)
        grid.columns.append({MonthTitles.at(m), u"m%1"_s.arg(m + 1), true});
    grid.columns.append({u"Average"_s, u"average"_s, true, true});
    grid.columns.append({u"اجمالي مبيعات"_s, u"total"_s, true});
    return grid;
}

} // namespace

QString yearlyTitle()
{
    return u"تقرير سنوي بالمبيعات"_s;
}

QString yearlyFile()
{
    return u"MD_Year.xlsx"_s;
}

std::variant<ReportGrid, QString> yearly(const TDataMod& data, int year, const QString& store)
{
    // Refusals come back as the message instead of a grid; the caller tells them apart through the
    // variant.
    if (year < FirstYear || year > LastYear)
        return u"ادخل العام"_s;
    if (Guid::isNone(store))
        return u"ادخل المستودع"_s;
    const QHash<QString, MonthFigures> sales = monthlySales(data, year, store);
    ReportGrid grid = yearlyColumns();
    DbQuery items =
        data.query(u"select guid,trim(matnum),trim(matname) from mat00 order by mn,guid"_s);
    items.exec();
    while (items.next()) {
        // An item with no sales gets a default MonthFigures, which is twelve zeros, so it still
        // gets a row.
        const MonthFigures months = sales.value(items.guid(0));
        QVariantList row{items.guid(0), items.text(1), items.text(2)};
        double total = 0;
        for (double quantity : months) {
            row.append(quantity);
            total += quantity;
        }
        // The average always divides by 12, whatever the months with sales: a total of 30 gives
        // 2.5. The total itself is not rounded.
        row << round3(total / 12) << total;
        grid.rows.append(row);
    }
    return grid;
}

// Grid column c goes to sheet column c − code + 2. With code at index 1 this puts code in 2, name
// in 3 and m1 in 4. The hidden average column is written too, since no hidden check is made here.
Workbook yearlyWorkbook(const ReportGrid& grid)
{
    Workbook book;
    book.setText(2, 4, u"STORES ISSUE SHEET"_s);
    book.setText(3, 4, u"DUTY PAID ITEMS - CONSUMABLES"_s);
    // The sheet keeps the window's layout: code in column 2, name in 3, the months, the average
    // and the total after them; headings on row 4, the grid's row r (from 0) on row r + 5.
    const int code = grid.columnOf(u"code"_s);
    // columnOf gives a negative index when the grid has no code column, as with an empty grid.
    if (code < 0)
        return book; // nothing shown yet: the title cells alone
    for (int c = code; c < grid.columns.size(); ++c)
        book.setText(4, c - code + 2, grid.columns.at(c).title);
    for (int r = 0; r < grid.rows.size(); ++r) {
        const QVariantList& row = grid.rows.at(r);
        // A row with an empty code is skipped, but later rows stay at r + 5, so sheet rows line up
        // with grid rows and gaps remain.
        if (row.value(code).toString().isEmpty())
            continue;
        for (int c = code; c < grid.columns.size(); ++c) {
            if (grid.columns.at(c).number)
                book.setNumber(r + 5, c - code + 2, row.value(c).toDouble());
            else
                book.setText(r + 5, c - code + 2, row.value(c).toString());
        }
    }
    return book;
}

QString mostSoldTitle()
{
    return u"تقرير باكثر/اقل حركة للمواد"_s;
}

// Names are attached only to keys found in sold. A sold key with no mat00 row gets no row at all.
ReportGrid mostSold(const TDataMod& data, const QDate& from, const QDate& to)
{
    const QHash<QString, double> sold = StockReportRules::PeriodSoldQuantities(
        data, from, to, {}, StockReportRules::GivenBack::Listed);
    ReportGrid grid{{{u"item"_s, u"item"_s, false, true},
                     {u"اسم المادة"_s, u"name"_s},
                     {u"الكمية المباعة"_s, u"sold"_s, true}},
                    {}};
    // Beyond a batch, one pass over every item's name is cheaper than many filtered reads.
    const QStringList items = sold.keys();
    const auto addNamed = [&](DbQuery& names) {
        names.exec();
        while (names.next())
            if (const auto at = sold.constFind(names.guid(0)); at != sold.cend())
                grid.rows.append({at.key(), names.text(1), at.value()});
    };
    // More than 500 keys: one unfiltered read of mat00. Between 1 and 500: an in-list with one
    // bound placeholder per key. No keys: no query, and the grid stays empty.
    if (items.size() > ItemsPerStatement) {
        DbQuery names = data.query(u"select guid,trim(matname) from mat00"_s);
        addNamed(names);
    } else if (!items.isEmpty()) {
        DbQuery names = data.query(u"select guid,trim(matname) from mat00 where guid in ("_s +
                                   QStringList(items.size(), u"?"_s).join(u',') + u')');
        for (const QString& item : items)
            names.bind(item);
        addNamed(names);
    }
    // Ranked by the sold field (index 2) descending, then by name (index 1) in QString order. For
    // example, 5 comes before 3, and two items at 3 go by name.
    std::sort(grid.rows.begin(), grid.rows.end(), [](const QVariantList& a, const QVariantList& b) {
        if (a.at(2).toDouble() != b.at(2).toDouble())
            return a.at(2).toDouble() > b.at(2).toDouble();
        return a.at(1).toString() < b.at(1).toString();
    });
    return grid;
}

namespace {

struct Party
{
    QString guid;
    QString name;
};

// Sales read parties whose Customer flag is 1, purchases those whose flag is 0, ordered by nnum
// then guid.
QList<Party> partiesOf(const TDataMod& data, Side side)
{
    DbQuery query = data.query(
        u"select guid,trim(cname) from Customer00 where Customer=? order by nnum,guid"_s);
    query.bind(side == Side::Sales ? 1 : 0).exec();
    QList<Party> parties;
    while (query.next())
        parties.append({query.guid(0), query.text(1)});
    return parties;
}

// First units per item and party of the side's executed documents of the period (units by key,
// an unnamed unit the first, gifts not counted), with the item's category and sort key.
struct Traded
{
    QString category;
    QString categoryNumber;
    QString categoryName;
    QString code;
    QString name;
    QString sortKey;
    // First-unit quantity per party key, summed from that party's rows.
    QHash<QString, double> byParty;
};

// The same two-level aggregation as monthlySales, grouped by party instead of month. The inner
// join with category00 drops items whose category row is absent. The max() calls only carry the
// item's own attributes through the per-item, per-party grouping.
QHash<QString, Traded> tradedItems(const TDataMod& data, Side side, const QDate& from,
                                   const QDate& to, Classification classification)
{
    const bool filtered = classification != Classification::All;
    DbQuery query = data.query(
        u"select s.matguid,s.cguid,sum(s.amount*("_s +
        StockReportRules::unitFactorSql(UnitMatch::ByGuid, u"s"_s, u"m"_s) +
        u")),max(m.catguid),max(c.cnum),max(trim(c.cname)),max(trim(m.matnum)),"
        u"max(trim(m.matname)),max(m.mn)"
        u" from (select p.matguid,a.cguid,p.unitguid,p.nunit,sum(coalesce(p.amount,0)) as amount"
        u" from au00 a join pu00 p on p.pguid=a.guid where a.ch=1 and a.typef=? and a.num<>-4"
        u" and a.cguid<>? and a.chdate between ? and ?"
        u" group by p.matguid,a.cguid,p.unitguid,p.nunit) s"
        u" join mat00 m on m.guid=s.matguid join category00 c on c.guid=m.catguid"_s +
        (filtered ? u" where m.lbp=?"_s : QString()) + u" group by s.matguid,s.cguid"_s);
    // Parameters go in placeholder order: side flag, the excluded opening-stock pseudo-party, the
    // period, then the lbp value. The lbp value is bound only when it is filtered, as the enum's
    // integer (Duty 0, Bonded 1).
    query.bindAll(side == Side::Sales ? 1 : 0, PseudoParty::OpeningStock, from, to);
    if (filtered)
        query.bind(static_cast<int>(classification));
    query.exec();
    QHash<QString, Traded> items;
    while (query.next()) {
        // operator[] creates the entry on an item's first row. The item fields are rewritten on
        // each of its party rows, with the same values.
        Traded& item = items[query.guid(0)];
        item.byParty[query.guid(1)] += query.number(2);
        item.category = query.guid(3);
        item.categoryNumber = query.text(4);
        item.categoryName = query.text(5);
        item.code = query.text(6);
        item.name = query.text(7);
        item.sortKey = query.text(8);
    }
    return items;
}

} // namespace

QStringList classificationNames()
{
    return {u"duty"_s, u"Bonded"_s, u"ShrinKage"_s};
}

QString generalTitle()
{
    return u"تقرير شامل بالمشتريات"_s;
}

QString generalFile()
{
    return u"MD_Delivering.xlsx"_s;
}

ReportGrid generalTable(const TDataMod& data, Side side, const QDate& from, const QDate& to,
                        Classification classification)
{
    const QList<Party> parties = partiesOf(data, side);
    const QHash<QString, Traded> traded = tradedItems(data, side, from, to, classification);

    // Column order: hidden key, category flag and item key, then code, name, one numeric column
    // per party, and total. generalWorkbook depends on name following code and on the parties
    // lying between name and total.
    ReportGrid grid{{{u"key"_s, u"key"_s, false, true},
                     {u"category"_s, u"category"_s, false, true},
                     {u"item"_s, u"item"_s, false, true},
                     {u"باركود"_s, u"code"_s},
                     {u"اسم المادة"_s, u"name"_s}},
                    {}};
    for (const Party& party : parties)
        grid.columns.append({party.name, party.guid, true});
    grid.columns.append({u"الاجمالي"_s, u"total"_s, true});

    // Categories by number, their items by sort key.
    QStringList keys = traded.keys();
    // The category number is compared as an integer first, so "9" sorts before "10". Its text, the
    // category key and the item's sort key break ties, and finally the item key makes the order
    // total.
    std::sort(keys.begin(), keys.end(), [&traded](const QString& a, const QString& b) {
        const Traded& x = traded[a];
        const Traded& y = traded[b];
        const auto orderOf = [](const Traded& t) {
            return std::tuple(t.categoryNumber.toInt(), t.categoryNumber, t.category, t.sortKey);
        };
        return std::tuple(orderOf(x), a) < std::tuple(orderOf(y), b);
    });
    QString category;
    for (const QString& key : keys) {
        const Traded& item = traded[key];
        // A category row is inserted whenever the sorted keys move to a new category, so each
        // category heads its own items.
        if (item.category != category) {
            category = item.category;
            // The category row carries its key, true, no item, its number in the code column and
            // its name in the name column. It then gets parties.size() + 1 empty cells (parties
            // plus total), so its width matches the columns.
            QVariantList row{category, true, QVariant(), item.categoryNumber, item.categoryName};
            for (qsizetype i = 0; i <= parties.size(); ++i)
                row.append(QVariant());
            grid.rows.append(row);
        }
        QVariantList row{key, false, key, item.code, item.name};
        double total = 0;
        for (const Party& party : parties) {
            const double quantity = item.byParty.value(party.guid);
            row.append(quantity);
            total += quantity;
        }
        row.append(total);
        grid.rows.append(row);
    }
    return grid;
}

// Row 4 holds the code and name headings and the party names; row 5 holds "الكمية" under each
// party and the total's title. Grid rows start at row 7.
Workbook generalWorkbook(const ReportGrid& grid)
{
    Workbook book;
    book.setText(2, 4, u"STORES ISSUE SHEET"_s);
    book.setText(3, 4, u"DUTY PAID ITEMS - CONSUMABLES"_s);
    const int code = grid.columnOf(u"code"_s);
    const int total = grid.columnOf(u"total"_s);
    if (code < 0 || total < 0)
        return book; // nothing shown yet: the title cells alone
    // Sheet column 1 is the code; the parties start in column 3.
    const auto sheetColumn = [code](int c) { return c - code + 1; };
    book.setText(4, 1, grid.columns.at(code).title);
    book.setText(4, 2, grid.columns.at(code + 1).title);
    for (int c = code + 2; c < total; ++c) {
        book.setText(4, sheetColumn(c), grid.columns.at(c).title);
        book.setText(5, sheetColumn(c), u"الكمية"_s);
    }
    book.setText(5, sheetColumn(total), grid.columns.at(total).title);
    for (int r = 0; r < grid.rows.size(); ++r) {
        const QVariantList& row = grid.rows.at(r);
        book.setText(r + 7, 1, row.value(code).toString());
        book.setText(r + 7, 2, row.value(code + 1).toString());
        // Null cells, such as a category row's figures, are left blank, while a category row's
        // number and name still fill columns 1 and 2.
        for (int c = code + 2; c <= total; ++c)
            if (!row.value(c).isNull())
                book.setNumber(r + 7, sheetColumn(c), row.value(c).toDouble());
    }
    return book;
}

} // namespace SalesReports
