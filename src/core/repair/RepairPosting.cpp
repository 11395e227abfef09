#include "RepairPosting.h"

#include "RepairCards.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/db/TDataMod.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace RepairPosting {

namespace {

// The line number of the wages line: 20, or past the last part where the parts reach it.
constexpr int WagesRow = 20;

double valueOf(const QString& text)
{
    return DisplayFormat::parseNumberOrZero(text).value_or(0);
}

QString text(double value)
{
    return DisplayFormat::number(value, QLocale::c());
}

// The unit an item's sale price is kept for: its CBVirt chooses salp, salp2 or salp3, which belong
// to its first, second and third unit; any other choice is the first unit.
QString pricedUnit(const TDataMod& data, const QString& item)
{
    DbQuery query = data.query(u"select CBVirt,u1guid,u2guid,u3guid from mat00 where guid=?"_s);
    query.bind(Guid::normalize(item)).exec();
    if (!query.next())
        return {};
    const int chosen = query.integer(0);
    const QString unit = chosen >= 1 && chosen <= 3 ? query.guid(chosen) : QString();
    return Guid::isNone(unit) ? query.guid(1) : unit;
}

QString firstUnit(const TDataMod& data, const QString& item)
{
    return Guid::normalize(
        scalar(data.db(), u"select u1guid from mat00 where guid=?"_s, Guid::normalize(item))
            .toString());
}

} // namespace

QString invoiceNotes(int number)
{
    return u"فاتورة من بطاقة الصيانة رقم %1"_s.arg(number);
}

InvoiceDocument invoiceOf(const TDataMod& data, const RepairCard& card, int number)
{
    InvoiceDocument invoice;
    invoice.mode = InvoiceMode::sale();
    InvoiceHeader& header = invoice.header;
    header.takeNextNumber = true;
    header.party = Guid::normalize(card.customer);
    header.store = Guid::normalize(card.store);
    header.date = card.delivered;
    header.paymentType = card.paymentType;
    header.discountAmount = text(valueOf(card.discount));
    header.notes = invoiceNotes(number);

    // The repair profit is shared by the parts lines that have a count, each share spread over
    // the line's count; without such a line the wages line carries it.
    const double profit = valueOf(card.profit);
    const auto counted = std::count_if(card.parts.cbegin(), card.parts.cend(),
                                       [](const RepairPart& p) { return valueOf(p.count) > 0; });
    const double share = counted > 0 ? round3(profit / double(counted)) : 0;
    int lastRow = 0;
    for (const RepairPart& part : card.parts) {
        const double count = valueOf(part.count);
        const double price = valueOf(part.price) + (count > 0 ? round3(share / count) : 0);
        InvoiceLine line;
        line.row = part.row;
        line.item = Guid::normalize(part.item);
        line.unit = pricedUnit(data, part.item);
        line.quantity = text(count);
        line.price = text(price);
        invoice.lines.append(line);
        lastRow = std::max(lastRow, part.row);
    }
    double works = 0;
    for (const RepairWork& work : card.works)
        works += valueOf(work.charge);
    InvoiceLine wages;
    wages.row = std::max(WagesRow, lastRow + 1);
    wages.item = Guid::normalize(card.wagesItem);
    wages.unit = firstUnit(data, card.wagesItem);
    wages.quantity = u"1"_s;
    wages.price = text(works + (counted > 0 ? 0 : profit));
    invoice.lines.append(wages);
    return invoice;
}

QString post(const TDataMod& data, const RepairCard& card, int number,
             const InvoiceSaver::Options& options)
{
    return InvoiceSaver::save(data, invoiceOf(data, card, number), options).guid;
}

} // namespace RepairPosting
