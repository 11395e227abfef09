#pragma once

#include "core/db/PickRow.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>

// The pick list's rows: the caller's candidates, at most SearchListLimit of them, in
// SearchListColumns columns, drawn alternately white and light blue.
class SearchListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit SearchListModel(const QList<QStringList>& rows, QObject* parent = nullptr);

    // True when the caller passed more rows than are shown.
    bool truncated() const { return m_truncated; }
    PickRow pickRow(int row) const { return PickRow(m_rows.value(row)); }
    static QColor rowColour(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<QStringList> m_rows;
    bool m_truncated = false;
};
