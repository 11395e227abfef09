#include "KillRun.h"

#include "AdminProcess.h"
#include "Fingerprints.h"
#include "Report.h"
#include "RunOptions.h"
#include "Scratch.h"
#include "Shop.h"
#include "Writers.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QMap>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace KillRun {

namespace {

// A shop with some history, so that the carry-over and the restore have rows to move.
QStringList demoOptions(quint32 seed)
{
    return {u"--items"_s,    u"30"_s, u"--parties"_s, u"8"_s,
            u"--invoices"_s, u"60"_s, u"--seed"_s,    QString::number(seed)};
}

// The carry-over replaces the whole history: a few times a run, one more for each 400 kills.
int rareRuns(int kills)
{
    return std::min({kills, 3, 1 + kills / 400});
}

// The writers in the order they are killed: every writer in turn, in a new order each round,
// and each rare one at a few random points.
QList<const Writer*> schedule(int kills, QRandomGenerator& random)
{
    QList<const Writer*> common;
    QList<const Writer*> rare;
    for (const Writer& writer : writers())
        (writer.rare ? rare : common).append(&writer);
    QList<const Writer*> order;
    const int rareCount = rare.isEmpty() ? 0 : rareRuns(kills);
    while (order.size() < kills - rareCount * rare.size()) {
        QList<const Writer*> round = common;
        std::shuffle(round.begin(), round.end(), random);
        order += round.mid(0, kills - rareCount * rare.size() - order.size());
    }
    for (const Writer* writer : rare)
        for (int i = 0; i < rareCount; ++i)
            order.insert(random.bounded(int(order.size()) + 1), writer);
    return order;
}

// How long a writer takes when it is left alone, and how much of that is the tool's start.
struct Timing
{
    int startup = 0;
    int whole = 0;
};

struct Tally
{
    int kills = 0;
    int whole = 0;
    int none = 0;
    int faults = 0;

    QJsonObject toJson() const
    {
        return {{u"kills"_s, kills}, {u"whole"_s, whole}, {u"none"_s, none}, {u"faults"_s, faults}};
    }
};

enum class Verdict
{
    None,
    Whole,
    Fault
};

// The databases of the first faults are kept for a look afterwards.
constexpr int KeptFaults = 3;

class Run
{
public:
    explicit Run(const RunOptions& options)
        : m_options(options), m_admin(options.admin, options.workFolder() + u"/tmp"_s),
          m_random(options.seed), m_main(Shop::setUp(options, m_admin, demoOptions(options.seed))),
          m_kept(Sites::beside(m_main, options.workFolder() + u"/kept"_s, u"kept"_s)),
          m_context(m_admin, m_main, options.workFolder() + u"/files"_s, options.seed)
    {
    }

    int run()
    {
        QElapsedTimer clock;
        clock.start();
        measureWriters();
        const QList<const Writer*> order = schedule(m_options.kills, m_random);
        for (qsizetype at = 0; at < order.size(); ++at)
            count(*order.at(at), killOnce(*order.at(at), int(at)));
        Scratch::remove(m_kept);
        Report::summary(summary(clock.elapsed() / 1000.0));
        return m_total.faults == 0 ? 0 : 1;
    }

private:
    // Runs each writer once to its end on a copy of the shop, to learn how long it takes.
    void measureWriters()
    {
        const Site scratch =
            Sites::beside(m_main, m_options.workFolder() + u"/measure"_s, u"measure"_s);
        Scratch::copy(m_main, scratch);
        const int startup = measure(scratch, {u"init"_s});
        for (const Writer& writer : writers()) {
            Scratch::copy(m_main, scratch);
            WriterContext context(m_admin, scratch, m_options.workFolder() + u"/measured"_s,
                                  m_options.seed);
            const int whole = measure(scratch, writer.prepare(context));
            m_timings.insert(writer.name, {std::min(startup, whole), whole});
        }
        Scratch::remove(scratch);
    }

    // How long the admin tool takes to run the command to its end.
    int measure(const Site& site, const QStringList& arguments) const
    {
        const AdminRun whole = m_admin.run(site.home, arguments);
        if (!whole.succeeded())
            throw AdminFailed(arguments, whole);
        return int(whole.milliseconds);
    }

    // Anywhere in the run half the time; otherwise past the tool's start, where it writes.
    int killDelay(const Writer& writer)
    {
        const Timing timing = m_timings.value(writer.name);
        const int from = m_random.bounded(2) == 0 ? 0 : timing.startup;
        return m_random.bounded(from, timing.whole + 1);
    }

    Verdict killOnce(const Writer& writer, int index)
    {
        QStringList arguments;
        try {
            arguments = writer.prepare(m_context);
        } catch (const std::runtime_error& e) {
            // Nothing was killed: the database stays as the failed step left it.
            report(writer, index, {{u"setUp"_s, QString::fromLocal8Bit(e.what())}});
            return Verdict::Fault;
        }
        const Fingerprints::Tables before = Fingerprints::read(m_main);
        Scratch::copy(m_main, m_kept);
        const int delay = killDelay(writer);
        const AdminRun killed = m_admin.runKilledAfter(m_main.home, arguments, delay);
        Scratch::endSessions(m_main);
        QJsonObject problems = restartProblems();
        if (!killed.killed && !killed.succeeded())
            problems.insert(u"operation"_s, killed.describe());
        const Fingerprints::Tables after = Fingerprints::read(m_main);
        if (problems.isEmpty() && Fingerprints::same(after, before))
            return Verdict::None;
        if (problems.isEmpty() && matchesWholeRun(arguments, after, problems))
            return Verdict::Whole;
        problems.insert(u"arguments"_s, QJsonArray::fromStringList(arguments));
        problems.insert(u"killedAfterMilliseconds"_s, delay);
        problems.insert(u"killed"_s, killed.killed);
        problems.insert(u"fromBefore"_s, Fingerprints::differences(after, before));
        report(writer, index, problems);
        // The run goes on from a sound database: the copy from before the kill, or from after
        // the whole operation where it was run.
        Scratch::copy(m_kept, m_main);
        return Verdict::Fault;
    }

    // The next start of the program: both commands succeed and say nothing on standard error.
    QJsonObject restartProblems() const
    {
        QJsonObject problems;
        for (const QString& command : {u"check"_s, u"init"_s}) {
            const AdminRun start = m_admin.run(m_main.home, {command});
            if (!start.silent())
                problems.insert(command, start.describe());
        }
        return problems;
    }

    // Runs the operation to its end on the copy kept from before the kill, and compares.
    bool matchesWholeRun(const QStringList& arguments, const Fingerprints::Tables& after,
                         QJsonObject& problems) const
    {
        const AdminRun whole = m_admin.run(m_kept.home, arguments);
        if (!whole.succeeded()) {
            problems.insert(u"wholeRun"_s, whole.describe());
            return false;
        }
        const Fingerprints::Tables expected = Fingerprints::read(m_kept);
        if (Fingerprints::same(after, expected))
            return true;
        problems.insert(u"fromWhole"_s, Fingerprints::differences(after, expected));
        return false;
    }

    // Prints the fault, and keeps the database of the first few for a look afterwards.
    void report(const Writer& writer, int index, QJsonObject problems) const
    {
        problems.insert(u"fault"_s, index);
        problems.insert(u"writer"_s, writer.name);
        problems.insert(u"engine"_s, m_options.engineName());
        if (m_total.faults < KeptFaults) {
            const Site kept =
                Sites::beside(m_main, m_options.workFolder() + u"/fault-%1"_s.arg(index),
                              u"fault_%1"_s.arg(index));
            Scratch::copy(m_main, kept);
            problems.insert(u"keptIn"_s, kept.onServer() ? kept.database : kept.home);
        }
        Report::detail(problems);
    }

    void count(const Writer& writer, Verdict verdict)
    {
        for (Tally* tally : {&m_total, &m_byWriter[writer.name]}) {
            ++tally->kills;
            tally->none += verdict == Verdict::None ? 1 : 0;
            tally->whole += verdict == Verdict::Whole ? 1 : 0;
            tally->faults += verdict == Verdict::Fault ? 1 : 0;
        }
    }

    QJsonObject summary(double seconds) const
    {
        QJsonObject byWriter;
        for (auto it = m_byWriter.cbegin(); it != m_byWriter.cend(); ++it)
            byWriter.insert(it.key(), it.value().toJson());
        QJsonObject json = m_total.toJson();
        json.insert(u"engine"_s, m_options.engineName());
        json.insert(u"byWriter"_s, byWriter);
        json.insert(u"seconds"_s, seconds);
        return json;
    }

    const RunOptions& m_options;
    const AdminProcess m_admin;
    QRandomGenerator m_random;
    const Site m_main;
    const Site m_kept;
    WriterContext m_context;
    QHash<QString, Timing> m_timings;
    Tally m_total;
    QMap<QString, Tally> m_byWriter;
};

} // namespace

int run(const RunOptions& options)
{
    return Run(options).run();
}

} // namespace KillRun
