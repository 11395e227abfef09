#pragma once

#include <QList>
#include <QString>
#include <optional>

class TDataMod;

// The header figures that enter an invoice's value (Au00).
struct InvoiceHeaderFigures
{
    double bdisc = 0; // percentage discount
    double pr = 0;    // discount as an amount, taken after the percentage
};

// The figures of one line (Pu00).
struct InvoiceLineFigures
{
    double amount = 0;
    double price = 0;
    double bdisc = 0; // line percentage discount
    double currval = 1;
};

struct InvoiceFigures
{
    InvoiceHeaderFigures header;
    QList<InvoiceLineFigures> lines;
};

enum class NetValueKind
{
    // Party balances, cash box, profits: the line discount is taken on the unconverted gross.
    Balance,
    // The invoice window's total: Balance, rounded to three decimals at every step.
    WindowTotal,
    // Party statements: the line discount is taken on the converted gross.
    Statement,
    // What an insurer's share is taken from: Statement without the header percentage discount,
    // which on an insured invoice holds the insurance share itself.
    InsurerBase,
};

// The money value of one document.
double InvoiceNetValue(const InvoiceFigures& invoice, NetValueKind kind);
// The header's discounts applied to the sum of a document's line values: what a grouped read
// that summed the lines in SQL finishes with.
double InvoiceNetFromLines(NetValueKind kind, double linesValue,
                           const InvoiceHeaderFigures& header);

// The same rule in SQL, for grouped reads over many documents. Not for WindowTotal, which rounds
// at every step (std::invalid_argument).
//
// The sum of a document's line values: an aggregate over the rows of `lines` (an alias of pu00)
// grouped by the document, 0 without lines.
QString InvoiceLinesValueSql(NetValueKind kind, const QString& lines = QStringLiteral("p"));
// The header's discounts applied to such a sum; the arguments are SQL expressions for the sum, the
// percentage discount and the amount discount (already read through coalesce).
QString InvoiceNetFromLinesSql(NetValueKind kind, const QString& linesValue, const QString& bdisc,
                               const QString& pr);

// One stored document's header and lines; nothing when there is no such document.
std::optional<InvoiceFigures> readInvoiceFigures(const TDataMod& data, const QString& invoiceGuid);
