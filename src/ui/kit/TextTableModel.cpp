/*
 * A table model over rows of strings with fixed headers. The number of headers sets the column
 * count, so cells beyond it are not shown and missing cells show empty. Subclasses can change rows
 * through editableRow() and appendRow().
 */
#include "TextTableModel.h"

TextTableModel::TextTableModel(const QStringList& headers, QObject* parent)
    : QAbstractTableModel(parent), m_headers(headers)
{
}

void TextTableModel::setRows(QList<QStringList> rows)
{
    // A full reset, as every row may change; the method is virtual so subclasses can act on new
    // rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TextTableModel::appendRow(QStringList row)
{
    // The new row's index is the current row count, announced before the row is added.
    const int at = static_cast<int>(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.append(std::move(row));
    endInsertRows();
}

QString TextTableModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    // value() gives an empty text for a column the row lacks.
    return m_rows.at(row).value(column);
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    // Only validity is checked here; cell() handles a row outside the grid.
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headings count from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    // value() gives an empty heading for a section beyond the headers.
    return m_headers.value(section);
}
