#pragma once

#include "core/reports/ReportGrid.h"

#include <QAbstractTableModel>

class QTableView;

// A report grid on screen, read-only: numbers in the user's format, texts as they are, the
// columns' titles as headings and the row numbers down the side. Hidden columns (keys) stay in
// the model for the window; showReportGrid() hides them in the view.
class ReportGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ReportGridModel(QObject* parent = nullptr);

    const ReportGrid& grid() const { return m_grid; }
    void setGrid(ReportGrid grid);
    // Empties the rows and keeps the columns, so the headings stay.
    void clearRows();
    // The stored value of the row's cell in the column of `field`; null outside the grid.
    QVariant value(int row, const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // A stable sort of the rows by the column's values (numbers by value, texts by the locale):
    // equal rows keep their order, so sorting twice the same way changes nothing. The row
    // numbers stay where they are.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    ReportGrid m_grid;
};

// Puts the model in the view as the report windows show it: right to left, read-only, whole rows
// selected, and the hidden columns hidden again whenever the model takes another grid.
void showReportGrid(QTableView* view, ReportGridModel* model);
