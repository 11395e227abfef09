#pragma once

#include "TextTableModel.h"

#include <QList>
#include <QStringList>

// An editable grid of texts with a fixed number of rows: the model behind the small reference
// grids. Columns are described once; the view hides the hidden ones and gives numeric ones an
// editor that takes digits and a decimal separator only.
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

    explicit EditableGridModel(QList<Column> columns, QObject* parent = nullptr);

    const Column& column(int index) const { return m_columns.at(index); }
    // Every row gets one text a column, padded or cut.
    void setRows(QList<QStringList> rows) override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<Column> m_columns;
};
