/*
 * Sets up KeyboardGridView for the item card: Enter is reported at once, erase is reported on
 * read-only cells, rows get a deletion menu, text does not wrap and row numbers are centred.
 */
#include "ItemCardGrid.h"

#include <QHeaderView>

ItemCardGrid::ItemCardGrid(QWidget* parent) : KeyboardGridView(parent)
{
    setEnterMode(EnterMode::ReportKeyAtOnce);
    setEraseKeys(EraseKeys::ReadOnlyCell);
    setOwnKeys(OwnKeys::Always);
    setRowDeletionMenu(true);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
}
