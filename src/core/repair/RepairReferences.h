#pragma once

#include "core/db/Refusal.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDataMod;

// The repair counter's own lists: technicians, works, the faults known per device with the parts
// and works usually needed for them, the accessories usually handed in with a device, and the
// default delivery time. Each save checks first and writes in one transaction; a new record takes
// the next number under the writer lock.
namespace RepairReferences {

class Refused : public Refusal
{
public:
    using Refusal::Refusal;
};

struct Technician
{
    QString guid; // empty for a new one
    int number = 0;
    QString name;
    QString mobile; // digits; kept as a number, so a leading zero is not kept
    QString address;
    QString notes;
};

struct Work
{
    QString guid;
    int number = 0;
    QString name;
    QString notes;
    QString item; // the item the work relates to; empty for none
};

struct Fault
{
    QString guid;
    int number = 0;
    QString device; // a category under the devices category
    QString shortText;
    QString longText;
};

// A part or a work usually needed for a fault, on the card grid row it stood on.
struct DefaultLine
{
    QString key; // the item or the work
    int row = 0;
};

struct FaultDefaults
{
    QList<DefaultLine> parts;
    QList<DefaultLine> works;
};

struct Saved
{
    QString guid;
    int number = 0;
};

// In number order.
QList<Technician> technicians(const TDataMod& data);
QList<Work> works(const TDataMod& data);
QList<Fault> faults(const TDataMod& data);

// Throws Refused: "ادخل اسم الفني", a mobile that is not digits.
Saved saveTechnician(const TDataMod& data, const Technician& technician);
// Throws Refused: "ادخل اسم العمل".
Saved saveWork(const TDataMod& data, const Work& work);
// Throws Refused: "ادخل الجهاز", "ادخل الوصف المختصر".
Saved saveFault(const TDataMod& data, const Fault& fault);

// Replaces, in one transaction, the fault's parts and works (left alone without a fault) and the
// device's accessories (the names that are not empty, in their order).
void saveDefaults(const TDataMod& data, const QString& fault, const FaultDefaults& defaults,
                  const QString& device, const QStringList& accessories);
FaultDefaults defaultsOf(const TDataMod& data, const QString& fault);
QStringList accessoriesOf(const TDataMod& data, const QString& device);

// The days from receipt to the promised delivery a new card proposes.
int deliveryDays(const TDataMod& data);
// Throws Refused for a negative number of days.
void setDeliveryDays(const TDataMod& data, int days);

} // namespace RepairReferences
