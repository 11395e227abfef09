/*
 * Drives a KeyboardGridView with one key press per case, under different enter, erase and own-key
 * settings. It checks which of the grid's signals fired and where its cursor stands, first right
 * after the key and again after pending events have run. Each case builds a fresh 3x2 item model
 * whose column 1 is read-only, applies its own settings, and logs every signal into `heard`. It
 * then puts the cursor on row 0 and sends the key either to the grid or to the editor open on the
 * current cell.
 */
#include "ui/kit/KeyboardGridView.h"

#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using Grid = KeyboardGridView;

// What the grid said, then where its cursor is ("*" while an editor is open).
QString outcome(const Grid& grid, const QStringList& heard)
{
    // The log and the cursor are joined into one string: heard {"enter 0,0"} with the cursor on
    // 0,0 and no editor gives "enter 0,0 @0,0", while nothing heard and an editor open on 1,0
    // gives "@1,0*".
    const QModelIndex at = grid.currentIndex();
    return (heard + QStringList{u"@%1,%2%3"_s.arg(at.row())
                                    .arg(at.column())
                                    .arg(grid.indexWidget(at) ? u"*"_s : QString())})
        .join(u' ');
}

QString cell(const QModelIndex& index)
{
    // Formats a cell as "row,column", so row 0 column 1 gives "0,1", the same form `outcome` uses
    // after "@".
    return u"%1,%2"_s.arg(index.row()).arg(index.column());
}

} // namespace

// One key on a grid of 3 rows whose second column cannot be edited, the cursor on row 0: what is
// heard before the key returns, and once the event loop has run.
TEST(KeyboardGridView, KeysDoWhatTheGridIsSetUpFor)
{
    // `atOnce` is read before processEvents and `later` after it, so a signal that only shows up
    // in `later` was delivered through the event loop, as in the default Enter case.
    const struct
    {
        const char* what;
        std::function<void(Grid&)> setUp;
        int column;
        bool inEditor; // the key goes to the cell's open editor
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString atOnce, later;
    } cases[] = {
        {"Enter is reported once the loop runs",
         [](Grid&) {},
         0,
         false,
         Qt::Key_Return,
         {},
         u"@0,0"_s,
         u"enter 0,0 @0,0"_s},
        {"Enter on the grid is reported at once",
         [](Grid& g) { g.setEnterMode(Grid::EnterMode::ReportKeyAtOnce); },
         0,
         false,
         Qt::Key_Return,
         {},
         u"enter 0,0 @0,0"_s,
         u"enter 0,0 @0,0"_s},
        {"Enter in an editor is reported after it closes",
         [](Grid& g) { g.setEnterMode(Grid::EnterMode::ReportKeyAtOnce); },
         0,
         true,
         Qt::Key_Return,
         {},
         u"@0,0"_s,
         u"enter 0,0 @0,0"_s},
        {"Enter walks the path and opens the editor",
         [](Grid& g) {
             // With the path {0}, Enter on 0,0 is expected to move to 1,0 and open its editor, so
             // both readings are "@1,0*" and nothing is heard.
             g.setEnterMode(Grid::EnterMode::WalkPath);
             g.setEnterPath({0});
         },
         0,
         false,
         Qt::Key_Enter,
         {},
         u"@1,0*"_s,
         u"@1,0*"_s},
        {"Delete asks for the row",
         [](Grid& g) {
             // With NotEditingPlain, a plain Delete while no editor is open is taken by the grid
             // and reported as a request to delete row 0.
             g.setEraseKeys(Grid::EraseKeys::RowAndCell);
             g.setOwnKeys(Grid::OwnKeys::NotEditingPlain);
         },
         0,
         false,
         Qt::Key_Delete,
         {},
         u"delete 0 @0,0"_s,
         u"delete 0 @0,0"_s},
        {"Backspace is reported",
         [](Grid& g) { g.setEraseKeys(Grid::EraseKeys::RowAndCell); },
         1,
         false,
         Qt::Key_Backspace,
         {},
         u"backspace 0,1 @0,1"_s,
         u"backspace 0,1 @0,1"_s},
        {"a modified key goes to the table",
         [](Grid& g) {
             // Same settings as the Delete case but with Ctrl held: the key is no longer plain, so
             // nothing is heard and the cursor stays put.
             g.setEraseKeys(Grid::EraseKeys::RowAndCell);
             g.setOwnKeys(Grid::OwnKeys::NotEditingPlain);
         },
         0, false, Qt::Key_Delete, Qt::ControlModifier, u"@0,0"_s, u"@0,0"_s},
        {"erasing a read-only cell is reported",
         [](Grid& g) {
             // With Always, even Ctrl+Delete is taken; because column 1 is read-only, it is
             // reported as erasing cell 0,1.
             g.setEraseKeys(Grid::EraseKeys::ReadOnlyCell);
             g.setOwnKeys(Grid::OwnKeys::Always);
         },
         1, false, Qt::Key_Delete, Qt::ControlModifier, u"erase 0,1 @0,1"_s, u"erase 0,1 @0,1"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStandardItemModel model(3, 2);
        // Only column 1 gets explicit non-editable items; column 0 cells stay editable, which is
        // why the editor and WalkPath cases use column 0.
        for (int row = 0; row < 3; ++row) {
            auto* readOnly = new QStandardItem;
            readOnly->setEditable(false);
            model.setItem(row, 1, readOnly);
        }
        QStringList heard;
        Grid grid;
        grid.setModel(&model);
        // Settings are applied after the model is set and before any signal is connected or the
        // grid is shown.
        c.setUp(grid);
        QObject::connect(&grid, &Grid::enterPressed,
                         [&](const QModelIndex& i) { heard << u"enter "_s + cell(i); });
        QObject::connect(&grid, &Grid::deleteRowRequested,
                         [&](int row) { heard << u"delete %1"_s.arg(row); });
        QObject::connect(&grid, &Grid::backspacePressed,
                         [&](const QModelIndex& i) { heard << u"backspace "_s + cell(i); });
        QObject::connect(&grid, &Grid::erasePressed,
                         [&](const QModelIndex& i) { heard << u"erase "_s + cell(i); });
        grid.show();
        grid.moveTo(0, c.column);
        QWidget* target = &grid;
        // For the in-editor case, the editor is opened on the current cell and the key is sent to
        // that editor widget; the ASSERT stops the test if no editor opened.
        if (c.inEditor) {
            grid.edit(grid.currentIndex());
            target = grid.indexWidget(grid.currentIndex());
            ASSERT_NE(target, nullptr);
        }
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_EQ(outcome(grid, heard).toStdString(), c.atOnce.toStdString());
        // Runs queued work so that deferred reports, such as Enter in the default mode or Enter
        // after an editor closes, appear in the second reading.
        QCoreApplication::processEvents();
        EXPECT_EQ(outcome(grid, heard).toStdString(), c.later.toStdString());
    }
}
