/*
 * Tests two reference windows. The currency grid walks its cells with Enter, refuses letters in
 * the value column and stores its rows on Save. The store card saves from the keyboard and walks
 * back with Prior and Next. answerMessage runs an action and reads and rejects any message box it
 * opens. A zero-delay timer queued before the action fires inside that box's modal loop.
 */
#include "core/db/DbQuery.h"
#include "core/references/ReferenceLists.h"
#include "support/EngineTest.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/EditableGridView.h"
#include "ui/references/UCurrency.h"
#include "ui/references/UDepot.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs `action` and answers the message box it opens; returns the box's text, or nothing when no
// message box came up.
QString answerMessage(const std::function<void()>& action)
{
    QString shown;
    // If the action opens no modal box, the later processEvents runs this timer, and it finds
    // nothing.
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<TMessageForm*>(QApplication::activeModalWidget())) {
            shown = box->copyText();
            box->reject();
        }
    });
    action();
    QApplication::processEvents();
    return shown;
}

} // namespace

class ReferenceWindowsTest : public SchemaEngineTest
{
};

TEST_P(ReferenceWindowsTest, CurrencyGridEnterWalksNameValueNextRowAndSaveStoresIt)
{
    TCurrForm form(*data);
    form.show();
    EditableGridView* grid = form.grid();
    EXPECT_EQ(grid->objectName(), u"STRGuidCurr"_s);
    // Column 3 is hidden, and after Save it holds a non-empty value for saved rows (checked at the
    // end).
    EXPECT_TRUE(grid->isColumnHidden(3));
    EXPECT_EQ(grid->model()->rowCount(), ReferenceLists::GridRows);

    // Types into the editor open at the current cell. A failed ASSERT here returns only from the
    // lambda, not from the test.
    const auto typeAndEnter = [grid](const QString& text) {
        QWidget* editor = grid->indexWidget(grid->currentIndex());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    const struct
    {
        QString typed;
        int row, column; // where Enter leaves the cursor
    } steps[] = {{u"USD"_s, 0, 2}, {u"x3.5"_s, 1, 1}, {u"EUR"_s, 1, 2}, {{}, 2, 1}, {{}, 2, 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed.toStdString());
        typeAndEnter(step.typed);
        EXPECT_EQ(grid->currentIndex().row(), step.row);
        EXPECT_EQ(grid->currentIndex().column(), step.column);
    }
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), u"3.5"_s) << "letters are refused";

    form.findChild<QPushButton*>(u"Save"_s)->click();
    // Row 0's value, 3.5, becomes the reference currency rate. EUR, typed in the second row, is
    // stored with num 2.
    EXPECT_EQ(ReferenceLists::referenceCurrencyRate(*data), 3.5);
    EXPECT_EQ(scalar(db(), u"select num from Currency00 where curname= :a0"_s, u"EUR"_s).toInt(),
              2);
    EXPECT_FALSE(grid->model()->index(1, 3).data().toString().isEmpty()) << "shown afresh";
}

TEST_P(ReferenceWindowsTest, StoreCardSavesFromTheKeyboardAndWalksBack)
{
    TDepotForm form(*data);
    form.show();
    const auto box = [&form](const QString& name) { return form.findChild<QLineEdit*>(name); };
    // On an empty store table the read-only number box proposes 1.
    EXPECT_EQ(box(u"TNo"_s)->text(), u"1"_s);
    EXPECT_TRUE(box(u"TNo"_s)->isReadOnly());

    QPushButton* save = form.findChild<QPushButton*>(u"Save"_s);
    EXPECT_TRUE(answerMessage([save] { save->click(); }).contains(u"ادخل اسم المستودع"_s));
    box(u"TName"_s)->setText(u"مستودع رئيسي"_s);
    // Return in the name box moves on; Return in the notes box saves the card and clears it,
    // proposing number 2.
    QTest::keyClick(box(u"TName"_s), Qt::Key_Return);
    box(u"TNotes"_s)->setText(u"الطابق الأرضي"_s);
    QTest::keyClick(box(u"TNotes"_s), Qt::Key_Return);

    // The first store saved is the main store, and its notes are stored.
    const std::optional<StoreRecord> main = ReferenceLists::mainStore(*data);
    ASSERT_TRUE(main.has_value());
    EXPECT_EQ(main->notes, u"الطابق الأرضي"_s);
    EXPECT_EQ(box(u"TNo"_s)->text(), u"2"_s);
    EXPECT_TRUE(box(u"TName"_s)->text().isEmpty());

    // Prior from the blank card shows the last saved store. Next from there stays on it, since no
    // later store exists.
    form.findChild<QPushButton*>(u"Prior"_s)->click();
    EXPECT_EQ(box(u"TName"_s)->text(), u"مستودع رئيسي"_s);
    EXPECT_EQ(box(u"QNum"_s)->text(), u"1"_s);
    form.findChild<QPushButton*>(u"Next"_s)->click();
    EXPECT_EQ(box(u"TName"_s)->text(), u"مستودع رئيسي"_s) << "stays on the last store";
}

VX_INSTANTIATE_ENGINE_TESTS(ReferenceWindowsTest);
