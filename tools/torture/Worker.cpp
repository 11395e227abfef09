/*
 * Runs one workstation of the workstations mode. It opens the shop in its home folder as the
 * program does, performs the given number of operations chosen at random from the seed, and prints
 * its counts as one JSON line on standard output. Each operation goes through attempt, which sorts
 * what it throws into done, busy, refused or failed. A busy operation is tried up to three more
 * times and is then counted as reported, as a user would give up. The workstation remembers the
 * invoices it saved, so its edits and deletions touch only its own documents.
 */
#include "Worker.h"

#include "Report.h"
#include "RunOptions.h"
#include "Shop.h"
#include "core/db/DbError.h"
#include "core/db/Refusal.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"
#include "core/documents/InvoiceLoader.h"
#include "core/documents/InvoiceSaver.h"
#include "core/repair/RepairCards.h"
#include "core/setup/Startup.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <functional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace Worker {

namespace {

// As a user does after "the database is busy": tries again, then gives up and says so.
constexpr int Retries = 3;
// Only the first five notes are kept, to keep the JSON line short; the counts go on past that.
constexpr int KeptMessages = 5;

enum class Outcome
{
    Done,
    Busy,
    Refused,
    Failed
};

struct Attempt
{
    Outcome outcome = Outcome::Done;
    QString message;
};

// A save turns a database failure into a refusal that carries the engine's text: another
// workstation in the way is contention, anything else a failure.
Attempt savingRefusal(const Refusal& e)
{
    // Contention is recognized by the detail text being Transaction::BusyMessage. A save failure
    // keeps the engine's text from the detail after ": ".
    if (e.detail() == Transaction::BusyMessage)
        return {Outcome::Busy, e.detail()};
    if (e.message() == InvoiceSaver::SaveFailedMessage ||
        e.message() == RepairCards::SaveFailedMessage)
        return {Outcome::Failed, e.message() + u": "_s + e.detail()};
    return {Outcome::Refused, e.message()};
}

// The saver refusals are caught before the general Refusal, so they get the busy and failed
// sorting of savingRefusal. Any other std::exception, such as changeQuantity's missing document,
// counts as a failure.
Attempt attempt(const std::function<void()>& operation)
{
    try {
        operation();
        return {};
    } catch (const InvoiceSaver::Refused& e) {
        return savingRefusal(e);
    } catch (const RepairCards::Refused& e) {
        return savingRefusal(e);
    } catch (const Refusal& e) {
        return {Outcome::Refused, e.message()};
    } catch (const DbError& e) {
        // Busy when the dialect judges the error as contention or when it carries the busy text.
        const bool busy = Dialect::isContention(e) || e.message() == Transaction::BusyMessage;
        return {busy ? Outcome::Busy : Outcome::Failed, e.message()};
    } catch (const std::exception& e) {
        return {Outcome::Failed, QString::fromLocal8Bit(e.what())};
    }
}

// saves, edits, deletions and repairPostings count only finished operations; reported counts the
// ones still busy after every retry.
struct Counts
{
    int saves = 0;
    int edits = 0;
    int deletions = 0;
    int repairPostings = 0;
    int retried = 0;
    int reported = 0;
    int refused = 0;
    int failed = 0;
    QStringList messages;

    void note(const QString& kind, const QString& message)
    {
        if (messages.size() < KeptMessages)
            messages << kind + u": "_s + message;
    }

    QJsonObject toJson() const
    {
        return {{u"saves"_s, saves},
                {u"edits"_s, edits},
                {u"deletions"_s, deletions},
                {u"repairPostings"_s, repairPostings},
                {u"retried"_s, retried},
                {u"reported"_s, reported},
                {u"refused"_s, refused},
                {u"failed"_s, failed},
                {u"messages"_s, QJsonArray::fromStringList(messages)}};
    }
};

class Workstation
{
public:
    // The random choices follow from the seed, so one seed repeats one sequence of operations. The
    // connection comes first, then provision reads the settings for the saver, then the shop keys
    // are read through that connection.
    explicit Workstation(const RunOptions& options)
        : m_data(u"workstation"_s), m_random(options.seed), m_home(options.home)
    {
        Startup::connect(m_data, m_home);
        m_options = InvoiceSaver::Options::fromGlobals(Startup::provision(m_data, m_home));
        m_shop = Shop::keys(m_data);
    }

    Counts run(int operations)
    {
        for (int i = 0; i < operations; ++i)
            runOne();
        return m_counts;
    }

private:
    // Half new documents; of the rest, quantity changes, repair cards closed and posted, and
    // deletions.
    void runOne()
    {
        // With no documents of its own the roll is 0, so the first operation is always a save.
        // Rolls 0–4 save, 5–6 edit, 7 closes a repair card, and 8–9 delete.
        const int roll = m_own.isEmpty() ? 0 : m_random.bounded(10);
        if (roll < 5)
            finish(withRetries([this] { saveNew(); }), m_counts.saves);
        else if (roll < 7)
            finish(withRetries([this, guid = pickOwn()] { changeQuantity(guid); }), m_counts.edits);
        else if (roll < 8)
            finish(withRetries([this] { closeRepairCard(); }), m_counts.repairPostings);
        else
            finish(withRetries([this, guid = pickOwn()] { remove(guid); }), m_counts.deletions);
    }

    // The first attempt plus up to Retries more while busy; e.g. busy four times in a row leaves
    // the result Busy with retried raised by 3.
    Attempt withRetries(const std::function<void()>& operation)
    {
        Attempt result = attempt(operation);
        for (int retry = 0; retry < Retries && result.outcome == Outcome::Busy; ++retry) {
            ++m_counts.retried;
            result = attempt(operation);
        }
        return result;
    }

    void finish(const Attempt& result, int& doneCount)
    {
        switch (result.outcome) {
        case Outcome::Done:
            ++doneCount;
            return;
        case Outcome::Busy:
            ++m_counts.reported;
            m_counts.note(u"reported"_s, result.message);
            return;
        case Outcome::Refused:
            ++m_counts.refused;
            m_counts.note(u"refused"_s, result.message);
            return;
        case Outcome::Failed:
            ++m_counts.failed;
            m_counts.note(u"failed"_s, result.message);
            return;
        }
    }

    QString pickOwn() { return m_own.at(m_random.bounded(int(m_own.size()))); }

    QString pick(const QStringList& keys) { return keys.at(m_random.bounded(int(keys.size()))); }

    // The same few items and stores for every workstation: three items, two stores.
    InvoiceDocument newDocument()
    {
        const bool sale = m_random.bounded(2) == 0;
        InvoiceDocument document;
        document.mode = sale ? InvoiceMode::sale() : InvoiceMode::purchase();
        document.header.takeNextNumber = true;
        document.header.party = sale ? m_shop.customers.first() : m_shop.suppliers.first();
        // Only the first two stores and the first three items are used, so the workstations write
        // to the same rows.
        document.header.store = pick(m_shop.stores.mid(0, 2));
        document.header.date = QDate::currentDate();
        QStringList items = m_shop.items.mid(0, 3);
        // Between 1 and items.size() lines; takeAt removes each item it picks, so no item appears
        // twice; e.g. with three items and a count of 2, the document gets two different items.
        for (int count = m_random.bounded(1, int(items.size()) + 1); count > 0; --count) {
            InvoiceLine line;
            line.item = items.takeAt(m_random.bounded(int(items.size())));
            line.quantity = QString::number(m_random.bounded(1, 6));
            line.price = sale ? u"12.5"_s : u"9.75"_s;
            document.lines.append(line);
        }
        return document;
    }

    // The key is added only after save returns, so a save that throws leaves m_own as it was.
    void saveNew() { m_own << InvoiceSaver::save(m_data, newDocument(), m_options).guid; }

    // A new card of the same few items, closed at its first save: one sale invoice.
    void closeRepairCard()
    {
        const RepairKeys& repair = m_shop.repair;
        RepairCard card;
        card.customer = m_shop.customers.first();
        card.device = repair.device;
        card.brand = repair.brand;
        card.model = repair.model;
        card.fault = repair.fault;
        card.store = pick(m_shop.stores.mid(0, 2));
        card.wagesItem = repair.wagesItem;
        card.received = card.promised = card.delivered = QDate::currentDate();
        card.profit = u"10"_s;
        card.close = true;
        // The parts take the random lines of a fresh document; building it also draws a sale or
        // purchase choice and a store that the card does not use.
        for (const InvoiceLine& line : newDocument().lines)
            card.parts.append({{}, 0, line.item, line.quantity, u"7.5"_s});
        card.works.append({{}, 0, repair.technician, repair.work, u"25"_s, {}});
        RepairCards::save(m_data, card, m_options);
    }

    void changeQuantity(const QString& guid)
    {
        // A document of this workstation that cannot be loaded or has no lines throws, and attempt
        // counts it as failed.
        std::optional<LoadedInvoice> loaded = LoadInvoice(m_data, guid);
        if (!loaded || loaded->document.lines.isEmpty())
            throw std::runtime_error("a document of this workstation is gone: " +
                                     guid.toStdString());
        InvoiceLine& line =
            loaded->document.lines[m_random.bounded(int(loaded->document.lines.size()))];
        line.quantity = QString::number(m_random.bounded(1, 6));
        InvoiceSaver::save(m_data, loaded->document, m_options);
    }

    void remove(const QString& guid)
    {
        InvoiceSaver::remove(m_data, guid);
        // The key is dropped only after the delete succeeded, so a failed delete can be tried
        // again later.
        m_own.removeOne(guid);
    }

    TDataMod m_data;
    QRandomGenerator m_random;
    HomeFolder m_home;
    InvoiceSaver::Options m_options;
    ShopKeys m_shop;
    QStringList m_own; // the documents this workstation saved and has not deleted
    Counts m_counts;
};

} // namespace

int run(const RunOptions& options)
{
    Workstation workstation(options);
    // Always returns 0; how the counts are judged is left to whoever reads the JSON line.
    Report::summary(workstation.run(options.operations).toJson());
    return 0;
}

} // namespace Worker
