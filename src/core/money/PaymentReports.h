#pragma once

#include "core/db/Numbering.h"
#include "core/reports/ReportDefinition.h"

class TDataMod;

// The printed payments of one party and the printed deferred list.
namespace PaymentReports {

// The party whose payments are printed, as the payments window holds it.
struct PartyRequest
{
    QString party;
    QString partyName;
    PartyKind kind = PartyKind::Supplier;
    QString address; // the shop name of the print header
};

QString paymentsTitle();
// The address, the kind and name of the party, its three totals (shown as the payments window
// shows them) and "تفصيل الدفعات": one line per payment by date.
ReportDefinition payments(const TDataMod& data, const PartyRequest& request);

QString deferredTitle();
// Every supplier, then every customer, whose balance is not 0, in number order.
ReportDefinition deferredInvoices(const TDataMod& data);

} // namespace PaymentReports
