#pragma once

#include "StatementBands.h"
#include "core/parties/PartyStore.h"
#include "core/reports/ReportDefinition.h"

#include <QDate>
#include <QList>
#include <QString>
#include <variant>

class TDataMod;

// The statement of a firm that is both a supplier and a customer ("تقرير مورد زبون"): the
// executed documents of the supplier's account (purchases) and of its linked customer's account
// (sales), the payments of both, and what is due between them.
namespace SupplierCustomerReport {

// The window's boxes and ticks.
struct Request
{
    QString supplierGuid;
    // Printed in the header; the statement covers every document.
    QDate from;
    QDate to;
    bool cash = true;
    bool deferred = true;
    bool payments = true; // prints the payments band
};

// The customer's sale-side documents and the supplier's purchases; values in the balance
// variant of the invoice value, to three decimals.
using Document = StatementBands::DocumentLine;

struct Payment
{
    double amount = 0;
    QDate date;
    bool toSupplier = false; // paid to the supplier, else received from the customer
};

struct Statement
{
    LookupRow supplier;
    LookupRow customer;
    // In date order, then purchases before sales, then by number.
    QList<Document> documents;
    // In date order; empty when the payments tick is off.
    QList<Payment> payments;
    // The supplier's PartyBalance less the customer's.
    double due = 0;
};

QString title();

// The statement, or the message for the user when there is nothing to print: no supplier,
// neither cash nor deferred ticked, no linked customer, no document.
std::variant<Statement, QString> read(const TDataMod& data, const Request& request);
ReportDefinition build(const Statement& statement, const Request& request);
// read() and build() in one.
std::variant<ReportDefinition, QString> prepare(const TDataMod& data, const Request& request);

} // namespace SupplierCustomerReport
