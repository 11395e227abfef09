#pragma once

#include "core/parties/PartyStore.h"

#include <QList>
#include <QString>
#include <optional>

class TDataMod;

// A currency a line can be priced in, with its exchange rate.
struct CurrencyMatch
{
    QString name;
    QString guid;
    double rate = 1;
};

// A button of the invoice window's quick-access panel.
struct QuickButton
{
    QString itemGuid;
    QString caption;
};

// The lookups of the invoice window's header and line boxes that no card owns.
namespace InvoiceLookups {

// Stores whose name starts with `text`, in number order, at most SearchListQueryLimit.
QList<LookupRow> findStores(const TDataMod& data, const QString& text);
// Currencies whose name starts with `text`, in number order, at most SearchListQueryLimit.
QList<CurrencyMatch> findCurrencies(const TDataMod& data, const QString& text);
// The item whose code or extra barcode `text` is, else the items whose name starts with it.
QList<LookupRow> findLineItems(const TDataMod& data, const QString& text);
// The quick-access buttons kept for the invoice window, in their order.
QList<QuickButton> quickButtons(const TDataMod& data);
// The stored opening stock (the first, should there be several); nothing when there is none.
std::optional<QString> openingStock(const TDataMod& data);

} // namespace InvoiceLookups
