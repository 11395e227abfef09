#pragma once

#include "InvoiceJson.h"
#include "Transfers.h"

#include <QByteArray>
#include <QJsonObject>

// Transfers as JSON, for scripts:
//   {"guid", "from", "to", "date": "YYYY-MM-DD", "notes",
//    "lines": [{"guid", "item", "unit", "quantity", "notes"}]}
// Without "date" the transfer is dated today; a line's "guid" names a stored line. What a
// transfer needs beyond its form (two stores, lines) is checked by the save.

// Throws InvoiceJsonError.
TransferDocument TransferFromJson(const QByteArray& json,
                                  const QDate& today = QDate::currentDate());
QJsonObject TransferToJson(const LoadedTransfer& transfer);
