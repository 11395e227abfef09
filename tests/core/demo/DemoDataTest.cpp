/*
 * Checks that DemoData::fill, run on an empty database of each engine, writes a shop whose table
 * counts match its Summary and whose stock agrees with its documents. Reproducibility is tested by
 * filling a second fresh database with the same request and comparing fingerprints, which are
 * key-free row dumps built from fixed queries. Other tests check that a database already holding
 * data is refused, and that a fill stopped by a throwing progress callback keeps its committed
 * batches and reports how far it got. A plain test covers reading a Request from command-line
 * arguments.
 */
#include "core/demo/DemoData.h"

#include "core/db/DbQuery.h"
#include "core/schema/BootScript.h"
#include "core/setup/Provisioning.h"
#include "core/stock/StockQuantity.h"
#include "support/EngineTest.h"

#include <QSqlRecord>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// Small fixed counts and a fixed end date; only the seed changes between calls, so two shops
// differ only by seed.
DemoData::Request smallShop(quint32 seed = 5)
{
    DemoData::Request request;
    request.items = 40;
    request.parties = 8;
    request.invoices = 60;
    request.seed = seed;
    request.until = QDate(2026, 6, 30);
    return request;
}

// The shop's content without its keys and entry dates, which differ from run to run.
const QStringList& fingerprintQueries()
{
    // Every query orders by numbers, names, dates or amounts rather than keys, so two databases
    // filled alike list their rows in the same order; the invoice query folds each header's lines
    // into a count and two sums.
    static const QStringList queries{
        u"select matnum,matname,MatNameEng,unit1,unit2,unit3,fact2,fact3,price1,salp,salp2,"
        u"CBVirt,minm,(select cname from Category00 c where c.guid=m.catguid) from mat00 m "
        u"order by matnum"_s,
        u"select b.Barcode,m.matnum from Barcode00 b join mat00 m on m.guid=b.parentGuid "
        u"order by b.Barcode"_s,
        u"select Customer,nnum,cname,address,mob,AmountTadoer,TamNum,TPers from Customer00 "
        u"order by Customer,nnum"_s,
        u"select a.typef,a.ordernum,a.chdate,c.cname,a.typepay,a.bdisc,a.pr,a.tach,"
        u"count(p.guid),sum(p.amount*p.price),sum(p.geft) from au00 a left join Customer00 c on "
        u"c.guid=a.cguid left join pu00 p on p.pguid=a.guid group by a.guid,a.typef,a.ordernum,"
        u"a.chdate,c.cname,a.typepay,a.bdisc,a.pr,a.tach order by a.typef,a.ordernum"_s,
        u"select m.matnum,d.dname,s.amount from MaterialAmounts00 s join mat00 m on "
        u"m.guid=s.matguid join Depot00 d on d.guid=s.depotguid order by m.matnum,d.dname"_s,
        u"select c.cname,p.amount,p.pdate from payt00 p join Customer00 c on c.guid=p.pguid "
        u"order by p.pdate,p.amount,c.cname"_s,
        u"select amount,sdate,notes from Sundres_Pay00 order by snum"_s,
    };
    return queries;
}

// Each result row becomes its cells joined by '|', appended in query order, so comparing two shops
// is comparing two string lists.
QStringList fingerprint(const TDataMod& data)
{
    QStringList rows;
    for (const QString& statement : fingerprintQueries()) {
        DbQuery query = data.query(statement);
        query.exec();
        while (query.next()) {
            QStringList cells;
            for (int column = 0; column < query.raw().record().count(); ++column)
                cells << query.text(column);
            rows << cells.join(u'|');
        }
    }
    return rows;
}

// The table name is concatenated into the SQL text, so callers pass only the test's own literal
// names.
int rows(const TDataMod& data, const QString& table)
{
    return scalar(data.db(), u"select count(*) from "_s + table).toInt();
}

} // namespace

class DemoDataTest : public SchemaEngineTest
{
protected:
    // The same request on a second empty database of this engine.
    QStringList fingerprintOfAnotherShop(const DemoData::Request& request)
    {
        // The temporary directory lives until return, which covers the whole life of the second
        // database.
        QTemporaryDir home;
        const ConnectionSettings other = freshDatabase(GetParam(), home.path());
        QStringList result;
        {
            TDataMod second(u"demo_second"_s);
            second.open(other);
            // The fresh database gets the schema from the boot script before fill writes into its
            // tables.
            Provisioning::applySchema(second, BootScript::readMasked(BootScript::defaultPath()));
            DemoData::fill(second, request);
            result = fingerprint(second);
        }
        dropDatabase(other);
        return result;
    }
};

TEST_P(DemoDataTest, FillsAShopWhoseStockAgreesWithItsDocuments)
{
    // The request asks for 40 items, 8 parties and 60 invoices; the 3 depots and the line, barcode
    // and expense counts come from fill itself and are checked against the tables.
    const DemoData::Summary summary = DemoData::fill(*data, smallShop());

    EXPECT_EQ(summary.items, 40);
    EXPECT_EQ(rows(*data, u"mat00"_s), 40);
    EXPECT_EQ(summary.parties, 8);
    EXPECT_EQ(rows(*data, u"Customer00"_s), 8);
    EXPECT_EQ(rows(*data, u"Depot00"_s), 3);
    EXPECT_EQ(summary.documents, 60);
    EXPECT_EQ(rows(*data, u"au00"_s), 60);
    EXPECT_EQ(summary.lines, rows(*data, u"pu00"_s));
    EXPECT_EQ(summary.barcodes, rows(*data, u"Barcode00"_s));
    EXPECT_GT(summary.expenses, 0);
    // The test takes an empty mismatch list as proof that stored stock agrees with the document
    // lines.
    EXPECT_TRUE(StockMismatches(*data).isEmpty());
}

TEST_P(DemoDataTest, SameSeedGivesTheSameShop)
{
    DemoData::fill(*data, smallShop());
    const QStringList first = fingerprint(*data);

    // Seed 5 on a second database must reproduce every fingerprint row; seed 6 must give a
    // different shop.
    EXPECT_EQ(fingerprintOfAnotherShop(smallShop()), first);
    EXPECT_NE(fingerprintOfAnotherShop(smallShop(6)), first);
}

TEST_P(DemoDataTest, RefusesADatabaseThatHoldsData)
{
    // A single depot row is enough for fill to treat the database as not empty.
    data->query(
            u"insert into Depot00(guid,dname,num,nnum)values('{00000000-0000-0000-0000-0000000000AA}','x','1',1)"_s)
        .exec();

    EXPECT_THROW(DemoData::fill(*data, smallShop()), DemoData::NotEmpty);
    // The refusal comes before any item is written.
    EXPECT_EQ(rows(*data, u"mat00"_s), 0);
}

TEST_P(DemoDataTest, AFillThatStopsPartWayKeepsWholeBatchesAndSaysHowFarItCame)
{
    DemoData::Request request = smallShop();
    // With 25 documents per commit, batches end at 25 and 50; the callback throws when done
    // reaches total (60), inside the third batch, so that batch is lost and 50 documents remain.
    request.documentsPerCommit = 25;
    const DemoData::Progress failAtTheLastDocument = [](const QString& stage, qint64 done,
                                                        qint64 total) {
        if (stage == u"documents"_s && done == total)
            throw std::runtime_error("disk full");
    };

    try {
        DemoData::fill(*data, request, failAtTheLastDocument);
        FAIL() << "the fill should have stopped";
    } catch (const DemoData::Unfinished& stopped) {
        const QString message = QString::fromUtf8(stopped.what());
        EXPECT_TRUE(message.contains(u"after 50 of 60 documents"_s)) << stopped.what();
        EXPECT_TRUE(message.contains(u"disk full"_s)) << stopped.what();
    }
    EXPECT_EQ(rows(*data, u"au00"_s), 50);
    // The kept batches still balance the stock, and their rows make any later fill refuse the
    // database.
    EXPECT_TRUE(StockMismatches(*data).isEmpty());
    EXPECT_THROW(DemoData::fill(*data, smallShop()), DemoData::NotEmpty);
}

VX_INSTANTIATE_ENGINE_TESTS(DemoDataTest);

TEST(DemoRequest, ReadsTheCommandLine)
{
    QString error;
    const auto request = DemoData::Request::fromArguments(
        {u"--items"_s, u"50"_s, u"--parties"_s, u"4"_s, u"--invoices"_s, u"9"_s, u"--seed"_s,
         u"3"_s, u"--until"_s, u"2026-01-31"_s},
        error);
    ASSERT_TRUE(request) << error.toStdString();
    EXPECT_EQ(request->items, 50);
    EXPECT_EQ(request->seed, 3u);
    EXPECT_EQ(request->until, QDate(2026, 1, 31));

    // Leaving out --parties and --invoices fails, as does a non-numeric count; a failure leaves a
    // message in error.
    EXPECT_FALSE(DemoData::Request::fromArguments({u"--items"_s, u"50"_s}, error));
    EXPECT_FALSE(DemoData::Request::fromArguments(
        {u"--items"_s, u"x"_s, u"--parties"_s, u"4"_s, u"--invoices"_s, u"9"_s}, error));
    EXPECT_FALSE(error.isEmpty());
}
