#pragma once

#include <QDialog>

class EditableGridModel;
class EditableGridView;
class TDataMod;

// "نثريات": the kinds of sundry expense, named in one grid of any length and saved in one go.
// Enter moves from a name to the next row's; kinds are renamed, never deleted.
class TSundres_Form : public QDialog
{
    Q_OBJECT

public:
    explicit TSundres_Form(TDataMod& dataModule, QWidget* parent = nullptr);

    EditableGridView* grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createGrid();
    void loadGrid();
    void saveClick();

    TDataMod& m_data;
    EditableGridModel* m_model = nullptr;
    EditableGridView* m_grid = nullptr;
};
