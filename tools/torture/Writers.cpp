#include "Writers.h"

#include "AdminProcess.h"
#include "Shop.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <optional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

WriterContext::WriterContext(const AdminProcess& adminProcess, const Site& writtenSite,
                             const QString& fileFolder, quint32 seed)
    : admin(adminProcess), site(writtenSite), random(seed), m_folder(fileFolder)
{
    QDir().mkpath(m_folder);
}

QString WriterContext::newFile(const QString& name)
{
    return u"%1/%2-%3"_s.arg(m_folder).arg(++m_files).arg(name);
}

QString WriterContext::writeDocument(const QJsonObject& document)
{
    const QString path = newFile(u"document.json"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(QJsonDocument(document).toJson()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

QList<QJsonObject> WriterContext::setUp(const QStringList& arguments) const
{
    return admin.runOrThrow(site.home, arguments);
}

namespace {

// Documents the driver saved say so in their notes.
const QString DriverNote = u"reliability run"_s;
const QString EveryPriceKind = u"wholesale,retail,half-wholesale"_s;

QString pick(WriterContext& context, const QStringList& keys)
{
    return keys.at(context.random.bounded(int(keys.size())));
}

// One to three lines of different items, each of one to four of the item's default unit; a
// transfer's lines have no price.
QJsonArray lines(WriterContext& context, const ShopKeys& shop, std::optional<double> price)
{
    QStringList items = shop.items;
    const int count = std::min(int(items.size()), context.random.bounded(1, 4));
    QJsonArray lines;
    for (int i = 0; i < count; ++i) {
        QJsonObject line{{u"item"_s, items.takeAt(context.random.bounded(int(items.size())))},
                         {u"quantity"_s, context.random.bounded(1, 5)}};
        if (price)
            line.insert(u"price"_s, *price);
        lines.append(line);
    }
    return lines;
}

QJsonObject saleDocument(WriterContext& context, const QString& kind)
{
    const ShopKeys shop = Shop::keys(context.site);
    return {{u"kind"_s, kind},
            {u"party"_s, pick(context, shop.customers)},
            {u"store"_s, pick(context, shop.stores)},
            {u"notes"_s, DriverNote},
            {u"lines"_s, lines(context, shop, 12.5)}};
}

// A deferred purchase with a down payment: its payment row is written with the invoice.
QJsonObject purchaseDocument(WriterContext& context)
{
    const ShopKeys shop = Shop::keys(context.site);
    return {{u"kind"_s, u"purchase"_s},
            {u"party"_s, pick(context, shop.suppliers)},
            {u"store"_s, pick(context, shop.stores)},
            {u"payment"_s, u"deferred"_s},
            {u"downPayment"_s, 5},
            {u"notes"_s, DriverNote},
            {u"lines"_s, lines(context, shop, 9.75)}};
}

QJsonObject transferDocument(WriterContext& context)
{
    const ShopKeys shop = Shop::keys(context.site);
    QStringList stores = shop.stores;
    const QString from = stores.takeAt(context.random.bounded(int(stores.size())));
    return {{u"from"_s, from},
            {u"to"_s, pick(context, stores)},
            {u"notes"_s, DriverNote},
            {u"lines"_s, lines(context, shop, std::nullopt)}};
}

// Saves the document to the end and gives its key.
QString savedDocument(WriterContext& context, const QJsonObject& document)
{
    const QList<QJsonObject> answer =
        context.setUp({u"document"_s, u"save"_s, context.writeDocument(document)});
    const QString guid = answer.isEmpty() ? QString() : answer.first().value(u"guid"_s).toString();
    if (guid.isEmpty())
        throw std::runtime_error("document save gave no key");
    return guid;
}

QStringList saveSale(WriterContext& context)
{
    return {u"document"_s, u"save"_s, context.writeDocument(saleDocument(context, u"sale"_s))};
}

QStringList savePurchase(WriterContext& context)
{
    return {u"document"_s, u"save"_s, context.writeDocument(purchaseDocument(context))};
}

QStringList deleteSavedSale(WriterContext& context)
{
    return {u"document"_s, u"delete"_s, savedDocument(context, saleDocument(context, u"sale"_s))};
}

QStringList executeSavedOrder(WriterContext& context)
{
    return {u"document"_s, u"execute"_s,
            savedDocument(context, saleDocument(context, u"sale-order"_s))};
}

QStringList saveTransfer(WriterContext& context)
{
    return {u"transfer"_s, u"save"_s, context.writeDocument(transferDocument(context))};
}

QStringList changeEveryPrice(WriterContext&)
{
    return {u"prices"_s, u"change"_s,  u"--increase"_s, u"--percent"_s,
            u"1"_s,      u"--kinds"_s, EveryPriceKind};
}

QStringList adjustCashBox(WriterContext& context)
{
    return {u"cash-box"_s,
            u"adjust"_s,
            context.random.bounded(2) == 0 ? u"--increase"_s : u"--decrease"_s,
            QString::number(context.random.bounded(1, 100)) + u".25"_s,
            u"--notes"_s,
            DriverNote};
}

// Takes a backup now and puts back the one taken the time before (this one the first time), so
// that the restore replaces rows that changed in between.
QStringList restoreEarlierBackup(WriterContext& context)
{
    const QString backup = context.newFile(u"backup.vxb"_s);
    context.setUp({u"backup"_s, backup});
    const QString restored = context.restorePoint.isEmpty() ? backup : context.restorePoint;
    context.restorePoint = backup;
    return {u"restore"_s, restored, u"--yes"_s};
}

QStringList carryOverToday(WriterContext&)
{
    return {u"carry-over"_s, u"--date"_s, QDate::currentDate().toString(Qt::ISODate), u"--yes"_s};
}

} // namespace

const QList<Writer>& writers()
{
    static const QList<Writer> table{
        {u"sale"_s, false, saveSale},
        {u"purchase"_s, false, savePurchase},
        {u"deletion"_s, false, deleteSavedSale},
        {u"order-execution"_s, false, executeSavedOrder},
        {u"transfer"_s, false, saveTransfer},
        {u"price-change"_s, false, changeEveryPrice},
        {u"cash-box"_s, false, adjustCashBox},
        {u"restore"_s, false, restoreEarlierBackup},
        {u"carry-over"_s, true, carryOverToday},
    };
    return table;
}
