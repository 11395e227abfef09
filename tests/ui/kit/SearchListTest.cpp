/*
 * Tests TSearchForm, the modal pick list, both through its static chooseRow call and as a directly
 * built form. pickWith queues a zero-delay timer before chooseRow enters its modal loop, so the
 * action runs on the open form, and afterwards it checks that the form was reached and closed.
 * Small helpers press keys, type letters, click buttons by object name or double-click a row. The
 * tests cover which row's guid comes back, rows not leaking between calls, empty input, the row
 * limit and its notice, columns and colours, type-ahead search, and PickRow's trimmed accessors.
 */
#include "ui/kit/SearchListModel.h"
#include "ui/kit/USearchG.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Row i holds the name "صنف i", the guid "{GUID-i}" and the number 100+i; count 2 gives guids
// {GUID-0} and {GUID-1}.
QList<QStringList> candidates(int count)
{
    QList<QStringList> rows;
    for (int i = 0; i < count; ++i)
        rows.append({u"صنف %1"_s.arg(i), u"{GUID-%1}"_s.arg(i), QString::number(100 + i)});
    return rows;
}

using FormAction = std::function<void(TSearchForm&)>;

// Opens the pick list as a caller does and runs `act` on it once its modal loop runs. An action
// that leaves the window open fails the test instead of hanging it.
std::optional<PickRow> pickWith(const QList<QStringList>& rows, const FormAction& act)
{
    bool reached = false;
    bool closed = false;
    // The timer fires once chooseRow's modal loop runs events; a modal window that is not the pick
    // list is closed instead of being acted on.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* form = qobject_cast<TSearchForm*>(modal);
        if (!form) {
            if (modal)
                modal->close();
            return;
        }
        reached = true;
        act(*form);
        // `closed` is recorded before the fallback reject, so an action that left the form open
        // still fails the test but also ends the modal loop.
        closed = !form->isVisible();
        if (!closed)
            form->reject();
    });
    auto result = TSearchForm::chooseRow(nullptr, rows, 4);
    EXPECT_TRUE(reached);
    EXPECT_TRUE(closed) << "the action left the pick list open";
    return result;
}

void press(TSearchForm& form, Qt::Key key)
{
    QTest::keyClick(form.grid(), key);
}

void type(TSearchForm& form, const QString& letter)
{
    // Carries the letter only as text with Key_unknown, so the grid gets a character that has no
    // Qt key code, such as an Arabic letter.
    QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
    QApplication::sendEvent(form.grid(), &event);
}

void click(TSearchForm& form, const QString& button)
{
    form.findChild<QPushButton*>(button)->click();
}

void doubleClickRow(TSearchForm& form, int row)
{
    QTableView* grid = form.grid();
    // Clicks the centre of the row's column 0 cell, the name column that stays visible.
    const QPoint centre = grid->visualRect(form.model().index(row, 0)).center();
    // A real double click: the first click's press, then the double-click event.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

int currentRow(const TSearchForm& form)
{
    return form.grid()->currentIndex().row();
}

struct ChoiceCase
{
    const char* name;
    FormAction act;
    std::optional<QString> guid;
};

// Lets gtest print a parameter by its case name instead of raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class SearchListChoice : public ::testing::TestWithParam<ChoiceCase>
{
};

} // namespace

TEST_P(SearchListChoice, ConfirmsTheCurrentRowOrNothing)
{
    const ChoiceCase& c = GetParam();
    const std::optional<PickRow> chosen = pickWith(candidates(4), c.act);
    // A nullopt guid means the case expects nothing chosen; otherwise the returned row's guid must
    // match.
    ASSERT_EQ(chosen.has_value(), c.guid.has_value());
    if (chosen) {
        EXPECT_EQ(chosen->guid(), *c.guid);
    }
}

// With four candidates and the cursor starting on row 0, Down then Return gives {GUID-1}, End
// gives the last row {GUID-3}, OK without moving gives {GUID-0}, and Exit or Escape give nothing
// even after a move.
INSTANTIATE_TEST_SUITE_P(
    Ways, SearchListChoice,
    ::testing::Values(ChoiceCase{"EnterOnGrid",
                                 [](TSearchForm& f) {
                                     press(f, Qt::Key_Down);
                                     press(f, Qt::Key_Return);
                                 },
                                 u"{GUID-1}"_s},
                      ChoiceCase{"KeypadEnter",
                                 [](TSearchForm& f) {
                                     press(f, Qt::Key_End);
                                     press(f, Qt::Key_Enter);
                                 },
                                 u"{GUID-3}"_s},
                      ChoiceCase{"DoubleClick", [](TSearchForm& f) { doubleClickRow(f, 2); },
                                 u"{GUID-2}"_s},
                      ChoiceCase{"OkButton",
                                 [](TSearchForm& f) {
                                     press(f, Qt::Key_Down);
                                     click(f, u"btnOk"_s);
                                 },
                                 u"{GUID-1}"_s},
                      ChoiceCase{"OkWithoutMovingTakesTheFirstRow",
                                 [](TSearchForm& f) { click(f, u"btnOk"_s); }, u"{GUID-0}"_s},
                      ChoiceCase{"ExitButton",
                                 [](TSearchForm& f) {
                                     press(f, Qt::Key_Down);
                                     click(f, u"btnExit"_s);
                                 },
                                 std::nullopt},
                      ChoiceCase{"Escape",
                                 [](TSearchForm& f) {
                                     press(f, Qt::Key_Down);
                                     press(f, Qt::Key_Escape);
                                 },
                                 std::nullopt}),
    [](const ::testing::TestParamInfo<ChoiceCase>& param) {
        // Test names come from each case's name, so those names must stay valid gtest identifiers,
        // such as the CamelCase ones above.
        return std::string(param.param.name);
    });

TEST(SearchListTest, EachCallShowsOnlyItsOwnRows)
{
    const auto first = pickWith(candidates(5), [](TSearchForm& f) {
        press(f, Qt::Key_Down);
        press(f, Qt::Key_Return);
    });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->guid(), u"{GUID-1}"_s);

    int shownRows = -1;
    // A call with a single row: Down has nothing below it, so Return still picks that row, and
    // only that row is shown even though the earlier call showed five.
    const auto second = pickWith({{u"مخزن فرعي"_s, u"{STORE}"_s, u"2"_s}}, [&](TSearchForm& f) {
        shownRows = f.model().rowCount();
        press(f, Qt::Key_Down); // nothing below the one row
        press(f, Qt::Key_Return);
    });
    EXPECT_EQ(shownRows, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->guid(), u"{STORE}"_s);
}

TEST(SearchListTest, EmptyRowGivesEmptyCellsAndNoRowsGiveNothing)
{
    // The empty first row is taken as a row with empty cells, not skipped in favour of the second
    // row.
    const auto emptyRow =
        pickWith({{}, candidates(1).first()}, [](TSearchForm& f) { click(f, u"btnOk"_s); });
    ASSERT_TRUE(emptyRow);
    EXPECT_TRUE(emptyRow->guid().isEmpty());
    EXPECT_TRUE(emptyRow->name().isEmpty());

    // With no rows, neither Return nor OK produces a choice.
    EXPECT_FALSE(pickWith({}, [](TSearchForm& f) { press(f, Qt::Key_Return); }));
    EXPECT_FALSE(pickWith({}, [](TSearchForm& f) { click(f, u"btnOk"_s); }));
}

TEST(SearchListTest, ShowsAtMostTheLimitAndSaysSo)
{
    // Passing exactly SearchListLimit rows shows them all with no notice; passing
    // SearchListQueryLimit rows shows only SearchListLimit rows and the notice. The guid check on
    // the last shown row confirms that the first rows are the ones kept.
    const struct
    {
        int passed;
        int shown;
        bool notice;
    } cases[] = {
        {SearchListLimit, SearchListLimit, false},
        {SearchListQueryLimit, SearchListLimit, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passed);
        TSearchForm form(candidates(c.passed), 8);
        EXPECT_EQ(form.model().rowCount(), c.shown);
        EXPECT_EQ(form.model().data(form.model().index(c.shown - 1, 1)).toString(),
                  u"{GUID-%1}"_s.arg(c.shown - 1));
        // Read through isHidden because the form is never shown, and isVisible would be false
        // either way.
        EXPECT_EQ(!form.findChild<QLabel*>(u"limitNotice"_s)->isHidden(), c.notice);
    }
}

TEST(SearchListTest, ShowsNameAndNumberOnlyNameOnTheRight)
{
    TSearchForm form(candidates(3), 20);
    form.show();
    EXPECT_EQ(form.windowTitle(), u"بحث"_s);
    EXPECT_EQ(form.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(form.pickMode(), 20);

    const QTableView* grid = form.grid();
    EXPECT_EQ(form.model().columnCount(), SearchListColumns);
    for (int column = 0; column < SearchListColumns; ++column)
        EXPECT_EQ(grid->isColumnHidden(column), column != 0 && column != 2) << column;
    EXPECT_EQ(grid->columnWidth(0), 240);
    EXPECT_EQ(grid->columnWidth(2), 112);
    // With the layout right-to-left, column 0 is drawn to the right of column 2.
    EXPECT_GT(grid->visualRect(form.model().index(0, 0)).x(),
              grid->visualRect(form.model().index(0, 2)).x());
    EXPECT_TRUE(grid->font().bold());
    EXPECT_EQ(currentRow(form), 0);

    // Rows alternate colours: even rows are white and odd rows are light blue (168, 211, 255).
    const auto background = [&](int row) {
        return form.model().data(form.model().index(row, 0), Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(background(0), QColor(Qt::white));
    EXPECT_EQ(background(1), QColor(168, 211, 255));
    EXPECT_EQ(background(2), QColor(Qt::white));
}

TEST(SearchListTest, TypingJumpsToTheFirstNameThatStartsWithTheLetters)
{
    // Rows carry only a name cell, which is enough for type-ahead.
    const QList<QStringList> rows = {
        {u"أسبرين"_s}, {u"بنادول"_s}, {u"باراسيتامول"_s}, {u"بروفين"_s}};
    // "ب" lands on row 1, the first name starting with it, rather than row 2. "بر" goes to row 3.
    // "بز" matches nothing, so the cursor stays on row 1 where "ب" put it. "ز" alone matches
    // nothing and leaves row 0.
    const struct
    {
        QString typed;
        int row;
    } cases[] = {
        {u"ب"_s, 1},
        {u"بر"_s, 3},
        {u"بز"_s, 1}, // the longer text matches nothing: the cursor stays where "ب" put it
        {u"ز"_s, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // A fresh form per case, so typed letters never carry over from an earlier case.
        TSearchForm form(rows, 74);
        for (const QChar letter : c.typed)
            type(form, letter);
        EXPECT_EQ(currentRow(form), c.row);
    }
}

TEST(PickRowTest, GivesTrimmedCellsAndTheJoinedForm)
{
    // Cells are name, guid, number, an empty one and " 2 "; the accessors trim spaces, so " 1203 "
    // reads "1203". Asking for index 13, past the cells, gives an empty string.
    const PickRow row({u" بنادول  "_s, u"{A1}"_s, u" 1203 "_s, u""_s, u" 2 "_s});
    EXPECT_EQ(row.name(), u"بنادول"_s);
    EXPECT_EQ(row.guid(), u"{A1}"_s);
    EXPECT_EQ(row.number(), u"1203"_s);
    // The joined form is number, underscore, name: "1203_بنادول".
    EXPECT_EQ(row.joinedNumberName(), u"1203_بنادول"_s);
    EXPECT_EQ(row.text(13), u""_s);

    // " 2 " at index 4 parses to 2, while the empty cell at 3 and the absent index 9 both give
    // nullopt.
    EXPECT_EQ(row.integer(4), 2);
    EXPECT_EQ(row.integer(3), std::nullopt); // empty default unit: the caller writes nothing
    EXPECT_EQ(row.integer(9), std::nullopt); // not filled at all
    EXPECT_EQ(PickRow().guid(), u""_s);
}
