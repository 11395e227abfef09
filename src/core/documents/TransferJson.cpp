/*
 * Converts transfer documents between JSON and TransferDocument through ObjectReader, which names
 * a bad field by its path and refuses fields nobody read. Reading normalizes keys, keeps the
 * quantity as text and takes `today` when the date is missing. Writing adds the loaded names of
 * the item, the unit and both stores, the transfer's number and, only when one is set, the
 * read-only reason.
 */
#include "TransferJson.h"

#include "JsonObjectReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

using namespace Qt::Literals::StringLiterals;

namespace {

TransferLine readLine(const QJsonValue& value, const QString& path)
{
    ObjectReader reader(value, path);
    TransferLine line;
    line.guid = reader.key(u"guid"_s);
    // Only the item is required; a missing line key or unit stays empty.
    line.item = reader.requiredKey(u"item"_s);
    line.unit = reader.key(u"unit"_s);
    line.quantity = reader.number(u"quantity"_s);
    line.notes = reader.text(u"notes"_s);
    reader.refuseUnread();
    return line;
}

} // namespace

TransferDocument TransferFromJson(const QByteArray& json, const QDate& today)
{
    ObjectReader reader = ObjectReader::parsed(json);
    TransferDocument document;
    document.guid = reader.key(u"guid"_s);
    document.from = reader.key(u"from"_s);
    document.to = reader.key(u"to"_s);
    document.date = reader.date(u"date"_s, today);
    document.notes = reader.text(u"notes"_s);
    // Each element is read under a path such as lines[2], so a bad item in the third line is
    // reported as "lines[2].item".
    document.lines = reader.list<TransferLine>(u"lines"_s, readLine);
    reader.refuseUnread();
    return document;
}

QJsonObject TransferToJson(const LoadedTransfer& transfer)
{
    const TransferDocument& document = transfer.document;
    QJsonArray lines;
    for (const LoadedTransferLine& loaded : transfer.lines) {
        // jsonNumber turns the quantity text into a number where it parses, into Undefined when it
        // is blank, and otherwise leaves it as text.
        lines.append(QJsonObject{{u"guid"_s, loaded.line.guid},
                                 {u"item"_s, loaded.line.item},
                                 {u"itemName"_s, loaded.itemName},
                                 {u"unit"_s, loaded.line.unit},
                                 {u"unitName"_s, loaded.unitName},
                                 {u"quantity"_s, jsonNumber(loaded.line.quantity)},
                                 {u"notes"_s, loaded.line.notes}});
    }
    QJsonObject object{{u"guid"_s, document.guid},
                       {u"num"_s, transfer.number},
                       {u"from"_s, document.from},
                       {u"fromName"_s, transfer.fromName},
                       {u"to"_s, document.to},
                       {u"toName"_s, transfer.toName},
                       {u"date"_s, document.date.toString(Qt::ISODate)},
                       {u"notes"_s, document.notes},
                       {u"lines"_s, lines}};
    if (!transfer.readOnlyReason.isEmpty())
        object.insert(u"readOnly"_s, transfer.readOnlyReason);
    return object;
}
