/*
 * Keeps every row padded or cut to the column count. When a RowMaker is set, it also keeps a spare
 * row at the end: setRows appends one made from the last row it is given, and any non-empty text
 * written into the last row appends another. Text from an editor (setData) and from code (setCell)
 * both go through write, which skips unchanged text and signals dataChanged. Whether a column can
 * be edited comes only from its Column flags, in flags and setData.
 */
#include "EditableGridModel.h"

namespace {

QStringList headersOf(const QList<EditableGridModel::Column>& columns)
{
    QStringList headers;
    headers.reserve(columns.size());
    for (const EditableGridModel::Column& column : columns)
        headers << column.header;
    return headers;
}

} // namespace

EditableGridModel::EditableGridModel(QList<Column> columns, QObject* parent)
    : TextTableModel(headersOf(columns), parent), m_columns(std::move(columns))
{
}

EditableGridModel::RowMaker EditableGridModel::numberedAfter(int column)
{
    // Example: a previous value of "3" gives "4"; for the first row the empty list gives toInt 0,
    // so the number is "1". The cells before `column` are left empty and padded later.
    return [column](const QStringList& previous) {
        QStringList row;
        row.resize(column + 1);
        row[column] = QString::number(previous.value(column).toInt() + 1);
        return row;
    };
}

QStringList EditableGridModel::padded(QStringList row) const
{
    row.resize(m_columns.size());
    return row;
}

void EditableGridModel::setRows(QList<QStringList> rows)
{
    for (QStringList& row : rows)
        row = padded(std::move(row));
    if (m_nextRow)
        rows.append(padded(m_nextRow(rows.isEmpty() ? QStringList() : rows.last())));
    TextTableModel::setRows(std::move(rows));
}

void EditableGridModel::setCell(int row, int column, const QString& text)
{
    const QModelIndex at = index(row, column);
    // No editable check here, unlike setData; a new row is added only when the text changed and is
    // not empty.
    if (at.isValid() && write(at, text) && !text.isEmpty())
        growAfter(row);
}

bool EditableGridModel::write(const QModelIndex& index, const QString& text)
{
    // Writes straight into the stored row, so the row must already hold a text for every column,
    // as padding guarantees.
    QString& stored = editableRow(index.row())[index.column()];
    if (stored == text)
        return false;
    stored = text;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void EditableGridModel::growAfter(int last)
{
    // Only a write into the last row grows the grid, so editing earlier rows never adds one.
    if (m_nextRow && last == rowCount() - 1)
        appendRow(padded(m_nextRow(row(last))));
}

QVariant EditableGridModel::data(const QModelIndex& index, int role) const
{
    // The editor opens with the raw stored text; every other role is answered by the base model.
    if (index.isValid() && role == Qt::EditRole)
        return cell(index.row(), index.column());
    return TextTableModel::data(index, role);
}

bool EditableGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !column(index.column()).editable)
        return false;
    const QString typed = value.toString();
    if (write(index, typed) && !typed.isEmpty())
        growAfter(index.row());
    // Gives true even when the text did not change, so the view still treats the edit as accepted.
    return true;
}

Qt::ItemFlags EditableGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return column(index.column()).editable ? flags | Qt::ItemIsEditable : flags;
}
