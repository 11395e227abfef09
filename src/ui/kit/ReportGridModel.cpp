/*
 * Serves a ReportGrid to Qt views. setGrid() replaces the grid with a full reset, and clearRows()
 * removes the rows but keeps the columns. data() formats number columns through DisplayFormat, and
 * sort() reorders rows in place while carrying persistent indexes along. showReportGrid() sets up
 * a table view for the model and hides the key columns again after every reset.
 */
#include "ReportGridModel.h"

#include "core/db/DisplayFormat.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <numeric>

ReportGridModel::ReportGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void ReportGridModel::setGrid(ReportGrid grid)
{
    // A full reset, as the new grid may bring a different set of columns.
    beginResetModel();
    m_grid = std::move(grid);
    endResetModel();
}

void ReportGridModel::clearRows()
{
    // With no rows, beginRemoveRows(0, -1) would be an invalid range, so nothing is signalled.
    if (m_grid.rows.isEmpty())
        return;
    beginRemoveRows({}, 0, rowCount() - 1);
    m_grid.rows.clear();
    endRemoveRows();
}

QVariant ReportGridModel::value(int row, const QString& field) const
{
    // A field the grid lacks gives a negative column, which yields null like an out-of-range row.
    const int column = m_grid.columnOf(field);
    if (row < 0 || row >= m_grid.rows.size() || column < 0)
        return {};
    return m_grid.rows.at(row).value(column);
}

int ReportGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : int(m_grid.rows.size());
}

int ReportGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_grid.columns.size());
}

QVariant ReportGridModel::data(const QModelIndex& index, int role) const
{
    // IndexIsValid also checks that the index belongs to this model and lies within its rows and
    // columns.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // value() gives null for a row shorter than the columns, which then shows as empty text.
    const QVariant cell = m_grid.rows.at(index.row()).value(index.column());
    if (cell.isNull())
        return QString();
    return m_grid.columns.at(index.column()).number ? DisplayFormat::number(cell.toDouble())
                                                    : cell.toString();
}

QVariant ReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headings count from 1 by position, so they stay in order when rows are sorted.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= m_grid.columns.size())
        return {};
    return m_grid.columns.at(section).title;
}

void ReportGridModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    const bool number = m_grid.columns.at(column).number;
    // A three-way compare: numbers as doubles, texts by locale; a negative result means a sorts
    // before b.
    auto compare = [number](const QVariant& a, const QVariant& b) {
        if (number)
            return a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble() ? 1 : 0;
        return QString::localeAwareCompare(a.toString(), b.toString());
    };
    // The row indexes are sorted rather than the rows themselves, so the old-to-new mapping can be
    // built afterwards.
    QList<int> ranking(rowCount());
    std::iota(ranking.begin(), ranking.end(), 0);
    std::stable_sort(ranking.begin(), ranking.end(), [&](int left, int right) {
        const int sign =
            compare(m_grid.rows.at(left).value(column), m_grid.rows.at(right).value(column));
        // Ties return false in either order, so stable_sort keeps them as they were. Example: the
        // values 5, 3, 5 ascending give the ranking 1, 0, 2.
        return order == Qt::AscendingOrder ? sign < 0 : sign > 0;
    });

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<QVariantList> sorted;
    sorted.reserve(ranking.size());
    QList<int> newRowOf(ranking.size());
    for (int at = 0; at < ranking.size(); ++at) {
        sorted.append(m_grid.rows.at(ranking.at(at)));
        // newRowOf inverts the ranking. Example: ranking 2, 0, 1 gives newRowOf[2]=0,
        // newRowOf[0]=1 and newRowOf[1]=2.
        newRowOf[ranking.at(at)] = at;
    }
    m_grid.rows = std::move(sorted);
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(persistent.size());
    // Persistent indexes, such as the selection and the current cell, move with their row to its
    // new position.
    for (const QModelIndex& index : persistent)
        moved.append(this->index(newRowOf.at(index.row()), index.column()));
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void showReportGrid(QTableView* view, ReportGridModel* model)
{
    view->setLayoutDirection(Qt::RightToLeft);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Columns size themselves to their contents.
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A new grid may bring other columns: the view shows its columns afresh after a reset, so the
    // keys are hidden again once it has.
    auto hideKeys = [view, model] {
        const QList<ReportGrid::Column>& columns = model->grid().columns;
        for (int column = 0; column < columns.size(); ++column)
            view->setColumnHidden(column, columns.at(column).hidden);
    };
    // The view is the connection's context, so the connection ends when the view is destroyed.
    QObject::connect(model, &QAbstractItemModel::modelReset, view, hideKeys);
    // Applies the hidden flags to the grid the model already holds.
    hideKeys();
}
