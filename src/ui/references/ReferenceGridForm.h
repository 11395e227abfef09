#pragma once

#include "core/references/ReferenceLists.h"
#include "ui/kit/EditableGridModel.h"

#include <QDialog>

class EditableGridView;
class QVBoxLayout;
class TDataMod;

// A reference list edited in one grid (currencies, insurers): filled when shown, checked whole
// and saved in one go with "حفظ", then shown afresh. Enter moves from the name to the value and
// on to the next row's name.
class ReferenceGridForm : public QDialog
{
    Q_OBJECT

public:
    // Where the parts of a ReferenceLine sit among the grid's columns.
    struct Places
    {
        int number;
        int name;
        int value;
        int guid;
    };

    struct Design
    {
        QString title;
        QString gridName;
        QList<EditableGridModel::Column> columns;
        Places places;
        QList<ReferenceLine> (*load)(const TDataMod&);
        void (*save)(const TDataMod&, const QList<ReferenceLine>&);
    };

    EditableGridView* grid() const { return m_grid; }

protected:
    ReferenceGridForm(TDataMod& dataModule, Design design, QWidget* parent);

    // A line of explanation above the grid.
    void addNote(const QString& text);
    void showEvent(QShowEvent* event) override;

private:
    QLayout* createButtons();
    void loadGrid();
    void saveClick();
    QStringList toRow(const ReferenceLine& line) const;
    ReferenceLine toLine(const QStringList& row) const;

    TDataMod& m_data;
    Design m_design;
    EditableGridModel* m_model;
    EditableGridView* m_grid;
    QVBoxLayout* m_layout;
};
