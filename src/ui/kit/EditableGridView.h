#pragma once

#include <QList>
#include <QTableView>

class EditableGridModel;

// The view of an EditableGridModel for keyboard entry: Enter walks a path of columns (after the
// last one, the first one of the next row) and opens the editor there; numeric columns take
// digits and a decimal separator only.
class EditableGridView : public QTableView
{
    Q_OBJECT

public:
    explicit EditableGridView(EditableGridModel* model, QWidget* parent = nullptr);

    void setEnterPath(QList<int> columns) { m_enterPath = std::move(columns); }
    // Moves the cursor to the cell and opens its editor when it is editable.
    void goTo(int row, int column);
    // Writes the text of an open editor into the model and closes the editor.
    void commitOpenEditor();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void moveOnEnter();
    void fitColumns();

    EditableGridModel* m_model;
    QList<int> m_enterPath;
};
