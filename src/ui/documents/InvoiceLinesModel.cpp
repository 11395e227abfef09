/*
 * Holds the lines of a goods document as a table that always shows shape.maxLines rows but stores
 * lines only up to the last non-blank one. The list grows when a row beyond its end is written and
 * loses trailing blank lines after each write. cell and setCell map each column to one field of
 * EntryLine or its InvoiceLine values. Text arrives through setData (a committed edit) or typeCell
 * (each key), and whole lines arrive through setLine or setLines. After these write, linesChanged
 * lets the total follow.
 */
#include "InvoiceLinesModel.h"

#include "core/db/DisplayFormat.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Captions in column order; the first, the row-number column, has none.
const QStringList& headers()
{
    static const QStringList captions{
        QString(),     u"اسم المادة"_s,     u"الكمية"_s,    u"السعر"_s,       u"الاجمالي"_s,
        u"الوحدة"_s,   u"حسم مئوي"_s,       u"المستودع"_s,  u"matguid"_s,     u"Depotguid"_s,
        u"Guid"_s,     u"العملة"_s,         u"CurrGuid"_s,  u"التعادل"_s,     u"تاريخ الصلاحية"_s,
        u"هدية"_s,     u"unitguid"_s,       u"oldamount"_s, u"oldunitguid"_s, u"oldDepot"_s,
        u"oldhadia"_s, u"الكميه الحاليه"_s,
    };
    return captions;
}

// Empty when the line has no stored copy; the pointer-to-member lets one helper read quantity or
// gift.
QString storedNumber(const std::optional<StoredLine>& stored, double StoredLine::*field)
{
    return stored ? DisplayFormat::number((*stored).*field) : QString();
}

QString storedText(const std::optional<StoredLine>& stored, QString StoredLine::*field)
{
    return stored ? (*stored).*field : QString();
}

} // namespace

InvoiceLinesModel::InvoiceLinesModel(const InvoiceLinesShape& shape, QObject* parent)
    : QAbstractTableModel(parent), m_shape(shape)
{
}

// The guid and stored-value columns, which the grid hides; input gives all of them Input::None, so
// none is typed.
bool InvoiceLinesModel::isKeyColumn(int column)
{
    switch (column) {
    case ItemGuid:
    case StoreGuid:
    case LineGuid:
    case CurrencyGuid:
    case UnitGuid:
    case OldAmount:
    case OldUnitGuid:
    case OldDepot:
    case OldGift:
        return true;
    default:
        return false;
    }
}

InvoiceLinesModel::Input InvoiceLinesModel::input(int column)
{
    switch (column) {
    case Name:
    case StoreName:
    case CurrencyName:
        return Input::Text;
    case Quantity:
    case Price:
    case Total:
    case Discount:
    case Rate:
        return Input::Number;
    case Gift:
        return Input::Whole;
    default:
        return Input::None;
    }
}

// Total is typed only when shape.typedTotal is set; every other column needs an input kind other
// than None.
bool InvoiceLinesModel::isTyped(int column) const
{
    if (column == Total && !m_shape.typedTotal)
        return false;
    return column < columnCount() && input(column) != Input::None;
}

// Rows outside 0..maxLines-1 are ignored. Setting a whole line drops its typed-name mark, and
// clearing the last stored line shrinks the list.
void InvoiceLinesModel::setLine(int row, const EntryLine& line)
{
    if (row < 0 || row >= m_shape.maxLines)
        return;
    lineForWriting(row) = line;
    m_typed.remove(row);
    trimTrailingEmptyRows();
    rowChanged(row);
}

void InvoiceLinesModel::clearLine(int row)
{
    setLine(row, {});
}

// Runs on each key while the editor is open. Rows at or past maxLines, and columns not typed, are
// ignored. setCell returning false leaves the line untouched.
void InvoiceLinesModel::typeCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_shape.maxLines || !isTyped(column))
        return;
    EntryLine line = this->line(row);
    if (!setCell(line, column, text))
        return;
    lineForWriting(row) = line;
    if (column == Name)
        m_typed.insert(row);
    trimTrailingEmptyRows();
    // The typed cell itself is left out so that the open editor is not refreshed under the user.
    // The cells around it are announced because setCell may have recomputed the price or total.
    // For Name (column 1), the first range covers only column 0.
    announceRow(row, 0, column - 1);
    announceRow(row, column + 1, columnCount() - 1);
    emit linesChanged();
}

// Lines beyond maxLines are dropped, and the model is reset as a whole.
void InvoiceLinesModel::setLines(const QList<EntryLine>& lines)
{
    beginResetModel();
    m_lines = lines.mid(0, m_shape.maxLines);
    m_typed.clear();
    trimTrailingEmptyRows();
    endResetModel();
    emit linesChanged();
}

void InvoiceLinesModel::clear()
{
    setLines({});
}

// First row other than `except` whose line holds the item, or -1 when there is none. An `except`
// of -1 excludes no row.
int InvoiceLinesModel::rowWithItem(const QString& itemGuid, int except) const
{
    for (qsizetype row = 0; row < m_lines.size(); ++row) {
        if (row != except && m_lines.at(row).values.item == itemGuid)
            return int(row);
    }
    return -1;
}

// A stored line without an item comes first; otherwise the row just past the list. Returns -1 only
// when maxLines lines all hold items, for example 999 of 999.
int InvoiceLinesModel::firstFreeRow() const
{
    for (qsizetype row = 0; row < m_lines.size(); ++row) {
        if (!m_lines.at(row).hasItem())
            return int(row);
    }
    return m_lines.size() < m_shape.maxLines ? int(m_lines.size()) : -1;
}

bool InvoiceLinesModel::hasItems() const
{
    return std::any_of(m_lines.cbegin(), m_lines.cend(),
                       [](const EntryLine& line) { return line.hasItem(); });
}

// Lines without an item are left as they are. A single dataChanged covers every stored row.
void InvoiceLinesModel::changeItemLines(const std::function<void(EntryLine&)>& change)
{
    for (EntryLine& line : m_lines) {
        if (line.hasItem())
            change(line);
    }
    if (m_lines.isEmpty())
        return;
    emit dataChanged(index(0, 0), index(int(m_lines.size()) - 1, columnCount() - 1));
    emit linesChanged();
}

// Always maxLines, so the grid shows empty rows past the stored list.
int InvoiceLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shape.maxLines;
}

int InvoiceLinesModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // CurrentStock is the last column before ColumnCount; without it, the count stops just short
    // of it.
    return m_shape.currentStock ? int(ColumnCount) : int(CurrentStock);
}

QString InvoiceLinesModel::cell(const EntryLine& line, int column)
{
    const InvoiceLine& v = line.values;
    switch (column) {
    case Name:
        return line.name;
    case Quantity:
        return v.quantity;
    case Price:
        return v.price;
    case Total:
        return line.total;
    case UnitName:
        return line.unitName;
    case Discount:
        return v.discount;
    case StoreName:
        return line.storeName;
    case ItemGuid:
        return v.item;
    case StoreGuid:
        return v.store;
    case LineGuid:
        return v.guid;
    case CurrencyName:
        return line.currencyName;
    case CurrencyGuid:
        return v.currency;
    case Rate:
        return v.rate;
    case Expiry:
        return v.expiry;
    case Gift:
        return v.gift;
    case UnitGuid:
        return v.unit;
    case OldAmount:
        return storedNumber(v.stored, &StoredLine::quantity);
    case OldUnitGuid:
        return storedText(v.stored, &StoredLine::unit);
    case OldDepot:
        return storedText(v.stored, &StoredLine::store);
    case OldGift:
        return storedNumber(v.stored, &StoredLine::gift);
    case CurrentStock:
        return line.currentStock;
    default:
        return {};
    }
}

// The row number is made from the row, and rows past the stored list read as empty.
QVariant InvoiceLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (index.column() == Number)
        return QString::number(index.row() + 1);
    if (index.row() >= m_lines.size())
        return QString();
    return cell(m_lines.at(index.row()), index.column());
}

// Returns false for columns with no typed field, so callers leave the line as it was. Price and
// total recompute each other only once the line has an item.
bool InvoiceLinesModel::setCell(EntryLine& line, int column, const QString& text)
{
    InvoiceLine& v = line.values;
    switch (column) {
    case Name:
        line.name = text;
        return true;
    case Quantity:
    case Price:
        (column == Quantity ? v.quantity : v.price) = text;
        if (line.hasItem())
            InvoiceEntry::totalFromPrice(line);
        return true;
    case Total:
        line.total = text;
        if (line.hasItem())
            InvoiceEntry::priceFromTotal(line);
        return true;
    case Discount:
        v.discount = text;
        return true;
    case Rate:
        v.rate = text;
        return true;
    case Gift:
        v.gift = text;
        return true;
    // A retyped name drops the key it stood for until its lookup runs.
    case StoreName:
        line.storeName = text;
        v.store.clear();
        return true;
    case CurrencyName:
        line.currencyName = text;
        v.currency.clear();
        return true;
    default:
        return false;
    }
}

// Unchanged text returns early, so a commit that changes nothing neither announces the row nor
// drops its typed mark.
bool InvoiceLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !isTyped(index.column()))
        return false;
    const QString text = value.toString();
    if (text == data(index, Qt::EditRole).toString())
        return true;
    EntryLine line = this->line(index.row());
    if (!setCell(line, index.column(), text))
        return false;
    setLine(index.row(), line);
    // Set after setLine, which clears the mark for the row.
    if (index.column() == Name)
        m_typed.insert(index.row());
    return true;
}

Qt::ItemFlags InvoiceLinesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_readOnly && isTyped(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant InvoiceLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return headers().value(section);
}

// Fills the gap with blank lines. Callers keep row below maxLines.
EntryLine& InvoiceLinesModel::lineForWriting(int row)
{
    if (row >= m_lines.size())
        m_lines.resize(row + 1);
    return m_lines[row];
}

// Every column from Name onward counts, hidden ones included, so a line that holds only a guid or
// stored values is not blank.
bool InvoiceLinesModel::isBlank(const EntryLine& line)
{
    for (int column = Name; column < ColumnCount; ++column) {
        if (!cell(line, column).isEmpty())
            return false;
    }
    return true;
}

// Only trailing blank lines go; blank lines between filled ones stay, and firstFreeRow can reuse
// them.
void InvoiceLinesModel::trimTrailingEmptyRows()
{
    while (!m_lines.isEmpty() && isBlank(m_lines.last()))
        m_lines.removeLast();
}

void InvoiceLinesModel::rowChanged(int row)
{
    announceRow(row, 0, columnCount() - 1);
    emit linesChanged();
}

// An empty range (first column after the last) announces nothing.
void InvoiceLinesModel::announceRow(int row, int firstColumn, int lastColumn)
{
    if (firstColumn <= lastColumn)
        emit dataChanged(index(row, firstColumn), index(row, lastColumn));
}
