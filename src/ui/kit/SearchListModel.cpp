/*
 * Holds the pick list's rows, cut to SearchListLimit of them, and draws them in alternating
 * colours with black text.
 */
#include "SearchListModel.h"

// first() keeps the first rows up to the limit; m_truncated records whether any were dropped.
SearchListModel::SearchListModel(const QList<QStringList>& rows, QObject* parent)
    : QAbstractTableModel(parent), m_rows(rows.first(qMin(rows.size(), SearchListLimit))),
      m_truncated(rows.size() > SearchListLimit)
{
}

QColor SearchListModel::rowColour(int row)
{
    // Even rows are white and odd rows light blue; the function is static so other code can use
    // the same colours.
    return row % 2 == 0 ? QColor(Qt::white) : QColor(168, 211, 255);
}

int SearchListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SearchListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : SearchListColumns;
}

QVariant SearchListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // value() gives an empty text for a cell missing from a short row.
        return m_rows.at(index.row()).value(index.column());
    case Qt::BackgroundRole:
        return rowColour(index.row());
    case Qt::ForegroundRole:
        // Fixed, as the backgrounds are: readable under a dark desktop theme too.
        return QColor(Qt::black);
    default:
        return {};
    }
}
