#pragma once

#include "core/documents/Transfers.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// One row of the transfer's line grid. While the user types a code, `name` holds the typed text.
struct TransferGridLine
{
    QString item;
    // The stored line shown in this row; empty for a line typed since the transfer was loaded.
    // It stays with its row whatever else changes there, so that a stored line is never taken
    // for another.
    QString lineGuid;
    QString name;
    QString quantity;
    QString unit;
    QString unitName;
    QString notes;
    bool typed = false; // `name` was typed over and not looked up yet

    bool hasItem() const { return !item.isEmpty(); }
};

// The transfer's line grid: a fixed number of rows, numbered from 1; the keys of the item, the
// stored line and the unit are hidden columns.
class TransferLinesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        Number,
        Name,
        Quantity,
        UnitName,
        ItemKey,
        LineKey,
        Notes,
        UnitKey,
        ColumnCount
    };
    static constexpr int RowCount = MaxTransferLines;

    explicit TransferLinesModel(QObject* parent = nullptr);

    static bool isKeyColumn(int column);

    const TransferGridLine& line(int row) const { return m_lines.at(row); }
    void setLine(int row, const TransferGridLine& line);
    void clearLine(int row);
    // The lines from the first row on, every other row empty.
    void setLines(const QList<TransferGridLine>& lines);
    // The rows with an item in grid order, as the save takes them.
    QList<TransferLine> documentLines() const;

    // A read-only grid takes no typing.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void rowChanged(int row);

    QList<TransferGridLine> m_lines;
    bool m_readOnly = false;
};
