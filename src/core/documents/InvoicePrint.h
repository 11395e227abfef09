#pragma once

#include "InvoiceMode.h"
#include "core/reports/ReportDefinition.h"
#include "core/setup/ShopSettings.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

class HomeFolder;
class TDataMod;
struct ProgramGlobals;

// A stored invoice printed on the paper "Printer.txt" chooses for its side: the half sheet, the
// roll or the full sheet, with the shop's print header.
namespace InvoicePrint {

inline const QString NotSavedMessage = QStringLiteral("يجب حفظ الفاتورة");
inline const QString NoLinesMessage = QStringLiteral("فاتورة من دون اقلام");

struct Line
{
    int number = 0; // the line's number in the invoice
    QString item;
    double quantity = 0;
    QString unit;
    double price = 0;
    double discount = 0; // percent
    QString store;
    double gift = 0;
};

struct Invoice
{
    InvoiceMode mode;
    QString number;
    QString party; // the party's name, or the pseudo party's caption
    QString store;
    int paymentType = 0; // 0 cash, 1 deferred
    double discountAmount = 0;
    double discountPercent = 0;
    QString notes;
    double total = 0; // as the invoice window totals it
    // The party's balance (PartyBalance of its side); none for a pseudo party (returns, the
    // opening stock, restaurant bills), which has no balance.
    std::optional<double> remaining;
    QList<Line> lines;
};

struct Options
{
    // Prints in another currency: every price, line total, discount amount, invoice total and
    // remaining balance is multiplied by it, except the roll's lines.
    double rate = 1;
    QDateTime printedAt = QDateTime::currentDateTime();
};

// "بضاعة اول مدة", "فاتورة مشتريات" or "فاتورة مبيعات".
QString title(const InvoiceMode& mode);
ShopSettings::PaperLayout paperFor(const ShopSettings::PrintLayout& layout,
                                   const InvoiceMode& mode);
ShopSettings::PrintHeader headerOf(const ProgramGlobals& globals);

// The stored invoice with its lines and names in one read, or the message for the user: no such
// invoice ("يجب حفظ الفاتورة"), no line ("فاتورة من دون اقلام").
std::variant<Invoice, QString> read(const TDataMod& data, const QString& invoiceGuid);
ReportDefinition build(const Invoice& invoice, ShopSettings::PaperLayout paper,
                       const ShopSettings::PrintHeader& header, const Options& options = {});
// read() and build() on the paper of the invoice's side.
std::variant<ReportDefinition, QString> prepare(const TDataMod& data, const HomeFolder& home,
                                                const ShopSettings::PrintHeader& header,
                                                const QString& invoiceGuid,
                                                const Options& options = {});

} // namespace InvoicePrint
