#pragma once

#include "InvoiceMode.h"

#include <QString>
#include <QStringList>
#include <optional>

class TDataMod;

// The stored invoices an invoice window walks through with its navigation buttons, and the
// lookup by number.
namespace InvoiceBrowse {

// Executed documents of the mode, ordered by their internal number. A purchase or sale invoice
// window lists every document of its side but the opening stock and the other side's returns
// (restaurant and repair invoices included); the return windows list their pseudo party's
// documents but the returns written by manufacturing; transfers are never listed. `party`
// narrows a purchase or sale list to one party.
QStringList list(const TDataMod& data, const InvoiceMode& mode, const QString& party = {});

// The document of the mode with this invoice number; the returns written by manufacturing are
// found too. Nothing for the opening stock, an unknown number or a text that is not one.
std::optional<QString> findByNumber(const TDataMod& data, const InvoiceMode& mode,
                                    const QString& number);

} // namespace InvoiceBrowse

// A position in a browse list. A fresh list stands on no document, as a new invoice does, so
// "next" goes to the first and "previous" to the last; moving past either end stays on the first
// or the last.
class InvoiceBrowseCursor
{
public:
    void reset(const QStringList& guids);
    bool isEmpty() const { return m_guids.isEmpty(); }
    // Stands on the document when the list holds it (it was shown some other way), else on none.
    void standOn(const QString& guid);

    // The document moved to; nothing when the list is empty.
    std::optional<QString> first();
    std::optional<QString> previous();
    std::optional<QString> next();
    std::optional<QString> last();

private:
    std::optional<QString> moveTo(qsizetype index);

    static constexpr qsizetype None = -1;

    QStringList m_guids;
    qsizetype m_index = None;
};
