#include "InvoiceValue.h"

#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"

using namespace Qt::Literals::StringLiterals;

namespace {

double lineValue(const InvoiceLineFigures& line, NetValueKind kind)
{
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
    const double percent = kind == NetValueKind::InsurerBase ? 0.0 : invoice.header.bdisc;
    const double afterPercent = sum - sum * percent / 100;
    if (kind == NetValueKind::WindowTotal)
        return round3(round3(afterPercent) - invoice.header.pr);
    return afterPercent - invoice.header.pr;
}

std::optional<InvoiceFigures> readInvoiceFigures(const TDataMod& data, const QString& invoiceGuid)
{
    const QString key = Guid::normalize(invoiceGuid);
    DbQuery header =
        data.query(u"select coalesce(bdisc,0),coalesce(pr,0) from au00 where guid= :a0"_s);
    header.bind(key).exec();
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
