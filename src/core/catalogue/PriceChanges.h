#pragma once

#include "core/db/Refusal.h"

#include <QFlags>
#include <QString>
#include <functional>

class HomeFolder;
class TDataMod;

// Changes the stored prices of many items at once: raising or lowering chosen price kinds, and
// rescaling the selling prices from one exchange rate to another. Each unit's price is changed on
// its own; no price is derived from another here.
namespace PriceChanges {

// Refused before anything was written; the Arabic message says why.
class Refused : public Refusal
{
public:
    using Refusal::Refusal;
};

// Each kind is the item's three prices, one per unit.
enum class PriceKind : unsigned
{
    Wholesale = 1u << 0,     // price1, price2, price3
    Retail = 1u << 1,        // salp, salp2, salp3
    HalfWholesale = 1u << 2, // priceH1, priceH2, priceH3
};
Q_DECLARE_FLAGS(PriceKinds, PriceKind)

enum class Direction
{
    Increase,
    Decrease,
};

enum class Measure
{
    Percentage, // round3(x ± x × p / 100)
    Amount,     // x ± a, not rounded
};

struct ChangeRequest
{
    Direction direction = Direction::Increase;
    Measure measure = Measure::Percentage;
    QString value = {}; // the percentage or the amount, as typed
    PriceKinds kinds = {};
    // One item, else one category, else every item. A name without its key (typed, never looked
    // up) is refused: it must never widen the change to every item.
    QString itemGuid = {};
    QString itemName = {};
    QString categoryGuid = {};
    QString categoryName = {};
};

struct RescaleRequest
{
    QString oldRate = {}; // as shown or typed
    QString newRate = {};
    // The category whose items keep their prices; items without a category are rescaled.
    QString exceptCategoryGuid = {};
    QString exceptCategoryName = {};
};

// Told how many of the items to change are written; returning false stops the change, which
// then writes nothing (Refused with CancelledMessage).
using Progress = std::function<bool(int done, int total)>;
// What a progress dialog says meanwhile.
QString progressLabel(int done, int total);

inline const QString RateFile = QStringLiteral("Default5.txt");

inline const QString NoPercentageMessage = QStringLiteral("حدد مقدار النسبة المؤية");
inline const QString NoAmountMessage = QStringLiteral("حدد المبلغ");
inline const QString NoKindMessage =
    QStringLiteral("يجب تحديد سعر واحد على الاقل من اجل تطبيق التعديل عليه");
inline const QString NoOldRateMessage = QStringLiteral("حدد سعر الصرف القديم");
inline const QString NoNewRateMessage = QStringLiteral("حدد سعر الصرف الجديد");
inline const QString CancelledMessage = QStringLiteral("اوقف تعديل الاسعار، لم يعدل اي سعر");
inline const QString StaleRateMessage =
    QStringLiteral("تغير سعر الصرف من محطة اخرى، اعد فتح النافذة");

// Checks the request, then changes the ticked prices of the chosen items in one transaction.
// Returns how many items had a price changed. Throws Refused (nothing written): a value missing,
// not a number or not above zero, no kind ticked, an item or category not looked up or unknown,
// or a decrease that would take a price below zero. A database failure arrives as DbError.
int change(const TDataMod& data, const ChangeRequest& request, const Progress& progress = {});

// The exchange rate of the last rescale; 0 when none is known. A database without one takes the
// first line of the workstation's RateFile once, as the rate kept from before.
double lastRate(const TDataMod& data, const HomeFolder& home);

// The retail and half-wholesale prices x of every item, or of every item outside the excepted
// category, become round3(new × x / old), and the new rate is kept, all in one transaction.
// Refused when a rate is missing, not a number or not above zero, when the category is not looked
// up or unknown, and when a rate is kept and the old rate differs from it: the rescale was already
// applied elsewhere. Returns how many items had a price changed.
int rescale(const TDataMod& data, const RescaleRequest& request, const Progress& progress = {});

} // namespace PriceChanges

Q_DECLARE_OPERATORS_FOR_FLAGS(PriceChanges::PriceKinds)
