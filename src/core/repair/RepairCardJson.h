#pragma once

#include "RepairCards.h"

#include <QByteArray>
#include <QDate>
#include <QJsonObject>

// A repair card as scripts hand it over and read it back:
//   {"guid", "customer", "device", "brand", "model", "fault", "store", "wagesItem",
//    "payment": "cash"|"deferred", "received", "receivedTime": "HH:mm", "promised",
//    "delivered", "state": 0-3, "discount", "profit", "notes", "serials", "close",
//    "parts": [{"guid", "row", "item", "count", "price"}],
//    "works": [{"guid", "row", "technician", "work", "charge", "notes"}],
//    "accessories": [{"guid", "row", "name"}]}
// Dates are YYYY-MM-DD; an absent date is today, an absent state "waiting". A field nobody
// knows is refused (InvoiceJsonError), so that a misspelt name never passes silently.
RepairCard RepairCardFromJson(const QByteArray& json, const QDate& today = QDate::currentDate());

QJsonObject RepairCardToJson(const LoadedRepairCard& loaded);
