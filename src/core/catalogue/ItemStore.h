#pragma once

#include "core/db/CardWalk.h"
#include "core/db/PickRow.h"
#include "core/db/Refusal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <stdexcept>

class TDataMod;

// One of an item's three units as the item card shows it. Numbers are kept as the user sees and
// types them (DisplayFormat); ItemStore::save() reads them and refuses what is not a number.
struct ItemUnitEntry
{
    QString name;     // empty: the unit is not used
    QString guid;     // the unit's fixed key, made when the item is first saved
    QString factor;   // first units in one of this unit; empty means 1; not used by the first unit
    QString purchase; // empty means 0, as do the two prices below
    QString retail;
    QString halfWholesale;
};

// An extra code of an item (Barcode00).
struct ItemBarcode
{
    QString guid; // the stored row; empty until saved
    QString code;
    QString notes;
    QString unitGuid; // one of the item's unit keys; empty for none
    QString unitName; // shown only

    bool isEmpty() const { return guid.isEmpty() && code.trimmed().isEmpty(); }
};

// A similar (substitute) item of an item (Sim_Drug).
struct SimilarItem
{
    QString guid;     // the stored row; empty until saved
    QString itemGuid; // the similar item; empty for none
    QString name;     // shown only, as is the foreign name
    QString foreignName;
    QString notes;
};

// An item as the item card edits it.
struct Item
{
    QString guid; // empty for an item not saved yet
    QString code; // Mat00.matnum, "باركود" on the card
    QString name;
    QString foreignName; // "الاسم عند الوزارة"
    QString composition;
    QString substance;
    QString concentration;
    QString shape;
    QString pharmaceuticalForm;
    QString content;
    QString categoryGuid; // the company
    QString categoryName; // shown only
    QString maxLimit;     // whole numbers of first units as typed; empty means 0 (no limit)
    QString minLimit;
    std::array<ItemUnitEntry, 3> units;
    int defaultUnit = 1; // 1 to 3; what an invoice line takes first
    // Not shown by this edition's card: kept as loaded, today's date for a new item.
    QDate expiry;
    int manufacturingDays = 0;
    int consumption = 0;
    int classification = 0;
    // The card's grid rows in order: a new row is stored with its position + 1 as its number.
    // A saved row emptied on screen (no code, no similar item) is deleted by the save.
    QList<ItemBarcode> barcodes;
    QList<SimilarItem> similar;
};

// An item found by a lookup box.
struct ItemMatch
{
    QString guid;
    QString name;
    QString code;
    QString foreignName;
};

// A category found by the company box.
struct CompanyMatch
{
    QString guid;
    QString name;
    QString number;
};

// A purchase batch that expires soon and still holds stock, in first units.
struct ExpiringStock
{
    QDate expiry;
    double remaining = 0;

    friend bool operator==(const ExpiringStock&, const ExpiringStock&) = default;
};

// A row of the similar-items list the invoice offers when an item is short.
struct SubstituteCandidate
{
    QString itemGuid;
    QString name;
    QString foreignName;
    double quantity = 0; // in the invoice's store, first units
    QDate expiry;        // the nearest one; invalid or the no-expiry date for none
    QString composition;
    QString notes;
    // Its batches in the invoice's store that expire within the coming days, earliest first.
    QList<ExpiringStock> expiring;
};

// The invoice line that replaces a line's item by a substitute: one of its default unit, at that
// unit's price for the side of the invoice.
struct SubstituteLine
{
    QString itemGuid;
    QString name;
    QString unitName;
    QString unitGuid;
    double quantity = 1;
    double price = 0;
    double total = 0;
};

// What ResolveItemCode answers for a text that is no item's code or barcode.
inline const QString UnknownItemCode = QStringLiteral("1");

// The key of the item whose code is the trimmed text, else of the item owning that extra barcode;
// UnknownItemCode when neither exists. A blank text never resolves.
QString ResolveItemCode(const TDataMod& data, const QString& text);

// The retail price the card proposes for a purchase price: 20% on top, the margin rounded to
// three decimals (10 gives 12, 0.333 gives 0.4).
double automaticRetailPrice(double purchase);

namespace ItemStore {

// A save refused before anything was written; the Arabic message says why.
class Refused : public Refusal
{
public:
    using Refusal::Refusal;
};

inline constexpr int MaxSimilarItems = 4;

// "الاساسية", "الوحدة الثانية", "الوحدة الثالثة" for units 1 to 3.
QString unitCaption(int unit);

// An empty card for a new item: today as its date, the first unit as default.
Item newItem();
std::optional<Item> load(const TDataMod& data, const QString& itemGuid);

// The key of the item a card steps to, in the order (code as text, key): codes may repeat in
// older data. `from` holds the shown item's code and key; nothing past either end.
std::optional<QString> walk(const TDataMod& data, CardStep step, const CardPosition& from = {});

enum class NameField
{
    Name,
    ForeignName
};

// The item whose code or extra barcode is `text`; otherwise the items whose name (or foreign
// name) starts with it, in name order, at most `limit`.
QList<ItemMatch> findItems(const TDataMod& data, const QString& text,
                           NameField field = NameField::Name, int limit = SearchListQueryLimit);

// Categories by number when `text` is a whole number, else by name prefix, in number order.
QList<CompanyMatch> findCompanies(const TDataMod& data, const QString& text,
                                  int limit = SearchListQueryLimit);

// Checks everything, then writes the item, its barcodes and its similar items in one
// transaction. Returns the item's key. Throws Refused (nothing written) or DbError.
QString save(const TDataMod& data, const Item& item);

// Deletes the item with its stock, barcode and similar-item rows in one transaction. Throws
// ItemDeletion::ItemInUse when anything refers to it; nothing is deleted then.
void remove(const TDataMod& data, const QString& itemGuid);

// The line an invoice of `saleSide` (1: sale prices, 0: purchase prices) takes for a substitute;
// nothing when the item does not exist.
std::optional<SubstituteLine> substituteLine(const TDataMod& data, const QString& itemGuid,
                                             int saleSide);

} // namespace ItemStore
