#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// A read-only grid of texts with column headers: the model behind the program's simple lists
// (EditableGridModel adds editing).
class TextTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TextTableModel(const QStringList& headers, QObject* parent = nullptr);

    virtual void setRows(QList<QStringList> rows);
    const QList<QStringList>& rows() const { return m_rows; }
    const QStringList& row(int index) const { return m_rows.at(index); }
    // The text of a cell; empty outside the grid.
    QString cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    QStringList& editableRow(int index) { return m_rows[index]; }
    // Adds a row after the last one as an insertion, which keeps the views' cursor and editor.
    void appendRow(QStringList row);

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
};
