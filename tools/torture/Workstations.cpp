#include "Workstations.h"

#include "AdminProcess.h"
#include "Report.h"
#include "RunOptions.h"
#include "Shop.h"
#include "core/db/TDataMod.h"
#include "core/stock/StockQuantity.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace Workstations {

namespace {

// An operation waits at most the writers' wait on each of its tries (the first and three more),
// and takes a few seconds besides; a worker still running after every operation took that long
// is stuck.
constexpr qint64 LongestOperationMilliseconds = 4 * (Dialect::WriterWaitMilliseconds + 5000);
constexpr qint64 WorkerStartMilliseconds = 60 * 1000;

// What each operation of a worker ended as.
const QStringList WrittenOutcomes{u"saves"_s, u"edits"_s, u"deletions"_s, u"repairPostings"_s};
const QStringList CountedOutcomes =
    WrittenOutcomes + QStringList{u"reported"_s, u"refused"_s, u"failed"_s};

// Three items, three stores of which the workers use two, a supplier and a customer.
QStringList demoOptions(quint32 seed)
{
    return {u"--items"_s,    u"3"_s, u"--parties"_s, u"2"_s,
            u"--invoices"_s, u"0"_s, u"--seed"_s,    QString::number(seed)};
}

using Workers = std::vector<std::unique_ptr<QProcess>>;

Workers startWorkers(const RunOptions& options, const Site& site)
{
    Workers workers;
    for (int i = 0; i < options.processes; ++i) {
        auto worker = std::make_unique<QProcess>();
        // What a worker says on standard error goes straight through, so no pipe fills up while
        // the driver waits for another worker.
        worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker->start(QCoreApplication::applicationFilePath(),
                      {u"worker"_s, u"--home"_s, site.home, u"--operations"_s,
                       QString::number(options.operations), u"--seed"_s,
                       QString::number(options.seed + quint32(i))});
        if (!worker->waitForStarted())
            throw std::runtime_error("cannot start a worker: " +
                                     worker->errorString().toStdString());
        workers.push_back(std::move(worker));
    }
    return workers;
}

// The worker's counts, or why there are none.
struct WorkerResult
{
    QJsonObject counts;
    QString fault;
};

WorkerResult finish(QProcess& worker, int operations)
{
    const qint64 longest = operations * LongestOperationMilliseconds + WorkerStartMilliseconds;
    // A worker whose end was not yet seen is still "running" here, however long ago it ended.
    const bool ended =
        worker.state() == QProcess::NotRunning ||
        worker.waitForFinished(int(std::min<qint64>(longest, std::numeric_limits<int>::max())));
    if (!ended) {
        worker.kill();
        worker.waitForFinished(-1);
        return {{}, u"the worker did not finish"_s};
    }
    const QByteArray out = worker.readAllStandardOutput().trimmed();
    const QJsonObject counts = QJsonDocument::fromJson(out.split('\n').last()).object();
    if (worker.exitStatus() != QProcess::NormalExit || worker.exitCode() != 0 || counts.isEmpty())
        return {counts,
                u"the worker ended with exit %1 (its message is above)"_s.arg(worker.exitCode())};
    return {counts, {}};
}

// Every operation ends in one of the counted outcomes, and none failed.
QStringList countFaults(const QJsonObject& counts, int operations)
{
    int accounted = 0;
    for (const QString& outcome : CountedOutcomes)
        accounted += counts.value(outcome).toInt();
    QStringList faults;
    if (accounted != operations)
        faults << u"%1 of %2 operations are accounted for"_s.arg(accounted).arg(operations);
    if (counts.value(u"failed"_s).toInt() != 0)
        faults << u"%1 operations failed"_s.arg(counts.value(u"failed"_s).toInt());
    return faults;
}

// Stock posted beside what the documents give, and numbers two documents of one side share.
// The opening stock (-1) and the transfers' documents (-4) share fixed numbers by design.
QStringList databaseFaults(const Site& site)
{
    const SiteConnection connection(site);
    QStringList faults;
    for (const StockMismatch& m : StockMismatches(connection.data()))
        faults << u"stock of item %1 in store %2: posted %3, documents give %4"_s
                      .arg(m.key.matguid, m.key.depotguid)
                      .arg(m.posted)
                      .arg(m.computed);
    DbQuery shared =
        connection.data().query(u"select typef, ordernum, count(*) from Au00 where ordernum>0 "
                                u"group by typef, ordernum having count(*)>1"_s);
    shared.exec();
    while (shared.next())
        faults << u"%1 documents of side %2 share the number %3"_s.arg(shared.integer(2))
                      .arg(shared.integer(0))
                      .arg(shared.integer(1));
    return faults;
}

void reportFaults(const QStringList& faults, const QJsonObject& where)
{
    for (const QString& fault : faults) {
        QJsonObject line = where;
        line.insert(u"fault"_s, fault);
        Report::detail(line);
    }
}

} // namespace

int run(const RunOptions& options)
{
    const AdminProcess admin(options.admin, options.workFolder() + u"/tmp"_s);
    const Site site = Shop::setUp(options, admin, demoOptions(options.seed));
    QElapsedTimer clock;
    clock.start();
    Workers workers = startWorkers(options, site);
    int faults = 0;
    int written = 0;
    int retried = 0;
    int reported = 0;
    for (size_t i = 0; i < workers.size(); ++i) {
        const WorkerResult result = finish(*workers[i], options.operations);
        const QJsonObject where{{u"engine"_s, options.engineName()}, {u"worker"_s, int(i)}};
        QJsonObject shown = result.counts;
        shown.insert(u"worker"_s, int(i));
        Report::detail(shown);
        const QStringList found = result.fault.isEmpty()
                                      ? countFaults(result.counts, options.operations)
                                      : QStringList{result.fault};
        reportFaults(found, where);
        faults += int(found.size());
        for (const QString& done : WrittenOutcomes)
            written += result.counts.value(done).toInt();
        retried += result.counts.value(u"retried"_s).toInt();
        reported += result.counts.value(u"reported"_s).toInt();
    }
    const double seconds = std::max<qint64>(clock.elapsed(), 1) / 1000.0;
    const QStringList found = databaseFaults(site);
    reportFaults(found, {{u"engine"_s, options.engineName()}});
    faults += int(found.size());
    Report::summary({{u"engine"_s, options.engineName()},
                     {u"processes"_s, options.processes},
                     {u"operations"_s, options.processes * options.operations},
                     {u"saves per second"_s, written / seconds},
                     {u"retried"_s, retried},
                     {u"reported"_s, reported},
                     {u"faults"_s, faults}});
    return faults == 0 ? 0 : 1;
}

} // namespace Workstations
