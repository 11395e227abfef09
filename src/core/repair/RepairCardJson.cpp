/*
 * Turns a script's JSON repair card into a RepairCard, and a loaded card back into JSON. Reading
 * goes through ObjectReader: each field is taken by name, each list element gets its own reader,
 * and refuseUnread at the end of each object refuses any field no read touched. Every field a card
 * accepts must therefore be read before that call. Writing uses the same names and adds num,
 * closed, bill and total, and it writes closed where reading takes close.
 */
#include "RepairCardJson.h"

#include "core/documents/JsonObjectReader.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace {

// The index order is the mapping: paymentType 0 is cash and 1 is deferred, both when reading and
// when writing; on writing, any other type gives QList::value's default, an empty string.
const QStringList PaymentNames{u"cash"_s, u"deferred"_s};

// One element of a list, every field of it known.
template <typename Element, typename ReadFields> auto elementReader(ReadFields readFields)
{
    // Each element gets a reader at its own path so that a failure names that element, and
    // refuseUnread after its fields refuses extra keys inside it.
    return [readFields](const QJsonValue& value, const QString& path) {
        ObjectReader r(value, path);
        const Element element = readFields(r);
        r.refuseUnread();
        return element;
    };
}

RepairPart readPart(ObjectReader& r)
{
    // A part must name an item (requiredKey). Guid, row, count and price may be absent, and an
    // absent row becomes 0, which saving later replaces with the line's place.
    return {r.key(u"guid"_s), r.integer(u"row"_s).value_or(0), r.requiredKey(u"item"_s),
            r.number(u"count"_s), r.number(u"price"_s)};
}

RepairWork readWork(ObjectReader& r)
{
    return {r.key(u"guid"_s), r.integer(u"row"_s).value_or(0), r.key(u"technician"_s),
            r.key(u"work"_s), r.number(u"charge"_s),           r.text(u"notes"_s)};
}

RepairAccessory readAccessory(ObjectReader& r)
{
    return {r.key(u"guid"_s), r.integer(u"row"_s).value_or(0), r.text(u"name"_s)};
}

// An absent or empty time is midnight. Any other text must parse with the HH:mm format, or the
// reader fails on that field.
QTime timeOf(ObjectReader& reader, const QString& field)
{
    const QString text = reader.text(field);
    if (text.isEmpty())
        return QTime(0, 0);
    const QTime time = QTime::fromString(text, u"HH:mm"_s);
    if (!time.isValid())
        reader.fail(u"must be a time HH:mm"_s, field);
    return time;
}

} // namespace

RepairCard RepairCardFromJson(const QByteArray& json, const QDate& today)
{
    ObjectReader reader = ObjectReader::parsed(json);
    RepairCard card;
    card.guid = reader.key(u"guid"_s);
    card.customer = reader.key(u"customer"_s);
    card.device = reader.key(u"device"_s);
    card.brand = reader.key(u"brand"_s);
    card.model = reader.key(u"model"_s);
    card.fault = reader.key(u"fault"_s);
    card.store = reader.key(u"store"_s);
    card.wagesItem = reader.key(u"wagesItem"_s);
    // An absent or empty payment means cash; any text other than the two names fails.
    const QString payment = reader.text(u"payment"_s);
    if (!payment.isEmpty() && !PaymentNames.contains(payment))
        reader.fail(u"must be cash or deferred"_s, u"payment"_s);
    card.paymentType = payment == u"deferred"_s ? 1 : 0;
    // Each absent date defaults to `today`, which the caller may pass to make results repeatable.
    card.received = reader.date(u"received"_s, today);
    card.receivedTime = timeOf(reader, u"receivedTime"_s);
    card.promised = reader.date(u"promised"_s, today);
    card.delivered = reader.date(u"delivered"_s, today);
    // An absent state is Waiting (2). The range 0..3 is not checked here; saving checks it.
    card.workState = reader.integer(u"state"_s).value_or(RepairAlerts::Waiting);
    card.discount = reader.number(u"discount"_s);
    card.profit = reader.number(u"profit"_s);
    card.notes = reader.text(u"notes"_s);
    card.serials = reader.text(u"serials"_s);
    // close is a request to close the card on save; the written form instead reports the stored
    // closed flag.
    card.close = reader.boolean(u"close"_s);
    card.parts = reader.list<RepairPart>(u"parts"_s, elementReader<RepairPart>(readPart));
    card.works = reader.list<RepairWork>(u"works"_s, elementReader<RepairWork>(readWork));
    card.accessories = reader.list<RepairAccessory>(u"accessories"_s,
                                                    elementReader<RepairAccessory>(readAccessory));
    // Must stay after every read above: any top-level field not read by then is refused here.
    reader.refuseUnread();
    return card;
}

// Dates are written in ISO form and the time as HH:mm, the same forms RepairCardFromJson reads.
// Amounts pass through jsonNumber.
QJsonObject RepairCardToJson(const LoadedRepairCard& loaded)
{
    const RepairCard& card = loaded.card;
    QJsonArray parts;
    for (const RepairPart& p : card.parts)
        parts.append(QJsonObject{{u"guid"_s, p.guid},
                                 {u"row"_s, p.row},
                                 {u"item"_s, p.item},
                                 {u"count"_s, jsonNumber(p.count)},
                                 {u"price"_s, jsonNumber(p.price)}});
    QJsonArray works;
    for (const RepairWork& w : card.works)
        works.append(QJsonObject{{u"guid"_s, w.guid},
                                 {u"row"_s, w.row},
                                 {u"technician"_s, w.technician},
                                 {u"work"_s, w.work},
                                 {u"charge"_s, jsonNumber(w.charge)},
                                 {u"notes"_s, w.notes}});
    QJsonArray accessories;
    for (const RepairAccessory& a : card.accessories)
        accessories.append(
            QJsonObject{{u"guid"_s, a.guid}, {u"row"_s, a.row}, {u"name"_s, a.name}});
    const auto iso = [](const QDate& date) { return date.toString(Qt::ISODate); };
    // num, closed, bill and total are output only, and wagesItem is not written.
    // RepairCardFromJson reads none of those four keys, so they must be dropped before an object
    // is sent back.
    return {{u"guid"_s, card.guid},
            {u"num"_s, loaded.number},
            {u"customer"_s, card.customer},
            {u"device"_s, card.device},
            {u"brand"_s, card.brand},
            {u"model"_s, card.model},
            {u"fault"_s, card.fault},
            {u"store"_s, card.store},
            {u"payment"_s, PaymentNames.value(card.paymentType)},
            {u"received"_s, iso(card.received)},
            {u"receivedTime"_s, card.receivedTime.toString(u"HH:mm"_s)},
            {u"promised"_s, iso(card.promised)},
            {u"delivered"_s, iso(card.delivered)},
            {u"state"_s, card.workState},
            {u"discount"_s, jsonNumber(card.discount)},
            {u"profit"_s, jsonNumber(card.profit)},
            {u"notes"_s, card.notes},
            {u"serials"_s, card.serials},
            {u"closed"_s, loaded.closed},
            {u"bill"_s, loaded.bill},
            {u"total"_s, loaded.total},
            {u"parts"_s, parts},
            {u"works"_s, works},
            {u"accessories"_s, accessories}};
}
