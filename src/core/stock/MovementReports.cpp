/*
 * Builds the item movement and damaged-goods reports. read lists a request's stores, fetches the
 * executed lines of the period and files each line under its store, adding its first-unit quantity
 * to the store's sold or bought total. build flattens the stores into rows grouped by store.
 * Damaged keeps only WrittenOff documents, and Movement keeps every other one. Optional store,
 * item and, for Movement, user filters add placeholders that read binds in the same order.
 */
#include "MovementReports.h"

#include "StockReportRules.h"
#include "core/db/DbQuery.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"
#include "core/reports/ListReportSource.h"
#include "core/reports/PrintedNumber.h"
#include "core/reports/ReportPrintContext.h"
#include "core/reports/StandardBands.h"

using namespace Qt::Literals::StringLiterals;

namespace MovementReports {

namespace {

// A sale-side document with a 100 % discount and no insurer: goods written off as expired.
const QString WrittenOff = u"(a.typef=1 and coalesce(a.bdisc,0)=100 and coalesce(a.tach,0)=0)"_s;

// Each store starts with no lines and zero totals, in storesByNumber's order.
QList<Store> stores(const TDataMod& data, const QString& store)
{
    QList<Store> rows;
    for (const auto& [guid, name] : StockReportRules::storesByNumber(data, store))
        rows.append({guid, name, {}, 0, 0});
    return rows;
}

// Placeholders run from and to, then store, item and user as each filter applies. The last column
// is the line's unit factor, 0 for a unit that is none of the item's.
QString linesStatement(const Request& request)
{
    QString filter =
        request.kind == Kind::Damaged ? u" and "_s + WrittenOff : u" and not "_s + WrittenOff;
    if (!request.store.isEmpty())
        filter += u" and p.depguid=?"_s;
    if (!request.item.isEmpty())
        filter += u" and p.matguid=?"_s;
    if (request.kind == Kind::Movement && !request.user.isEmpty())
        filter += u" and a.userguid=?"_s;
    return u"select p.depguid,coalesce(a.num,0),coalesce(a.typef,0),a.cguid,"
           u"coalesce(p.amount,0),p.unitguid,a.chdate,p.matguid,coalesce(p.geft,0),"
           u"trim(m.matnum),trim(m.matname),"
           u"case when p.unitguid=m.u1guid then 1 when p.unitguid=m.u2guid then coalesce(m.fact2,1)"
           u" when p.unitguid=m.u3guid then coalesce(m.fact3,1) else 0 end"
           u" from au00 a join pu00 p on p.pguid=a.guid join mat00 m on m.guid=p.matguid"
           u" where a.ch=1 and a.chdate between ? and ?"_s +
           filter + u" order by a.chdate,a.num,p.num"_s;
}

// Quantity is rounded to three places before the factor applies, so 2.0004 in a unit of factor 12
// gives 24. The gift stays as stored, and any nonzero typef makes the line sale-side.
Line lineOf(const DbQuery& row)
{
    const LineKind kind = LineKind::of(row.guid(3), row.integer(1), row.integer(2));
    // The line's unit factor comes with it: 0 for a unit that is none of the item's.
    const double quantity = round3(row.number(4)) * row.number(11);
    return {row.guid(7), row.text(9), row.text(10),  kind.billNumber,    kind.text,
            quantity,    row.date(6), row.number(8), row.integer(2) != 0};
}

QString printedAtText(const QDateTime& printedAt)
{
    return leftToRight(DisplayFormat::date(printedAt.date()) + u"  "_s +
                       printedAt.time().toString(u"HH:mm"_s));
}

// The header is made 8 taller to hold the print time, the period and the item name in bold.
ReportBand pageHeader(const Request& request, const QString& itemName, const QDateTime& at)
{
    ReportBand band = StandardBands::pageHeader(title(request.kind));
    band.height += 8;
    band.labels.append({printedAtText(at), QRectF(0, 0, 60, 7)});
    band.labels.append({leftToRight(DisplayFormat::date(request.period.from)) + u"  حتى  "_s +
                            leftToRight(DisplayFormat::date(request.period.to)),
                        QRectF(0, 26, 90, 7)});
    band.labels.append({itemName, QRectF(-90, 26, 90, 7), {.bold = true}});
    return band;
}

// Each caption sits beside the {sold} or {bought} field, which every row carries from its store's
// totals. The sold caption changes with the report kind.
ReportBand storeFooter(Kind kind)
{
    const ReportStyle bold{.bold = true};
    const QString soldCaption = kind == Kind::Damaged ? u"اجمالي التالف"_s : u"اجمالي المبيع"_s;
    return {.height = 9,
            .labels = {{soldCaption, QRectF(0, 1, 35, 7), bold},
                       {u"{sold}"_s, QRectF(35, 1, 30, 7)},
                       {u"اجمالي الشراء"_s, QRectF(70, 1, 35, 7), bold},
                       {u"{bought}"_s, QRectF(105, 1, 30, 7)}}};
}

} // namespace

QString title(Kind kind)
{
    return kind == Kind::Damaged ? u"تقرير بالمواد التالفة"_s : u"حركة المادة"_s;
}

// Stores are indexed by key so each line finds its store without a search. Sale-side lines add to
// sold and the rest to bought.
QList<Store> read(const TDataMod& data, const Request& request)
{
    QList<Store> result = stores(data, request.store);
    QHash<QString, qsizetype> storeIndex;
    for (qsizetype i = 0; i < result.size(); ++i)
        storeIndex.insert(result.at(i).store, i);

    DbQuery query = data.query(linesStatement(request));
    query.bindAll(request.period.from, request.period.to);
    if (!request.store.isEmpty())
        query.bind(Guid::normalize(request.store));
    if (!request.item.isEmpty())
        query.bind(Guid::normalize(request.item));
    if (request.kind == Kind::Movement && !request.user.isEmpty())
        query.bind(Guid::normalize(request.user));
    query.exec();
    while (query.next()) {
        const auto at = storeIndex.constFind(query.guid(0));
        if (at == storeIndex.cend())
            continue; // a line of a store that no longer exists
        Store& store = result[at.value()];
        const Line line = lineOf(query);
        (line.saleSide ? store.sold : store.bought) += line.quantity;
        store.lines.append(line);
    }
    return result;
}

ReportDefinition build(const QList<Store>& stores, const Request& request, const QString& itemName,
                       const QDateTime& printedAt)
{
    // Each row repeats its store's key, name and totals so the group header and footer can read
    // them from any row. A store without lines gets one row with a null item, so it still prints
    // its header and totals.
    QList<QVariantList> rows;
    for (const Store& store : stores) {
        const QVariantList head{store.store, store.name, store.sold, store.bought};
        if (store.lines.isEmpty())
            rows.append(head + QVariantList{{}, {}, {}, {}, {}, {}, {}, QVariant()});
        for (const Line& line : store.lines)
            rows.append(head + QVariantList{line.code, line.name, line.billNumber, line.quantity,
                                            line.date, line.kind, line.gift, line.item});
    }
    const QStringList fields{u"store"_s, u"storeName"_s, u"sold"_s,   u"bought"_s,
                             u"code"_s,  u"name"_s,      u"number"_s, u"quantity"_s,
                             u"date"_s,  u"kind"_s,      u"gift"_s,   u"item"_s};
    QList<ReportColumn> columns{{u"الباركود"_s, u"code"_s, 1},
                                {u"المادة"_s, u"name"_s, 2.5},
                                {u"رقم الفاتورة"_s, u"number"_s, 0.9},
                                {u"الكمية"_s, u"quantity"_s, 0.9, CellFormat::Number},
                                {u"التاريخ"_s, u"date"_s, 1.1, CellFormat::Date},
                                {u"نوع الحركة"_s, u"kind"_s, 1}};
    // Only the movement report shows gifts.
    if (request.kind == Kind::Movement)
        columns.append({u"هدية"_s, u"gift"_s, 0.7, CellFormat::Number});

    ReportDefinition report;
    report.title = title(request.kind);
    report.pageHeader = pageHeader(request, itemName, printedAt);
    report.pageFooter = StandardBands::pageFooter();
    // Both groups break on the store: the outer one prints the name and totals, the inner one the
    // headings. The detail requires the item field, which the placeholder row leaves null.
    report.sections = {{.source = std::make_shared<ListReportSource>(fields, rows),
                        .groups = {{.keyField = u"store"_s,
                                    .header = {.height = 9,
                                               .labels = {{u"المستودع: {storeName}"_s,
                                                           QRectF(0, 1, 0, 7),
                                                           {.pointSize = 11, .bold = true}}}},
                                    .footer = storeFooter(request.kind)},
                                   // The headings, only over a store that has lines.
                                   {.keyField = u"store"_s,
                                    .header = {.columnHeadings = true,
                                               .beforePrint =
                                                   [](ReportPrintContext& context) {
                                                       if (context.value(u"item"_s).isNull())
                                                           context.suppress();
                                                   }}}},
                        .detail = {.columns = columns, .requiredField = u"item"_s}}};
    return report;
}

} // namespace MovementReports
