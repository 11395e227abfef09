/*
 * Builds, for each operation of the admin tool that writes, the arguments that run it, after
 * making the files it reads and running any earlier step it depends on. A WriterContext holds the
 * site, the admin process, the random source and a count of files handed out, so each JSON
 * document or workbook lands on a path of its own in the context's folder. Each prepare function
 * draws stores, parties and items from Shop::keys, may run a preliminary step through setUp
 * (saving the sale to delete, the order to execute or the open repair card, or taking a backup),
 * and returns the arguments of the operation itself. writers() lists them in one static table.
 */
#include "Writers.h"

#include "AdminProcess.h"
#include "Shop.h"
#include "core/reports/Workbook.h"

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
    // A folder that cannot be made is not reported here; it shows up as the first write that
    // throws.
    QDir().mkpath(m_folder);
}

QString WriterContext::newFile(const QString& name)
{
    // The counter is raised before use, so the first file is numbered 1: folder "w" and name
    // "document.json" give "w/1-document.json", then "w/2-document.json".
    return u"%1/%2-%3"_s.arg(m_folder).arg(++m_files).arg(name);
}

QString WriterContext::writeDocument(const QJsonObject& document)
{
    const QString path = newFile(u"document.json"_s);
    QFile file(path);
    // Either an open that fails or a write that returns -1 throws with the path; the file is
    // closed when it leaves scope, before the path is handed on.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(QJsonDocument(document).toJson()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

QString WriterContext::writeWorkbook(const QString& name, const QList<QVariantList>& rows)
{
    Workbook workbook;
    // Rows and columns are counted from 1 in the workbook, so rows.at(0).at(0) goes to row 1,
    // column 1.
    for (qsizetype row = 0; row < rows.size(); ++row)
        for (qsizetype column = 0; column < rows.at(row).size(); ++column) {
            const QVariant& cell = rows.at(row).at(column);
            if (cell.isNull())
                continue;
            if (cell.typeId() == QMetaType::QString)
                workbook.setText(int(row) + 1, int(column) + 1, cell.toString());
            else
                workbook.setNumber(int(row) + 1, int(column) + 1, cell.toDouble());
        }
    const QString path = newFile(name + u".xlsx"_s);
    workbook.save(path);
    return path;
}

QList<QJsonObject> WriterContext::setUp(const QStringList& arguments) const
{
    // The step runs in the site's home; the runOrThrow call means any failure ends the operation
    // with an exception.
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
    // bounded(1, 4) gives 1 to 3 lines, capped at the number of items so a shop with fewer items
    // cannot run out.
    const int count = std::min(int(items.size()), context.random.bounded(1, 4));
    QJsonArray lines;
    for (int i = 0; i < count; ++i) {
        // takeAt removes the picked item from the copy, so no two lines of one document name the
        // same item; bounded(1, 5) gives quantities 1 to 4.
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
    // The source store is taken out of the copy, so the destination is always another store; with
    // two stores it is the other one.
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
    // Only the first answer object is read; an empty answer or one without a guid throws rather
    // than handing on an empty key.
    const QString guid = answer.isEmpty() ? QString() : answer.first().value(u"guid"_s).toString();
    if (guid.isEmpty())
        throw std::runtime_error("document save gave no key");
    return guid;
}

QStringList saveSale(WriterContext& context)
{
    // The save itself is the operation, so nothing runs before it.
    return {u"document"_s, u"save"_s, context.writeDocument(saleDocument(context, u"sale"_s))};
}

QStringList savePurchase(WriterContext& context)
{
    return {u"document"_s, u"save"_s, context.writeDocument(purchaseDocument(context))};
}

QStringList deleteSavedSale(WriterContext& context)
{
    // The sale is saved to the end first; only the deletion of its key is the operation.
    return {u"document"_s, u"delete"_s, savedDocument(context, saleDocument(context, u"sale"_s))};
}

QStringList executeSavedOrder(WriterContext& context)
{
    // A sale order is saved to the end first; executing it by its key is the operation.
    return {u"document"_s, u"execute"_s,
            savedDocument(context, saleDocument(context, u"sale-order"_s))};
}

QStringList saveTransfer(WriterContext& context)
{
    return {u"transfer"_s, u"save"_s, context.writeDocument(transferDocument(context))};
}

QStringList changeEveryPrice(WriterContext&)
{
    // The same 1 percent increase on all three price kinds each time; it uses nothing from the
    // context.
    return {u"prices"_s, u"change"_s,  u"--increase"_s, u"--percent"_s,
            u"1"_s,      u"--kinds"_s, EveryPriceKind};
}

QStringList adjustCashBox(WriterContext& context)
{
    // Either direction with even odds; the amount is 1 to 99 plus ".25", for example 42 gives
    // "42.25".
    return {u"cash-box"_s,
            u"adjust"_s,
            context.random.bounded(2) == 0 ? u"--increase"_s : u"--decrease"_s,
            QString::number(context.random.bounded(1, 100)) + u".25"_s,
            u"--notes"_s,
            DriverNote};
}

// An open repair card with one to three parts, saved to the end; the operation closes it, which
// posts its sale invoice with the stock the invoice moves.
QStringList closeRepairCard(WriterContext& context)
{
    const ShopKeys shop = Shop::keys(context.site);
    const RepairKeys& repair = shop.repair;
    QJsonArray parts;
    // Parts reuse the invoice lines, with quantity renamed to count and every price 7.5.
    for (const QJsonValue& line : lines(context, shop, 7.5))
        parts.append(QJsonObject{{u"item"_s, line[u"item"_s]},
                                 {u"count"_s, line[u"quantity"_s]},
                                 {u"price"_s, line[u"price"_s]}});
    QJsonObject card{{u"customer"_s, pick(context, shop.customers)},
                     {u"device"_s, repair.device},
                     {u"brand"_s, repair.brand},
                     {u"model"_s, repair.model},
                     {u"fault"_s, repair.fault},
                     {u"store"_s, pick(context, shop.stores)},
                     {u"wagesItem"_s, repair.wagesItem},
                     {u"profit"_s, 10},
                     {u"notes"_s, DriverNote},
                     {u"parts"_s, parts},
                     {u"works"_s, QJsonArray{QJsonObject{{u"technician"_s, repair.technician},
                                                         {u"work"_s, repair.work},
                                                         {u"charge"_s, 25}}}}};
    // The card is first saved open; the guid of the first answer is put in the card so the
    // operation saves that same card again, this time closing it.
    const QList<QJsonObject> saved =
        context.setUp({u"repair"_s, u"card"_s, u"save"_s, context.writeDocument(card)});
    card.insert(u"guid"_s, saved.value(0).value(u"guid"_s));
    card.insert(u"close"_s, true);
    return {u"repair"_s, u"card"_s, u"save"_s, context.writeDocument(card)};
}

// Two to five bills of the shop's kinds, saved together.
QStringList saveSundryBills(WriterContext& context)
{
    const ShopKeys shop = Shop::keys(context.site);
    QJsonArray bills;
    // bounded(2, 6) gives two to five bills, each of 1.5 to 499.5.
    for (int i = context.random.bounded(2, 6); i > 0; --i)
        bills.append(QJsonObject{{u"kind"_s, pick(context, shop.expenseKindNames)},
                                 {u"amount"_s, context.random.bounded(1, 500) + 0.5},
                                 {u"notes"_s, DriverNote}});
    return {u"sundries"_s, u"save"_s, context.writeDocument({{u"bills"_s, bills}})};
}

// Parties with numbers no earlier import of the run took, far above the shop's own.
QList<QVariantList> importedParties(int import, int firstNumber)
{
    QList<QVariantList> rows{{u"الرقم"_s, u"الاسم"_s, u"الرصيد"_s}};
    for (int i = 1; i <= 5; ++i)
        rows.append(
            {firstNumber + import * 10 + i, u"حساب منقول %1-%2"_s.arg(import).arg(i), i * 10.5});
    return rows;
}

// New items with their opening quantities, customers and suppliers: all of them, their opening
// stock document and its posted stock, or none.
QStringList importWorkbooks(WriterContext& context)
{
    // Raised before use, so the first import is 1 and its codes run TR1-1 to TR1-20.
    const int import = ++context.imports;
    QList<QVariantList> items{{u"#"_s, u"الرمز"_s, u"الاسم"_s}};
    for (int i = 1; i <= 20; ++i) {
        const QString code = u"TR%1-%2"_s.arg(import).arg(i);
        // A to G: the row, code, names and the first unit; H to O (two more units) empty; P the
        // opening quantity.
        QVariantList row{i, code, u"مادة منقولة "_s + code, code, u"علبة"_s, 2.5, 3.25};
        // The row holds seven values (A to G); resize pads it with null values to index 14, which
        // writeWorkbook leaves empty, so the appended quantity lands at index 15, column P.
        row.resize(15);
        row.append(i);
        items.append(row);
    }
    return {u"import"_s,
            u"--items"_s,
            context.writeWorkbook(u"items"_s, items),
            u"--customers"_s,
            context.writeWorkbook(u"customers"_s, importedParties(import, 500000)),
            u"--suppliers"_s,
            context.writeWorkbook(u"suppliers"_s, importedParties(import, 600000)),
            u"--yes"_s};
}

// Takes a backup now and puts back the one taken the time before (this one the first time), so
// that the restore replaces rows that changed in between.
QStringList restoreEarlierBackup(WriterContext& context)
{
    const QString backup = context.newFile(u"backup.vxb"_s);
    context.setUp({u"backup"_s, backup});
    // The first call puts back the backup it just took; after that each call puts back the
    // previous one: backups 1 and 2 give restores of 1 and 1, backup 3 gives 2.
    const QString restored = context.restorePoint.isEmpty() ? backup : context.restorePoint;
    context.restorePoint = backup;
    return {u"restore"_s, restored, u"--yes"_s};
}

QStringList carryOverToday(WriterContext&)
{
    // The date is today's at preparation time, in ISO form such as 2000-01-31.
    return {u"carry-over"_s, u"--date"_s, QDate::currentDate().toString(Qt::ISODate), u"--yes"_s};
}

} // namespace

const QList<Writer>& writers()
{
    // Built once on the first call and shared afterwards; carry-over is the only writer marked
    // rare.
    static const QList<Writer> table{
        {u"sale"_s, false, saveSale},
        {u"purchase"_s, false, savePurchase},
        {u"deletion"_s, false, deleteSavedSale},
        {u"order-execution"_s, false, executeSavedOrder},
        {u"transfer"_s, false, saveTransfer},
        {u"price-change"_s, false, changeEveryPrice},
        {u"cash-box"_s, false, adjustCashBox},
        {u"sundries"_s, false, saveSundryBills},
        {u"import"_s, false, importWorkbooks},
        {u"repair-posting"_s, false, closeRepairCard},
        {u"restore"_s, false, restoreEarlierBackup},
        {u"carry-over"_s, true, carryOverToday},
    };
    return table;
}
