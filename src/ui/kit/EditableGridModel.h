#pragma once

#include "TextTableModel.h"

#include <QList>
#include <QStringList>
#include <functional>

// An editable grid of texts: the model behind the small reference grids (a fixed number of rows)
// and the lists that take any number of rows (setGrowing). Columns are described once; the view
// hides the hidden ones and gives numeric ones an editor that takes digits and a decimal
// separator only.
class EditableGridModel : public TextTableModel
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

    // Makes the row that follows `previous` (an empty list for the first row).
    using RowMaker = std::function<QStringList(const QStringList& previous)>;

    explicit EditableGridModel(QList<Column> columns, QObject* parent = nullptr);

    const Column& column(int index) const { return m_columns.at(index); }
    // A grid of any length: setRows adds a row made by `nextRow` after the rows it is given, and
    // text written into the last row adds another, so that there is always a row to type into.
    void setGrowing(RowMaker nextRow) { m_nextRow = std::move(nextRow); }
    // An empty row numbered in `column` one after the row before it, from 1.
    static RowMaker numberedAfter(int column);
    // Every row gets one text a column, padded or cut.
    void setRows(QList<QStringList> rows) override;
    // Writes any cell, read-only and hidden ones included: what a lookup or a dialog fills in.
    void setCell(int row, int column, const QString& text);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Writes the cell and tells the views; false when it already held `text`.
    bool write(const QModelIndex& index, const QString& text);
    // Adds the next row when `last` is the last one.
    void growAfter(int last);
    QStringList padded(QStringList row) const;

    QList<Column> m_columns;
    RowMaker m_nextRow;
};
