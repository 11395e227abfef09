#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class TDataMod;

// The quantity rules of the stock reports, each in its SQL form for grouped reads over any set of
// items and stores, and the kind of a document line. Every figure is in the item's first unit.

// How a line's unit is matched to the item's units.
enum class UnitMatch
{
    // By key: 1 for the first unit's key or an empty unit name, fact2 / fact3 for the second /
    // third unit's key; any other line counts nothing.
    ByGuid,
    // By name: 1 for the first unit's name or an empty name, fact2 / fact3 for the second /
    // third unit's name; any other line counts nothing.
    ByName,
};

namespace StockReportRules {

// The factor of a line (alias `p` of pu00) of the item (alias `m` of mat00), NULL for a line that
// counts nothing.
QString unitFactorSql(UnitMatch match, const QString& line = QStringLiteral("p"),
                      const QString& item = QStringLiteral("m"));

// NetQuantity: per item, Σ amount × factor over the executed purchase-side lines minus the same
// over the sale-side ones, gifts not counted, every store; `until` (when valid) keeps documents
// dated on or before it. Items without lines are absent (their quantity is 0). Not rounded.
// Unit names compare as written.
QHash<QString, double> NetQuantities(const TDataMod& data, UnitMatch match,
                                     const QStringList& items = {}, const QDate& until = {});

// PeriodSoldQuantity: per item, round3 of the first units sold in [from, to] by the sale-side
// executed documents other than purchase returns (a unit that is none of the item's counts 0);
// written-off sales are included, transfers between stores are no sales. Items without sales are
// absent.
// With `GivenBack::Listed`, an item only given back to its supplier in the period is there with 0.
enum class GivenBack
{
    Absent,
    Listed
};
QHash<QString, double> PeriodSoldQuantities(const TDataMod& data, const QDate& from,
                                            const QDate& to, const QStringList& items = {},
                                            GivenBack givenBack = GivenBack::Absent);

// The store given, or every store, in number order: key and name.
QList<std::pair<QString, QString>> storesByNumber(const TDataMod& data, const QString& store = {});

} // namespace StockReportRules

// The kind of a document line in the movement reports, from its header.
struct LineKind
{
    QString billNumber; // the header's num, or "." for a transfer
    QString text; // "اول مدة", "مناقلة من", "مناقلة إلى", "مبيع" or "شراء"

    static LineKind of(const QString& cguid, int num, int typef);
};
