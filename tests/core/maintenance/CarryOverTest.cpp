/*
 * Tests the year-end carry-over, run once per engine. It backs up the database, then replaces
 * documents, payments, bills and cash adjustments with one opening stock document, carried party
 * and insurer amounts, and one opening cash row. The fixture adds an insurer holding 1000 and
 * carries over on the last day of the year. figures() reads what the program shows of balances,
 * cash, insurers and stock, and contents() counts and sums every table the run writes, so a test
 * can compare before and after. CarryOver::run reports progress through a callback that can stop
 * it, and refusals arrive as CarryOver::Refused with a message.
 */
#include "core/maintenance/CarryOver.h"

#include "core/db/Numbering.h"
#include "core/db/Period.h"
#include "core/db/RowBatches.h"
#include "core/documents/InvoiceLoader.h"
#include "core/documents/Transfers.h"
#include "core/money/CashBox.h"
#include "core/money/InsurerAmountsReport.h"
#include "core/money/PartyBalance.h"
#include "core/setup/HomeFolder.h"
#include "support/MoneyFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

using namespace Qt::Literals::StringLiterals;

// The invoice shop with an insurer holding 1000, carried over at the end of December.
class CarryOverTest : public MoneyFixture
{
protected:
    // A fresh key per test, inserted by prepareDatabase with an amount of 1000.
    QString insurer = Guid::create();
    const QDate carryDate{2026, 12, 31};

    void prepareDatabase() override
    {
        MoneyFixture::prepareDatabase();
        data->query(u"insert into Taameen00(guid,tname,tnum,amount)values(?,?,1,1000)"_s)
            .bindAll(insurer, u"تأمين"_s)
            .exec();
    }

    HomeFolder home() const { return HomeFolder(homePath()); }

    CarryOver::Summary carry(const CarryOver::Progress& progress = {})
    {
        // The second field of the options stays empty. An empty progress callback is passed unless
        // a test gives one.
        return CarryOver::run(*data, home(), {carryDate, {}}, progress);
    }

    // The refusal's message; empty when the carry-over went through.
    QString carryRefusal(const CarryOver::Progress& progress = {})
    {
        try {
            carry(progress);
            return {};
        } catch (const CarryOver::Refused& e) {
            return e.message();
        }
    }

    // Twelve significant digits, so sums that differ only by floating-point noise print alike.
    static QString number(double value) { return QString::number(value, 'g', 12); }

    // What the program shows of the balances, the cash box, the insurers and the stock of every
    // item and store, posted and from the documents.
    QStringList figures()
    {
        QStringList out;
        // Supplier and customer balances, then cash up to the end of all time, the insurers'
        // amounts and the stock, sorted so the order of hash iteration does not matter.
        for (const PartyKind kind : {PartyKind::Supplier, PartyKind::Customer}) {
            const QHash<QString, double> balances = PartyBalances(*data, kind);
            for (auto it = balances.cbegin(); it != balances.cend(); ++it)
                out << u"balance %1: %2"_s.arg(it.key(), number(it.value()));
        }
        out << u"cash: "_s + number(CashBox::currentBalance(*data, Period::always().to));
        const auto insurers =
            InsurerAmountsReport::read(*data, {{}, Period::always().from, Period::always().to});
        for (const InsurerAmountsReport::Line& line :
             std::get<InsurerAmountsReport::Amounts>(insurers).lines)
            out << u"insurer %1: %2"_s.arg(line.name, number(line.amount));
        QList<StockKey> pairs;
        for (const Item* item : {&boxes, &strips})
            for (const QString& store : {store1, store2})
                pairs.append({item->guid, store});
        // Each item and store pair shows its stock from the documents and its posted stock. The
        // carry-over must keep both unchanged, and so equal to each other.
        const QHash<StockKey, double> stock = InvoiceStockQuantities(*data, pairs);
        for (const StockKey& pair : pairs)
            out << u"stock %1 %2: %3 posted %4"_s.arg(
                pair.matguid, pair.depotguid, number(stock.value(pair)),
                number(PostedStockQuantity(*data, pair.matguid, pair.depotguid)));
        out.sort();
        return out;
    }

    // Row counts and sums of every table the carry-over writes.
    QStringList contents()
    {
        // Each table is paired with the column whose sum changes when its values do, not just when
        // its row count does.
        const std::pair<QString, QString> tables[] = {
            {u"au00"_s, u"num"_s},
            {u"pu00"_s, u"amount"_s},
            {u"payt00"_s, u"amount"_s},
            {u"Sundres_Pay00"_s, u"amount"_s},
            {u"UpBox00"_s, u"Amount"_s},
            {u"Customer00"_s, u"AmountTadoer"_s},
            {u"Taameen00"_s, u"amount"_s},
            {u"MaterialAmounts00"_s, u"amount"_s},
            {u"MaterialAmounts00year"_s, u"amount"_s},
            {u"Auyear00"_s, u"num"_s},
            {u"Puyear00"_s, u"amount"_s},
        };
        QStringList out;
        for (const auto& [table, column] : tables) {
            DbQuery query =
                data->query(u"select count(*),coalesce(sum(%1),0) from %2"_s.arg(column, table));
            query.exec();
            query.next();
            out << u"%1: %2 rows, %3"_s.arg(table)
                       .arg(query.integer(0))
                       .arg(number(query.number(1)));
        }
        return out;
    }

    // The opening stock's lines: item, store, quantity, unit key and name, price.
    QStringList openingLines()
    {
        QStringList out;
        DbQuery query =
            data->query(u"select matguid,depguid,amount,unitguid,nunit,price from pu00"_s);
        query.exec();
        while (query.next())
            out << u"%1 %2 %3 %4 %5 %6"_s.arg(query.guid(0), query.guid(1), number(query.number(2)),
                                              query.guid(3), query.text(4),
                                              number(query.number(5)));
        out.sort();
        return out;
    }

    // Opening lines are written in unit 1 at price 0, so the expected line gives the quantity in
    // pieces.
    static QString opening(const Item& item, const QString& store, double quantity)
    {
        return u"%1 %2 %3 %4 %5 0"_s.arg(item.guid, store, number(quantity), item.units.u1guid,
                                         item.units.unit1);
    }

    // The cash box's adjustments: kind, amount, date.
    QStringList cashRows()
    {
        QStringList out;
        // DecOrInc is printed as a number, followed by the amount and the ISO date.
        DbQuery query = data->query(u"select DecOrInc,Amount,DateUp from UpBox00"_s);
        query.exec();
        while (query.next())
            out << u"%1 %2 %3"_s.arg(query.integer(0))
                       .arg(number(query.number(1)), query.date(2).toString(Qt::ISODate));
        return out;
    }

    double carried(const QString& party)
    {
        return scalar(db(), u"select AmountTadoer from Customer00 where guid=?"_s, party)
            .toDouble();
    }

    void setCarried(const QString& party, double amount)
    {
        data->query(u"update Customer00 set AmountTadoer=? where guid=?"_s)
            .bindAll(amount, party)
            .exec();
    }

    // A document written straight into the tables, insured by the insurer at `share` percent.
    void insure(const QString& document, double share)
    {
        // Writes tach, TaamGuid and TPers straight into the header, with the share going into
        // TPers.
        data->query(u"update au00 set tach=1,TaamGuid=?,TPers=? where guid=?"_s)
            .bindAll(insurer, share, document)
            .exec();
    }

    // Back to the shop as prepared, but for its backups.
    void reset()
    {
        // Puts back the carried amounts, the insurer's 1000 and store1's number 1, since cases
        // change them; backups already written stay in the home folder.
        clearMoney();
        data->query(u"update Customer00 set AmountTadoer=0"_s).exec();
        data->query(u"update Taameen00 set amount=1000"_s).exec();
        data->query(u"update Depot00 set nnum=1 where guid=?"_s).bind(store1).exec();
    }

    QString backupName(const QString& suffix = {}) const
    {
        // The run's backups go into BackUp under a name built from the carry date. A suffix such
        // as " (2)" marks a later backup of the same date.
        return homePath() + u"/BackUp/تدوير ارصدة بتاريخ 31-12-2026"_s + suffix;
    }
};

// The cases each start from the shop as prepared and are carried over on their own.
TEST_P(CarryOverTest, WhatEachKindOfDocumentLeavesBehind)
{
    const QDate after = carryDate.addDays(1);
    const struct
    {
        const char* what;
        std::function<void()> write;
        std::function<void(const CarryOver::Summary&)> check;
    } cases[] = {
        {"10 boxes bought and 4 sold in store 1, 3 bought in store 2: 72 and 36 pieces; an item "
         "never traded gets a line of 0 in each store, an open order nothing",
         [&] {
             // 10 boxes of 12 bought and 4 sold in store1 leave 120 − 48 = 72 pieces, and 3 boxes
             // in store2 give 36. The strips sale has ch 0, which the case counts as an open
             // order, so strips open at 0 in both stores.
             add({.typef = 0,
                  .party = supplier,
                  .date = day,
                  .lines = {itemLine(boxes, 2, 10, 90)},
                  .store = store1});
             add({.typef = 1,
                  .party = customer,
                  .date = day,
                  .lines = {itemLine(boxes, 2, 4, 130)},
                  .store = store1});
             add({.typef = 0,
                  .party = supplier,
                  .date = day,
                  .lines = {itemLine(boxes, 2, 3, 90)},
                  .num = 2,
                  .store = store2});
             add({.typef = 1,
                  .party = customer,
                  .date = day,
                  .lines = {itemLine(strips, 1, 5, 7)},
                  .ch = 0,
                  .num = 2,
                  .store = store1});
         },
         [&](const CarryOver::Summary& summary) {
             QStringList expected{opening(boxes, store1, 72), opening(boxes, store2, 36),
                                  opening(strips, store1, 0), opening(strips, store2, 0)};
             expected.sort();
             EXPECT_EQ(openingLines(), expected);
             // Four opening lines, one per item and store. Four documents are carried, the open
             // order included.
             EXPECT_EQ(summary.openingLines, 4);
             EXPECT_EQ(summary.documents, 4);
             EXPECT_EQ(rows(u"MaterialAmounts00year"_s), 4);
         }},
        {"the opening stock: number -1 of the purchase side in store number 1, dated the day; "
         "the first purchase-side invoice after it is numbered 2",
         [] {},
         [&](const CarryOver::Summary& summary) {
             // The opening stock's header, read by the key the summary returns.
             DbQuery header = data->query(u"select ordernum,num,cguid,depguid,notes,ch,typef,"
                                          u"chdate,typepay,tach from au00 where guid=?"_s);
             header.bind(summary.openingStock).exec();
             ASSERT_TRUE(header.next());
             EXPECT_EQ(header.integer(0), -1);
             EXPECT_EQ(header.integer(1), -1);
             EXPECT_EQ(header.guid(2), PseudoParty::OpeningStock);
             EXPECT_EQ(header.guid(3), store1);
             EXPECT_EQ(header.text(4), CarryOver::OpeningNotes);
             EXPECT_EQ(header.integer(5), 1);
             EXPECT_EQ(header.integer(6), 0);
             EXPECT_EQ(header.date(7), carryDate);
             EXPECT_EQ(header.integer(8), 0);
             EXPECT_EQ(header.integer(9), 0);
             // Once the opening stock takes number -1 on the purchase side, the next free
             // purchase-side number is 2, while the sale side still starts at 1.
             EXPECT_EQ(NextFreeInvoiceNumber(*data, 0), 2);
             EXPECT_EQ(NextFreeInvoiceNumber(*data, 1), 1);
         }},
        {"without store number 1 the header names the first store",
         [&] { data->query(u"update Depot00 set nnum=7 where guid=?"_s).bind(store1).exec(); },
         [&](const CarryOver::Summary& summary) {
             EXPECT_EQ(
                 scalar(db(), u"select depguid from au00 where guid=?"_s, summary.openingStock)
                     .toString(),
                 store2);
         }},
        {"carried 100, deferred sales of 550 and payments of 200 carry 450; cash sales nothing",
         [&] {
             // The 100 carried, plus the deferred sale of 55 × 10 = 550, less the payment of 200,
             // give 450. The sale of 1 × 999 keeps the default payment type and adds nothing.
             setCarried(customer, 100);
             add({.typef = 1, .party = customer, .date = day, .typepay = 1, .lines = {{55, 10}}});
             add({.typef = 1, .party = customer, .date = day, .lines = {{1, 999}}, .num = 2});
             pay(customer, 200, day);
         },
         [&](const CarryOver::Summary& summary) {
             EXPECT_DOUBLE_EQ(carried(customer), 450);
             EXPECT_DOUBLE_EQ(carried(supplier), 0);
             EXPECT_EQ(summary.parties, 2);
             EXPECT_EQ(summary.payments, 1);
         }},
        {"1000 and 80 % of an insured invoice worth 200 after its line discount and its amount "
         "discount (its percentage, the share itself, not taken) give 1160",
         [&] {
             // An 80 % share of 200 is 160, which added to the insurer's 1000 makes 1160; the
             // percentage given in pr is not applied.
             insure(add({.typef = 1,
                         .party = customer,
                         .date = day,
                         .lines = {{2, 125, 10}},
                         .bdisc = 20,
                         .pr = 25}),
                    80);
         },
         [&](const CarryOver::Summary& summary) {
             EXPECT_DOUBLE_EQ(
                 scalar(db(), u"select amount from Taameen00 where guid=?"_s, insurer).toDouble(),
                 1160);
             EXPECT_EQ(summary.insurers, 1);
             EXPECT_DOUBLE_EQ(summary.insurerClaims, 160);
         }},
        {"cash sales of 300, supplier payments of 120 and an increase of 50 open with 230",
         [&] {
             // 300 in from the cash sale, 120 out to the supplier and 50 added give 300 − 120 + 50
             // = 230. It is written as one row of kind 1 on the carry date.
             add({.typef = 1, .party = customer, .date = day, .lines = {{1, 300}}});
             pay(supplier, 120, day);
             adjustment(true, 50, day);
         },
         [&](const CarryOver::Summary& summary) {
             EXPECT_EQ(cashRows(), QStringList{u"1 230 2026-12-31"_s});
             EXPECT_DOUBLE_EQ(summary.cash, 230);
             EXPECT_EQ(summary.adjustments, 1);
         }},
        {"more paid out than received opens with a negative increase",
         [&] { pay(supplier, 500, day); },
         [&](const CarryOver::Summary&) {
             // The 500 paid out opens as an increase of −500, not as a decrease.
             EXPECT_EQ(cashRows(), QStringList{u"1 -500 2026-12-31"_s});
         }},
        {"a cash sale, an installment, a bill and a decrease dated after the day are deleted and "
         "their money carried; the confirmation counts them and the open order",
         [&] {
             // 300 from the later cash sale and 40 from the later payment, less the 15 bill and
             // the 5 decrease, give 320. The purchase with ch 0 is the open order the preview
             // counts. The four documents dated after the day are the sale, the payment, the bill
             // and the decrease.
             add({.typef = 1, .party = customer, .date = after, .lines = {{1, 300}}});
             add({.typef = 0, .party = supplier, .date = day, .lines = {{1, 1}}, .ch = 0});
             pay(customer, 40, after.addDays(4));
             bill(15, after.addDays(1));
             adjustment(false, 5, after);
             const CarryOver::Preview preview = CarryOver::preview(*data, carryDate);
             EXPECT_EQ(preview.openOrders, 1);
             EXPECT_EQ(preview.postDated, 4);
         },
         [&](const CarryOver::Summary& summary) {
             EXPECT_EQ(cashRows(), QStringList{u"1 320 2026-12-31"_s});
             EXPECT_EQ(summary.expenseBills, 1);
             EXPECT_EQ(rows(u"payt00"_s) + rows(u"Sundres_Pay00"_s), 0);
             // After the run, nothing dated after the day is left for a preview to count.
             EXPECT_EQ(CarryOver::preview(*data, carryDate).postDated, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the prepared shop. Its run must leave only the opening stock in
        // au00 and empty the year tables, as the two checks below confirm.
        reset();
        c.write();
        const CarryOver::Summary summary = carry();
        c.check(summary);
        EXPECT_EQ(rows(u"au00"_s), 1);
        EXPECT_EQ(rows(u"Auyear00"_s) + rows(u"Puyear00"_s), 0);
    }
}

// Documents of every kind, saved as the windows save them.
TEST_P(CarryOverTest, BalancesCashInsurersAndStockReadTheSameAfterwards)
{
    InvoiceDocument purchase = document(
        InvoiceMode::purchase(), {line(boxes, 2, 5, 0, {}, 100), line(strips, 1, 100, 0, {}, 1)});
    purchase.header.paymentType = 1;
    save(purchase);
    InvoiceDocument cartons =
        document(InvoiceMode::purchase(), {line(boxes, 3, 2, 0, store2, 900)});
    save(cartons);
    save(document(InvoiceMode::sale(), {line(strips, 1, 30, 0, {}, 2)}));
    InvoiceDocument deferred = document(InvoiceMode::sale(), {line(boxes, 1, 7, 1, {}, 15)});
    deferred.header.paymentType = 1;
    deferred.header.downPayment = u"20"_s;
    save(deferred);
    InvoiceDocument insured = document(InvoiceMode::sale(), {line(strips, 2, 2, 0, {}, 25)});
    insured.lines[0].discount = u"10"_s;
    insured.header.discountPercent = u"20"_s;
    insured.header.discountAmount = u"5"_s;
    insured.header.insured = true;
    insured.header.insurer = insurer;
    insured.header.insuranceShare = u"80"_s;
    save(insured);
    save(document(InvoiceMode::saleReturn(), {line(strips, 1, 3)}));
    // The open sale order, the sale dated after the day and the decrease two days after it are
    // carried as well; the figures must still read the same.
    save(document(InvoiceMode::saleOrder(), {line(strips, 1, 4)}));
    InvoiceDocument later = document(InvoiceMode::sale(), {line(strips, 1, 5, 0, {}, 3)});
    later.header.date = carryDate.addDays(3);
    save(later);
    // One box in unit 2 moved from store1 to store2. The run removes the transfer's documents, but
    // the transfer's own rows stay.
    const QString transfer =
        Transfers::save(
            *data,
            {{}, store1, store2, day, {}, {{{}, boxes.guid, boxes.units.u2guid, u"1"_s, {}}}}, {})
            .guid;
    pay(customer, 50, day);
    pay(supplier, 70, day);
    bill(12, day);
    adjustment(true, 40, day);
    adjustment(false, 5, carryDate.addDays(2));
    ASSERT_TRUE(mismatches().isEmpty()) << mismatches().join(u'\n').toStdString();

    // Read before the run; every figure must be the same afterwards.
    const QStringList before = figures();
    const int documents = rows(u"au00"_s);
    const int lines = rows(u"pu00"_s);
    const int payments = rows(u"payt00"_s);
    const double cash = CashBox::currentBalance(*data, Period::always().to);
    const CarryOver::Summary summary = carry();

    EXPECT_EQ(figures(), before);
    EXPECT_TRUE(mismatches().isEmpty()) << mismatches().join(u'\n').toStdString();
    // The summary counts every document, line and payment that existed before the run.
    EXPECT_EQ(summary.documents, documents);
    EXPECT_EQ(summary.lines, lines);
    EXPECT_EQ(summary.payments, payments);
    EXPECT_EQ(summary.expenseBills, 1);
    EXPECT_EQ(summary.adjustments, 2);
    // Four opening lines: two items in two stores.
    EXPECT_EQ(summary.openingLines, 4);
    EXPECT_DOUBLE_EQ(summary.cash, cash);
    EXPECT_EQ(summary.backupFile, backupName());
    EXPECT_TRUE(QFileInfo(summary.backupFile).isFile());
    for (const char* table : {"payt00", "Sundres_Pay00", "Auyear00", "Puyear00"})
        EXPECT_EQ(rows(QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(rows(u"au00"_s), 1);
    EXPECT_EQ(rows(u"UpBox00"_s), 1);
    // The transfer keeps its rows and shows read-only once its documents are carried.
    EXPECT_FALSE(Transfers::load(*data, transfer)->readOnlyReason.isEmpty());

    // The carried opening stock is an ordinary one: the invoice window changes it, posting the
    // difference.
    EXPECT_TRUE(InvoiceSaver::readOnlyReason(*data, summary.openingStock).isEmpty());
    // Setting the strips line of store2 to 6 must post only the difference and keep the stock
    // check clean.
    edit(summary.openingStock, [&](InvoiceDocument& d) {
        for (InvoiceLine& l : d.lines)
            if (l.item == strips.guid && l.store == store2)
                l.quantity = u"6"_s;
    });
    EXPECT_TRUE(mismatches().isEmpty()) << mismatches().join(u'\n').toStdString();

    // A second carry-over the same day changes no figure, and its backup goes beside the first.
    const QStringList edited = figures();
    const qint64 firstBackup = QFileInfo(summary.backupFile).size();
    // The first backup's name is taken, so the second run gets " (2)" and the first file keeps its
    // size.
    EXPECT_EQ(carry().backupFile, backupName(u" (2)"_s));
    EXPECT_EQ(figures(), edited);
    EXPECT_EQ(QFileInfo(summary.backupFile).size(), firstBackup);
    // Each run writes four MaterialAmounts00year rows, so two runs leave eight.
    EXPECT_EQ(rows(u"MaterialAmounts00year"_s), 8);
}

TEST_P(CarryOverTest, AStopOrAFailureAtAnyStepLeavesTheDatabaseAsItWas)
{
    save(document(InvoiceMode::purchase(), {line(boxes, 2, 5), line(strips, 1, 40)}));
    InvoiceDocument deferred = document(InvoiceMode::sale(), {line(strips, 1, 10, 0, {}, 7)});
    deferred.header.paymentType = 1;
    save(deferred);
    insure(add({.typef = 1, .party = customer, .date = day, .lines = {{1, 50}}, .num = 9}), 50);
    pay(customer, 30, day);
    bill(4, day);
    adjustment(true, 9, day);
    setCarried(supplier, 11);
    const QStringList before = contents();

    // The database refuses the last write of all, the opening cash.
    const QStringList refuse =
        GetParam() == Dialect::Engine::SQLite
            ? QStringList{u"create trigger refuse_cash before insert on UpBox00 "
                          u"begin select raise(abort,'refused'); end"_s}
            : QStringList{u"create function refuse_cash() returns trigger language plpgsql as "
                          u"$$ begin raise exception 'refused'; end $$"_s,
                          u"create trigger refuse_cash before insert on UpBox00 "
                          u"for each row execute function refuse_cash()"_s};
    // The trigger aborts every insert into UpBox00. The opening cash is written last, so every
    // earlier write of the run must be undone.
    for (const QString& statement : refuse)
        DbQuery(db(), statement).exec();
    try {
        carry();
        ADD_FAILURE() << "the refused write went through";
    } catch (const CarryOver::Refused& e) {
        // The refusal carries the fixed failure message, with the database's own text in detail().
        EXPECT_EQ(e.message(), CarryOver::FailedMessage);
        EXPECT_FALSE(e.detail().isEmpty());
    }
    EXPECT_EQ(contents(), before);
    // Dropped so the runs below can go through.
    DbQuery(db(), GetParam() == Dialect::Engine::SQLite ? u"drop trigger refuse_cash"_s
                                                        : u"drop trigger refuse_cash on UpBox00"_s)
        .exec();

    // Stopped at each report of progress in turn, until one run goes through.
    int stopped = 0;
    // Run k stops at its k-th progress report, because the callback returns false once calls
    // reaches stopAt. The first stopAt that lets a run finish ends the loop, and each earlier run
    // must leave contents() as before.
    for (int stopAt = 1; stopAt < 1000; ++stopAt) {
        int calls = 0;
        const QString refusal = carryRefusal([&](int) { return ++calls < stopAt; });
        if (refusal.isEmpty())
            break;
        SCOPED_TRACE(stopAt);
        EXPECT_EQ(refusal, CarryOver::CancelledMessage);
        EXPECT_EQ(contents(), before);
        ++stopped;
    }
    // The backup's own reports, then one before the work and five within it.
    EXPECT_GE(stopped, 6);
    // The last run went through, so the tables now differ.
    EXPECT_NE(contents(), before);
}

TEST_P(CarryOverTest, WithoutABackupOrAStoreNothingHappens)
{
    save(document(InvoiceMode::purchase(), {line(boxes, 2, 5)}));
    pay(supplier, 30, day);
    const QStringList before = contents();
    const QDir backups(homePath() + u"/BackUp"_s);

    // A file where the backup folder should be: no backup, no carry-over.
    QFile blocking(backups.path());
    // A plain file at the BackUp path keeps the folder from being made, so the backup fails before
    // any table is touched.
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    EXPECT_EQ(carryRefusal(), CarryOver::BackupFailedMessage);
    EXPECT_EQ(contents(), before);
    ASSERT_TRUE(blocking.remove());

    // Without stores the run is refused, and no backup file appears, so the store check comes
    // before the backup.
    data->query(u"delete from Depot00"_s).exec();
    const QStringList storeless = contents();
    EXPECT_EQ(carryRefusal(), CarryOver::NoStoreMessage);
    EXPECT_EQ(contents(), storeless);
    EXPECT_TRUE(backups.entryList(QDir::Files).isEmpty());
}

TEST_P(CarryOverTest, AnEarlierBackupIsNeverOverwritten)
{
    // With no earlier file, the plain name is used.
    EXPECT_EQ(CarryOver::backupFile(home(), carryDate), backupName());
    ASSERT_TRUE(QDir().mkpath(homePath() + u"/BackUp"_s));
    for (const QString& suffix : {QString(), u" (2)"_s}) {
        QFile earlier(backupName(suffix));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    }
    // The first free suffix after the two names already taken.
    EXPECT_EQ(CarryOver::backupFile(home(), carryDate), backupName(u" (3)"_s));
}

// A document longer than the invoice window's grid (a carried opening stock of a large shop)
// opens read-only there: saved from the grid, it would lose the lines the grid cannot hold.
TEST_P(CarryOverTest, ADocumentLongerThanTheInvoiceWindowIsReadOnlyThere)
{
    // An opening stock header with num -1 and no lines yet; the batches below fill it.
    const QString guid = add(
        {.typef = 0, .party = PseudoParty::OpeningStock, .date = day, .num = -1, .store = store1});
    const auto addLines = [&](int first, int count) {
        // Each row binds a new key, the header, strips, store1, the line number first + at + 1,
        // and unit 1. The amount of 1, the price of 0 and currval of 1 are fixed in the values
        // template.
        WriteRowBatches(*data,
                        u"insert into pu00(guid,pguid,matguid,amount,price,depGuid,num,currval,"
                        u"unitguid)"_s,
                        u"(?,?,?,1,0,?,?,1,?)"_s, {}, count, [&](DbQuery& query, qsizetype at) {
                            query.bindAll(Guid::create(), guid, strips.guid, store1,
                                          int(first + at + 1), strips.units.u1guid);
                        });
    };
    addLines(0, MaxInvoiceLines);
    // At exactly MaxInvoiceLines lines, the invoice window may still change the document.
    EXPECT_TRUE(InvoiceSaver::readOnlyReason(*data, guid).isEmpty());

    // One line more makes it read-only.
    addLines(MaxInvoiceLines, 1);
    const QString reason = u"فاتورة تزيد اقلامها عن 7999 سطرا"_s;
    EXPECT_EQ(InvoiceSaver::readOnlyReason(*data, guid), reason);
    std::optional<LoadedInvoice> loaded = LoadInvoice(*data, guid);
    ASSERT_TRUE(loaded);
    InvoiceDocument shown = loaded->document;
    // Saving the trimmed grid is refused with the same reason, and so is deleting the document, so
    // every line stays.
    shown.lines.resize(MaxInvoiceLines); // what the window's grid holds
    EXPECT_TRUE(refusal(shown).contains(reason)) << refusal(shown).toStdString();
    try {
        InvoiceSaver::remove(*data, guid);
        ADD_FAILURE() << "deleted";
    } catch (const InvoiceSaver::Refused& e) {
        EXPECT_TRUE(e.message().contains(reason)) << e.what();
    }
    EXPECT_EQ(rows(u"pu00"_s), MaxInvoiceLines + 1);
}

VX_INSTANTIATE_ENGINE_TESTS(CarryOverTest);
