#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// An editable grid of texts with a fixed number of rows: the model behind the small reference
// grids. Columns are described once; the view hides the hidden ones and gives numeric ones an
// editor that takes digits and a decimal separator only.
class EditableGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString header;
        bool editable = false;
        bool numeric = false;
        bool hidden = false;
    };

    explicit EditableGridModel(QList<Column> columns, QObject* parent = nullptr);

    const Column& column(int index) const { return m_columns.at(index); }
    void setRows(QList<QStringList> rows);
    const QList<QStringList>& rows() const { return m_rows; }
    // The text of a cell; empty outside the grid.
    QString cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<Column> m_columns;
    QList<QStringList> m_rows;
};
