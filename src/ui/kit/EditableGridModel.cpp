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

void EditableGridModel::setRows(QList<QStringList> rows)
{
    for (QStringList& row : rows)
        row.resize(m_columns.size());
    TextTableModel::setRows(std::move(rows));
}

QVariant EditableGridModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && role == Qt::EditRole)
        return cell(index.row(), index.column());
    return TextTableModel::data(index, role);
}

bool EditableGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !column(index.column()).editable)
        return false;
    QString& text = editableRow(index.row())[index.column()];
    const QString typed = value.toString();
    if (text != typed) {
        text = typed;
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    }
    return true;
}

Qt::ItemFlags EditableGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return column(index.column()).editable ? flags | Qt::ItemIsEditable : flags;
}
