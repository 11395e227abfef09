#pragma once

#include "core/catalogue/CategoryStore.h"
#include "core/setup/HomeFolder.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableView;
class TDataMod;
class TextTableModel;

// Search by category and item ("بحث حسب الاصناف والمواد"): the items whose name and category name
// contain what the two boxes hold, with their prices; a double click opens the item card.
class TSearch_Category_Form : public QDialog
{
    Q_OBJECT

public:
    static constexpr int RowLimit = 1000;
    static constexpr int GuidColumn = 12;

    TSearch_Category_Form(TDataMod& dataModule, const HomeFolder& home, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    const TextTableModel& model() const { return *m_model; }

private:
    QLineEdit* createBox(const QString& name);
    void refresh();
    void openItem(const QModelIndex& index);

    TDataMod& m_data;
    HomeFolder m_home;
    QList<CategorySearchRow> m_rows;
    TextTableModel* m_model;
    QLineEdit* m_categoryNameBox;
    QLineEdit* m_itemNameBox;
    QTableView* m_grid;
    QLabel* m_limitNotice;
};
