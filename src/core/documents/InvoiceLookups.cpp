/*
 * Answers the invoice window's database lookups: stores and currencies by name prefix, line items
 * through ItemStore, the quick-access buttons, and the stored opening stock. The two prefix
 * searches share startsWithQuery. It builds the statement from the dialect's startsWith clause and
 * binds the pattern and the row limit, in that order.
 */
#include "InvoiceLookups.h"

#include "core/catalogue/ItemStore.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/PickRow.h"
#include "core/db/TDataMod.h"

using namespace Qt::Literals::StringLiterals;

namespace InvoiceLookups {

namespace {

// The quick-menu category that holds the invoice window's buttons.
constexpr int InvoiceWindowButtons = -1;

// `head` has to end where a condition can follow, as the callers' "where " does. `order` is pasted
// into the text, and callers pass fixed column lists. The two placeholders are bound in order:
// first the pattern, then SearchListQueryLimit.
DbQuery startsWithQuery(const TDataMod& data, const QString& head, const QString& column,
                        const QString& order, const QString& text)
{
    DbQuery query = data.query(head + data.dialect().startsWith(column) + u" order by "_s + order +
                               u" limit ?"_s);
    query.bindAll(Dialect::startsWithPattern(text), SearchListQueryLimit).exec();
    return query;
}

} // namespace

QList<LookupRow> findStores(const TDataMod& data, const QString& text)
{
    // Ordered by nnum, then by guid, so stores with equal nnum still come back in a fixed order.
    // The num column becomes the row's third text.
    DbQuery query = startsWithQuery(data, u"select dname,guid,num from Depot00 where "_s,
                                    u"dname"_s, u"nnum,guid"_s, text);
    QList<LookupRow> rows;
    while (query.next())
        rows << LookupRow{query.text(0), query.guid(1), query.text(2)};
    return rows;
}

QList<CurrencyMatch> findCurrencies(const TDataMod& data, const QString& text)
{
    // A currency whose balleb is null gets a rate of 1.
    DbQuery query =
        startsWithQuery(data, u"select curname,guid,coalesce(balleb,1) from Currency00 where "_s,
                        u"curname"_s, u"num,guid"_s, text);
    QList<CurrencyMatch> rows;
    while (query.next())
        rows << CurrencyMatch{query.text(0), query.guid(1), query.number(2)};
    return rows;
}

QList<LookupRow> findLineItems(const TDataMod& data, const QString& text)
{
    QList<LookupRow> rows;
    // Adapts ItemStore's matches to LookupRow, with the item code in the third place.
    for (const ItemMatch& item : ItemStore::findItems(data, text))
        rows << LookupRow{item.name, item.guid, item.code};
    return rows;
}

QList<QuickButton> quickButtons(const TDataMod& data)
{
    DbQuery query = data.query(u"select mattguid,BCaption from Food_Buttun_Table "
                               u"where SenderForm=? order by num,guid"_s);
    query.bind(InvoiceWindowButtons).exec();
    QList<QuickButton> buttons;
    while (query.next())
        buttons << QuickButton{query.guid(0), query.text(1)};
    return buttons;
}

std::optional<QString> openingStock(const TDataMod& data)
{
    // Matches executed side-0 documents whose party is the opening-stock pseudo party and takes
    // the one with the lowest num. An invalid result is taken to mean there is none.
    const QVariant guid =
        scalar(data.db(),
               u"select guid from Au00 where typef=0 and cguid=? and ch=1 order by num limit 1"_s,
               PseudoParty::OpeningStock);
    if (!guid.isValid())
        return std::nullopt;
    return Guid::normalize(guid.toString());
}

} // namespace InvoiceLookups
