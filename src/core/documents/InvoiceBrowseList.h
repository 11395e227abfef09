#pragma once

#include "InvoiceMode.h"

#include <QString>
#include <optional>

class TDataMod;

// The stored invoices an invoice window walks through with its navigation buttons, in the order
// of their internal number: executed documents of the mode. A purchase or sale invoice window
// walks every document of its side but the opening stock and the other side's returns
// (restaurant and repair invoices included); the return windows walk their pseudo party's
// documents but the returns written by manufacturing; transfers are never walked.
//
// Each move is one indexed query from the place it stands on, so the list costs nothing to
// re-open and holds no rows, however many documents there are. Moves throw DbError.
class InvoiceBrowseList
{
public:
    InvoiceBrowseList(const TDataMod& data, const InvoiceMode& mode);

    // Narrows a purchase or sale invoice list to one party; empty for every party. The list then
    // stands on none.
    void setParty(const QString& party);
    // Stands on no document, as a new invoice does: "next" goes to the first, "previous" to the
    // last.
    void reset() { m_at.reset(); }
    // Stands on the document, shown some other way: the buttons move on from its place.
    void standOn(const QString& guid);

    // The document moved to; nothing when the list is empty. Moving past either end stays on the
    // first or the last.
    std::optional<QString> first();
    std::optional<QString> previous();
    std::optional<QString> next();
    std::optional<QString> last();

private:
    struct Place
    {
        int num = 0;
        QString guid;
    };
    enum class Direction
    {
        Forward,
        Backward
    };

    // The first document in `direction`, after `from` when given.
    std::optional<Place> seek(Direction direction, const std::optional<Place>& from) const;
    std::optional<QString> moveTo(const std::optional<Place>& place);

    const TDataMod& m_data;
    InvoiceMode m_mode;
    QString m_party;
    std::optional<Place> m_at;
};

namespace InvoiceBrowse {

// The document of the mode with this invoice number; the returns written by manufacturing are
// found too. Nothing for the opening stock, an unknown number or a text that is not one.
std::optional<QString> findByNumber(const TDataMod& data, const InvoiceMode& mode,
                                    const QString& number);

} // namespace InvoiceBrowse
