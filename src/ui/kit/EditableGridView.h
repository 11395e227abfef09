#pragma once

#include "KeyboardGridView.h"

class EditableGridModel;

// The view of an EditableGridModel for keyboard entry: Enter walks the enter path of columns
// (setEnterPath; after the last one, the first one of the next row) and opens the editor there,
// as moveTo does; numeric columns take digits and a decimal separator only.
class EditableGridView : public KeyboardGridView
{
    Q_OBJECT

public:
    explicit EditableGridView(EditableGridModel* model, QWidget* parent = nullptr);

private:
    void fitColumns(const EditableGridModel& model);
};
