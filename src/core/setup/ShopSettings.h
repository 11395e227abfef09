#pragma once

#include "HomeFolder.h"

#include <QString>
#include <QStringList>

class TDataMod;

// The shop's settings kept in the database (print header, price options) and in the
// workstation's "Printer.txt" (paper layouts of printed invoices).
namespace ShopSettings {

// The lines printed at the head and foot of invoices.
struct PrintHeader
{
    QString address;  // shop name
    QString address2; // address
    QString botm;     // first footer line
    QString botm1;    // second footer line

    friend bool operator==(const PrintHeader&, const PrintHeader&) = default;
};

PrintHeader readPrintHeader(TDataMod& data);
// Replaces the header (every row), or creates it; values trimmed; one transaction.
void savePrintHeader(TDataMod& data, const PrintHeader& header);

// What saving a purchase invoice does to the item prices.
struct PriceOptions
{
    bool autoPublicPrices = false;         // retail prices computed from the purchase price
    bool purchasePriceFollowsLast = false; // purchase price set from the last purchase

    friend bool operator==(const PriceOptions&, const PriceOptions&) = default;
};

PriceOptions readPriceOptions(TDataMod& data);
void savePriceOptions(TDataMod& data, const PriceOptions& options);

// The paper of printed invoices, per side.
enum class PaperLayout
{
    HalfSheet = 0,
    Roll = 1,
    FullSheet = 2
};

// The choices as the lists show them, in index order.
QStringList paperLayoutChoices();

struct PrintLayout
{
    PaperLayout purchase = PaperLayout::HalfSheet;
    PaperLayout sale = PaperLayout::Roll;

    friend bool operator==(const PrintLayout&, const PrintLayout&) = default;
};

// A missing file, a missing line or a line that is not one of the choices gives that side's
// default (half sheet for purchases, roll for sales).
PrintLayout readPrintLayout(const HomeFolder& home);
// Throws std::runtime_error when the file cannot be written.
void writePrintLayout(const HomeFolder& home, const PrintLayout& layout);

} // namespace ShopSettings
