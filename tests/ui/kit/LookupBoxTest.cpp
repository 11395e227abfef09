/*
 * Tests a LookupBox whose search function returns fixed rows whatever is typed. LookupWindow lays
 * out the box next to a following line edit, seeds the box with a previous value and records its
 * chosen, cleared and nothingFound signals in order. When more than one row comes back the box
 * opens a pick list, which answerPickList answers through a whenModal step. The tests then compare
 * the box's text and guid, the recorded signals and the widget holding focus.
 */
#include "ui/kit/LookupBox.h"

#include "support/ModalSteps.h"
#include "ui/kit/USearchG.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Rows are given as name, guid and number; the captions expected below build "7 - النور" and
// "9_الأمل" from these cells.
const LookupRow Nour{u"النور"_s, u"{NOUR}"_s, u"7"_s};
const LookupRow Amal{u"الأمل"_s, u"{AMAL}"_s, u"9"_s};

// A window with a lookup box that finds `rows` whatever is typed, and the box focus moves to after
// a choice. `heard` lists the box's signals in the order they came.
struct LookupWindow
{
    LookupWindow(QList<LookupRow> found, LookupBox::Caption caption) : rows(std::move(found))
    {
        // The search lambda captures `this` and returns the `rows` member, so a LookupWindow must
        // stay at the address where it was built.
        box = new LookupBox(u"Taameen"_s, 71, [this](const QString&) { return rows; });
        box->setCaption(caption);
        after = new QLineEdit;
        box->setFocusAfter(after);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(after);
        QObject::connect(box, &LookupBox::chosen, &window,
                         [this](const LookupRow& row) { heard << u"chosen "_s + row.guid; });
        QObject::connect(box, &LookupBox::cleared, &window, [this] { heard << u"cleared"_s; });
        QObject::connect(box, &LookupBox::nothingFound, &window,
                         [this] { heard << u"nothingFound"_s; });
        window.show();
        // Seeds a prior guid and text so that each case can tell whether a choice replaced them or
        // they were kept.
        box->setValue(u"{BEFORE}"_s, u"typed"_s);
        box->setFocus();
    }

    QList<LookupRow> rows;
    QWidget window;
    LookupBox* box = nullptr;
    QLineEdit* after = nullptr;
    QStringList heard;
};

// Answers the next pick list with `key` after moving one row down.
void answerPickList(Qt::Key key)
{
    // Registers a step for the next modal window; any modal that is not the pick list is closed so
    // the test cannot hang. Down moves from row 0 to row 1, so with two rows the key answers on
    // the second row.
    whenModal([key](QWidget* modal) {
        auto* list = qobject_cast<TSearchForm*>(modal);
        if (!list) {
            modal->close();
            return;
        }
        QTest::keyClick(list->grid(), Qt::Key_Down);
        QTest::keyClick(list->grid(), key);
    });
}

} // namespace

TEST(LookupBoxTest, EnterTakesTheRowShownAsAskedOrEmptiesTheBox)
{
    using Caption = LookupBox::Caption;
    const struct
    {
        const char* name;
        QList<LookupRow> rows;
        Caption caption;
        QString text;
        QString guid;
        QStringList heard;
    } cases[] = {
        {"number and name",
         {Nour},
         Caption::NumberName,
         u"7 - النور"_s,
         Nour.guid,
         {u"chosen {NOUR}"_s}},
        {"name", {Nour}, Caption::Name, u"النور"_s, Nour.guid, {u"chosen {NOUR}"_s}},
        {"the only row found",
         {Nour},
         Caption::NumberNameOrJoined,
         u"7 - النور"_s,
         Nour.guid,
         {u"chosen {NOUR}"_s}},
        {"a row picked",
         {Nour, Amal},
         Caption::NumberNameOrJoined,
         u"9_الأمل"_s,
         Amal.guid,
         {u"chosen {AMAL}"_s}},
        {"nothing found",
         {},
         Caption::NumberName,
         QString(),
         QString(),
         {u"cleared"_s, u"nothingFound"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LookupWindow w(c.rows, c.caption);
        // A pick list is only expected when several rows are found; a single row is taken directly
        // by Enter.
        if (c.rows.size() > 1)
            answerPickList(Qt::Key_Return); // the second row
        QTest::keyClick(w.box->edit(), Qt::Key_Return);
        EXPECT_EQ(w.box->text(), c.text);
        EXPECT_EQ(w.box->guid(), c.guid);
        EXPECT_EQ(w.heard, c.heard);
        // Focus moves on to `after` only when a row was taken; when the box was emptied, focus
        // stays in its edit.
        EXPECT_EQ(w.window.focusWidget(), c.guid.isEmpty() ? w.box->edit() : w.after);
    }
}

TEST(LookupBoxTest, LeavingThePickListKeepsTheBoxAndTypingDropsTheKey)
{
    LookupWindow w({Nour, Amal}, LookupBox::Caption::NumberName);
    // Escape leaves the pick list: the box must keep "typed" and "{BEFORE}", emit nothing and keep
    // focus in its edit.
    answerPickList(Qt::Key_Escape);
    w.box->button()->click();
    EXPECT_EQ(w.box->text(), u"typed"_s);
    EXPECT_EQ(w.box->guid(), u"{BEFORE}"_s);
    EXPECT_TRUE(w.heard.isEmpty());
    EXPECT_EQ(w.window.focusWidget(), w.box->edit());

    // Two letters are typed, but `cleared` is expected once: the first key drops the guid, and the
    // second finds nothing left to clear.
    QTest::keyClicks(w.box->edit(), u"xy"_s);
    EXPECT_TRUE(w.box->guid().isEmpty());
    EXPECT_EQ(w.heard, QStringList{u"cleared"_s}); // once, when the key went
}
