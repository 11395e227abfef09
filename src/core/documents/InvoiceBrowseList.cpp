/*
 * Walks an invoice window through stored Au00 documents one row at a time. Each move builds the
 * mode's condition, narrows it to the chosen party, adds a condition for rows past the current
 * (num, guid) place and reads the single nearest row in that order. The only state is m_at, the
 * place it stands on: standOn, reset and setParty change it, and moveTo keeps the old place when a
 * seek finds nothing. findByNumber shares the mode's condition but matches the visible ordernum
 * instead of num.
 */
#include "InvoiceBrowseList.h"

#include "core/db/DbQuery.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/TDataMod.h"

#include <cmath>
#include <variant>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString ManufacturingNote = u"فاتورة من بطاقة تصنيع"_s;

// A condition on Au00 with its values.
struct Filter
{
    // Holds one '?' for each entry of values, in the same order, so bindTo can bind them in
    // sequence.
    QString condition;
    std::vector<std::variant<qint64, QString>> values;

    // Joins with " and ", so the condition must already hold a term; modeFilter always starts with
    // typef and ch.
    void add(const QString& more, const std::variant<qint64, QString>& value)
    {
        condition += u" and "_s + more;
        values.push_back(value);
    }
    // Binds each value as its own type, qint64 or QString, and does so before any parameter that
    // follows the condition in the statement.
    void bindTo(DbQuery& query) const
    {
        for (const auto& value : values)
            std::visit([&query](const auto& v) { query.bind(v); }, value);
    }
};

Filter modeFilter(const InvoiceMode& mode, bool withManufacturedReturns)
{
    // ch is 1 for executed documents and 0 for open orders, as the mode asks.
    Filter filter{u"typef=? and ch=?"_s, {qint64(mode.saleSide), qint64(mode.executed ? 1 : 0)}};
    // The opening stock only needs its pseudo party; the transfer number and the returns need no
    // exclusion here.
    if (mode.openingStockMode == 1) {
        filter.add(u"cguid=?"_s, PseudoParty::OpeningStock);
        return filter;
    }
    // Transfers are recognised by their shared fixed number and are never walked.
    filter.add(u"num<>?"_s, qint64(TransferNumber));
    if (!mode.hasRealParty()) {
        filter.add(u"cguid=?"_s, mode.pseudoParty());
        // coalesce keeps documents whose notes are null, which "notes<>?" alone would drop because
        // the comparison yields null.
        if (!withManufacturedReturns)
            filter.add(u"coalesce(notes,'')<>?"_s, ManufacturingNote);
        return filter;
    }
    // With saleSide 0 the SaleReturn pseudo party is excluded, otherwise PurchaseReturn, along
    // with the opening stock.
    const QString otherReturn =
        mode.saleSide == 0 ? PseudoParty::SaleReturn : PseudoParty::PurchaseReturn;
    filter.add(u"cguid<>?"_s, PseudoParty::OpeningStock);
    filter.add(u"cguid<>?"_s, otherReturn);
    return filter;
}

} // namespace

InvoiceBrowseList::InvoiceBrowseList(const TDataMod& data, const InvoiceMode& mode)
    : m_data(data), m_mode(mode)
{
}

void InvoiceBrowseList::setParty(const QString& party)
{
    // A mode without a real party, or a none guid, clears the narrowing; the reset makes next()
    // start from the first document.
    m_party = m_mode.hasRealParty() && !Guid::isNone(party) ? Guid::normalize(party) : QString();
    reset();
}

void InvoiceBrowseList::standOn(const QString& guid)
{
    const QVariant num =
        scalar(m_data.db(), u"select num from Au00 where guid=?"_s, Guid::normalize(guid));
    // An unknown guid leaves the list standing on none.
    m_at = num.isValid() ? std::optional<Place>(Place{num.toInt(), Guid::normalize(guid)})
                         : std::nullopt;
}

std::optional<QString> InvoiceBrowseList::first()
{
    return moveTo(seek(Direction::Forward, std::nullopt));
}

std::optional<QString> InvoiceBrowseList::last()
{
    return moveTo(seek(Direction::Backward, std::nullopt));
}

std::optional<QString> InvoiceBrowseList::next()
{
    if (!m_at)
        return first();
    return moveTo(seek(Direction::Forward, m_at));
}

std::optional<QString> InvoiceBrowseList::previous()
{
    if (!m_at)
        return last();
    return moveTo(seek(Direction::Backward, m_at));
}

// Nothing beyond the place it stands on: it stays there.
std::optional<QString> InvoiceBrowseList::moveTo(const std::optional<Place>& place)
{
    if (place)
        m_at = place;
    return m_at ? std::optional<QString>(m_at->guid) : std::nullopt;
}

std::optional<InvoiceBrowseList::Place>
InvoiceBrowseList::seek(Direction direction, const std::optional<Place>& from) const
{
    const bool forward = direction == Direction::Forward;
    Filter filter = modeFilter(m_mode, false);
    if (!m_party.isEmpty())
        filter.add(u"cguid=?"_s, m_party);
    QString beyond;
    if (from) {
        const QString after = forward ? u">"_s : u"<"_s;
        // Compares the place as a pair, so documents sharing a num are still ordered by guid:
        // forward from num 5, guid B matches num>5, or num=5 and guid>B.
        beyond = u" and (num%1? or (num=? and guid%1?))"_s.arg(after);
    }
    // The order matches the comparison, so limit 1 returns the nearest document in that direction.
    const QString order = forward ? u"num,guid"_s : u"num desc,guid desc"_s;
    DbQuery query = m_data.query(u"select num,guid from Au00 where %1%2 order by %3 limit 1"_s.arg(
        filter.condition, beyond, order));
    filter.bindTo(query);
    // Bound after the filter's values because the place condition follows the filter in the
    // statement: num twice, then guid.
    if (from)
        query.bindAll(from->num, from->num, from->guid);
    query.exec();
    if (!query.next())
        return std::nullopt;
    return Place{query.integer(0), query.guid(1)};
}

namespace InvoiceBrowse {

std::optional<QString> findByNumber(const TDataMod& data, const InvoiceMode& mode,
                                    const QString& number)
{
    const std::optional<double> value = DisplayFormat::parseNumber(number);
    // A number with a fraction is refused: "12.5" parses to 12.5, which differs from its floor 12.
    if (mode.openingStockMode == 1 || !value || *value != std::floor(*value))
        return std::nullopt;
    const auto wanted = qint64(*value);
    Filter filter = modeFilter(mode, true);
    filter.add(u"ordernum=?"_s, qint64(wanted));
    // When several documents share one ordernum, the lowest num, then the lowest guid, wins.
    DbQuery query = data.query(
        u"select guid from Au00 where %1 order by num,guid limit 1"_s.arg(filter.condition));
    filter.bindTo(query);
    query.exec();
    if (!query.next())
        return std::nullopt;
    return query.guid(0);
}

} // namespace InvoiceBrowse
