/*
 * Tests the sundry kinds window and the sundry bill window against three stored kinds numbered 1
 * to 3. The kinds grid holds the number, the name and a hidden key. The bill grid holds the
 * number, the kind name, the amount, the date and the notes, then the hidden kind key in column 5
 * and the bill key in column 6. Helpers type into the open cell editor one key at a time and press
 * Enter, or press Enter on a cell that has no editor. A ModalWatcher answers the pick list and the
 * date dialog that the window raises. The tests cover typing and saving kinds and bills, resolving
 * a typed kind, save refusals, the kinds button and deleting bills.
 */
#include "core/db/DbQuery.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "support/EngineTest.h"
#include "support/PaymentsFixture.h"
#include "ui/kit/EditableGridModel.h"
#include "ui/kit/EditableGridView.h"
#include "ui/kit/SearchListModel.h"
#include "ui/kit/UDateDir.h"
#include "ui/kit/USearchG.h"
#include "ui/money/USundres.h"
#include "ui/money/USundres_Pay.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

EditableGridModel& modelOf(const EditableGridView* grid)
{
    // The cast is unchecked, so the grid's model must be an EditableGridModel.
    return *static_cast<EditableGridModel*>(grid->model());
}

// Where the grid's cursor is, "row,column".
QString at(const EditableGridView* grid)
{
    return u"%1,%2"_s.arg(grid->currentIndex().row()).arg(grid->currentIndex().column());
}

// Types into the open editor of the current cell, key by key so that its validator has its say,
// presses Enter and lets the grid act on it.
void typeAndEnter(EditableGridView* grid, const QString& text)
{
    // The editor is the widget shown on the current cell. If there is none, the assertion ends
    // only this helper, and the test goes on with the failure recorded.
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr) << "no editor at " << at(grid).toStdString();
    // Selecting all first makes the typed text replace what the cell held.
    editor->selectAll();
    for (const QChar c : text) {
        // Each key event carries only its text, so the validator decides whether the character is
        // taken. In the bill test, typing "x12.5" leaves "12.5".
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &key);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    // Pending events are processed so that the cursor move or dialog raised by Enter has happened
    // before the caller checks.
    QCoreApplication::processEvents();
}

// Enter on a cell that takes no typing.
void enterOnGrid(EditableGridView* grid)
{
    QTest::keyClick(grid, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Chooses the row named `name` in the pick list; an empty name leaves the list.
void pick(TSearchForm& list, const QString& name)
{
    // An empty name never matches, and a name that is absent from the list also reaches the reject
    // below.
    for (int row = 0; row < list.model().rowCount(); ++row) {
        if (!name.isEmpty() && list.model().pickRow(row).name() == name) {
            // The matching row is made current and Return chooses it, as a user would.
            list.grid()->setCurrentIndex(list.model().index(row, 0));
            QTest::keyClick(list.grid(), Qt::Key_Return);
            return;
        }
    }
    // Rejecting leaves the list without a choice.
    list.reject();
}

} // namespace

class SundriesWindowTest : public SchemaEngineTest
{
protected:
    QString addKind(const QString& name, int number)
    {
        // Each kind gets a new key, which the tests compare with the hidden key columns.
        const QString guid = Guid::create();
        data->query(u"insert into Sundres00(guid,sname,snum)values(?,?,?)"_s)
            .bindAll(guid, name, number)
            .exec();
        return guid;
    }

    QString addBill(const QString& kind, double amount)
    {
        const QString guid = Guid::create();
        // Every bill is stored as number 1 with the same date and notes, so the tests add at most
        // one.
        data->query(u"insert into Sundres_Pay00(guid,sguid,snum,amount,sdate,notes)"
                    u"values(?,?,1,?,?,?)"_s)
            .bindAll(guid, kind, amount, QDate(2026, 1, 10), u"قديمة"_s)
            .exec();
        return guid;
    }

    int count(const QString& table) const
    {
        return scalar(db(), u"select count(*) from "_s + table).toInt();
    }

    // The stored bills: kind, number, amount, date, notes, user.
    QList<QStringList> storedBills() const
    {
        // Bills are read in number order. The amount goes through DisplayFormat and the date is
        // written in ISO form, so they compare with the expected strings.
        DbQuery query = data->query(
            u"select sguid,snum,amount,sdate,notes,userguid from Sundres_Pay00 order by snum"_s);
        query.exec();
        QList<QStringList> bills;
        while (query.next())
            bills.append({query.guid(0), QString::number(query.integer(1)),
                          DisplayFormat::number(query.number(2)),
                          query.date(3).toString(Qt::ISODate), query.text(4), query.guid(5)});
        return bills;
    }

    // A pick list answered with `picked`, the date dialog with `day`.
    void answerDialogs(ModalWatcher& watcher, const QString& picked, const QDate& day = {})
    {
        // The lambda copies the arguments because it runs later from the watcher. Date dialogs get
        // the day and are accepted, pick lists get the name, and anything else is closed.
        watcher.onOther = [picked, day](QWidget* window) {
            if (auto* dates = qobject_cast<TDateDir*>(window)) {
                // When no day is given, the dialog receives a null date.
                dates->findChild<QDateEdit*>()->setDate(day);
                dates->accept();
            } else if (auto* list = qobject_cast<TSearchForm*>(window)) {
                pick(*list, picked);
            } else {
                window->close();
            }
        };
    }

    QString electricity;
    QString rent;
    QString wages;

    // The three kinds are stored before any window opens, so each window loads them.
    void prepareDatabase() override
    {
        SchemaEngineTest::prepareDatabase();
        electricity = addKind(u"كهرباء"_s, 1);
        rent = addKind(u"ايجار"_s, 2);
        wages = addKind(u"اجور"_s, 3);
    }
};

TEST_P(SundriesWindowTest, KindsAreTypedOneARowSavedAndShownAgain)
{
    TSundres_Form form(*data);
    form.show();
    EditableGridView* grid = form.grid();
    const EditableGridModel& model = modelOf(grid);
    EXPECT_EQ(form.windowTitle(), u"نثريات"_s);
    EXPECT_EQ(grid->objectName(), u"STRGLab"_s);
    EXPECT_TRUE(grid->isColumnHidden(2));
    // The grid holds the three stored kinds and a blank row numbered 4, and the cursor waits on
    // that row's name.
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.row(2), (QStringList{u"3"_s, u"اجور"_s, wages}));
    EXPECT_EQ(model.row(3), (QStringList{u"4"_s, {}, {}})) << "a row to type a new kind into";
    EXPECT_EQ(at(grid), u"3,1"_s);

    // Enter on a typed name adds the next blank row, numbered 5, and moves the cursor to its name.
    typeAndEnter(grid, u"غاز"_s);
    EXPECT_EQ(at(grid), u"4,1"_s);
    EXPECT_EQ(model.cell(4, 0), u"5"_s);
    typeAndEnter(grid, u"ماء"_s);

    ModalWatcher watcher;
    // After saving, both new kinds are stored with their row numbers, the grid reloads five rows
    // with keys, and a new blank row 6 follows.
    form.findChild<QPushButton*>(u"Save"_s)->click();
    EXPECT_EQ(watcher.seen, QStringList{u"done"_s});
    EXPECT_EQ(scalar(db(), u"select snum from Sundres00 where sname=?"_s, u"ماء"_s).toInt(), 5);
    ASSERT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.cell(4, 1), u"ماء"_s);
    EXPECT_FALSE(model.cell(4, 2).isEmpty()) << "shown again with its key";
    EXPECT_EQ(model.cell(5, 0), u"6"_s);

    // A kind with a key is renamed, not added again.
    grid->moveTo(0, 1);
    typeAndEnter(grid, u"كهرباء المحل"_s);
    EXPECT_EQ(at(grid), u"1,1"_s);
    form.findChild<QPushButton*>(u"Save"_s)->click();
    EXPECT_EQ(count(u"Sundres00"_s), 5);
    EXPECT_EQ(scalar(db(), u"select sname from Sundres00 where guid=?"_s, electricity).toString(),
              u"كهرباء المحل"_s);
}

TEST_P(SundriesWindowTest, ABillTypedRowByRowIsStoredAndShownAgain)
{
    const QString user = Guid::create();
    const QDate day(2026, 3, 15);
    // The window records the given user on each bill. The last argument also decides whether the
    // kinds button is enabled.
    TSundres_Pay_Form form(*data, user, true);
    form.show();
    EditableGridView* grid = form.grid();
    EditableGridModel& model = modelOf(grid);
    EXPECT_EQ(form.windowTitle(), u"مصاريف نثرية"_s);
    EXPECT_EQ(grid->objectName(), u"STRGLab"_s);
    EXPECT_TRUE(grid->isColumnHidden(5) && grid->isColumnHidden(6));
    ModalWatcher watcher;
    // No pick list is expected here, and the date dialog is answered with day.
    answerDialogs(watcher, {}, day);

    const struct
    {
        QString typed;  // nothing: Enter on a cell without an editor
        QString cursor; // where the cursor is then
    } steps[] = {
        {u"كه"_s, u"0,2"_s}, {u"x12.5"_s, u"0,3"_s}, {{}, u"0,4"_s}, {u"فاتورة اذار"_s, u"1,1"_s}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed.toStdString());
        if (step.typed.isEmpty())
            enterOnGrid(grid);
        else
            typeAndEnter(grid, step.typed);
        EXPECT_EQ(at(grid), step.cursor);
    }
    EXPECT_EQ(model.row(0).mid(1, 5), (QStringList{u"كهرباء"_s, u"12.5"_s, DisplayFormat::date(day),
                                                   u"فاتورة اذار"_s, electricity}));

    form.findChild<QPushButton*>(u"Save"_s)->click();
    EXPECT_EQ(watcher.seen, QStringList{u"done"_s});
    // The stored bill holds the kind's key, number 1, the amount, the chosen date, the notes and
    // the user given to the window.
    EXPECT_EQ(storedBills(),
              (QList<QStringList>{{electricity, u"1"_s, DisplayFormat::number(12.5),
                                   day.toString(Qt::ISODate), u"فاتورة اذار"_s, user}}));
    // After saving, the grid reloads the bill with its key in column 6, followed by a blank row
    // numbered 2.
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.cell(0, 1), u"كهرباء"_s);
    EXPECT_EQ(model.cell(0, 2), DisplayFormat::number(12.5));
    EXPECT_FALSE(model.cell(0, 6).isEmpty());
    EXPECT_EQ(model.cell(1, 0), u"2"_s);

    // A retyped kind loses the key of the kind it replaced.
    model.setData(model.index(0, 1), u"كهرب"_s);
    EXPECT_TRUE(model.cell(0, 5).isEmpty());
}

TEST_P(SundriesWindowTest, EnterOnAKindTakesTheOnlyMatchOrThePickedOne)
{
    const struct
    {
        QString typed;
        QString picked; // in the pick list; nothing leaves it
        QString name, kind, cursor;
    } cases[] = {
        {u"اج"_s, {}, u"اجور"_s, wages, u"0,2"_s},
        {u"ا"_s, u"اجور"_s, u"اجور"_s, wages, u"0,2"_s},
        {u"ا"_s, {}, u"ا"_s, {}, u"0,1"_s}, // the list left: the typed text stays, without a key
    };
    // A bill is stored once, before the cases, and each new window shows it in row 0. Its bill key
    // in column 6 survives whatever happens to the kind.
    const QString bill = addBill(electricity, 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " " + c.picked.toStdString());
        // A fresh window per case keeps one case's typing from reaching the next.
        TSundres_Pay_Form form(*data, {}, true);
        form.show();
        ModalWatcher watcher;
        answerDialogs(watcher, c.picked);
        form.grid()->moveTo(0, 1);
        typeAndEnter(form.grid(), c.typed);
        const EditableGridModel& model = modelOf(form.grid());
        EXPECT_EQ(model.cell(0, 1), c.name);
        EXPECT_EQ(model.cell(0, 5), c.kind);
        EXPECT_EQ(model.cell(0, 6), bill);
        EXPECT_EQ(at(form.grid()), c.cursor);
    }
}

TEST_P(SundriesWindowTest, AKindMatchingNothingEmptiesTheRowAndTheStoredBillStays)
{
    // Row 0 of the window is this stored bill, and its stored form is kept for comparison after
    // the save.
    addBill(rent, 7.25);
    const QList<QStringList> stored = storedBills();
    TSundres_Pay_Form form(*data, Guid::create(), true);
    form.show();
    EditableGridView* grid = form.grid();
    grid->moveTo(0, 1);
    typeAndEnter(grid, u"غاز"_s);
    // A kind that matches nothing clears columns 1 to 6, which are the six empty strings, and this
    // includes the bill key.
    EXPECT_EQ(modelOf(grid).row(0).mid(1), QStringList(6));
    EXPECT_EQ(at(grid), u"0,2"_s);

    ModalWatcher watcher;
    form.findChild<QPushButton*>(u"Save"_s)->click();
    EXPECT_EQ(watcher.seen, QStringList{u"done"_s});
    // A row emptied this way is not saved over the stored bill. After the save the grid reloads
    // the bill with its kind and amount.
    EXPECT_EQ(storedBills(), stored);
    EXPECT_EQ(modelOf(grid).cell(0, 1), u"ايجار"_s);
    EXPECT_EQ(modelOf(grid).cell(0, 2), DisplayFormat::number(7.25));
}

TEST_P(SundriesWindowTest, ARowThatCannotBeStoredRefusesTheSaveAndTakesTheCursor)
{
    const struct
    {
        // The rows are written straight into the model, so the only check they meet is the one
        // made on save.
        QList<QStringList> rows; // kind name as typed, never looked up; amount
        int refusedRow;          // 1-based
    } cases[] = {
        {{{u"كهرباء"_s, u"5"_s}, {u"غاز"_s, u"5"_s}}, 2},
        {{{u"كهرباء"_s, u"1.2.3"_s}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusedRow);
        TSundres_Pay_Form form(*data, {}, true);
        form.show();
        EditableGridView* grid = form.grid();
        // The editor the window opens with is committed first, so it holds no cell while the model
        // is written directly.
        grid->commitOpenEditor();
        EditableGridModel& model = modelOf(grid);
        for (int row = 0; row < c.rows.size(); ++row) {
            model.setData(model.index(row, 1), c.rows[row].at(0));
            model.setData(model.index(row, 2), c.rows[row].at(1));
        }
        // The cursor starts on row 0, so its move to the refused row shows which row was refused.
        grid->setCurrentIndex(model.index(0, 4));

        ModalWatcher watcher;
        form.findChild<QPushButton*>(u"Save"_s)->click();
        ASSERT_EQ(watcher.seen.size(), 1);
        // The single message is a refusal and no bill is stored, so the save stores nothing when
        // any row is refused.
        EXPECT_NE(watcher.seen.first(), u"done"_s);
        EXPECT_EQ(count(u"Sundres_Pay00"_s), 0);
        EXPECT_EQ(grid->currentIndex().row(), c.refusedRow - 1);
        EXPECT_EQ(model.cell(0, 1), u"كهرباء"_s) << "the typed rows stay";
    }
}

TEST_P(SundriesWindowTest, TheKindsChevronOpensTheKindsOnlyWhenAllowed)
{
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        // The last constructor argument decides whether the kinds button is enabled and whether it
        // opens anything.
        TSundres_Pay_Form form(*data, {}, allowed);
        form.show();
        form.grid()->commitOpenEditor();
        EditableGridModel& model = modelOf(form.grid());
        model.setData(model.index(0, 1), u"typed"_s);

        ModalWatcher watcher;
        QStringList opened;
        watcher.onOther = [&opened](QWidget* window) {
            opened << window->windowTitle();
            window->close();
        };
        auto* chevron = form.findChild<QToolButton*>(u"KindsButton"_s);
        ASSERT_NE(chevron, nullptr);
        EXPECT_EQ(chevron->isEnabled(), allowed);
        chevron->click();
        // The kinds window is recognised by its title, and it opens only when it is allowed.
        EXPECT_EQ(opened, allowed ? QStringList{u"نثريات"_s} : QStringList());
        EXPECT_EQ(model.cell(0, 1), u"typed"_s);
        // The typed row and the blank row after it are both kept, with or without the kinds
        // window.
        EXPECT_EQ(model.rowCount(), 2);
    }
}

TEST_P(SundriesWindowTest, AStoredBillIsDeletedAfterTheQuestionAnUnsavedRowIsEmptied)
{
    const QString bill = addBill(rent, 3);
    TSundres_Pay_Form form(*data, {}, true);
    form.show();
    EditableGridView* grid = form.grid();
    grid->commitOpenEditor();
    EditableGridModel& model = modelOf(grid);
    // Row 0 is the stored bill and row 1 is typed but not saved.
    EXPECT_EQ(model.cell(0, 6), bill);
    model.setData(model.index(1, 1), u"not saved"_s);
    auto* remove = form.findChild<QAction*>(u"DeleteBill"_s);
    ASSERT_NE(remove, nullptr);

    const struct
    {
        int row;
        MsgButton answer;
        QStringList asked;
        int stored;
    } steps[] = {
        {0, MsgButton::No, {u"هل انت متأكد من حذف الفاتورة؟"_s}, 1},
        {0, MsgButton::Yes, {u"هل انت متأكد من حذف الفاتورة؟"_s}, 0},
        {1, MsgButton::Yes, {}, 0},
    };
    // The steps share one window and run in order, so the Yes step finds the bill that the No step
    // kept.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.row);
        const QStringList before = model.row(step.row);
        // The watcher answers every question with this step's answer.
        ModalWatcher watcher(step.answer);
        // The delete action works on the current row, and the column chosen does not matter.
        grid->setCurrentIndex(model.index(step.row, 2));
        remove->trigger();
        ASSERT_EQ(watcher.seen.size(), step.asked.size());
        for (int i = 0; i < step.asked.size(); ++i)
            EXPECT_TRUE(watcher.seen.at(i).contains(step.asked.at(i)));
        EXPECT_EQ(count(u"Sundres_Pay00"_s), step.stored);
        const bool emptied = step.answer == MsgButton::Yes;
        // A row is emptied only after a Yes, and an unsaved row is emptied without any question.
        // Its number in column 0 is kept either way.
        EXPECT_EQ(model.row(step.row).mid(1), emptied ? QStringList(6) : before.mid(1));
        EXPECT_EQ(model.cell(step.row, 0), before.at(0)) << "the row keeps its number";
    }
}

VX_INSTANTIATE_ENGINE_TESTS(SundriesWindowTest);
