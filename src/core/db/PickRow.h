#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Candidate rows for the pick list follow one column convention: 0 the display name, 1 the GUID,
// 2 the number or code, 3 to 13 extra values the caller needs back (units, prices, ...).
inline constexpr int SearchListColumns = 14;
// The pick list shows at most this many rows. A lookup asks for one row more, so that the window
// can tell the user that the list was cut.
inline constexpr int SearchListLimit = 1000;
inline constexpr int SearchListQueryLimit = SearchListLimit + 1;

// The row the user chose, cells trimmed. A cell the caller did not fill reads as an empty text;
// an empty GUID means that nothing usable was chosen.
class PickRow
{
public:
    PickRow() = default;
    explicit PickRow(const QStringList& cells)
    {
        m_cells.reserve(cells.size());
        for (const QString& cell : cells)
            m_cells.append(cell.trimmed());
    }

    QString text(int column) const { return m_cells.value(column); }
    QString name() const { return text(0); }
    QString guid() const { return text(1); }
    QString number() const { return text(2); }
    // The form several lookup boxes show: "number_name".
    QString joinedNumberName() const { return number() + u'_' + name(); }

    // An integer cell such as an item's default unit; nullopt when the cell is empty or not a
    // number, so that the caller can leave its target alone.
    std::optional<int> integer(int column) const
    {
        bool ok = false;
        const int value = text(column).toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    }

    bool operator==(const PickRow&) const = default;

private:
    QStringList m_cells;
};
