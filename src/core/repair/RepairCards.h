#pragma once

#include "core/db/Refusal.h"
#include "core/documents/InvoiceSaver.h"
#include "core/repair/RepairAlerts.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

class TDataMod;

// A spare part fitted, as its grid row holds it. Count and price are texts, as typed; the save
// reads and checks them before it writes anything.
struct RepairPart
{
    QString guid; // the stored ConvPart00 row; empty for a new line
    int row = 0;  // the grid row (num); 0: its place in the list
    QString item;
    QString count; // empty reads 0
    QString price; // empty reads 0
};

// A work done by a technician.
struct RepairWork
{
    QString guid; // the stored Charges00 row; empty for a new line
    int row = 0;
    QString technician;
    QString work;
    QString charge; // empty reads 0
    QString notes;
};

// An accessory handed in with the device.
struct RepairAccessory
{
    QString guid; // the stored Additional00 row; empty for a new line
    int row = 0;
    QString name;
};

// A repair card as the card window or a script hands it to the save. The three lists are the
// whole new content: a stored line that is not listed is deleted.
struct RepairCard
{
    QString guid; // empty for a new card
    QString customer;
    QString device; // a category under the devices category
    QString brand;  // a category under the device
    QString model;  // an item of the brand
    QString fault;
    QString store; // the parts are taken from it
    // The item that carries the works into the invoice: a counter default, not stored with
    // the card.
    QString wagesItem;
    int paymentType = 0; // 0 cash, 1 deferred
    QDate received;
    QTime receivedTime;
    QDate promised;
    QDate delivered;
    int workState = RepairAlerts::Waiting;
    QString discount; // a whole amount; empty reads 0
    QString profit;   // the repair profit on top of parts and works; empty reads 0
    QString notes;
    QString serials;
    bool close = false; // close the card: post it as a sale invoice
    QList<RepairPart> parts;
    QList<RepairWork> works;
    QList<RepairAccessory> accessories;
};

struct LoadedRepairCard
{
    RepairCard card;
    int number = 0;
    bool closed = false;
    QString bill; // the sale invoice it was posted to; empty while not posted
    double total = 0;
};

// Which cards a list holds; an empty field does not filter.
struct RepairCardFilter
{
    QString customer;
    std::optional<int> state;
    std::optional<QDate> from; // receipt date, both ends included
    std::optional<QDate> to;
    QString model;
    std::optional<int> number;
};

struct RepairCardRow
{
    QString guid;
    int number = 0;
    QString customerName;
    QDate received;
    int state = RepairAlerts::Waiting;
    bool closed = false;
    double total = 0;
};

// Repair cards (Conserving00 with ConvPart00, Charges00 and Additional00) and their posting as
// sale invoices.
namespace RepairCards {

// A save that wrote nothing; the message says why.
class Refused : public Refusal
{
public:
    using Refusal::Refusal;
};

inline const QString ClosedMessage =
    QStringLiteral("البطاقة مغلقة ومرحلة الى المحاسبة، لا يمكن التعديل عليها");
inline const QString SaveFailedMessage = QStringLiteral("حدث خطأ اثناء الحفظ تأكد من المدخلات");
// Conserving00.GuidBill of a card saved but not posted.
inline const QString NotPostedMarker = QStringLiteral("{00000000-0000-0000-0000-000000000011}");

struct Saved
{
    QString guid;
    int number = 0;
    double total = 0;
    QString bill; // the sale invoice of a closed card; empty otherwise
};

// The card's total: repair profit + Σ count × price + Σ charges − discount. Throws Refused for a
// value that is not a number.
double total(const RepairCard& card);

// Checks everything, then writes the card, its lines (deleting the stored lines no longer
// listed) and, when it closes, its sale invoice with the stock the invoice moves, all in one
// transaction under the writer lock. A new card takes the next number then. A closed card is
// refused, read again under the lock, so that two workstations never post one card twice.
// Throws Refused.
Saved save(const TDataMod& data, const RepairCard& card, const InvoiceSaver::Options& options);

std::optional<LoadedRepairCard> load(const TDataMod& data, const QString& guid);
// The card of that number; empty when there is none.
QString guidOfNumber(const TDataMod& data, int number);
// The cards the filter lets through, in number order.
QList<RepairCardRow> find(const TDataMod& data, const RepairCardFilter& filter);

} // namespace RepairCards
