#pragma once

#include <QDialog>

class EditableGridModel;
class EditableGridView;
class QModelIndex;
class TDataMod;

// "مصاريف نثرية": the bills paid out of the cash box for the sundry expense kinds, one a row in a
// grid of any length, saved in one go. The kind is looked up from its name, the date chosen in
// the date dialog; a stored bill may be deleted.
class TSundres_Pay_Form : public QDialog
{
    Q_OBJECT

public:
    // `mayOpenKinds`: the user may open the kinds window ("نثريات") from the chevron.
    TSundres_Pay_Form(TDataMod& dataModule, const QString& userGuid, bool mayOpenKinds,
                      QWidget* parent = nullptr);

    EditableGridView* grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createGrid();
    QLayout* createButtons(bool mayOpenKinds);
    void loadGrid();
    void saveClick();
    void deleteClick();
    void openKinds();
    void enterPressed(const QModelIndex& index);
    void lookUpKind(int row);
    void chooseDate(int row);
    void emptyRow(int row);

    TDataMod& m_data;
    QString m_userGuid;
    EditableGridModel* m_model = nullptr;
    EditableGridView* m_grid = nullptr;
};
