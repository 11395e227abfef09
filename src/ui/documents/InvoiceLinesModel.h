#pragma once

#include "core/documents/InvoiceEntry.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <functional>

// What sets one window's line grid apart: an invoice holds MaxInvoiceLines lines and shows the
// current stock; an order holds fewer and has no such column.
struct InvoiceLinesShape
{
    int maxLines = MaxInvoiceLines;
    bool currentStock = true; // the CurrentStock column exists
    // Typing a total sets the price; otherwise the total is not typed into and only follows the
    // quantity and the price.
    bool typedTotal = true;
};

// The line grid of the invoice and order windows: one row a line, 22 columns (21 without the
// current stock), the keys and the stored state of a line kept as hidden columns. Only the rows
// up to the last one used hold data.
class InvoiceLinesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        Number,
        Name,
        Quantity,
        Price,
        Total,
        UnitName,
        Discount,
        StoreName,
        ItemGuid,
        StoreGuid,
        LineGuid,
        CurrencyName,
        CurrencyGuid,
        Rate,
        Expiry,
        Gift,
        UnitGuid,
        OldAmount,
        OldUnitGuid,
        OldDepot,
        OldGift,
        CurrentStock,
        ColumnCount
    };

    enum class Input
    {
        None,   // not typed into
        Text,   // any text
        Number, // digits and a decimal point
        Whole,  // digits only
    };

    explicit InvoiceLinesModel(const InvoiceLinesShape& shape = {}, QObject* parent = nullptr);

    static bool isKeyColumn(int column);
    static Input input(int column);
    const InvoiceLinesShape& shape() const { return m_shape; }
    int maxLines() const { return m_shape.maxLines; }
    // Whether the cell takes typing in this grid's shape.
    bool isTyped(int column) const;

    // The rows up to the last one used, empty ones included.
    const QList<EntryLine>& lines() const { return m_lines; }
    // An empty line for a row past the last one used.
    EntryLine line(int row) const { return m_lines.value(row); }
    // Rows past the last line the grid holds are refused.
    void setLine(int row, const EntryLine& line);
    void clearLine(int row);
    // Text being typed into a cell whose editor is still open: the line follows as it does on
    // setData, but the edited cell is not announced, so that its editor keeps the cursor.
    void typeCell(int row, int column, const QString& text);
    void setLines(const QList<EntryLine>& lines);
    void clear();

    // The first row other than `except` holding the item; -1 when none does.
    int rowWithItem(const QString& itemGuid, int except = -1) const;
    // The first row without an item; -1 when every row has one.
    int firstFreeRow() const;
    bool hasItems() const;
    // True while the item cell holds text typed since the line was last set, not yet looked up.
    bool hasTypedText(int row) const { return m_typed.contains(row); }
    // A read-only grid shows its lines and takes no typing.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    // Changes every line that has an item, with one notice to the view.
    void changeItemLines(const std::function<void(EntryLine&)>& change);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // Something that enters the total may have changed.
    void linesChanged();

private:
    static QString cell(const EntryLine& line, int column);
    static bool isBlank(const EntryLine& line);
    // Writes a typed cell; false for a column that is not typed into.
    static bool setCell(EntryLine& line, int column, const QString& text);
    EntryLine& lineForWriting(int row);
    void trimTrailingEmptyRows();
    void rowChanged(int row);
    void announceRow(int row, int firstColumn, int lastColumn);

    InvoiceLinesShape m_shape;
    QList<EntryLine> m_lines;
    QSet<int> m_typed;
    bool m_readOnly = false;
};
