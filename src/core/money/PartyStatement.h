#pragma once

#include "StatementBands.h"
#include "core/db/Numbering.h"
#include "core/db/Period.h"
#include "core/reports/ReportDefinition.h"

#include <QDate>
#include <QList>
#include <QString>
#include <variant>

class TDataMod;

// A supplier's or customer's statement ("كشف حساب"): its executed documents of its side in the
// period, with the statement variant of the invoice value, its payments in the period, and what
// the whole account owes (PartyBalance, every date).
namespace PartyStatement {

inline const QString NoPartyMessage = QStringLiteral("ادخل اسم العميل");
inline const QString NoPaymentTypeMessage = QStringLiteral("حدد نوع الدفع: نقدي أو آجل");

// The window's boxes and ticks.
struct Request
{
    QString party;
    QString partyName = {}; // as the window shows it, for the header
    PartyKind kind = PartyKind::Supplier;
    Period period;
    bool cash = true;
    bool deferred = true;
    bool payments = true; // lists the payments
};

// `number` is Au00.num, the number the document was first saved with; `value` the statement
// variant of the invoice value, unrounded.
struct Document : StatementBands::DocumentLine
{
    QString guid;
};

using Payment = StatementBands::PaymentLine;

struct Statement
{
    QList<Document> documents; // by date, then number
    QList<Payment> payments;   // by date; empty when the payments tick is off
    double balance = 0;        // PartyBalance of the party as a party of the request's kind
};

QString title();

// The statement, or the message for the user: no party, or neither cash nor deferred ticked.
std::variant<Statement, QString> read(const TDataMod& data, const Request& request);
ReportDefinition build(const Statement& statement, const Request& request);
std::variant<ReportDefinition, QString> prepare(const TDataMod& data, const Request& request);

} // namespace PartyStatement
