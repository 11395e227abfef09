#include "CarryOver.h"

#include "Backup.h"
#include "core/db/DbError.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/Numbering.h"
#include "core/db/Period.h"
#include "core/db/Rounding.h"
#include "core/db/RowBatches.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"
#include "core/documents/OpeningStock.h"
#include "core/money/CashBox.h"
#include "core/money/InvoiceValue.h"
#include "core/money/PartyBalance.h"
#include "core/setup/HomeFolder.h"
#include "core/stock/ExpiryBatches.h"
#include "core/stock/StockQuantity.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <algorithm>
#include <tuple>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace CarryOver {

namespace {

const QString BadDateMessage = u"تاريخ التدوير غير صحيح"_s;
const QString BackupFolder = u"BackUp"_s;
const QString BackupPrefix = u"تدوير ارصدة بتاريخ "_s;

// How far the work is when each step is done.
constexpr int BackupDone = 10;
constexpr int StockRead = 30;
constexpr int FiguresRead = 45;
constexpr int OpeningValuesWritten = 60;
constexpr int PeriodDeleted = 75;
constexpr int OpeningWritten = 95;
constexpr int Finished = 100;

// The store the opening stock's header names: store number 1, else the first store.
QString mainStore(const TDataMod& data)
{
    const QVariant store =
        scalar(data.db(), u"select guid from Depot00 order by case when nnum=1 then 0 else 1 end,"
                          u"nnum,guid limit 1"_s);
    return store.isValid() ? Guid::normalize(store.toString()) : QString();
}

struct ItemUnit
{
    QString name; // unit1
    QString guid; // u1guid
};

QString takeBackup(const TDataMod& data, const HomeFolder& home, const QDate& date,
                   const Progress& progress)
{
    const QString folder = home.file(BackupFolder);
    if (!QDir().mkpath(folder))
        throw Refused(BackupFailedMessage, folder);
    const QString file = backupFile(home, date);
    bool stopped = false;
    try {
        Backup::write(data, file, [&](int done, int total) {
            if (!progress || total <= 0)
                return true;
            stopped = !progress(BackupDone * std::min(done, total) / total);
            return !stopped;
        });
    } catch (const Backup::Failed& e) {
        if (stopped)
            throw Refused(CancelledMessage);
        throw Refused(BackupFailedMessage, e.message());
    } catch (const DbError& e) {
        throw Refused(BackupFailedMessage, e.message());
    }
    if (!QFileInfo::exists(file))
        throw Refused(BackupFailedMessage, file);
    return file;
}

// The carry-over inside its transaction: every figure is read before anything is written, and
// the documents are deleted only once the values that replace them are written.
class Carry
{
public:
    Carry(const TDataMod& data, const Request& request, const Progress& progress)
        : m_data(data), m_request(request), m_progress(progress)
    {
    }

    Summary run()
    {
        m_store = mainStore(m_data);
        if (m_store.isEmpty())
            throw Refused(NoStoreMessage);
        readStock();
        step(StockRead);
        readBalances();
        readInsurers();
        // Every document of any date, installments and bills dated later included: what is
        // deleted must all be carried.
        m_summary.cash = CashBox::currentBalance(m_data, Period::always().to);
        step(FiguresRead);
        writeSnapshot();
        writeBalances();
        writeInsurers();
        step(OpeningValuesWritten);
        deletePeriod();
        step(PeriodDeleted);
        writeOpeningStock();
        writeOpeningCash();
        step(OpeningWritten);
        return m_summary;
    }

private:
    void step(int percent) const
    {
        if (m_progress && !m_progress(percent))
            throw Refused(CancelledMessage);
    }

    // One line for every item in every store, in the item's first unit, from one grouped read of
    // the documents' stock; stock still held in a store that is no longer listed gets its line
    // too, so that nothing the documents hold is lost.
    void readStock()
    {
        QHash<StockKey, double> stock = InvoiceStockQuantities(m_data);
        QList<std::pair<QString, ItemUnit>> items;
        QHash<QString, ItemUnit> unitOf;
        DbQuery itemQuery = m_data.query(u"select guid,unit1,u1guid from Mat00 order by mn,guid"_s);
        itemQuery.exec();
        while (itemQuery.next()) {
            const ItemUnit unit{itemQuery.text(1), itemQuery.guid(2)};
            items.append({itemQuery.guid(0), unit});
            unitOf.insert(itemQuery.guid(0), unit);
        }
        QStringList stores;
        DbQuery storeQuery = m_data.query(u"select guid from Depot00 order by nnum,guid"_s);
        storeQuery.exec();
        while (storeQuery.next())
            stores.append(storeQuery.guid(0));

        m_lines.reserve(items.size() * stores.size());
        for (const auto& [item, unit] : std::as_const(items))
            for (const QString& store : std::as_const(stores))
                m_lines.append(openingLine(item, store, unit, stock.take({item, store})));
        QList<OpeningStockLine> elsewhere;
        for (auto it = stock.cbegin(); it != stock.cend(); ++it)
            if (it.value() != 0 && unitOf.contains(it.key().matguid))
                elsewhere.append(openingLine(it.key().matguid, it.key().depotguid,
                                             unitOf.value(it.key().matguid), it.value()));
        std::sort(elsewhere.begin(), elsewhere.end(), [](const auto& a, const auto& b) {
            return std::tie(a.item, a.store) < std::tie(b.item, b.store);
        });
        m_lines += elsewhere;
        for (qsizetype at = 0; at < m_lines.size(); ++at)
            m_lines[at].number = int(at + 1);
        m_summary.openingLines = int(m_lines.size());
    }

    // Only the parties whose carried amount changes are written.
    void readBalances()
    {
        QHash<QString, double> stored;
        DbQuery query = m_data.query(u"select guid,coalesce(AmountTadoer,0) from Customer00"_s);
        query.exec();
        while (query.next())
            stored.insert(query.guid(0), query.number(1));
        for (const PartyKind kind : {PartyKind::Supplier, PartyKind::Customer}) {
            const QHash<QString, double> balances = PartyBalances(m_data, kind);
            m_summary.parties += int(balances.size());
            for (auto it = balances.cbegin(); it != balances.cend(); ++it)
                if (it.value() != stored.value(it.key()))
                    m_balances.append({it.key(), it.value()});
        }
    }

    // Each insured invoice's share, round3(share % × its insurer value), summed per insurer; the
    // insurer value leaves out the header's percentage, which on an insured invoice is the share.
    void readInsurers()
    {
        DbQuery invoices =
            m_data.query(u"select a.TaamGuid,coalesce(a.TPers,0),coalesce(a.pr,0),"_s +
                         InvoiceLinesValueSql(NetValueKind::InsurerBase) +
                         u" from au00 a left join pu00 p on p.pguid=a.guid where a.tach=1"
                         u" group by a.guid,a.TaamGuid,a.TPers,a.pr"_s);
        invoices.readToTheEndFirst().exec();
        QHash<QString, double> claims;
        while (invoices.next()) {
            const double base = InvoiceNetFromLines(NetValueKind::InsurerBase, invoices.number(3),
                                                    {0, invoices.number(2)});
            claims[invoices.guid(0)] += round3(invoices.number(1) * base / 100);
        }
        DbQuery insurers = m_data.query(u"select guid,coalesce(amount,0) from Taameen00"_s);
        insurers.exec();
        while (insurers.next()) {
            const auto claim = claims.constFind(insurers.guid(0));
            if (claim == claims.cend())
                continue;
            m_insurers.append({insurers.guid(0), round3(insurers.number(1) + *claim)});
            ++m_summary.insurers;
            m_summary.insurerClaims += *claim;
        }
        m_summary.insurerClaims = round3(m_summary.insurerClaims);
    }

    // The stock of every item and store as carried, kept beside those of earlier carry-overs.
    void writeSnapshot()
    {
        WriteRowBatches(m_data,
                        u"insert into MaterialAmounts00year(guid,matguid,depotguid,amount)"_s,
                        u"(?,?,?,?)"_s, {}, m_lines.size(), [this](DbQuery& query, qsizetype at) {
                            const OpeningStockLine& line = m_lines.at(at);
                            query.bindAll(Guid::create(), line.item, line.store, line.quantity);
                        });
    }

    void writeBalances()
    {
        for (const auto& [party, balance] : std::as_const(m_balances))
            m_data.query(u"update Customer00 set AmountTadoer=? where guid=?"_s)
                .bindAll(balance, party)
                .exec();
    }

    void writeInsurers()
    {
        for (const auto& [insurer, amount] : std::as_const(m_insurers))
            m_data.query(u"update Taameen00 set amount=? where guid=?"_s)
                .bindAll(amount, insurer)
                .exec();
    }

    int deleteAll(const QString& table)
    {
        DbQuery query = m_data.query(u"delete from "_s + table);
        query.exec();
        return query.rowsAffected();
    }

    // Every goods document (open orders and the earlier opening stock included), installment,
    // sundry bill and adjustment. Transfers keep their own rows; the transfer window shows one
    // whose documents were carried over as read-only.
    void deletePeriod()
    {
        m_summary.adjustments = deleteAll(u"UpBox00"_s);
        m_summary.lines = deleteAll(u"pu00"_s);
        m_summary.documents = deleteAll(u"au00"_s);
        m_summary.payments = deleteAll(u"payt00"_s);
        m_summary.expenseBills = deleteAll(u"Sundres_Pay00"_s);
        // The staging copies of other programs' carry-overs stay empty.
        deleteAll(u"Puyear00"_s);
        deleteAll(u"Auyear00"_s);
    }

    // Carried at no price, in first units; the stock table already holds every line's stock.
    static OpeningStockLine openingLine(const QString& item, const QString& store,
                                        const ItemUnit& unit, double quantity)
    {
        return {item, store, quantity, 0, unit.name, unit.guid, 0, NoExpiryDate};
    }

    void writeOpeningStock()
    {
        const qsizetype count = m_lines.size();
        m_summary.openingStock = WriteOpeningStock(
            m_data, {m_request.date, m_store, OpeningNotes, m_request.userGuid}, m_lines,
            OpeningStockPosting::AlreadyPosted, [&](qsizetype written) {
                step(PeriodDeleted + int((OpeningWritten - PeriodDeleted) * written / count));
            });
    }

    // One increase, also when the box holds less than nothing.
    void writeOpeningCash()
    {
        m_data
            .query(u"insert into UpBox00(guid,DecOrInc,NowAmount,DateUp,Notes,Amount)"
                   u"values(?,1,0,?,'',?)"_s)
            .bindAll(Guid::create(), m_request.date, m_summary.cash)
            .exec();
    }

    const TDataMod& m_data;
    const Request& m_request;
    const Progress& m_progress;
    QString m_store;
    QList<OpeningStockLine> m_lines;
    QList<std::pair<QString, double>> m_balances;
    QList<std::pair<QString, double>> m_insurers;
    Summary m_summary;
};

} // namespace

Preview preview(const TDataMod& data, const QDate& date)
{
    DbQuery query = data.query(u"select (select count(*) from au00 where ch=0),"
                               u"(select count(*) from au00 where ch=1 and chdate>?)"
                               u"+(select count(*) from payt00 where pdate>?)"
                               u"+(select count(*) from Sundres_Pay00 where sdate>?)"
                               u"+(select count(*) from UpBox00 where DateUp>?)"_s);
    query.bindAll(date, date, date, date).exec();
    query.next();
    return {query.integer(0), query.integer(1)};
}

QString backupFile(const HomeFolder& home, const QDate& date)
{
    const QString first =
        home.file(BackupFolder) + u'/' + BackupPrefix + Backup::proposedName(date);
    QString file = first;
    for (int copy = 2; QFileInfo::exists(file); ++copy)
        file = first + u" (%1)"_s.arg(copy);
    return file;
}

Summary run(const TDataMod& data, const HomeFolder& home, const Request& request,
            const Progress& progress)
{
    if (!request.date.isValid())
        throw Refused(BadDateMessage);
    try {
        // Checked again under the lock; a shop without a store takes no backup for nothing.
        if (mainStore(data).isEmpty())
            throw Refused(NoStoreMessage);
        // The backup reads the database as it is, outside the transaction: a copy statement of
        // the embedded engine refuses to run inside one.
        const QString file = takeBackup(data, home, request.date, progress);
        if (progress && !progress(BackupDone))
            throw Refused(CancelledMessage);

        Transaction transaction(data.db(), data.dialect());
        Summary summary = Carry(data, request, progress).run();
        transaction.commit();
        summary.backupFile = file;
        if (progress)
            progress(Finished);
        return summary;
    } catch (const DbError& e) {
        throw Refused(FailedMessage, e.message());
    }
}

} // namespace CarryOver
