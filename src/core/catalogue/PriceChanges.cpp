#include "PriceChanges.h"

#include "core/db/DbQuery.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"
#include "core/db/WriteTransaction.h"
#include "core/setup/HomeFolder.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

using namespace Qt::Literals::StringLiterals;

// Why no single "update mat00 set salp=round(salp*...)": the prices must come out exactly as
// round3 gives them (halves to even, on the double computed the same way), and neither engine
// has that rounding (SQLite's round() takes halves away from zero). So the prices of the chosen
// items are read in one query, computed here, and each changed item is written by one prepared
// statement, all inside one transaction: one commit for the whole run, which keeps 50,000 items
// to seconds, and a refusal found on any item leaves every price as it was.

namespace PriceChanges {

namespace {

struct KindColumns
{
    PriceKind kind;
    QStringList columns;
};

// The only columns these changes ever write; never taken from input.
const QList<KindColumns>& kindColumns()
{
    static const QList<KindColumns> kinds{
        {PriceKind::Wholesale, {u"price1"_s, u"price2"_s, u"price3"_s}},
        {PriceKind::Retail, {u"salp"_s, u"salp2"_s, u"salp3"_s}},
        {PriceKind::HalfWholesale, {u"priceH1"_s, u"priceH2"_s, u"priceH3"_s}},
    };
    return kinds;
}

const QStringList RescaledColumns{u"salp"_s,    u"priceH1"_s, u"salp2"_s,
                                  u"priceH2"_s, u"salp3"_s,   u"priceH3"_s};

// Which items a run reads: a condition on mat00 with at most one key bound.
struct Scope
{
    QString condition; // empty: every item
    QString key;
};

struct ItemPrices
{
    QString guid;
    QString name;
    QList<double> prices; // in the order of the columns read
};

double parsedValue(const QString& text, const QString& missing, const QString& notANumber,
                   const QString& notPositive)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        throw Refused(missing);
    const std::optional<double> value = DisplayFormat::parseNumber(typed);
    if (!value || !std::isfinite(*value))
        throw Refused(notANumber.arg(typed));
    if (*value <= 0)
        throw Refused(notPositive);
    return *value;
}

bool exists(const TDataMod& data, const QString& table, const QString& guid)
{
    return scalar(data.db(), u"select 1 from %1 where guid=?"_s.arg(table), guid).isValid();
}

// The key of a looked-up choice; empty when nothing was chosen. Text without a known key is
// refused, so that a name typed and never looked up does not stand for "every item".
QString chosenKey(const TDataMod& data, const QString& table, const QString& guid,
                  const QString& name, const QString& unknown)
{
    const QString key = Guid::normalize(guid);
    if (Guid::isNone(key)) {
        if (!name.trimmed().isEmpty())
            throw Refused(unknown.arg(name.trimmed()));
        return {};
    }
    if (!Guid::isValid(key) || !exists(data, table, key))
        throw Refused(unknown.arg(name.trimmed().isEmpty() ? guid.trimmed() : name.trimmed()));
    return key;
}

QString chosenCategory(const TDataMod& data, const QString& guid, const QString& name)
{
    return chosenKey(data, u"Category00"_s, guid, name,
                     u"الصنف «%1» غير معروف، اختره من القائمة"_s);
}

QList<ItemPrices> readPrices(const TDataMod& data, const QStringList& columns, const Scope& scope)
{
    DbQuery query = data.query(u"select guid,matname,%1 from mat00%2"_s.arg(
        columns.join(u','),
        scope.condition.isEmpty() ? QString() : u" where "_s + scope.condition));
    if (!scope.key.isEmpty())
        query.bind(scope.key);
    query.readToTheEndFirst().exec();
    QList<ItemPrices> items;
    while (query.next()) {
        ItemPrices item{query.text(0), query.text(1), {}}; // the key as stored
        item.prices.reserve(columns.size());
        for (qsizetype column = 0; column < columns.size(); ++column)
            item.prices.append(query.number(int(column) + 2)); // an empty price counts as 0
        items.append(std::move(item));
    }
    return items;
}

constexpr qsizetype ItemsPerProgressStep = 250;

void writePrices(const TDataMod& data, const QStringList& columns, const QList<ItemPrices>& items,
                 const Progress& progress)
{
    QStringList assignments;
    for (const QString& column : columns)
        assignments << column + u"=?"_s;
    const QString statement = u"update mat00 set %1 where guid=?"_s.arg(assignments.join(u','));
    for (qsizetype done = 0; done < items.size(); ++done) {
        if (progress && done % ItemsPerProgressStep == 0 && !progress(int(done), int(items.size())))
            throw Refused(CancelledMessage);
        const ItemPrices& item = items.at(done);
        DbQuery update = data.query(statement); // prepared once, kept for the next item
        for (const double price : item.prices)
            update.bind(price);
        update.bind(item.guid).exec();
    }
}

// Reads the scope's prices, computes each with `next` and writes the items whose prices differ;
// returns how many those are. `check` sees each item's new prices before anything is written.
int rewritePrices(
    const TDataMod& data, const QStringList& columns, const Scope& scope,
    const std::function<double(double)>& next,
    const std::function<void(const ItemPrices& before, const ItemPrices& after)>& check,
    const Progress& progress)
{
    QList<ItemPrices> changed;
    for (const ItemPrices& item : readPrices(data, columns, scope)) {
        ItemPrices after = item;
        std::transform(item.prices.cbegin(), item.prices.cend(), after.prices.begin(), next);
        check(item, after);
        if (after.prices != item.prices)
            changed.append(std::move(after));
    }
    writePrices(data, columns, changed, progress);
    return int(changed.size());
}

double keptRate(const TDataMod& data)
{
    return scalar(data.db(), u"select ExchangeRate from Option_Table"_s).toDouble();
}

void keepRate(const TDataMod& data, double rate)
{
    data.query(u"update Option_Table set ExchangeRate=?"_s).bind(rate).exec();
}

double rateFromFile(const HomeFolder& home)
{
    QFile file(home.file(RateFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const QString firstLine = QString::fromUtf8(file.readLine()).trimmed();
    const std::optional<double> rate = DisplayFormat::parseNumber(firstLine);
    return rate && std::isfinite(*rate) && *rate > 0 ? *rate : 0;
}

bool sameRate(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b));
}

} // namespace

QString progressLabel(int done, int total)
{
    return u"تعديل اسعار المواد: %1 من %2"_s.arg(done).arg(total);
}

int change(const TDataMod& data, const ChangeRequest& request, const Progress& progress)
{
    const bool percentage = request.measure == Measure::Percentage;
    const double value =
        percentage ? parsedValue(request.value, NoPercentageMessage, u"النسبة «%1» ليست رقماً"_s,
                                 u"يجب ان تكون النسبة اكبر من الصفر"_s)
                   : parsedValue(request.value, NoAmountMessage, u"المبلغ «%1» ليس رقماً"_s,
                                 u"يجب ان يكون المبلغ اكبر من الصفر"_s);
    QStringList columns;
    for (const KindColumns& kind : kindColumns())
        if (request.kinds.testFlag(kind.kind))
            columns << kind.columns;
    if (columns.isEmpty())
        throw Refused(NoKindMessage);

    Scope scope;
    const QString item = chosenKey(data, u"mat00"_s, request.itemGuid, request.itemName,
                                   u"المادة «%1» غير معروفة، اخترها من القائمة"_s);
    const QString category = chosenCategory(data, request.categoryGuid, request.categoryName);
    if (!item.isEmpty())
        scope = {u"guid=?"_s, item};
    else if (!category.isEmpty())
        scope = {u"catguid=?"_s, category};

    const double sign = request.direction == Direction::Increase ? 1 : -1;
    const auto next = [&](double x) {
        return percentage ? round3(x + sign * x * value / 100) : x + sign * value;
    };
    // Negative prices are never made here; one already stored may only move towards zero.
    const auto check = [](const ItemPrices& before, const ItemPrices& after) {
        for (qsizetype i = 0; i < after.prices.size(); ++i)
            if (after.prices.at(i) < 0 && after.prices.at(i) < before.prices.at(i))
                throw Refused(
                    u"لا يمكن ان يصبح سعر المادة «%1» سالباً، لم يعدل اي سعر"_s.arg(before.name));
    };

    return inWriteTransaction(
        data, [&] { return rewritePrices(data, columns, scope, next, check, progress); });
}

double lastRate(const TDataMod& data, const HomeFolder& home)
{
    if (const double kept = keptRate(data); kept > 0)
        return kept;
    const double fromFile = rateFromFile(home);
    if (fromFile <= 0)
        return 0;
    Transaction transaction(data.db(), data.dialect());
    if (const double kept = keptRate(data); kept > 0) // kept meanwhile by another workstation
        return kept;
    keepRate(data, fromFile);
    transaction.commit();
    return fromFile;
}

int rescale(const TDataMod& data, const RescaleRequest& request, const Progress& progress)
{
    const QString notANumber = u"سعر الصرف «%1» ليس رقماً"_s;
    const QString notPositive = u"يجب ان يكون سعر الصرف اكبر من الصفر"_s;
    const double oldRate = parsedValue(request.oldRate, NoOldRateMessage, notANumber, notPositive);
    const double newRate = parsedValue(request.newRate, NoNewRateMessage, notANumber, notPositive);
    const QString excepted =
        chosenCategory(data, request.exceptCategoryGuid, request.exceptCategoryName);
    // "catguid<>?" alone would also leave out the items without a category.
    const Scope scope =
        excepted.isEmpty() ? Scope{} : Scope{u"(catguid is null or catguid<>?)"_s, excepted};

    return inWriteTransaction(data, [&] {
        // Read under the writer lock: a rescale applied meanwhile elsewhere is not applied twice.
        const double kept = keptRate(data);
        if (kept > 0 && !sameRate(kept, oldRate))
            throw Refused(StaleRateMessage);
        const int changed = rewritePrices(
            data, RescaledColumns, scope, [&](double x) { return round3(newRate * x / oldRate); },
            [](const ItemPrices&, const ItemPrices&) {}, progress);
        keepRate(data, newRate);
        return changed;
    });
}

} // namespace PriceChanges
