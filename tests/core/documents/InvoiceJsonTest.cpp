/*
 * Checks InvoiceFromJson, which turns a JSON object into the InvoiceDocument the save path takes:
 * its kind, numbered or next-numbered header, payment type, texts and lines. A given today makes
 * default dates predictable. Malformed input throws InvoiceJsonError, whose message begins with
 * the name of the field at fault. InvoiceToJson is expected to give back the parsed input object,
 * and each kind name is expected to survive a round trip through InvoiceKindFromName and
 * InvoiceKindName.
 */
#include "core/documents/InvoiceJson.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// These keys match the key literals written inside the JSON texts below.
const QString Item = u"{11111111-1111-4111-8111-111111111111}"_s;
const QString Store = u"{22222222-2222-4222-8222-222222222222}"_s;
const QString Party = u"{33333333-3333-4333-8333-333333333333}"_s;

// Returns an empty string when the JSON is accepted, and otherwise the message; callers match only
// its start.
QString errorOf(const QByteArray& json)
{
    try {
        InvoiceFromJson(json);
        return {};
    } catch (const InvoiceJsonError& e) {
        return e.message();
    }
}

// An invalid text gives an empty object; here it is used only on valid input.
QJsonObject parsed(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

TEST(InvoiceJsonTest, AFullDocumentReadsIntoTheFieldsTheSaveTakes)
{
    const InvoiceDocument d = InvoiceFromJson(
        R"({"kind": "sale", "number": 12, "party": "{33333333-3333-4333-8333-333333333333}",
            "store": "22222222-2222-4222-8222-222222222222", "date": "2026-12-01",
            "payment": "deferred", "downPayment": 100, "discountPercent": 2.5,
            "insured": true, "insuranceNumber": 7, "insuranceShare": 20,
            "lines": [{"item": "{11111111-1111-4111-8111-111111111111}", "quantity": 0.1,
                       "price": 10, "rate": 1500, "expiry": "2027-06-30", "gift": 1}]})");
    // A given number turns off takeNextNumber and is kept as text; "deferred" becomes payment type
    // 1, and numbers such as 2.5 are kept as text.
    EXPECT_EQ(d.mode, InvoiceMode::sale());
    EXPECT_FALSE(d.header.takeNextNumber);
    EXPECT_EQ(d.header.number, u"12"_s);
    EXPECT_EQ(d.header.store, Store); // braces added
    EXPECT_EQ(d.header.date, QDate(2026, 12, 1));
    EXPECT_EQ(d.header.paymentType, 1);
    EXPECT_EQ(d.header.discountPercent, u"2.5"_s);
    EXPECT_EQ(d.header.insuranceNumber, u"7"_s);
    ASSERT_EQ(d.lines.size(), 1);
    EXPECT_EQ(d.lines[0].quantity, u"0.1"_s);
    EXPECT_EQ(d.lines[0].rate, u"1500"_s);
    EXPECT_EQ(d.lines[0].expiry, u"2027-06-30"_s);
    // A line without a store is left empty.
    EXPECT_TRUE(d.lines[0].store.isEmpty()); // the document's store
}

TEST(InvoiceJsonTest, AbsentNumbersAndDatesTakeTheDefaults)
{
    const QDate today(2026, 5, 4);
    const InvoiceDocument sale = InvoiceFromJson(R"({"kind": "sale", "lines": []})", today);
    EXPECT_TRUE(sale.header.takeNextNumber);
    EXPECT_EQ(sale.header.date, today);
    // An opening-stock document takes number "-1" rather than the next number.
    const InvoiceDocument opening = InvoiceFromJson(R"({"kind": "opening-stock"})", today);
    EXPECT_FALSE(opening.header.takeNextNumber);
    EXPECT_EQ(opening.header.number, u"-1"_s);
}

TEST(InvoiceJsonTest, WhatIsNotADocumentIsRefusedNamingTheField)
{
    // Each expected text is a prefix; the full message may add more, such as the list of allowed
    // kinds.
    const std::pair<QByteArray, QString> cases[] = {
        {"{", u"not valid JSON at offset 1"_s},
        {"[]", u"the document must be an object"_s},
        {R"({"lines": []})", u"\"kind\" is required"_s},
        {R"({"kind": "invoice"})", u"\"kind\" must be purchase, sale"_s},
        {R"({"kind": "sale", "numbr": 3})", u"unknown field \"numbr\""_s},
        {R"({"kind": "sale", "number": 1.5})", u"\"number\" must be a whole number"_s},
        {R"({"kind": "sale", "number": "7"})", u"\"number\" must be a whole number"_s},
        {R"({"kind": "opening-stock", "number": 4})", u"\"number\" of the opening stock"_s},
        {R"({"kind": "sale-return", "party": "{33333333-3333-4333-8333-333333333333}"})",
         u"\"party\" is given only for purchase and sale"_s},
        {R"({"kind": "sale", "store": "main"})", u"\"store\" must be a key"_s},
        {R"({"kind": "sale", "date": "01/12/2026"})", u"\"date\" must be a date YYYY-MM-DD"_s},
        {R"({"kind": "sale", "payment": "card"})", u"\"payment\" must be \"cash\" or"_s},
        {R"({"kind": "sale", "insured": 1})", u"\"insured\" must be true or false"_s},
        {R"({"kind": "sale", "lines": {}})", u"\"lines\" must be an array"_s},
        {R"({"kind": "sale", "lines": [3]})", u"\"lines[0]\" must be an object"_s},
        {R"({"kind": "sale", "lines": [{"quantity": 1}]})", u"\"lines[0].item\" is required"_s},
        {R"({"kind": "sale", "lines": [{"item": "{11111111-1111-4111-8111-111111111111}",
             "quantity": "2"}]})",
         u"\"lines[0].quantity\" must be a number"_s},
        {R"({"kind": "sale", "lines": [{"item": "{11111111-1111-4111-8111-111111111111}",
             "quantitiy": 2}]})",
         u"unknown field \"lines[0].quantitiy\""_s},
    };
    for (const auto& [json, expected] : cases) {
        const QString error = errorOf(json);
        EXPECT_TRUE(error.startsWith(expected))
            << json.toStdString() << " -> " << error.toStdString();
    }
}

TEST(InvoiceJsonTest, ADocumentWritesBackToTheSameJson)
{
    const QByteArray json =
        R"({"kind": "purchase", "guid": "{44444444-4444-4444-8444-444444444444}", "number": 3,
            "party": "{33333333-3333-4333-8333-333333333333}",
            "store": "{22222222-2222-4222-8222-222222222222}", "date": "2026-12-01",
            "payment": "cash", "discountAmount": 4, "notes": "ملاحظة", "insured": false,
            "lines": [{"guid": "{55555555-5555-4555-8555-555555555555}",
                       "item": "{11111111-1111-4111-8111-111111111111}", "quantity": 2,
                       "unit": "{66666666-6666-4666-8666-666666666666}", "price": 10.25,
                       "discountPercent": 5, "rate": 1, "expiry": "2027-06-30", "gift": 1}]})";
    // The round trip must give back exactly the parsed input, with no field added, dropped or
    // renamed.
    EXPECT_EQ(InvoiceToJson(InvoiceFromJson(json)), parsed(json));
    // Each of the five kind names must come back unchanged through the enum.
    for (const QString& kind :
         {u"sale"_s, u"sale-return"_s, u"purchase-return"_s, u"opening-stock"_s, u"purchase"_s})
        EXPECT_EQ(InvoiceKindName(*InvoiceKindFromName(kind)), kind);
}
