/*
 * Computes a document's money value under four rules, which differ in where the line discount is
 * taken and where rounding happens. The rules exist both in C++ (InvoiceNetValue,
 * InvoiceNetFromLines) and as SQL text for grouped reads. The SQL builders write the same
 * arithmetic as lineValue and InvoiceNetFromLines, so a sum taken in SQL and finished in C++
 * matches the C++ path. readInvoiceFigures loads one stored document for the C++ path.
 */
#include "InvoiceValue.h"

#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

double lineValue(const InvoiceLineFigures& line, NetValueKind kind)
{
    // Example line with amount 2, price 10, currval 3 and bdisc 10. Balance gives 60 − 20 × 10 /
    // 100 = 58. Statement and InsurerBase give 60 − 60 × 10 / 100 = 54.
    const bool rounded = kind == NetValueKind::WindowTotal;
    const double gross = rounded ? round3(line.amount * line.price) : line.amount * line.price;
    const double discountBase = kind == NetValueKind::Statement || kind == NetValueKind::InsurerBase
                                    ? gross * line.currval
                                    : gross;
    const double value = gross * line.currval - discountBase * line.bdisc / 100;
    return rounded ? round3(value) : value;
}

} // namespace

double InvoiceNetValue(const InvoiceFigures& invoice, NetValueKind kind)
{
    double sum = 0;
    for (const InvoiceLineFigures& line : invoice.lines)
        sum += lineValue(line, kind);
    // WindowTotal rounds the discounted sum before pr is taken off, then rounds the result again.
    if (kind == NetValueKind::WindowTotal)
        return round3(round3(sum - sum * invoice.header.bdisc / 100) - invoice.header.pr);
    return InvoiceNetFromLines(kind, sum, invoice.header);
}

double InvoiceNetFromLines(NetValueKind kind, double linesValue, const InvoiceHeaderFigures& header)
{
    // The header percentage is dropped for InsurerBase, but the amount discount pr is still
    // subtracted.
    const double percent = kind == NetValueKind::InsurerBase ? 0.0 : header.bdisc;
    return linesValue - linesValue * percent / 100 - header.pr;
}

QString InvoiceLinesValueSql(NetValueKind kind, const QString& lines)
{
    if (kind == NetValueKind::WindowTotal)
        throw std::invalid_argument("the window's total has no SQL form");
    // The factors in the order of lineValue, so that both sides round alike.
    const QString gross = u"coalesce(%1.amount,0)*coalesce(%1.price,0)"_s.arg(lines);
    const QString converted = gross + u"*coalesce(%1.currval,1)"_s.arg(lines);
    // Balance takes the line discount on the unconverted gross; Statement and InsurerBase take it
    // on the converted gross. WindowTotal has already been refused above.
    const QString discountBase = kind == NetValueKind::Balance ? gross : converted;
    // The outer coalesce turns a null sum into 0, so the expression never yields null.
    return u"coalesce(sum(%1 - %2*coalesce(%3.bdisc,0)/100),0)"_s.arg(converted, discountBase,
                                                                      lines);
}

QString InvoiceNetFromLinesSql(NetValueKind kind, const QString& linesValue, const QString& bdisc,
                               const QString& pr)
{
    if (kind == NetValueKind::WindowTotal)
        throw std::invalid_argument("the window's total has no SQL form");
    if (kind == NetValueKind::InsurerBase)
        return u"(%1 - %2)"_s.arg(linesValue, pr);
    // %1 appears twice and both occurrences take the sum. Example: 100 with bdisc 10 and pr 5
    // gives 100 − 10 − 5 = 85.
    return u"(%1 - %1*%2/100 - %3)"_s.arg(linesValue, bdisc, pr);
}

std::optional<InvoiceFigures> readInvoiceFigures(const TDataMod& data, const QString& invoiceGuid)
{
    const QString key = Guid::normalize(invoiceGuid);
    DbQuery header =
        data.query(u"select coalesce(bdisc,0),coalesce(pr,0) from au00 where guid= :a0"_s);
    header.bind(key).exec();
    // No header row gives nullopt; a header with no lines gives an empty line list, whose value is
    // −pr.
    if (!header.next())
        return std::nullopt;
    InvoiceFigures invoice{{header.number(0), header.number(1)}, {}};

    // An empty exchange rate means the local currency.
    DbQuery lines = data.query(u"select coalesce(amount,0),coalesce(price,0),coalesce(bdisc,0),"
                               u"coalesce(currval,1) from pu00 where pguid= :a0 order by num"_s);
    lines.bind(key).exec();
    while (lines.next())
        invoice.lines.append({lines.number(0), lines.number(1), lines.number(2), lines.number(3)});
    return invoice;
}
