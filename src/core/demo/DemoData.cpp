/*
 * Parses the demo command's options and fills an empty database with a generated shop. The
 * catalogue goes in first, in one transaction that begins by checking that the database is empty.
 * Planner statistics are then refreshed, then the documents and the cash movements are saved. One
 * DemoRandom seeded from the request drives every step. A failure after the catalogue is rethrown
 * as Unfinished with the number of committed documents, since those stay in the database. The
 * Summary counts what was written and turns into JSON.
 */
#include "DemoData.h"

#include "DemoCash.h"
#include "DemoCatalogue.h"
#include "DemoDocuments.h"
#include "DemoRandom.h"
#include "core/db/DbQuery.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <map>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace DemoData {

namespace {

// What a shop's own work writes; the first start seeds only the option row, the root category
// and the administrator.
const QStringList& shopTables()
{
    static const QStringList tables{u"Mat00"_s,     u"Barcode00"_s,     u"Customer00"_s,
                                    u"Depot00"_s,   u"Currency00"_s,    u"Taameen00"_s,
                                    u"Au00"_s,      u"Pu00"_s,          u"payt00"_s,
                                    u"Sundres00"_s, u"Sundres_Pay00"_s, u"UpBox00"_s};
    return tables;
}

// What the catalogue and the saves fill and the saves read back.
const QStringList& growingTables()
{
    static const QStringList tables{
        u"Mat00"_s, u"Barcode00"_s, u"Customer00"_s,        u"Depot00"_s,     u"Au00"_s,
        u"Pu00"_s,  u"payt00"_s,    u"MaterialAmounts00"_s, u"Conserving00"_s};
    return tables;
}

// A whole number, not negative.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // A value that is not a number, overflows int or is negative gives nothing.
    return ok && value >= 0 ? std::optional(value) : std::nullopt;
}

QString firstUser(const TDataMod& data)
{
    // Takes the key of the user with the lowest num.
    return scalar(data.db(), u"select guid from users order by num"_s).toString();
}

void checkRequest(const Request& request)
{
    // Also rejects a negative invoice count, a batch size below one and an invalid last day,
    // although the message names only items and parties.
    if (request.items < 1 || request.parties < 2 || request.invoices < 0 ||
        request.documentsPerCommit < 1 || !request.until.isValid())
        throw std::invalid_argument("demo needs at least one item and two parties");
}

} // namespace

std::optional<Request> Request::fromArguments(const QStringList& arguments, QString& error)
{
    Request request;
    const std::map<QString, int*> counts{{u"--items"_s, &request.items},
                                         {u"--parties"_s, &request.parties},
                                         {u"--invoices"_s, &request.invoices}};
    QSet<QString> given;
    // Arguments are read in pairs. An odd trailing argument is left out of the loop and refused by
    // the size check below.
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
        const QString& name = arguments.at(i);
        const QString& value = arguments.at(i + 1);
        const std::optional<int> number = wholeNumber(value);
        const QDate date = QDate::fromString(value, Qt::ISODate);
        // An unknown name, or a known name with a value of the wrong form, fails at once. A
        // repeated name keeps its last value.
        if (counts.contains(name) && number)
            *counts.at(name) = *number;
        else if (name == u"--seed"_s && number)
            request.seed = quint32(*number);
        else if (name == u"--until"_s && date.isValid())
            request.until = date;
        else {
            error = u"demo: bad option %1 %2"_s.arg(name, value);
            return std::nullopt;
        }
        given.insert(name);
    }
    const bool complete = std::all_of(counts.cbegin(), counts.cend(), [&](const auto& count) {
        return given.contains(count.first);
    });
    // All three counts must be given. --seed and --until keep Request's defaults when left out.
    if (arguments.size() % 2 != 0 || !complete) {
        error = u"demo needs --items N --parties N --invoices N [--seed S] [--until YYYY-MM-DD]"_s;
        return std::nullopt;
    }
    if (request.items < 1 || request.parties < 2) {
        error = u"demo: at least one item and two parties (a supplier and the cash customer)"_s;
        return std::nullopt;
    }
    return request;
}

void refreshPlannerStatistics(const TDataMod& data)
{
    const QString statement = data.dialect().refreshPlannerStatistics(growingTables());
    // An empty statement means the dialect has nothing to refresh.
    if (!statement.isEmpty())
        DbQuery(data.db(), statement).exec();
}

bool isEmpty(const TDataMod& data)
{
    for (const QString& table : shopTables())
        if (scalar(data.db(), u"select 1 from "_s + table + u" limit 1"_s).isValid())
            return false;
    // One row or none means at most the seeded root category exists.
    return scalar(data.db(), u"select count(*) from Category00"_s).toInt() <= 1;
}

Unfinished::Unfinished(int committedDocuments, int requestedDocuments, const std::string& cause)
    : std::runtime_error(
          u"demo stopped after %1 of %2 documents were committed: %3. The database holds the "
          u"part written so far; remove it (or use another --home) and run demo again"_s
              .arg(committedDocuments)
              .arg(requestedDocuments)
              .arg(QString::fromStdString(cause))
              .toStdString())
{
}

namespace {

// The catalogue goes in as one transaction: when it fails, the database is left empty.
DemoCatalogue buildCatalogue(const TDataMod& data, DemoRandom& random, const Request& request,
                             const Progress& progress)
{
    Transaction transaction(data.db(), data.dialect());
    // The check runs inside the transaction. On NotEmpty, the destructor rolls the transaction
    // back and nothing is written.
    if (!isEmpty(data))
        throw NotEmpty();
    DemoCatalogue shop = DemoCatalogue::build(data, random, request, progress);
    transaction.commit();
    return shop;
}

} // namespace

Summary fill(const TDataMod& data, const Request& request, const Progress& progress)
{
    checkRequest(request);
    QElapsedTimer clock;
    clock.start();
    DemoRandom random(request.seed);
    const QString user = firstUser(data);
    const DemoCatalogue shop = buildCatalogue(data, random, request, progress);
    // Runs after the catalogue is committed, so that the document saves are planned against the
    // grown tables.
    refreshPlannerStatistics(data);
    DemoDocuments documents(data, random, shop, request, user);
    DemoCash cash;
    try {
        documents.saveAll(progress);
        // Cash starts 364 days before the last day, which makes 365 days counting both ends.
        cash = DemoCash::save(data, random, documents.deferred(), request.until.addDays(-364),
                              request.until, user);
    } catch (const std::exception& error) {
        // Any std::exception here becomes Unfinished with the count of documents already
        // committed.
        throw Unfinished(documents.committed(), request.invoices, error.what());
    }

    Summary summary;
    summary.items = int(shop.items.size());
    summary.barcodes = shop.barcodes;
    summary.similarItems = shop.similarItems;
    summary.parties = int(shop.suppliers.size() + shop.customers.size());
    summary.documents = documents.documents();
    summary.lines = documents.lines();
    summary.payments = cash.payments;
    summary.expenses = cash.expenses;
    summary.adjustments = cash.adjustments;
    summary.seconds = clock.elapsed() / 1000.0;
    return summary;
}

QJsonObject Summary::toJson() const
{
    return {
        {u"items"_s, items},       {u"barcodes"_s, barcodes},   {u"similarItems"_s, similarItems},
        {u"parties"_s, parties},   {u"documents"_s, documents}, {u"lines"_s, lines},
        {u"payments"_s, payments}, {u"expenses"_s, expenses},   {u"adjustments"_s, adjustments},
        {u"seconds"_s, seconds}};
}

Progress progressLine()
{
    // Shared, so every copy of the returned function reads the one clock started here.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [clock](const QString& stage, qint64 done, qint64 total) {
        // The carriage return rewrites the same stderr line, and the trailing spaces cover what a
        // longer earlier line left behind. A newline follows once done reaches total.
        QTextStream(stderr) << u"\rdemo: %1 %2/%3, %4 s   "_s.arg(stage).arg(done).arg(total).arg(
                                   clock->elapsed() / 1000)
                            << (done == total ? "\n" : "") << Qt::flush;
    };
}

} // namespace DemoData
