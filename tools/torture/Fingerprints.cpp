/*
 * Compares whole-database fingerprints, held as per-table row counts and per-column sums, and
 * describes each difference as JSON. read takes a site's fingerprint over a connection held only
 * for the call. differences sorts the table names of both sides and passes each table to
 * difference, which keeps tables whose rows or sums disagree. same is true only when differences
 * is empty.
 */
#include "Fingerprints.h"

#include "Site.h"

#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Fingerprints {

namespace {

// Just over one rounding step of the fingerprint's sums.
constexpr double SumTolerance = 0.0015;

// With duplicate table names, the last one in the list wins.
QMap<QString, Fingerprint::Table> byName(const Tables& tables)
{
    QMap<QString, Fingerprint::Table> named;
    for (const Fingerprint::Table& table : tables)
        named.insert(table.name, table);
    return named;
}

QJsonArray pair(const QJsonValue& found, const QJsonValue& expected)
{
    return QJsonArray{found, expected};
}

// The sums of either table that differ; a column missing on one side reads as absent (null).
QJsonObject differentSums(const Fingerprint::Table& found, const Fingerprint::Table& expected)
{
    QSet<QString> columns;
    // The union of both sides' columns, so a column known to only one side is still compared.
    for (const QString& column : found.sums.keys() + expected.sums.keys())
        columns.insert(column);
    QJsonObject sums;
    for (const QString& column : columns) {
        const auto mine = found.sums.constFind(column);
        const auto theirs = expected.sums.constFind(column);
        const bool both = mine != found.sums.cend() && theirs != expected.sums.cend();
        // 10.0005 against 10.0015 differs by 0.001 and matches; 10.000 against 10.002 is reported.
        if (both && std::abs(*mine - *theirs) <= SumTolerance)
            continue;
        sums.insert(column,
                    pair(mine == found.sums.cend() ? QJsonValue() : QJsonValue(*mine),
                         theirs == expected.sums.cend() ? QJsonValue() : QJsonValue(*theirs)));
    }
    return sums;
}

QJsonObject difference(const QString& name, const Fingerprint::Table* found,
                       const Fingerprint::Table* expected)
{
    // A missing side is compared as a table with no sums, so every sum of the other side shows
    // against null.
    const Fingerprint::Table none{name, 0, {}};
    const QJsonObject sums = differentSums(found ? *found : none, expected ? *expected : none);
    // A table missing on one side never has the same rows, even against a present table with 0
    // rows, so it is always reported.
    const bool sameRows = found && expected && found->rows == expected->rows;
    if (sameRows && sums.isEmpty())
        return {};
    return {{u"table"_s, name},
            {u"rows"_s, pair(found ? QJsonValue(found->rows) : QJsonValue(),
                             expected ? QJsonValue(expected->rows) : QJsonValue())},
            {u"sums"_s, sums}};
}

} // namespace

Tables read(const Site& site)
{
    const SiteConnection connection(site);
    return Fingerprint::read(connection.data());
}

bool same(const Tables& found, const Tables& expected)
{
    return differences(found, expected).isEmpty();
}

QJsonArray differences(const Tables& found, const Tables& expected)
{
    const QMap<QString, Fingerprint::Table> mine = byName(found);
    const QMap<QString, Fingerprint::Table> theirs = byName(expected);
    QSet<QString> names;
    for (const QString& name : mine.keys() + theirs.keys())
        names.insert(name);
    // Sorting gives the same output order on every run, which the set alone does not.
    QStringList ordered(names.cbegin(), names.cend());
    ordered.sort();
    QJsonArray tables;
    for (const QString& name : ordered) {
        const auto a = mine.constFind(name);
        const auto b = theirs.constFind(name);
        const QJsonObject entry =
            difference(name, a == mine.cend() ? nullptr : &*a, b == theirs.cend() ? nullptr : &*b);
        if (!entry.isEmpty())
            tables.append(entry);
    }
    return tables;
}

} // namespace Fingerprints
