/*
 * Converts goods documents between JSON text and InvoiceDocument, in both directions.
 * InvoiceFromJson parses the text into an ObjectReader and reads the kind first, because the
 * number and party rules depend on the mode. It then reads the header fields and each line through
 * readLine, and ends by refusing any field left unread. InvoiceToJson walks the same fields the
 * other way, writing them through put so that empty texts are left out rather than written empty.
 * The kinds() table is the one mapping between kind names and modes, used by both directions.
 */
#include "InvoiceJson.h"

#include "JsonObjectReader.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pairs a kind name with its mode. The seven names differ from each other, and so do the seven
// modes, so each lookup in either direction has at most one match.
struct Kind
{
    QString name;
    InvoiceMode mode;
};

// Built on first use as a function-local static and shared by InvoiceKindName and
// InvoiceKindFromName.
const std::array<Kind, 7>& kinds()
{
    static const std::array<Kind, 7> table{{
        {u"purchase"_s, InvoiceMode::purchase()},
        {u"sale"_s, InvoiceMode::sale()},
        {u"sale-return"_s, InvoiceMode::saleReturn()},
        {u"purchase-return"_s, InvoiceMode::purchaseReturn()},
        {u"opening-stock"_s, InvoiceMode::openingStock()},
        {u"purchase-order"_s, InvoiceMode::purchaseOrder()},
        {u"sale-order"_s, InvoiceMode::saleOrder()},
    }};
    return table;
}

// Only the text of error messages, so it has to be kept in step with the names in kinds() by hand.
const QString KindList =
    u"purchase, sale, sale-return, purchase-return, opening-stock, purchase-order or sale-order"_s;

// Reads one element of "lines"; `path` locates it in error messages. Only "item" is required, and
// absent fields stay empty. A line carrying a field not read here is refused by refuseUnread at
// the end.
InvoiceLine readLine(const QJsonValue& value, const QString& path)
{
    ObjectReader reader(value, path);
    InvoiceLine line;
    line.guid = reader.key(u"guid"_s);
    line.item = reader.requiredKey(u"item"_s);
    line.quantity = reader.number(u"quantity"_s);
    line.unit = reader.key(u"unit"_s);
    line.price = reader.number(u"price"_s);
    // The JSON name is discountPercent while the line field is discount; lineToJson writes it back
    // under the same JSON name.
    line.discount = reader.number(u"discountPercent"_s);
    line.store = reader.key(u"store"_s);
    line.currency = reader.key(u"currency"_s);
    line.rate = reader.number(u"rate"_s);
    const QDate expiry = reader.date(u"expiry"_s);
    // The expiry is kept as ISO text, so an absent or invalid date becomes an empty text.
    line.expiry = expiry.isValid() ? expiry.toString(Qt::ISODate) : QString();
    line.gift = reader.number(u"gift"_s);
    reader.refuseUnread();
    return line;
}

// An empty name and an unknown name get different messages, and both list every accepted kind.
InvoiceMode readKind(ObjectReader& reader)
{
    const QString name = reader.text(u"kind"_s);
    if (name.isEmpty())
        reader.fail(u"is required: "_s + KindList, u"kind"_s);
    const std::optional<InvoiceMode> mode = InvoiceKindFromName(name);
    if (!mode)
        reader.fail(u"must be "_s + KindList, u"kind"_s);
    return *mode;
}

// Worked cases: a sale without a number gets an empty number and takeNextNumber true. A sale with
// 17 gets "17" and false. An opening stock without a number gets "-1" and false. An opening stock
// with 5 is refused.
void readNumber(ObjectReader& reader, InvoiceDocument& document)
{
    const std::optional<int> number = reader.integer(u"number"_s);
    const bool opening = document.mode.openingStockMode == 1;
    // value_or(-1) lets an absent number pass the opening-stock check, just as an explicit -1
    // does.
    if (opening && number.value_or(-1) != -1)
        reader.fail(u"of the opening stock is always -1"_s, u"number"_s);
    document.header.takeNextNumber = !number && !opening;
    document.header.number = number ? QString::number(*number) : opening ? u"-1"_s : QString();
}

// Returns and the opening stock carry a pseudo party, so any "party" given for them is refused.
// For a purchase or a sale the party is optional here.
void readParty(ObjectReader& reader, InvoiceDocument& document)
{
    if (!document.mode.hasRealParty() && reader.has(u"party"_s))
        reader.fail(u"is given only for purchase and sale documents"_s, u"party"_s);
    document.header.party = reader.key(u"party"_s);
}

// Absent or "cash" gives paymentType 0, and "deferred" gives 1. InvoiceToJson maps 1 back to
// "deferred" and every other value to "cash".
int readPayment(ObjectReader& reader)
{
    const QString payment = reader.text(u"payment"_s);
    if (payment.isEmpty() || payment == u"cash"_s)
        return 0;
    if (payment == u"deferred"_s)
        return 1;
    reader.fail(u"must be \"cash\" or \"deferred\""_s, u"payment"_s);
}

// Sets the field only when it has a value, so that absent stays absent.
void put(QJsonObject& object, const QString& field, const QJsonValue& value)
{
    // Undefined values and empty strings are skipped. Null, zero, false and non-empty values are
    // written.
    if (!value.isUndefined() && !(value.isString() && value.toString().isEmpty()))
        object.insert(field, value);
}

// The inverse of readLine. The line's row and stored members are not written.
QJsonObject lineToJson(const InvoiceLine& line)
{
    QJsonObject object;
    put(object, u"guid"_s, line.guid);
    put(object, u"item"_s, line.item);
    put(object, u"quantity"_s, jsonNumber(line.quantity));
    put(object, u"unit"_s, line.unit);
    put(object, u"price"_s, jsonNumber(line.price));
    put(object, u"discountPercent"_s, jsonNumber(line.discount));
    put(object, u"store"_s, line.store);
    // A currency key that Guid::isNone calls none becomes an empty text, which put then omits.
    put(object, u"currency"_s, Guid::isNone(line.currency) ? QString() : line.currency);
    put(object, u"rate"_s, jsonNumber(line.rate));
    // When DisplayFormat::parseDate accepts the expiry it goes out in ISO form; otherwise the text
    // goes out unchanged.
    const QDate expiry = DisplayFormat::parseDate(line.expiry);
    put(object, u"expiry"_s, expiry.isValid() ? expiry.toString(Qt::ISODate) : line.expiry);
    put(object, u"gift"_s, jsonNumber(line.gift));
    return object;
}

} // namespace

// Returns an empty text for a mode not in the table. The executed flag takes part in the
// comparison, so a purchase mode with executed false finds "purchase-order".
QString InvoiceKindName(const InvoiceMode& mode)
{
    for (const Kind& kind : kinds()) {
        if (kind.mode == mode)
            return kind.name;
    }
    return {};
}

std::optional<InvoiceMode> InvoiceKindFromName(const QString& name)
{
    for (const Kind& kind : kinds()) {
        if (kind.name == name)
            return kind.mode;
    }
    return std::nullopt;
}

InvoiceDocument InvoiceFromJson(const QByteArray& json, const QDate& today)
{
    ObjectReader reader = ObjectReader::parsed(json);

    InvoiceDocument document;
    // Must come first, because readNumber and readParty both test document.mode.
    document.mode = readKind(reader);
    InvoiceHeader& header = document.header;
    header.guid = reader.key(u"guid"_s);
    readNumber(reader, document);
    readParty(reader, document);
    header.store = reader.key(u"store"_s);
    header.date = reader.date(u"date"_s, today);
    header.paymentType = readPayment(reader);
    header.downPayment = reader.number(u"downPayment"_s);
    header.discountPercent = reader.number(u"discountPercent"_s);
    header.discountAmount = reader.number(u"discountAmount"_s);
    header.notes = reader.text(u"notes"_s);
    header.insured = reader.boolean(u"insured"_s);
    header.insurer = reader.key(u"insurer"_s);
    // The insurance number is read as an integer but kept as text; when it is absent the text is
    // empty.
    const std::optional<int> insuranceNumber = reader.integer(u"insuranceNumber"_s);
    header.insuranceNumber = insuranceNumber ? QString::number(*insuranceNumber) : QString();
    header.insuranceShare = reader.number(u"insuranceShare"_s);
    document.lines = reader.list<InvoiceLine>(u"lines"_s, readLine);
    // Applies to the top level only; each line was already checked inside readLine.
    reader.refuseUnread();
    return document;
}

// The kind, payment, insured and lines fields are written even when empty or false. The number and
// party are written only where InvoiceFromJson would accept them back.
QJsonObject InvoiceToJson(const InvoiceDocument& document)
{
    const InvoiceHeader& header = document.header;
    QJsonObject object;
    object.insert(u"kind"_s, InvoiceKindName(document.mode));
    put(object, u"guid"_s, header.guid);
    // A document waiting for its next number has none to write, and leaving it out makes a
    // read-back set takeNextNumber again. An opening stock writes "-1", which readNumber accepts.
    if (!header.takeNextNumber)
        put(object, u"number"_s, jsonNumber(header.number));
    if (document.mode.hasRealParty())
        put(object, u"party"_s, header.party);
    put(object, u"store"_s, header.store);
    if (header.date.isValid())
        object.insert(u"date"_s, header.date.toString(Qt::ISODate));
    object.insert(u"payment"_s, header.paymentType == 1 ? u"deferred"_s : u"cash"_s);
    put(object, u"downPayment"_s, jsonNumber(header.downPayment));
    put(object, u"discountPercent"_s, jsonNumber(header.discountPercent));
    put(object, u"discountAmount"_s, jsonNumber(header.discountAmount));
    put(object, u"notes"_s, header.notes);
    object.insert(u"insured"_s, header.insured);
    put(object, u"insurer"_s, Guid::isNone(header.insurer) ? QString() : header.insurer);
    put(object, u"insuranceNumber"_s, jsonNumber(header.insuranceNumber));
    put(object, u"insuranceShare"_s, jsonNumber(header.insuranceShare));
    QJsonArray lines;
    for (const InvoiceLine& line : document.lines)
        lines.append(lineToJson(line));
    object.insert(u"lines"_s, lines);
    return object;
}
