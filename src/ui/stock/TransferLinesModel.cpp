/*
 * Holds a transfer's lines as a fixed list of RowCount grid rows, shown and edited through the Qt
 * item model interface. The list is sized to RowCount at construction, and setLines() cuts or pads
 * it back to that size, so every row index below RowCount has a line. Typing goes through
 * setData(), which only takes the name, quantity and notes columns. The keys change only through
 * setLine() or setLines(). documentLines() turns the rows that have an item into the lines a save
 * takes.
 */
#include "TransferLinesModel.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

QString cellText(const TransferGridLine& line, int row, int column)
{
    switch (column) {
    case TransferLinesModel::Number:
        // Rows are counted from 0, so row 0 shows "1".
        return QString::number(row + 1);
    case TransferLinesModel::Name:
        return line.name;
    case TransferLinesModel::Quantity:
        return line.quantity;
    case TransferLinesModel::UnitName:
        return line.unitName;
    case TransferLinesModel::ItemKey:
        return line.item;
    case TransferLinesModel::LineKey:
        return line.lineGuid;
    case TransferLinesModel::Notes:
        return line.notes;
    case TransferLinesModel::UnitKey:
        return line.unit;
    default:
        return {};
    }
}

} // namespace

TransferLinesModel::TransferLinesModel(QObject* parent)
    : QAbstractTableModel(parent), m_lines(RowCount)
{
}

bool TransferLinesModel::isKeyColumn(int column)
{
    return column == ItemKey || column == LineKey || column == UnitKey;
}

void TransferLinesModel::setLine(int row, const TransferGridLine& line)
{
    // Rows outside the grid are ignored, and no signal is sent.
    if (row < 0 || row >= RowCount)
        return;
    m_lines[row] = line;
    rowChanged(row);
}

void TransferLinesModel::clearLine(int row)
{
    // A default line also empties lineGuid, so the row no longer stands for a stored line.
    setLine(row, {});
}

void TransferLinesModel::setLines(const QList<TransferGridLine>& lines)
{
    beginResetModel();
    // Given RowCount + 2 lines, the last two are dropped. Given 3, rows 0 to 2 take them and
    // resize() fills the rest with empty lines.
    m_lines = lines.first(std::min<qsizetype>(lines.size(), RowCount));
    m_lines.resize(RowCount);
    endResetModel();
}

QList<TransferLine> TransferLinesModel::documentLines() const
{
    QList<TransferLine> lines;
    for (const TransferGridLine& line : m_lines) {
        // Rows whose name was typed but never looked up have no item and are skipped.
        if (line.hasItem())
            lines.append({line.lineGuid, line.item, line.unit, line.quantity, line.notes});
    }
    return lines;
}

int TransferLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RowCount;
}

int TransferLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TransferLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cellText(m_lines.at(index.row()), index.row(), index.column());
}

bool TransferLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    TransferGridLine& line = m_lines[index.row()];
    const QString text = value.toString();
    switch (index.column()) {
    case Name:
        line.name = text;
        // This marks the name as not looked up yet; the item key is left as it was.
        line.typed = true;
        break;
    case Quantity:
        line.quantity = text;
        break;
    case Notes:
        line.notes = text;
        break;
    default:
        return false;
    }
    rowChanged(index.row());
    return true;
}

Qt::ItemFlags TransferLinesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int column = index.column();
    const bool typed = column == Name || column == Quantity || column == Notes;
    return typed && !m_readOnly ? flags | Qt::ItemIsEditable : flags;
}

QVariant TransferLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList headers{{},           u"اسم المادة"_s, u"الكمية"_s,  u"الوحدة"_s,
                                     u"matguid"_s, u"guid"_s,       u"ملاحظات"_s, u"unitguid"_s};
    return headers.value(section);
}

void TransferLinesModel::rowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1), {Qt::DisplayRole, Qt::EditRole});
}
