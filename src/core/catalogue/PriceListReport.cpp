/*
 * Builds the printed price list as one report section. Its query source reads every category
 * left-joined to its items, the rows are grouped on the category key under a red category-name
 * header, and each item row shows its name beside the net and public price of its three units.
 */
#include "PriceListReport.h"

#include "core/db/TDataMod.h"
#include "core/reports/QueryReportSource.h"
#include "core/reports/StandardBands.h"

using namespace Qt::Literals::StringLiterals;

namespace PriceListReport {

namespace {

// Every category with its items; a category without items comes as one row with NULL item
// fields. Items whose category is gone have no group and are left out.
const QString Statement = uR"(select c.guid as catguid, c.cname as cname, m.guid as matguid,
  m.matname as matname, m.price1 as price1, m.salp as salp, m.price2 as price2,
  m.salp2 as salp2, m.price3 as price3, m.salp3 as salp3
from Category00 c left join mat00 m on m.catguid = c.guid
order by c.nnum, c.guid, m.mn, m.matnum)"_s;

// Seven columns: the item name at width 3.4, then for each unit its net price and its public price
// as numbers, both carrying that unit's name.
QList<ReportColumn> columns()
{
    const QString units[] = {u"الوحدة الأولى"_s, u"الوحدة الثانية"_s, u"الوحدة الثالثة"_s};
    const QString net[] = {u"price1"_s, u"price2"_s, u"price3"_s};
    const QString pub[] = {u"salp"_s, u"salp2"_s, u"salp3"_s};
    QList<ReportColumn> list{{u"اسم المادة"_s, u"matname"_s, 3.4}};
    for (int unit = 0; unit < 3; ++unit) {
        list.append({u"سعر النت"_s, net[unit], 1, CellFormat::Number, units[unit]});
        list.append({u"سعر العموم"_s, pub[unit], 1, CellFormat::Number, units[unit]});
    }
    return list;
}

// A new group starts at each change of catguid. The Statement orders by nnum then guid, so each
// category's rows stay together and each category heads its items once, with the column headings
// under its name.
ReportGroup categoryGroup()
{
    ReportStyle red{.pointSize = 12, .bold = true, .color = Qt::red};
    return {.keyField = u"catguid"_s,
            .header = {.height = 9,
                       .labels = {{u"{cname}"_s, QRectF(0, 1.5, 0, 7), red}},
                       .columnHeadings = true}};
}

} // namespace

QString title()
{
    return u"اسعار المواد"_s;
}

ReportDefinition build(const TDataMod& dataModule)
{
    // The connection is copied into the query factory, so the statement runs only when the report
    // reads its source.
    const QSqlDatabase db = dataModule.db();
    ReportSection items{
        .source = std::make_shared<QueryReportSource>([db] { return DbQuery(db, Statement); }),
        .groups = {categoryGroup()},
        .detail = {.columns = columns(), .requiredField = u"matguid"_s}};

    ReportDefinition report;
    report.title = title();
    report.pageHeader = StandardBands::pageHeader(u"اسعار الجملة والمفرق للمواد ضمن الصنف"_s);
    report.pageFooter = StandardBands::pageFooter();
    report.sections = {items};
    return report;
}

} // namespace PriceListReport
