#include "SalesReports.h"

#include "StockReportRules.h"
#include "core/db/DbQuery.h"
#include "core/db/Dialect.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace SalesReports {

namespace {

const QStringList MonthTitles{u"ك2"_s,    u"شباط"_s,   u"اذار"_s,   u"نيسان"_s,
                              u"ايار"_s,  u"حزيران"_s, u"تموز"_s,   u"اب"_s,
                              u"ايلول"_s, u"تشرين1"_s, u"تشرين2"_s, u"ك1"_s};

using MonthFigures = std::array<double, 12>;

// First units sold per item and month by the store's sale-side documents of the year, gifts not
// counted, units matched by key (an unnamed unit is the first). Transfers are no sales.
QHash<QString, MonthFigures> monthlySales(const TDataMod& data, int year, const QString& store)
{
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
        if (month < 1 || month > 12)
            continue;
        auto at = sales.find(query.guid(0));
        if (at == sales.end())
            at = sales.insert(query.guid(0), MonthFigures{});
        (*at)[month - 1] += query.number(2);
    }
    return sales;
}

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
        const MonthFigures months = sales.value(items.guid(0));
        QVariantList row{items.guid(0), items.text(1), items.text(2)};
        double total = 0;
        for (double quantity : months) {
            row.append(quantity);
            total += quantity;
        }
        row << round3(total / 12) << total;
        grid.rows.append(row);
    }
    return grid;
}

Workbook yearlyWorkbook(const ReportGrid& grid)
{
    Workbook book;
    book.setText(2, 4, u"STORES ISSUE SHEET"_s);
    book.setText(3, 4, u"DUTY PAID ITEMS - CONSUMABLES"_s);
    // The sheet keeps the window's layout: code in column 2, name in 3, the months, the average
    // and the total after them; headings on row 4, item r on row r + 4.
    const int code = grid.columnOf(u"code"_s);
    for (int c = code; c < grid.columns.size(); ++c)
        book.setText(4, c - code + 2, grid.columns.at(c).title);
    for (int r = 0; r < grid.rows.size(); ++r) {
        const QVariantList& row = grid.rows.at(r);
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

ReportGrid mostSold(const TDataMod& data, const QDate& from, const QDate& to)
{
    const QHash<QString, double> sold = StockReportRules::PeriodSoldQuantities(data, from, to);
    ReportGrid grid{{{u"item"_s, u"item"_s, false, true},
                     {u"اسم المادة"_s, u"name"_s},
                     {u"الكمية المباعة"_s, u"sold"_s, true}},
                    {}};
    const QStringList items = sold.keys();
    for (qsizetype first = 0; first < items.size(); first += 500) {
        const QStringList batch = items.mid(first, 500);
        DbQuery names = data.query(u"select guid,trim(matname) from mat00 where guid in ("_s +
                                   QStringList(batch.size(), u"?"_s).join(u',') + u')');
        for (const QString& item : batch)
            names.bind(item);
        names.exec();
        while (names.next())
            grid.rows.append({names.guid(0), names.text(1), sold.value(names.guid(0))});
    }
    std::sort(grid.rows.begin(), grid.rows.end(), [](const QVariantList& a, const QVariantList& b) {
        if (a.at(2).toDouble() != b.at(2).toDouble())
            return a.at(2).toDouble() > b.at(2).toDouble();
        return a.at(1).toString() < b.at(1).toString();
    });
    return grid;
}

} // namespace SalesReports
