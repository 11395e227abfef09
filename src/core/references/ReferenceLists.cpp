/*
 * Loads and saves the two fixed-size reference grids, currencies in Currency00 and insurers in
 * Taameen00, and the store card in Depot00. Both grids share checkLines() and saveGrid(), and a
 * GridTable holds what tells them apart. Every row is checked before the transaction opens; then
 * rows with a key are updated and new rows with a name are inserted. Loading maps stored rows onto
 * the GridRows numbered rows, differently for each grid. saveStore() checks the boxes first, then
 * the number inside a transaction, and returns the store's key.
 */
#include "ReferenceLists.h"

#include "core/catalogue/CategoryStore.h"
#include "core/db/DbQuery.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Numbering.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"

#include <QSet>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// NumberExists breaks out to the text returned after the switch, which also covers any value
// outside the enum.
QString storeRefusal(StoreNotSaved::Reason reason)
{
    using Reason = StoreNotSaved::Reason;
    switch (reason) {
    case Reason::NoNumber:
        return u"ادخل رقم المستودع"_s;
    case Reason::NoName:
        return u"ادخل اسم المستودع"_s;
    case Reason::NotAWholeNumber:
        return u"رقم المستودع يجب أن يكون عدداً صحيحاً"_s;
    case Reason::NumberExists:
        break;
    }
    return u"This Number Is Existing"_s;
}

} // namespace

// The message names the 1-based row, the column caption and the trimmed text.
InvalidGridValue::InvalidGridValue(int gridRow, const QString& columnCaption, const QString& text)
    : Refusal(u"السطر %1: \"%2\" يجب أن يكون رقماً، و«%3» ليس رقماً.\nلم يحفظ شيء."_s.arg(
          QString::number(gridRow), columnCaption, text.trimmed())),
      m_gridRow(gridRow)
{
}

StoreNotSaved::StoreNotSaved(Reason reason) : Refusal(storeRefusal(reason)), m_reason(reason) {}

namespace ReferenceLists {

namespace {

// What tells the two reference grids apart.
struct GridTable
{
    // The caption InvalidGridValue names.
    QString valueCaption;
    // Stored when the value box is empty.
    double emptyValue;
    QString update;        // name, value, key
    QString insert;        // key, name, value, number
    QString storedNumbers; // set when a new row must not take a stored row's number
};

// New currencies skip the numbers already stored.
const GridTable Currencies{
    u"القيمة"_s,
    1.0, // the neutral rate
    u"update Currency00 set curname= :a0,balleb= :a1 where guid= :a2"_s,
    u"insert into Currency00(guid,curname,balleb,num)values(:a0,:a1,:a2,:a3)"_s,
    u"select num from Currency00 where num is not null"_s,
};

// With no storedNumbers query, a new insurer takes its grid row's number as it is, even when a
// stored insurer already has it.
const GridTable Insurers{
    u"رصيد افتتاحي"_s,
    0.0,
    u"update Taameen00 set tname= :a0,amount= :a1 where guid= :a2"_s,
    u"insert into Taameen00(guid,tname,amount,tnum)values(:a0,:a1,:a2,:a3)"_s,
    {},
};

struct CheckedLine
{
    QString guid;
    QString name;
    double value;
    int number;
};

QList<ReferenceLine> numberedRows()
{
    // Row i holds number i + 1, so an empty grid is numbered 1 to GridRows.
    QList<ReferenceLine> rows(GridRows);
    for (int row = 0; row < GridRows; ++row)
        rows[row].number = row + 1;
    return rows;
}

QList<CheckedLine> checkLines(const QList<ReferenceLine>& lines, const GridTable& table)
{
    QList<CheckedLine> checked;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ReferenceLine& line = lines.at(i);
        const QString guid = Guid::normalize(line.guid);
        // A row with neither a key nor a name is skipped. A stored row whose name was emptied is
        // still updated, because names are not checked.
        if (guid.isEmpty() && line.name.trimmed().isEmpty())
            continue;
        // An empty box takes the table's empty value: 1.0 as a currency's rate, 0 as an insurer's
        // opening balance.
        std::optional<double> value = table.emptyValue;
        if (!line.value.trimmed().isEmpty())
            value = DisplayFormat::parseNumber(line.value);
        // i is the position in `lines`, so the first line is reported as row 1. The first failing
        // line refuses the whole save.
        if (!value || !std::isfinite(*value))
            throw InvalidGridValue(int(i) + 1, table.valueCaption, line.value);
        checked << CheckedLine{guid, line.name, *value, line.number};
    }
    return checked;
}

QSet<int> storedNumbers(const TDataMod& data, const GridTable& table)
{
    QSet<int> numbers;
    if (table.storedNumbers.isEmpty())
        return numbers;
    DbQuery query = data.query(table.storedNumbers);
    query.exec();
    while (query.next())
        numbers.insert(query.integer(0));
    return numbers;
}

void saveGrid(const TDataMod& data, const GridTable& table, const QList<ReferenceLine>& lines)
{
    const QList<CheckedLine> checked = checkLines(lines, table);
    Transaction transaction(data.db(), data.dialect());
    // Stored numbers are read inside the transaction, before any insert.
    QSet<int> taken = storedNumbers(data, table);
    for (const CheckedLine& line : checked) {
        if (!line.guid.isEmpty()) {
            data.query(table.update).bindAll(line.name, line.value, line.guid).exec();
            continue;
        }
        // For example, a new currency on row 3 when 3 and 4 are stored gets 5. Then 5 is marked as
        // taken, so a later new row skips it too.
        int number = line.number;
        if (!table.storedNumbers.isEmpty()) {
            while (taken.contains(number))
                ++number;
            taken.insert(number);
        }
        data.query(table.insert).bindAll(Guid::create(), line.name, line.value, number).exec();
    }
    transaction.commit();
}

ReferenceLine readLine(const DbQuery& query)
{
    // Both grid selects return guid, name, value and number in that order. The value is turned
    // into its display text.
    return {query.integer(3), query.text(1), DisplayFormat::number(query.number(2)), query.guid(0)};
}

// Places `line` on the first row without a stored one, keeping its own number. Row 1 stays for
// the reference currency.
void placeOnFreeRow(QList<ReferenceLine>& rows, const ReferenceLine& line)
{
    // Starts at the second row. A line that finds no free row is not placed on the grid.
    for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
        if (row->guid.isEmpty()) {
            *row = line;
            return;
        }
    }
}

const QString StoreSelect = u"select guid,num,dname,notes,nnum from Depot00 "_s;

template <typename... Values>
std::optional<StoreRecord> oneStore(const TDataMod& data, const QString& rest,
                                    const Values&... values)
{
    // Only the first row, in the order `rest` gives, is returned.
    DbQuery query = data.query(StoreSelect + rest + u" limit 1"_s);
    query.bindAll(values...).exec();
    if (!query.next())
        return std::nullopt;
    return StoreRecord{query.guid(0), query.text(1), query.text(2), query.text(3),
                       query.integer(4)};
}

} // namespace

QList<ReferenceLine> currencyGrid(const TDataMod& data)
{
    DbQuery query = data.query(
        u"select guid,curname,coalesce(balleb,1),num from Currency00 order by num,guid"_s);
    query.exec();
    QList<ReferenceLine> rows = numberedRows();
    QList<ReferenceLine> elsewhere;
    while (query.next()) {
        const ReferenceLine line = readLine(query);
        // A currency goes on its own row when its number is in range and the row is still free.
        // Duplicates and out-of-range numbers are placed only after all own-row placements, so
        // they never take a row that a later currency owns. For example, of two currencies
        // numbered 2, the first in key order gets row 2 and the other gets the first free row
        // after row 1.
        const bool ownRowFree =
            line.number >= 1 && line.number <= GridRows && rows.at(line.number - 1).guid.isEmpty();
        if (ownRowFree)
            rows[line.number - 1] = line;
        else
            elsewhere << line;
    }
    for (const ReferenceLine& line : elsewhere)
        placeOnFreeRow(rows, line);
    return rows;
}

void saveCurrencies(const TDataMod& data, const QList<ReferenceLine>& lines)
{
    saveGrid(data, Currencies, lines);
}

std::optional<double> referenceCurrencyRate(const TDataMod& data)
{
    const QVariant rate =
        scalar(data.db(), u"select coalesce(balleb,1) from Currency00 where num= :a0"_s,
               ReferenceCurrencyNumber);
    // An invalid result is reported as nullopt. A stored null rate reads as 1.
    if (!rate.isValid())
        return std::nullopt;
    return rate.toDouble();
}

QList<ReferenceLine> insurerGrid(const TDataMod& data)
{
    DbQuery query = data.query(u"select guid,tname,coalesce(amount,0),tnum from Taameen00 "
                               u"order by tnum,guid"_s);
    query.exec();
    QList<ReferenceLine> rows = numberedRows();
    // Insurers fill the rows from the top in tnum order, one per row whatever their number.
    // Insurers beyond GridRows are not read.
    for (ReferenceLine& row : rows) {
        if (!query.next())
            break;
        const int ownNumber = row.number;
        row = readLine(query);
        // An insurer with a null tnum keeps the number of the row it landed on.
        if (query.isNull(3))
            row.number = ownNumber;
    }
    return rows;
}

void saveInsurers(const TDataMod& data, const QList<ReferenceLine>& lines)
{
    saveGrid(data, Insurers, lines);
}

std::optional<StoreRecord> walkStores(const TDataMod& data, CardStep step, const CardPosition& from)
{
    // Steps through Depot00 in nnum order with no filter. The key it returns is reloaded by
    // oneStore().
    const std::optional<QString> key = CardWalk{u"Depot00"_s, u"nnum"_s}.step(data, step, from);
    return key ? oneStore(data, u"where guid= :a0"_s, *key) : std::nullopt;
}

std::optional<StoreRecord> findStore(const TDataMod& data, const QString& number)
{
    // A whole number matches either the num text or nnum, while other text matches the num text
    // only. Both queries order by nnum, then key.
    if (const std::optional<int> value = CategoryStore::parseNumber(number))
        return oneStore(data, u"where num= :a0 or nnum= :a1 order by nnum,guid"_s, number, *value);
    return oneStore(data, u"where num= :a0 order by nnum,guid"_s, number);
}

std::optional<StoreRecord> mainStore(const TDataMod& data)
{
    return oneStore(data, u"where nnum= :a0 order by guid"_s, MainStoreNumber);
}

QString saveStore(const TDataMod& data, const StoreRecord& record)
{
    if (record.number.trimmed().isEmpty())
        throw StoreNotSaved(StoreNotSaved::Reason::NoNumber);
    if (record.name.trimmed().isEmpty())
        throw StoreNotSaved(StoreNotSaved::Reason::NoName);
    const std::optional<int> number = CategoryStore::parseNumber(record.number);
    if (!number)
        throw StoreNotSaved(StoreNotSaved::Reason::NotAWholeNumber);
    // num stores the digits QString::number gives for the parsed value, so num and nnum hold the
    // same number.
    const QString digits = QString::number(*number);
    QString guid = Guid::normalize(record.guid);

    Transaction transaction(data.db(), data.dialect());
    // Checked inside the transaction and excluding the store's own key, so an edited store may
    // keep its number.
    if (cardNumberTaken(data, u"Depot00"_s, u"num"_s, u"nnum"_s, *number, guid))
        throw StoreNotSaved(StoreNotSaved::Reason::NumberExists);
    if (guid.isEmpty()) {
        guid = Guid::create();
        data.query(u"insert into Depot00(guid,dname,num,notes,nnum)values(:a0,:a1,:a2,:a3,:a4)"_s)
            .bindAll(guid, record.name, digits, record.notes, *number)
            .exec();
    } else {
        data.query(u"update Depot00 set dname= :a0,num= :a1,notes= :a2,nnum= :a3 where guid= :a4"_s)
            .bindAll(record.name, digits, record.notes, *number, guid)
            .exec();
    }
    transaction.commit();
    return guid;
}

} // namespace ReferenceLists
