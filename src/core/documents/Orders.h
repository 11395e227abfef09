#pragma once

#include "InvoiceSaver.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class TDataMod;

// An order agreed with a supplier or a customer, kept in the documents' tables as an open document
// (Au00.ch = 0): it moves no stock and counts for no balance until it is executed, when it becomes
// an invoice of its side with the same number and lines.
namespace Orders {

// One open order, as the list of open orders shows it.
struct OpenOrder
{
    QString guid;
    int saleSide = 0;
    int number = 0;
    QString party;
    QString partyName;
    QDate date;
    double total = 0; // the lines' value less the discounts, unrounded
};

// Saves an open order (a new one or one loaded while still open); moves no stock. The number is
// unique among the documents of its side. Throws InvoiceSaver::Refused.
InvoiceSaver::Saved save(const TDataMod& data, const InvoiceDocument& document,
                         const InvoiceSaver::Options& options);

// Saves the loaded order as it stands and executes it, in one transaction: it becomes an invoice
// of its side and every line moves its stock. The order is named by the document's key, never by
// its number; one already executed (by another window or workstation) is refused, so an order is
// posted once. Throws InvoiceSaver::Refused.
InvoiceSaver::Saved execute(const TDataMod& data, const InvoiceDocument& document,
                            const InvoiceSaver::Options& options);

// Executes a stored open order as it is stored. Throws InvoiceSaver::Refused.
InvoiceSaver::Saved execute(const TDataMod& data, const QString& orderGuid,
                            const InvoiceSaver::Options& options);

// The side (0 purchase, 1 sale) of the open order; nothing when the key names none.
std::optional<int> openOrderSide(const TDataMod& data, const QString& orderGuid);

// The open orders of one side (0 purchase, 1 sale), or of both, in number order; one statement.
QList<OpenOrder> openOrders(const TDataMod& data, std::optional<int> saleSide = std::nullopt);

} // namespace Orders
