#pragma once

#include "InvoiceDocument.h"
#include "InvoiceMode.h"
#include "core/catalogue/ItemStore.h"
#include "core/money/InvoiceValue.h"
#include "core/stock/ItemUnits.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class HomeFolder;
class TDataMod;
struct LoadedInvoice;

// An item as an invoice line takes it: its units and the three prices of each unit.
struct EntryItem
{
    QString guid;
    QString code;
    QString name;
    ItemUnits units;
    int defaultUnit = 1;                   // 1 to 3
    std::array<double, 3> wholesale{};     // price1..price3, the purchase prices
    std::array<double, 3> halfWholesale{}; // priceH1..priceH3
    std::array<double, 3> retail{};        // salp..salp3, the sale prices
    double maxLimit = 0;                   // first units; 0 means no limit
    double minLimit = 0;
};

// The price lists of the price menu.
enum class PriceList
{
    Wholesale,
    HalfWholesale,
    Retail
};

// One row of the invoice's line grid: the values the save takes, as typed, and the names shown
// beside their keys. While the user types a code, `name` holds the typed text.
struct EntryLine
{
    InvoiceLine values;
    QString name;
    QString total; // quantity × price, shown only: the invoice total is computed from the line
    QString unitName;
    QString storeName;    // empty: the invoice's store
    QString currencyName; // empty: the local currency
    QString currentStock; // the item's stock in the invoice's store, when asked for
    // The line as it was loaded, in the row it was shown in; nothing for a line typed since.
    std::optional<InvoiceLine> loaded;

    bool hasItem() const { return !values.item.isEmpty(); }
};

// The party and store a sale window proposes, as "Default.txt" in the home folder keeps them.
struct RememberedParty
{
    QString partyGuid;
    QString partyText;
    QString storeGuid;
    QString storeText;
};

// The rules of typing an invoice's lines: what a line takes from its item, how it is priced and
// counted, the totals the window shows and the stock and price warnings.
namespace InvoiceEntry {

inline constexpr int SubstituteExpiryDays = 60;

inline const QString StockAboveMaximum = QStringLiteral("كميةالمادة تجاوزت الحدالاعلى");
inline const QString StockBelowMinimum = QStringLiteral("كميةالمادة انخفضت عن الحد الادنى");
inline const QString NoStock = QStringLiteral("الكمية غير موجودة");
inline const QString NotEnoughStock = QStringLiteral("لا توجد كميات كافية من المادة");
inline const QString PriceBelowPurchase = QStringLiteral("السعر اقل من سعر الشراء");
inline const QString PostedStockNegative = QStringLiteral("كمية المادة سالبة");
inline const QString PostedStockBelowMinimum = QStringLiteral("كمية المادة انخفضت عن الحد الادنى");
inline const QString PostedStockAboveMaximum = QStringLiteral("كمية المادة تجاوزت الحد الاعلى");

// Sale prices for what is sold to or taken back from a customer (sale invoice, sale return),
// purchase prices for the rest. Entering an item, changing its unit, creating it from the invoice
// and taking a substitute all price by this one list.
PriceList modePriceList(const InvoiceMode& mode);

double unitPrice(const EntryItem& item, int unit, PriceList list);

// The line takes `item`: one of its default unit at that unit's price for the invoice. The line's
// store, currency, expiry, gift and stored line stay.
void takeItem(EntryLine& line, const EntryItem& item, const InvoiceMode& mode);
// The line's item in another of its units (1 to 3), at that unit's price for the invoice.
void changeUnit(EntryLine& line, const EntryItem& item, int unit, const InvoiceMode& mode);
// The price of the line's unit from `list`; a unit that is none of the item's stays as it is.
void reprice(EntryLine& line, const EntryItem& item, PriceList list);
// The line takes the substitute the similar-items list chose.
void takeSubstitute(EntryLine& line, const SubstituteLine& substitute);
// One more of the line's unit: an item scanned again counts on its line.
void addOne(EntryLine& line);

// After the quantity or the price was typed: an empty one becomes 0, the total follows.
void totalFromPrice(EntryLine& line);
// After the total was typed: an empty quantity or total becomes 0, the price follows (rounded to
// three decimals); with no quantity the price stays.
void priceFromTotal(EntryLine& line);

// The figures of the lines with an item and of the two discounts; texts that are empty or no
// number read as 0 (the rate as 1).
InvoiceFigures figures(const QList<EntryLine>& lines, const QString& discountPercent,
                       const QString& discountAmount);
// The invoice total the window shows: rounded to three decimals, ties to even.
double windowTotal(const QList<EntryLine>& lines, const QString& discountPercent,
                   const QString& discountAmount);

// Warnings when an item is entered in a sale, from its stock in the line's store, in order.
QStringList itemStockWarnings(const EntryItem& item, double stock);
// The line's quantity in first units, rounded to three decimals.
double firstUnitQuantity(const EntryItem& item, const EntryLine& line);
// True when the store holds less than the line takes.
bool isShort(const EntryItem& item, const EntryLine& line, double stock);
// True when the line sells below the purchase price of its unit.
bool isBelowPurchasePrice(const EntryItem& item, const EntryLine& line);
// The warning about the posted stock of a line's store; nothing when none applies.
std::optional<QString> postedStockWarning(const EntryItem& item, double posted);
// The warning about an item's posted stock in the line's store when the item is entered in an
// order: on the sale side none at all, or less than the minimum while not above the maximum; on
// the purchase side more than the maximum. Nothing when none applies.
std::optional<QString> orderEntryStockWarning(const EntryItem& item, double posted, int saleSide);

// The lines the save takes: those with an item, numbered by their grid row (index + 1).
QList<InvoiceLine> documentLines(const QList<EntryLine>& lines);
// A stored document's lines as the grid shows them.
QList<EntryLine> loadedLines(const LoadedInvoice& loaded);

std::optional<EntryItem> readItem(const TDataMod& data, const QString& itemGuid);
// The items of the keys that exist, by key; a few statements whatever their number.
QHash<QString, EntryItem> readItems(const TDataMod& data, const QStringList& itemGuids);
// The item whose code or extra barcode `text` is; otherwise, and always without `byCode`, the
// items whose name starts with it, in code order, at most SearchListQueryLimit.
QList<EntryItem> findItems(const TDataMod& data, const QString& text, bool byCode);
// The similar items of an item in their order, with their stock in `storeGuid` (0 without one)
// and their batches there that expire within SubstituteExpiryDays and still hold stock.
QList<SubstituteCandidate> substituteCandidates(const TDataMod& data, const QString& itemGuid,
                                                const QString& storeGuid);

// A missing file, or one without any text, proposes nothing.
std::optional<RememberedParty> readRememberedParty(const HomeFolder& home);
// Replaces the file's four lines; nothing empties it. False when it cannot be written.
bool writeRememberedParty(const HomeFolder& home, const std::optional<RememberedParty>& party);

} // namespace InvoiceEntry
