#pragma once

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

class TDataMod;

// Fills an empty database with a plausible pharmacy, so that a new user sees a living shop and
// the benchmark has a shop-sized database: stores, currencies, insurers, companies, items with
// their units, prices, extra barcodes and substitutes, suppliers and customers, a year of
// documents saved by the invoice save itself, installments, sundry expenses and cash-box
// adjustments. The same request gives the same data, keys and entry dates aside.
namespace DemoData {

struct Request
{
    int items = 0;
    int parties = 0;  // suppliers and customers together; at least 2
    int invoices = 0; // documents of every kind, the opening stock included
    quint32 seed = 1;
    QDate until = QDate::currentDate(); // the documents cover the year that ends that day
    // Documents are committed in batches of this many: a long fill neither keeps one huge
    // transaction open, which slows the server's stock updates as it goes, nor pays a commit per
    // document.
    int documentsPerCommit = 5000;

    // "--items N --parties N --invoices N [--seed S] [--until YYYY-MM-DD]"; nullopt with
    // `error` set when the line is not one.
    static std::optional<Request> fromArguments(const QStringList& arguments, QString& error);
};

struct Summary
{
    int items = 0;
    int barcodes = 0;
    int similarItems = 0;
    int parties = 0;
    int documents = 0;
    qint64 lines = 0;
    int payments = 0;
    int expenses = 0;
    int adjustments = 0;
    double seconds = 0;

    QJsonObject toJson() const;
};

// Called now and then with the stage, how far it is and how far it goes.
using Progress = std::function<void(const QString& stage, qint64 done, qint64 total)>;

// One line on standard error, rewritten in place as the stages go on.
Progress progressLine();

// Refused: the database already holds a shop's data. Nothing was written.
class NotEmpty : public std::runtime_error
{
public:
    NotEmpty()
        : std::runtime_error("the database already holds items, parties, stores or documents; "
                             "demo fills an empty database only (after a fill that stopped "
                             "part-way, remove the database or use another --home)")
    {
    }
};

// The fill stopped after part of it was committed: the database holds the catalogue and the
// documents written so far. The message says how far it came and why it stopped.
class Unfinished : public std::runtime_error
{
public:
    Unfinished(int committedDocuments, int requestedDocuments, const std::string& cause);
};

// True when the database holds nothing but what the first start seeds.
bool isEmpty(const TDataMod& data);

// Lets the planner see what the fill wrote so far, its open batch included: the tables the saves
// read grow from nothing, and plans made for empty tables slow every later save down.
void refreshPlannerStatistics(const TDataMod& data);

// Throws NotEmpty or std::invalid_argument with nothing written, what the catalogue's writes
// throw (nothing written either), or Unfinished once a part is committed.
Summary fill(const TDataMod& data, const Request& request, const Progress& progress = {});

} // namespace DemoData
