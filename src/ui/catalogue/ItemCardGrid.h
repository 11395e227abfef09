#pragma once

#include "ui/kit/KeyboardGridView.h"

// A grid of the item card, worked from the keyboard: typing edits the current cell, Enter is
// reported (at once on the grid, once the edit is committed in an editor) so that the card can
// move on or look the text up, Backspace or Delete on a cell that cannot be edited are reported,
// and the context menu offers "حذف سطر" on the rows setRowDeletable allows.
class ItemCardGrid : public KeyboardGridView
{
    Q_OBJECT

public:
    explicit ItemCardGrid(QWidget* parent = nullptr);
};
