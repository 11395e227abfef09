/*
 * Builds the benchmark's reference workloads as closures. Each public function prepares its
 * statements once at set-up and returns a Work, so a timed call only binds, executes and reads
 * rows. Sampled workloads take their next sample from a Cycle held by shared_ptr, and prepared
 * queries are shared the same way, so copies of a Work share both. Writing workloads open a
 * Transaction per call and commit at the end. Stock changes go through one multi-row insert into
 * MaterialAmounts00 that adds each delta to the stored amount.
 */
#include "BareSql.h"

#include "BareQuery.h"
#include "core/db/Guid.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"

#include <QDate>
#include <QSet>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace BareSql {

namespace {

// Appended to a multi-row insert. An existing (matguid,depotguid) row is not duplicated: its
// amount is raised by the inserted one, so a stored 10 with an inserted -2 becomes 8.
const QString Upsert = u" on conflict (matguid,depotguid) do update "
                       u"set amount=MaterialAmounts00.amount+excluded.amount"_s;

// A line's quantity in first units, as the stock rule counts it (an unnamed unit is the first).
const QString FirstUnits =
    u"case when p.unitguid=m.u1guid or coalesce(trim(p.nunit),'')='' then p.amount"
    u" when p.unitguid=m.u2guid then p.amount*coalesce(m.fact2,1)"
    u" else p.amount*coalesce(m.fact3,1) end"_s;
// Keeps only lines whose unit is one of the item's three or is unnamed. Any other unit would fall
// into FirstUnits' else branch and be scaled by fact3.
const QString CountedUnit =
    u"(p.unitguid in (m.u1guid,m.u2guid,m.u3guid) or coalesce(trim(p.nunit),'')='')"_s;

// repeated("?", 3) gives "?,?,?". It sizes IN lists and multi-row VALUES to a fixed count; zero
// times gives an empty string.
QString repeated(const QString& group, int times)
{
    return QStringList(times, group).join(u',');
}

// The closure captures the Cycle by shared_ptr, so all copies of the returned Work share it. Each
// call passes one sample to work.
template <typename T> Work cycling(const QList<T>& samples, std::function<void(const T&)> work)
{
    auto cycle = std::make_shared<Cycle<T>>(samples);
    return [cycle, work] { work(cycle->next()); };
}

// Preparation happens here, at set-up, and throws DbError if the statement does not prepare.
std::shared_ptr<BareQuery> prepared(const TDataMod& data, const QString& statement)
{
    return std::make_shared<BareQuery>(data, statement);
}

// For statements with no parameters: each call runs the statement and reads all its rows.
Work eachRow(const TDataMod& data, const QString& statement)
{
    auto query = prepared(data, statement);
    return [query] { query->run(); };
}

} // namespace

// value() reads only the first column of the first row, and limit 1 lets the engine stop at the
// first match.
Work resolveItemCode(const TDataMod& data, const QStringList& codes)
{
    auto query = prepared(data, u"select guid from mat00 where matnum=? limit 1"_s);
    return cycling<QString>(codes, [query](const QString& code) { query->value({code}); });
}

Work resolveBarcode(const TDataMod& data, const QStringList& barcodes)
{
    // An unknown barcode makes the subquery null, so no item matches and value() returns an
    // invalid QVariant.
    auto query = prepared(data, u"select guid from mat00 where guid="
                                u"(select parentGuid from Barcode00 where Barcode=? limit 1)"_s);
    return cycling<QString>(barcodes, [query](const QString& code) { query->value({code}); });
}

Work namePrefix(const TDataMod& data, const QStringList& prefixes)
{
    // The condition text comes from the dialect once, and the bound value from startsWithPattern
    // on each call. Each run reads up to 1000 rows.
    auto query = prepared(data, u"select guid,matname,matnum,MatNameEng from mat00 where "_s +
                                    data.dialect().startsWith(u"matname"_s) +
                                    u" order by matname limit 1000"_s);
    return cycling<QString>(prefixes, [query](const QString& prefix) {
        query->run({Dialect::startsWithPattern(prefix)});
    });
}

namespace {

// The numbering rule in one statement: the side's documents counted, plus one, then past the
// numbers other documents of the side already hold.
const QString NextNumber =
    u"with recursive taken(n) as (select count(num)+1 from au00 where typef=1 and num<>-4"
    u" union all select n+1 from taken where exists(select 1 from au00"
    u" where typef=1 and ordernum=taken.n)) select max(n) from taken"_s;

// What the save checks of the header's references: the party is a customer, the store exists.
const QString HeaderReferences =
    u"select (select customer from customer00 where guid=?),(select 1 from depot00 where guid=?)"_s;

} // namespace

namespace {

// A new sale-side document of the sample lines as the save writes it: the party, the store and
// the items' units read once, the next number, the header and fifty lines in one statement. Runs
// inside the caller's transaction.
class SaleWriter
{
public:
    // All five statements are prepared here. The item lookup and the line insert are sized to
    // samples.saleLines, so every write uses that same list. executed is bound as the header's ch:
    // 1 from saveNewInvoice, 0 from saveAndExecuteOrder.
    SaleWriter(const TDataMod& data, const BenchSamples& samples, const QString& user, int executed)
        : m_samples(samples), m_user(user), m_executed(executed),
          m_references(data, HeaderReferences), m_number(data, NextNumber),
          m_items(data, u"select guid,unit1 from mat00 where guid in (%1)"_s.arg(
                            repeated(u"?"_s, int(samples.saleLines.size())))),
          m_header(data, u"insert into Au00(guid,ordernum,cguid,depGuid,tdate,valdate,pr,"
                         u"po,notes,bdisc,ch,chdate,num,typef,typepay,userguid)"
                         u"values(?,?,?,?,?,?,0,0,'',0,?,?,?,1,0,?)"_s),
          m_lines(data,
                  u"insert into pu00(guid,pguid,matguid,amount,price,nunit,bdisc,"
                  u"depGuid,guidcurr,num,currval,vald,geft,unitguid)values"_s +
                      repeated(u"(?,?,?,?,?,?,0,?,?,?,1,?,0,?)"_s, int(samples.saleLines.size())))
    {
    }

    // The new document's key.
    QString write(const QString& customer)
    {
        // The reference check's row is read and dropped: its cost is measured, but its answer does
        // not decide anything.
        m_references.run({customer, m_samples.store});
        QVariantList keys;
        for (const BenchLine& line : m_samples.saleLines)
            keys << line.item;
        // Maps each item key to its unit1 text for the lines' nunit. An item missing from mat00
        // gets an empty string.
        QHash<QString, QString> unitNames;
        for (const QVariantList& row : m_items.rows(keys))
            unitNames.insert(row.at(0).toString(), row.at(1).toString());
        const QString guid = Guid::create();
        const QDate today = QDate::currentDate();
        // The next number is used both as ordernum and as num in the header below.
        const int ordernum = m_number.value({}).toInt();
        m_header.run({guid, ordernum, customer, m_samples.store, today, today, m_executed, today,
                      ordernum, m_user});
        // Eleven values per line, in placeholder order: key, document, item, amount, price, unit
        // name, store, currency, row, vald, unit. The unbound 0 and 1 in the group are bdisc,
        // currval and geft. Every line is written with amount 2, which the change workloads later
        // flip between 2 and 3.
        QVariantList lineValues;
        int row = 0;
        for (const BenchLine& line : m_samples.saleLines)
            lineValues << Guid::create() << guid << line.item << 2.0 << line.price
                       << unitNames.value(line.item) << m_samples.store << Guid::Null << ++row
                       << QDate(1800, 1, 1) << line.unit;
        m_lines.run(lineValues);
        return guid;
    }

private:
    // Held by value, so the writer keeps its own copy of the samples.
    BenchSamples m_samples;
    QString m_user;
    int m_executed;
    BareQuery m_references;
    BareQuery m_number;
    BareQuery m_items;
    BareQuery m_header;
    BareQuery m_lines;
};

// Four placeholders per row (key, item, store, delta). rows must equal the number of moves bound:
// 50 lines need 200 values.
QString stockUpsert(int rows)
{
    return u"insert into MaterialAmounts00(guid,matguid,depotguid,amount)values"_s +
           repeated(u"(?,?,?,?)"_s, rows) + Upsert;
}

} // namespace

// The sale written, the stock of its fifty items in one upsert.
Work saveNewInvoice(const TDataMod& data, const BenchSamples& samples, const QString& user)
{
    // executed is 1, so the header is written with ch=1 and its stock is posted in the same
    // transaction.
    auto writer = std::make_shared<SaleWriter>(data, samples, user, 1);
    auto stock = prepared(data, stockUpsert(int(samples.saleLines.size())));
    auto customers = std::make_shared<Cycle<QString>>(samples.customers);
    // data is captured by reference, so the TDataMod must outlive the Work; samples is copied into
    // the closure.
    return [&data, samples, writer, stock, customers] {
        Transaction transaction(data.db(), data.dialect());
        writer->write(customers->next());
        QVariantList stockValues;
        for (const BenchLine& line : samples.saleLines)
            stockValues << Guid::create() << line.item << samples.store << -2.0 * line.factor;
        stock->run(stockValues);
        transaction.commit();
    };
}

namespace {

// The stored header with what decides whether the invoice window may change it.
const QString StoredHeader =
    u"select a.typef,a.ch,a.num,a.cguid,a.depguid,a.notes,"
    u"(select 1 from Convert_Table where billguid1=a.guid or billguid2=a.guid limit 1),"
    u"(select 1 from Conserving00 where GuidBill=a.guid limit 1) from au00 a where a.guid=?"_s;

// Stored lines with their items' factors; "%1" chooses them.
const QString StoredLines =
    u"select p.guid,p.matguid,p.depguid,p.amount,"
    u"case when p.unitguid=m.u2guid then coalesce(m.fact2,1)"
    u" when p.unitguid=m.u3guid then coalesce(m.fact3,1) else 1 end"
    u" from pu00 p join mat00 m on m.guid=p.matguid where %1 order by p.num"_s;

// Gives the indexes 0, ChangedLineStep, 2×ChangedLineStep and so on, ChangedLines of them. A set
// does not iterate in index order, but an IN list does not depend on it.
QSet<int> changedRows()
{
    QSet<int> rows;
    for (int n = 0; n < ChangedLines; ++n)
        rows.insert(n * ChangedLineStep);
    return rows;
}

} // namespace

// Reads the header, the keys of the lines and the five changed lines with their items' factors,
// writes the header and the five lines and posts the five differences in one upsert: a line the
// window did not change is neither read nor written.
Work changeFiveLines(const TDataMod& data, const QString& invoiceGuid)
{
    auto header = prepared(data, StoredHeader);
    auto keys = prepared(data, u"select guid from pu00 where pguid=?"_s);
    auto read =
        prepared(data, StoredLines.arg(u"p.guid in (%1)"_s.arg(repeated(u"?"_s, ChangedLines))));
    auto store = prepared(data, u"select 1 from depot00 where guid=?"_s);
    auto writeHeader = prepared(data, u"update au00 set cguid=?,depGuid=?,ch=1,chdate=?,"
                                      u"userguid=? where guid=? and ch=1"_s);
    auto update = prepared(data, u"update pu00 set amount=? where guid=?"_s);
    auto stock = prepared(data, stockUpsert(ChangedLines));
    QVariantList changed;
    // Resolved once at set-up: the chosen lines are picked by position in num order, so every call
    // changes the same lines. The invoice needs more than (ChangedLines-1)×ChangedLineStep lines.
    const QList<QVariantList> all =
        prepared(data, StoredLines.arg(u"p.pguid=?"_s))->rows({invoiceGuid});
    for (int row : changedRows())
        changed << all.at(row).at(0);
    return [&data, invoiceGuid, header, keys, read, store, writeHeader, update, stock, changed] {
        Transaction transaction(data.db(), data.dialect());
        // value(0) gives an empty list if the invoice is gone; stored.value(n) then returns
        // invalid QVariants instead of throwing.
        const QVariantList stored = header->rows({invoiceGuid}).value(0);
        // The store and line-key reads copy the reads the save makes; their rows are read and
        // dropped.
        store->run({stored.value(4)});
        keys->run({invoiceGuid});
        const QList<QVariantList> lines = read->rows(changed);
        // Customer and store are written back unchanged, and ch=1 in the WHERE confines the update
        // to an executed header.
        writeHeader->run(
            {stored.value(3), stored.value(4), QDate::currentDate(), Guid::Null, invoiceGuid});
        QVariantList moves;
        for (const QVariantList& line : lines) {
            const double before = line.at(3).toDouble();
            // The flip keeps repeated calls changing something: 2 becomes 3, and any other amount
            // becomes 2.
            const double after = before == 2 ? 3 : 2;
            update->run({after, line.at(0)});
            // The move is minus the change in first units. With factor 6, 2→3 posts -6 and 3→2
            // posts +6.
            moves << Guid::create() << line.at(1) << line.at(2)
                  << -(after - before) * line.at(4).toDouble();
        }
        stock->run(moves);
        transaction.commit();
    };
}

// The order as the save writes it (header and fifty lines, no stock); then, in a second
// transaction, its header and lines read back with their factors, the header marked executed
// while still open, and the fifty lines posted in one upsert.
Work saveAndExecuteOrder(const TDataMod& data, const BenchSamples& samples, const QString& user)
{
    // executed is 0, so the order is saved open with no stock posted.
    auto writer = std::make_shared<SaleWriter>(data, samples, user, 0);
    auto storedHeader = prepared(data, StoredHeader);
    auto storedLines = prepared(data, StoredLines.arg(u"p.pguid=?"_s));
    auto execute = prepared(data, u"update au00 set ch=1 where guid=? and ch=0"_s);
    auto stock = prepared(data, stockUpsert(int(samples.saleLines.size())));
    auto customers = std::make_shared<Cycle<QString>>(samples.customers);
    return [&data, writer, storedHeader, storedLines, execute, stock, customers] {
        QString guid;
        {
            // The save commits on its own before the execute begins, as two separate user actions
            // would.
            Transaction transaction(data.db(), data.dialect());
            guid = writer->write(customers->next());
            transaction.commit();
        }
        Transaction transaction(data.db(), data.dialect());
        // The header's row is read only for its cost.
        storedHeader->run({guid});
        QVariantList moves;
        // Each stored line moves -amount × factor; amount 2 with factor 12 posts -24.
        for (const QVariantList& line : storedLines->rows({guid}))
            moves << Guid::create() << line.at(1) << line.at(2)
                  << -line.at(3).toDouble() * line.at(4).toDouble();
        // ch=0 in the WHERE marks only a header that is still open.
        execute->run({guid});
        stock->run(moves);
        transaction.commit();
    };
}

// The transfer and its lines read (they must be its own), five lines and the ten mirrored lines
// of the same numbers changed, and the ten stock moves posted in one upsert.
Work changeFiveTransferLines(const TDataMod& data, const QString& transferGuid)
{
    auto header = prepared(data, u"select num,DepGuid1,DepGuid2 from Au00Trans where guid=?"_s);
    auto read = prepared(data, u"select t.guid,t.matguid,t.amount,t.num,"
                               u"case when t.unitguid=m.u2guid then coalesce(m.fact2,1)"
                               u" when t.unitguid=m.u3guid then coalesce(m.fact3,1) else 1 end"
                               u" from Pu00Trans t join mat00 m on m.guid=t.matguid"
                               u" where t.PGuid=? order by t.num"_s);
    auto update = prepared(data, u"update Pu00Trans set amount=? where guid=?"_s);
    auto mirrors = prepared(data, u"update pu00 set amount=? where num=? and pguid in"
                                  u" (select guid from au00 where cguid=? and num=-4)"_s);
    // Two moves per changed line, so it is sized at twice ChangedLines.
    auto stock = prepared(data, stockUpsert(2 * ChangedLines));
    const QSet<int> changed = changedRows();
    return [&data, transferGuid, header, read, update, mirrors, stock, changed] {
        Transaction transaction(data.db(), data.dialect());
        const QVariantList stored = header->rows({transferGuid}).value(0);
        // All of the transfer's lines are read in num order and picked by position with
        // changedRows.
        const QList<QVariantList> lines = read->rows({transferGuid});
        QVariantList moves;
        for (int row : changed) {
            const QVariantList& line = lines.at(row);
            const double before = line.at(2).toDouble();
            const double after = before == 2 ? 3 : 2;
            update->run({after, line.at(0)});
            // Matches pu00 lines with the same num under headers whose cguid is the transfer's key
            // and whose num is -4, and gives them the new amount.
            mirrors->run({after, line.at(3), transferGuid});
            const double delta = (after - before) * line.at(4).toDouble();
            // The delta comes off DepGuid1 and goes onto DepGuid2. Going 2→3 with factor 1 posts
            // -1 to the first store and +1 to the second.
            moves << Guid::create() << line.at(1) << stored.value(1) << -delta;
            moves << Guid::create() << line.at(1) << stored.value(2) << delta;
        }
        stock->run(moves);
        transaction.commit();
    };
}

Work openOrders(const TDataMod& data)
{
    // Each order's value is summed in a correlated subquery: amount × price × currval less the
    // line's percent discount. The left join keeps orders whose customer row is missing.
    return eachRow(data, u"select a.guid,a.ordernum,a.cguid,c.cname,a.chdate,a.bdisc,a.pr,"
                         u"(select sum(p.amount*p.price*p.currval-p.amount*p.price*p.bdisc/100)"
                         u" from pu00 p where p.pguid=a.guid)"
                         u" from au00 a left join customer00 c on c.guid=a.cguid"
                         u" where a.ch=0 and a.num<>-4 and a.typef=1 order by a.num"_s);
}

Work raiseRetailPrices(const TDataMod& data)
{
    // Every mat00 row is updated, and repeated calls compound: 100 → 101 → 102.01, while 1.234
    // becomes 1.246 (1.24634 rounded).
    auto update = prepared(data, u"update mat00 set salp=round(cast(salp*1.01 as numeric),3),"
                                 u"salp2=round(cast(salp2*1.01 as numeric),3),"
                                 u"salp3=round(cast(salp3*1.01 as numeric),3)"_s);
    return [&data, update] {
        Transaction transaction(data.db(), data.dialect());
        update->run();
        transaction.commit();
    };
}

Work stockOfPair(const TDataMod& data, const QList<StockKey>& pairs)
{
    // Sums executed lines of one item in one store. typef 0 adds and typef 1 subtracts (first
    // units plus geft), so 10 in and 3 out give 7, and no lines gives 0 through coalesce.
    auto query = prepared(
        data, u"select coalesce(sum(case a.typef when 0 then 1 else -1 end*(%1+coalesce(p.geft,0)))"
              u",0) from pu00 p join au00 a on a.guid=p.pguid join mat00 m on m.guid=p.matguid"
              u" where p.matguid=? and p.depguid=? and a.ch=1 and a.typef in (0,1) and %2"_s.arg(
                  FirstUnits, CountedUnit));
    return cycling<StockKey>(pairs, [query](const StockKey& pair) {
        query->value({pair.matguid, pair.depotguid});
    });
}

// The lines summed per item, store, unit and side first; the few sums are then turned into
// first units.
Work stockOfAll(const TDataMod& data)
{
    // The inner query also groups by unit and nunit, so FirstUnits can still scale each group's
    // summed amount. Its sums already coalesce nulls, which the outer expression relies on.
    return eachRow(
        data, u"select p.matguid,p.depguid,sum(case p.typef when 0 then 1 else -1 end*(%1+p.geft))"
              u" from (select p.matguid,p.depguid,p.unitguid,p.nunit,a.typef,"
              u"  sum(coalesce(p.amount,0)) as amount,sum(coalesce(p.geft,0)) as geft"
              u"  from pu00 p join au00 a on a.guid=p.pguid where a.ch=1 and a.typef in (0,1)"
              u"  group by p.matguid,p.depguid,p.unitguid,p.nunit,a.typef) p"
              u" join mat00 m on m.guid=p.matguid where %2 group by p.matguid,p.depguid"_s.arg(
                  FirstUnits, CountedUnit));
}

namespace {

// Each deferred sale's value (its lines, then its discounts), summed per customer; %1 chooses
// the sales.
const QString DeferredSales =
    u"select inv.cguid,sum(inv.s-inv.s*inv.bdisc/100-inv.pr) as v from ("
    u" select a.guid,a.cguid,coalesce(a.bdisc,0) as bdisc,coalesce(a.pr,0) as pr,"
    u"  coalesce(sum(coalesce(p.currval,1)*coalesce(p.amount,0)*coalesce(p.price,0)"
    u"  - coalesce(p.amount,0)*coalesce(p.price,0)*coalesce(p.bdisc,0)/100),0) as s"
    u" from au00 a left join pu00 p on p.pguid=a.guid"
    u" where a.ch=1 and a.typepay=1 and %1 group by a.guid,a.cguid,a.bdisc,a.pr) inv"
    u" group by inv.cguid"_s;

} // namespace

Work balanceOfCustomer(const TDataMod& data, const QStringList& customers)
{
    // Balance is AmountTadoer plus deferred sales less payments. The party is bound twice: first
    // for a.cguid in the subquery, then for c.guid. A key without Customer=1 gives no row and an
    // invalid value.
    auto query = prepared(
        data, u"select coalesce(c.AmountTadoer,0)+coalesce(i.v,0)-coalesce((select sum(amount) "
              u"from payt00 where pguid=c.guid),0) from Customer00 c left join ("_s +
                  // "+" keeps an engine without statistics off the side's index, which
                  // holds nearly every document.
                  DeferredSales.arg(u"a.cguid=? and +a.typef=1"_s) +
                  u") i on i.cguid=c.guid where c.guid=? and c.Customer=1"_s);
    return cycling<QString>(customers, [query](const QString& party) {
        query->value({party, party});
    });
}

Work balanceOfAll(const TDataMod& data)
{
    // Payments are summed per pguid once in a grouped join, instead of once per customer.
    return eachRow(data, u"select c.guid,coalesce(c.AmountTadoer,0)+coalesce(i.v,0)"
                         u"-coalesce(t.v,0) from Customer00 c left join ("_s +
                             DeferredSales.arg(u"a.typef=1"_s) +
                             u") i on i.cguid=c.guid left join (select pguid,sum(amount) as v "
                             u"from payt00 group by pguid) t on t.pguid=c.guid "
                             u"where c.Customer=1"_s);
}

Work itemTreeTopLevel(const TDataMod& data)
{
    // Each call runs three parameterless reads in order: tree nodes with category names, item
    // counts per category, and items whose category has no node.
    const Work rows = eachRow(data, u"select t.guid,t.CatGuidGuid,t.parentGuid,c.cname,t.levl,"
                                    u"t.id,t.ParentId,t.num from TreeView t left join Category00 c"
                                    u" on c.guid=t.CatGuidGuid order by t.levl,t.num,t.guid"_s);
    const Work counts = eachRow(data, u"select catguid,count(*) from mat00 group by catguid"_s);
    const Work outside =
        eachRow(data, u"select guid,matname,matnum,catguid,mn from mat00 m where not exists "
                      u"(select 1 from TreeView t where t.CatGuidGuid=m.catguid)"_s);
    return [rows, counts, outside] {
        rows();
        counts();
        outside();
    };
}

Work cashBox(const TDataMod& data, const QDate& from, const QDate& to)
{
    // r is 1 when the party is one of the first two bound keys. Documents whose cguid equals the
    // fifth key are left out.
    auto documents = prepared(
        data, u"select typef,r,sum(s-s*bdisc/100-pr) from (select a.typef,"
              u"case when a.cguid in (?,?) then 1 else 0 end as r,coalesce(a.bdisc,0) as bdisc,"
              u"coalesce(a.pr,0) as pr,coalesce(sum(p.currval*p.amount*p.price"
              u"-p.amount*p.price*p.bdisc/100),0) as s from au00 a left join pu00 p"
              u" on p.pguid=a.guid where a.ch=1 and a.typepay=0 and a.chdate between ? and ?"
              u" and a.cguid<>? and a.num<>-4 group by a.guid,a.typef,a.cguid,a.bdisc,a.pr) d"
              u" group by typef,r"_s);
    auto payments = prepared(data, u"select customer,sum(amount) from payt00"
                                   u" where pdate between ? and ? group by customer"_s);
    auto bills =
        prepared(data, u"select sum(amount) from Sundres_Pay00 where sdate between ? and ?"_s);
    return [=] {
        // Binds, in placeholder order: the two return parties, the period, then Guid::Null as the
        // excluded party.
        documents->run(
            {PseudoParty::SaleReturn, PseudoParty::PurchaseReturn, from, to, Guid::Null});
        payments->run({from, to});
        bills->run({from, to});
    };
}

Work statement(const TDataMod& data, const QString& customer)
{
    auto documents = prepared(
        data, u"select a.guid,a.num,a.typepay,a.chdate,a.bdisc,a.pr,"
              u"coalesce(sum(p.amount*p.price*p.currval*(1-p.bdisc/100)),0)"
              u" from au00 a left join pu00 p on p.pguid=a.guid"
              u" where a.typef=1 and a.ch=1 and a.cguid=?"
              u" group by a.guid,a.num,a.typepay,a.chdate,a.bdisc,a.pr order by a.chdate,a.num"_s);
    auto payments =
        prepared(data, u"select amount,pdate from payt00 where pguid=? order by pdate"_s);
    // A one-entry sample list, so every call computes this same customer's balance.
    const Work balance = balanceOfCustomer(data, {customer});
    return [=] {
        documents->run({customer});
        payments->run({customer});
        balance();
    };
}

Work profit(const TDataMod& data, const QDate& from, const QDate& to)
{
    // Five placeholders: the period, two parties excluded from typef 1, and the single party that
    // typef 0 documents must have.
    const QString sales = u"a.ch=1 and a.num<>-4 and a.chdate between ? and ? and"
                          u" ((a.typef=1 and a.cguid not in (?,?)) or (a.typef=0 and a.cguid=?))"_s;
    auto values = prepared(
        data, u"select r,sum(s-s*bdisc/100-pr) from (select a.typef as r,a.bdisc,a.pr,"
              u"coalesce(sum(p.currval*p.amount*p.price-p.amount*p.price*p.bdisc/100),0) as s"
              u" from au00 a left join pu00 p on p.pguid=a.guid where "_s +
                  sales + u" group by a.guid,a.typef,a.bdisc,a.pr) d group by r"_s);
    // Unlike FirstUnits, an unnamed or unknown unit counts 0 here and factors are not coalesced. A
    // null fact2 makes that line's term null, and sum skips it.
    const QString firstUnits = u"case when p.unitguid=m.u1guid then p.amount"
                               u" when p.unitguid=m.u2guid then p.amount*m.fact2"
                               u" when p.unitguid=m.u3guid then p.amount*m.fact3 else 0 end"_s;
    auto quantities = prepared(data, u"select a.typef,p.matguid,sum("_s + firstUnits +
                                         u") from au00 a join pu00 p on p.pguid=a.guid"
                                         u" join mat00 m on m.guid=p.matguid where "_s +
                                         sales + u" group by a.typef,p.matguid"_s);
    auto costs =
        prepared(data, u"select p.matguid,sum(p.amount*p.price*p.currval*(1-p.bdisc/100)),sum("_s +
                           firstUnits +
                           u"),max(m.price1) from au00 a join pu00 p on p.pguid=a.guid join mat00 m"
                           u" on m.guid=p.matguid where a.ch=1 and a.typef=0 and a.num<>-4"
                           u" and a.cguid not in (?,?) group by p.matguid"_s);
    auto expenses =
        prepared(data, u"select sum(amount) from Sundres_Pay00 where sdate between ? and ?"_s);
    return [=] {
        // Excludes Guid::Null and PurchaseReturn from sales, and admits typef 0 documents only for
        // SaleReturn.
        const QVariantList period{from, to, Guid::Null, PseudoParty::PurchaseReturn,
                                  PseudoParty::SaleReturn};
        values->run(period);
        quantities->run(period);
        costs->run({Guid::Null, PseudoParty::SaleReturn});
        expenses->run({from, to});
    };
}

Work quantities(const TDataMod& data)
{
    const Work stock = stockOfAll(data);
    const Work items = eachRow(data, u"select guid,matnum,matname,price1 from mat00 order by mn"_s);
    const Work stores = eachRow(data, u"select guid,dname from Depot00 order by nnum"_s);
    // Stores, items, then the full stock query, each reading all its rows.
    return [=] {
        stores();
        items();
        stock();
    };
}

Work itemMovement(const TDataMod& data, const QString& item, const QDate& from, const QDate& to)
{
    // Leaves out typef 1 documents that have a header discount of 100 together with a tach that is
    // zero or null.
    auto lines = prepared(
        data, u"select p.depguid,a.num,a.typef,a.cguid,p.amount,p.unitguid,a.chdate,p.geft,"
              u"m.matnum,m.matname,m.u1guid,m.u2guid,m.u3guid,m.fact2,m.fact3"
              u" from au00 a join pu00 p on p.pguid=a.guid join mat00 m on m.guid=p.matguid"
              u" where a.ch=1 and a.chdate between ? and ? and p.matguid=?"
              u" and not (a.typef=1 and a.bdisc=100 and coalesce(a.tach,0)=0)"
              u" order by a.chdate"_s);
    const Work stores = eachRow(data, u"select guid,dname from Depot00 order by nnum"_s);
    return [=] {
        stores();
        lines->run({from, to, item});
    };
}

Work negativeQuantities(const TDataMod& data)
{
    const Work stock = stockOfAll(data);
    // Lists only items with at least one line; the stock is the same query quantities runs.
    const Work items =
        eachRow(data, u"select m.guid,m.matname from mat00 m where exists"
                      u" (select 1 from pu00 p where p.matguid=m.guid) order by m.mn"_s);
    const Work stores = eachRow(data, u"select guid,dname from Depot00 order by nnum"_s);
    return [=] {
        stores();
        items();
        stock();
    };
}

Work yearlySales(const TDataMod& data, const QString& store, int year)
{
    // The dialect's month expression goes into both the select list and the group by, so the two
    // stay identical.
    const QString month = data.dialect().monthOf(u"a.chdate"_s);
    auto sales = prepared(
        data, u"select p.matguid,"_s + month +
                  u",sum(p.amount*case when p.unitguid=m.u1guid"
                  u" or coalesce(trim(p.nunit),'')='' then 1 when p.unitguid=m.u2guid then m.fact2"
                  u" when p.unitguid=m.u3guid then m.fact3 end) from au00 a join pu00 p"
                  u" on p.pguid=a.guid join mat00 m on m.guid=p.matguid where a.ch=1 and a.typef=1"
                  u" and a.num<>-4 and p.depguid=? and a.chdate between ? and ?"
                  u" group by p.matguid,"_s +
                  month);
    const Work items = eachRow(data, u"select guid,matnum,matname from mat00 order by mn"_s);
    return [=] {
        sales->run({store, QDate(year, 1, 1), QDate(year, 12, 31)});
        items();
    };
}

Work mostSold(const TDataMod& data, const QDate& from, const QDate& to)
{
    auto sold = prepared(
        data, u"select p.matguid,max(m.matname),sum(case when p.unitguid=m.u1guid then p.amount"
              u" when p.unitguid=m.u2guid then p.amount*m.fact2 when p.unitguid=m.u3guid"
              u" then p.amount*m.fact3 else 0 end) from au00 a join pu00 p on p.pguid=a.guid"
              u" join mat00 m on m.guid=p.matguid where a.ch=1 and a.typef=1 and a.num<>-4"
              u" and a.cguid not in (?,?) and a.chdate between ? and ? group by p.matguid"_s);
    // Guid::Null and PurchaseReturn are bound first as the excluded parties, then the period.
    return [=] { sold->run({Guid::Null, PseudoParty::PurchaseReturn, from, to}); };
}

} // namespace BareSql
