#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStringList>

// The cells of one of the item card's grids: a fixed number of rows of texts, numbered from 1.
// Columns past the headers the view shows hold keys the card keeps beside each row.
class ItemCardGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    ItemCardGridModel(const QStringList& headers, int rows, const QSet<int>& editableColumns,
                      QObject* parent = nullptr);

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    // Empties the given cells of a row.
    void clearCells(int row, const QList<int>& columns);
    // Empties every row.
    void clear();
    // True when any of the given cells of the row holds text.
    bool hasAny(int row, const QList<int>& columns) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList m_headers;
    QSet<int> m_editable;
    QList<QStringList> m_rows;
};
