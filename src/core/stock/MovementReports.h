#pragma once

#include "core/db/Period.h"
#include "core/reports/ReportDefinition.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class TDataMod;

// The document lines of a period per store: the item movement report ("حركة المادة"), without
// written-off sales, and the damaged items report ("تقرير بالمواد التالفة"), written-off sales
// only. A written-off sale is a sale-side document with a 100 % discount and no insurer.
namespace MovementReports {

enum class Kind
{
    Movement,
    Damaged
};

struct Request
{
    Kind kind = Kind::Movement;
    QString item;  // empty: every item
    QString store; // empty: every store
    QString user;  // empty: any user (the movement report only)
    Period period;
};

struct Line
{
    QString item;
    QString code;
    QString name;
    QString billNumber;  // LineKind
    QString kind;        // LineKind
    double quantity = 0; // ToBaseUnits(round3(amount)): 0 in a unit that is none of the item's
    QDate date;
    double gift = 0;
    bool saleSide = false;
};

struct Store
{
    QString store;
    QString name;
    QList<Line> lines; // by date
    double sold = 0;   // Σ printed quantity of its sale-side lines
    double bought = 0; // Σ printed quantity of its purchase-side lines
};

QString title(Kind kind);
// Every store asked for, by number, lines or not.
QList<Store> read(const TDataMod& data, const Request& request);
ReportDefinition build(const QList<Store>& stores, const Request& request, const QString& itemName,
                       const QDateTime& printedAt);

} // namespace MovementReports
