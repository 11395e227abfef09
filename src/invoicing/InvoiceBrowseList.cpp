/*
 * Builds the document lists and number lookups that an invoice window browses, and the cursor that
 * walks them. modeFilter turns an InvoiceMode into a where clause with its values, and list and
 * findByNumber append their own conditions to it. selectGuids binds the values in the order their
 * markers appear and returns keys ordered by num, then guid.
 */
#include "InvoiceBrowseList.h"

#include "data/DbQuery.h"
#include "data/Guid.h"
#include "data/TDataMod.h"

#include <algorithm>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int TransferNumber = -4;
const QString ManufacturingNote = u"فاتورة من بطاقة تصنيع"_s;

// The condition that picks the documents of the mode, with its values.
struct Filter
{
    QString condition;
    // Each value is either an integer or a text, so selectGuids can bind each one through the
    // matching DbQuery::bind overload.
    QList<std::variant<qint64, QString>> values;
};

Filter modeFilter(const InvoiceMode& mode, bool withManufacturedReturns)
{
    Filter filter{u"typef=? and ch=1"_s, {qint64(mode.saleSide)}};
    // The opening stock mode is narrowed only to its pseudo party. It returns before the transfer
    // and return conditions are added.
    if (mode.openingStockMode == 1) {
        filter.condition += u" and cguid=?"_s;
        filter.values << PseudoParty::OpeningStock;
        return filter;
    }
    filter.condition += u" and num<>?"_s;
    filter.values << qint64(TransferNumber);
    if (!mode.hasRealParty()) {
        filter.condition += u" and cguid=?"_s;
        filter.values << mode.pseudoParty();
        if (!withManufacturedReturns) {
            filter.condition += u" and coalesce(notes,'')<>?"_s;
            filter.values << ManufacturingNote;
        }
        return filter;
    }
    // Side 0 excludes the sale-return pseudo party; any other side excludes the purchase-return
    // one.
    const QString otherReturn =
        mode.saleSide == 0 ? PseudoParty::SaleReturn : PseudoParty::PurchaseReturn;
    filter.condition += u" and cguid<>? and cguid<>?"_s;
    filter.values << PseudoParty::OpeningStock << otherReturn;
    return filter;
}

QStringList selectGuids(const TDataMod& data, const Filter& filter)
{
    DbQuery query =
        data.query(u"select guid from Au00 where %1 order by num,guid"_s.arg(filter.condition));
    for (const auto& value : filter.values)
        std::visit([&query](const auto& v) { query.bind(v); }, value);
    query.exec();
    QStringList guids;
    while (query.next())
        guids << query.guid(0);
    return guids;
}

} // namespace

namespace InvoiceBrowse {

QStringList list(const TDataMod& data, const InvoiceMode& mode, const QString& party)
{
    Filter filter = modeFilter(mode, false);
    // A party that Guid::isNone treats as empty leaves the list unnarrowed. Modes without a real
    // party ignore the party altogether.
    if (mode.hasRealParty() && !Guid::isNone(party)) {
        filter.condition += u" and cguid=?"_s;
        filter.values << Guid::normalize(party);
    }
    return selectGuids(data, filter);
}

std::optional<QString> findByNumber(const TDataMod& data, const InvoiceMode& mode,
                                    const QString& number)
{
    bool isNumber = false;
    const qlonglong wanted = number.trimmed().toLongLong(&isNumber);
    if (mode.openingStockMode == 1 || !isNumber)
        return std::nullopt;
    Filter filter = modeFilter(mode, true);
    filter.condition += u" and ordernum=?"_s;
    filter.values << wanted;
    // Several documents may share one invoice number; the first by num, then guid, is returned.
    const QStringList found = selectGuids(data, filter);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

} // namespace InvoiceBrowse

void InvoiceBrowseCursor::reset(const QStringList& guids)
{
    m_guids = guids;
    m_index = None;
}

void InvoiceBrowseCursor::standOn(const QString& guid)
{
    // indexOf gives -1 when the key is absent, which is the same value as None.
    m_index = m_guids.indexOf(guid);
}

std::optional<QString> InvoiceBrowseCursor::first()
{
    return moveTo(0);
}

std::optional<QString> InvoiceBrowseCursor::previous()
{
    return moveTo(m_index == None ? m_guids.size() - 1 : m_index - 1);
}

std::optional<QString> InvoiceBrowseCursor::next()
{
    return moveTo(m_index == None ? 0 : m_index + 1);
}

std::optional<QString> InvoiceBrowseCursor::last()
{
    return moveTo(m_guids.size() - 1);
}

std::optional<QString> InvoiceBrowseCursor::moveTo(qsizetype index)
{
    if (m_guids.isEmpty())
        return std::nullopt;
    // Clamping keeps the cursor at an end. For example, with 5 entries, next from index 4 asks for
    // index 5 and stays on 4.
    m_index = std::clamp<qsizetype>(index, 0, m_guids.size() - 1);
    return m_guids.at(m_index);
}
