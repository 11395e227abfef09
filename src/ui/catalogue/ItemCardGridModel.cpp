/*
 * Holds a fixed grid of strings, one QStringList per row sized to the header count, and exposes it
 * as a flat table model. Edits from the view pass through setData, which accepts only editable
 * columns, while the card can write any cell directly with setCell; both routes emit dataChanged
 * for that one cell. clear keeps the row count but empties every cell under a model reset.
 */
#include "ItemCardGridModel.h"

ItemCardGridModel::ItemCardGridModel(const QStringList& headers, int rows,
                                     const QSet<int>& editableColumns, QObject* parent)
    : QAbstractTableModel(parent), m_headers(headers), m_editable(editableColumns),
      m_rows(rows, QStringList(headers.size()))
{
}

QString ItemCardGridModel::cell(int row, int column) const
{
    // value() turns an out-of-range row or column into an empty string instead of failing.
    return m_rows.value(row).value(column);
}

void ItemCardGridModel::setCell(int row, int column, const QString& text)
{
    // Out-of-range writes are dropped silently, so clearCells and setData never index past the
    // grid.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_headers.size())
        return;
    m_rows[row][column] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

void ItemCardGridModel::clearCells(int row, const QList<int>& columns)
{
    for (const int column : columns)
        setCell(row, column, {});
}

void ItemCardGridModel::clear()
{
    beginResetModel();
    for (QStringList& row : m_rows)
        row = QStringList(m_headers.size());
    endResetModel();
}

bool ItemCardGridModel::hasAny(int row, const QList<int>& columns) const
{
    for (const int column : columns)
        if (!cell(row, column).trimmed().isEmpty())
            return true;
    return false;
}

int ItemCardGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ItemCardGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant ItemCardGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cell(index.row(), index.column());
}

bool ItemCardGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Returning false for a read-only column leaves the cell unchanged.
    if (!index.isValid() || role != Qt::EditRole || !m_editable.contains(index.column()))
        return false;
    setCell(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags ItemCardGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && m_editable.contains(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant ItemCardGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return m_headers.value(section);
}
