/*
 * Reads the benchmark's sample inputs from the stored data: item codes, barcodes, name prefixes,
 * stock pairs, customers, a store, sale lines, the busiest customer and the last document day.
 * Each list comes from spread, which counts a statement's rows first and then keeps every step-th
 * row up to the wanted number. This way the samples cover the whole ordered result and not just
 * its start. invoiceLines turns the sale-line samples into invoice lines ready for the save.
 */
#include "BenchSamples.h"

#include "core/db/DbQuery.h"
#include "core/db/DisplayFormat.h"
#include "core/db/TDataMod.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int Samples = 1000;
constexpr int Prefixes = 200;
constexpr int PrefixLength = 3;
constexpr int SaleLines = 50;

// Every k-th row of the statement, so that `wanted` rows spread over the whole result.
template <typename Read>
auto spread(const TDataMod& data, const QString& statement, int wanted, Read read)
{
    // The statement is wrapped as a derived table for the count, so it runs twice: once to count
    // and once to read.
    const int total = scalar(data.db(), u"select count(*) from ("_s + statement + u") t"_s).toInt();
    // Example: 12000 rows with 1000 wanted give step 12, keeping rows 0, 12, 24 and so on. With
    // fewer rows than wanted the step is 1 and every row is kept. The inner max keeps a wanted of
    // zero from dividing by zero.
    const int step = std::max(1, total / std::max(1, wanted));
    QList<decltype(read(std::declval<DbQuery&>()))> rows;
    DbQuery query = data.query(statement);
    query.exec();
    // The size check caps the list even when the division leaves a remainder: 2500 rows over 1000
    // wanted give step 2, which alone would keep 1250 rows.
    for (int row = 0; query.next(); ++row)
        if (row % step == 0 && rows.size() < wanted)
            rows << read(query);
    return rows;
}

QString firstText(const DbQuery& row)
{
    return row.text(0);
}

} // namespace

BenchSamples BenchSamples::read(const TDataMod& data)
{
    BenchSamples samples;
    samples.itemCodes =
        spread(data, u"select matnum from mat00 order by matnum"_s, Samples, firstText);
    samples.barcodes =
        spread(data, u"select Barcode from Barcode00 order by Barcode"_s, Samples, firstText);
    samples.namePrefixes =
        spread(data, u"select matname from mat00 order by matnum"_s, Prefixes,
               [](const DbQuery& row) { return row.text(0).left(PrefixLength); });
    samples.pairs = spread(data,
                           u"select matguid,depotguid from MaterialAmounts00 "
                           u"order by matguid,depotguid"_s,
                           Samples, [](const DbQuery& row) {
                               return StockKey{row.guid(0), row.guid(1)};
                           });
    samples.customers =
        spread(data, u"select guid from Customer00 where Customer=1 order by nnum"_s, Samples,
               [](const DbQuery& row) { return row.guid(0); });
    // Ordered descending, so the depot with the highest nnum comes first.
    samples.store = scalar(data.db(), u"select guid from Depot00 order by nnum desc"_s).toString();
    samples.saleLines = spread(data, u"select guid,u1guid,salp from mat00 order by matnum"_s,
                               SaleLines, [](const DbQuery& row) {
                                   // The factor is 1 and the price is the item's salp.
                                   return BenchLine{row.guid(0), row.guid(1), 1, row.number(2)};
                               });
    // Ties in the document count are broken by cguid, so the same customer is picked whenever the
    // data is the same.
    samples.busiestCustomer =
        scalar(data.db(), u"select a.cguid from au00 a join Customer00 c on c.guid=a.cguid"
                          u" where a.typef=1 and a.ch=1 and c.Customer=1 group by a.cguid"
                          u" order by count(*) desc,a.cguid limit 1"_s)
            .toString();
    samples.lastDay = scalar(data.db(), u"select max(chdate) from au00"_s).toDate();
    return samples;
}

QList<InvoiceLine> BenchSamples::invoiceLines() const
{
    QList<InvoiceLine> lines;
    for (const BenchLine& sample : saleLines) {
        InvoiceLine line;
        line.item = sample.item;
        line.unit = sample.unit;
        // Every line gets quantity 2.
        line.quantity = u"2"_s;
        // The price is passed as text through DisplayFormat::number, in the same form the quantity
        // takes.
        line.price = DisplayFormat::number(sample.price);
        lines << line;
    }
    return lines;
}
