#pragma once

#include "InvoiceDocument.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <stdexcept>

// Goods documents as JSON, for scripts:
//   {"kind": "purchase" | "sale" | "sale-return" | "purchase-return" | "opening-stock" |
//            "purchase-order" | "sale-order",
//    "guid", "number", "party", "store", "date": "YYYY-MM-DD", "payment": "cash" | "deferred",
//    "downPayment", "discountPercent", "discountAmount", "notes", "insured", "insurer",
//    "insuranceNumber", "insuranceShare",
//    "lines": [{"guid", "item", "quantity", "unit", "price", "discountPercent", "store",
//               "currency", "rate", "expiry": "YYYY-MM-DD", "gift"}]}
// Only "kind" and each line's "item" are required here; what a document needs beyond its form
// (a party, a store, lines) is checked by the save, with the window's messages. Without "number"
// a new document takes the next number of its side and a stored one keeps its number; without
// "date" it is dated today.

// A text that is not a document of this form; the message names the field.
class InvoiceJsonError : public std::runtime_error
{
public:
    explicit InvoiceJsonError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

QString InvoiceKindName(const InvoiceMode& mode);
std::optional<InvoiceMode> InvoiceKindFromName(const QString& name);

// Throws InvoiceJsonError.
InvoiceDocument InvoiceFromJson(const QByteArray& json, const QDate& today = QDate::currentDate());
QJsonObject InvoiceToJson(const InvoiceDocument& document);
