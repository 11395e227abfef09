/*
 * Checks the yearly sales table and the most/least sold list over one sale in store 1: one box (12
 * pieces) and 5 pieces each of strips and of a third item, vials. The yearly test checks the year
 * box's input filter and the refusals for a missing year or store, then the table, its export and
 * the reset on showing again. The sorting test presses Ascending and Descending twice each and
 * expects the two items tied at 5 to keep the order the list first gave them. It also expects the
 * period to survive another showing.
 */
#include "core/db/DisplayFormat.h"
#include "core/setup/HomeFolder.h"
#include "support/PaymentsFixture.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/ReportGridModel.h"
#include "ui/stock/UMaxMovement.h"
#include "ui/stock/UYearRep.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class SalesWindowsTest : public PaymentsFixture
{
protected:
    // A third item, so that strips and vials tie at 5 pieces sold in the most-sold list.
    Item vials{Guid::create(),
               {Guid::create(), Guid::create(), Guid::create(), 5, 1, u"حبة"_s, u"قارورة"_s, {}}};

    // On the fixture's day in store 1: a box of 12 pieces, and 5 pieces each of strips and vials.
    void SetUp() override
    {
        PaymentsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The item must exist before the sale below can carry a line for it.
        addItem(vials, 1, 1, 2);
        save(document(InvoiceMode::sale(),
                      {line(boxes, 2, 1), line(strips, 1, 5), line(vials, 1, 5)}));
    }

    template <typename T> static T* child(const QWidget& form, const QString& name)
    {
        T* widget = form.findChild<T*>(name);
        EXPECT_TRUE(widget) << name.toStdString();
        return widget;
    }
    static void click(const QWidget& form, const QString& button)
    {
        child<QPushButton>(form, button)->click();
    }
    static QStringList column(const ReportGridModel& model, const QString& field)
    {
        QStringList values;
        for (int row = 0; row < model.rowCount(); ++row)
            values << model.value(row, field).toString();
        return values;
    }
};

TEST_P(SalesWindowsTest, TheYearlyTableRefusesAMissingYearOrStoreAndStartsEmptyOnEveryShowing)
{
    TYearRepForm form(*data, HomeFolder(homePath()));
    form.show();
    EXPECT_EQ(form.windowTitle(), u"تقرير سنوي بالمبيعات"_s);
    auto* year = child<QLineEdit>(form, u"Year"_s);
    auto* storeBox = child<LookupBox>(form, u"StoreBox"_s);
    QLineEdit* store = storeBox->edit();
    // A store chosen by name is shown as its number, " - ", then its name.
    auto chooseStore1 = [&] {
        store->setText(u"مستودع 1"_s);
        QTest::keyClick(store, Qt::Key_Return);
        EXPECT_EQ(store->text(), u"1 - مستودع 1"_s);
    };
    // Digits only, four of them.
    QTest::keyClicks(year, u"20a2x67"_s);
    EXPECT_EQ(year->text(), u"2026"_s);

    struct Case
    {
        QString year;
        bool store;
        QString refusal;
    };
    // An empty year, the year "0", and a valid year with no store. Each gives one message and
    // leaves the table empty.
    const QList<Case> refused{{{}, true, u"ادخل العام"_s},
                              {u"0"_s, true, u"ادخل العام"_s},
                              {u"2026"_s, false, u"ادخل المستودع"_s}};
    for (const Case& c : refused) {
        year->setText(c.year);
        // The box is cleared every time, so only c.store decides whether a store is chosen.
        storeBox->clear();
        if (c.store)
            chooseStore1();
        ModalWatcher watcher;
        click(form, u"ShowButton"_s);
        ASSERT_EQ(watcher.seen.size(), 1) << c.year.toStdString();
        EXPECT_TRUE(watcher.seen.first().contains(c.refusal)) << c.year.toStdString();
        EXPECT_EQ(form.model().rowCount(), 0);
    }

    year->setText(u"2026"_s);
    chooseStore1();
    click(form, u"ShowButton"_s);
    const ReportGridModel& table = form.model();
    // The row is found by the item's key because the table's row order is not fixed by the test.
    const int boxesRow = int(column(table, u"item"_s).indexOf(boxes.guid));
    ASSERT_GE(boxesRow, 0);
    // 12 is the one box sold, in pieces; the total matches it.
    EXPECT_EQ(table.value(boxesRow, u"m12"_s).toDouble(), 12);
    EXPECT_EQ(table.value(boxesRow, u"total"_s).toDouble(), 12);
    EXPECT_TRUE(
        child<QTableView>(form, u"MatStr"_s)->isColumnHidden(table.grid().columnOf(u"average"_s)));

    ModalWatcher watcher;
    click(form, u"ExportButton"_s);
    EXPECT_EQ(watcher.seen, QStringList{u"done"_s});
    // The export writes MD_Year.xlsx into the home folder.
    EXPECT_TRUE(QFileInfo(HomeFolder(homePath()).file(u"MD_Year.xlsx"_s)).isFile());

    // Showing again empties the table and clears both the year and the store.
    form.hide();
    form.show();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_TRUE(year->text().isEmpty());
    EXPECT_TRUE(store->text().isEmpty());
}

TEST_P(SalesWindowsTest, TheMostSoldListSortsBothWaysKeepingTiesInTheirOrder)
{
    TMaxMovement_Form form(*data);
    form.show();
    EXPECT_EQ(form.windowTitle(), u"تقرير باكثر/اقل حركة للمواد"_s);
    auto* from = child<QDateEdit>(form, u"FromD"_s);
    auto* to = child<QDateEdit>(form, u"ToD"_s);
    EXPECT_EQ(from->date(), QDate::currentDate());
    from->setDate(day);
    to->setDate(day);
    click(form, u"ShowButton"_s);

    const ReportGridModel& list = form.model();
    const QStringList shown = column(list, u"item"_s);
    // Three items were sold; the boxes, at 12 pieces, come first.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.first(), boxes.guid);
    const int sold = list.grid().columnOf(u"sold"_s);
    EXPECT_EQ(list.data(list.index(0, sold)).toString(), DisplayFormat::number(12));
    // Strips and vials both sold 5: whichever order the list gave them, sorting keeps it.
    const QStringList ties = shown.mid(1);
    // Ascending puts the tied items, at 5 each, before the boxes at 12, keeping their relative
    // order.
    const QStringList ascending = ties + QStringList{boxes.guid};
    const struct
    {
        const char* button;
        QStringList order;
    } steps[] = {{"AscendingButton", ascending},
                 {"AscendingButton", ascending},
                 {"DescendingButton", shown},
                 {"DescendingButton", shown}};
    for (const auto& step : steps) {
        click(form, QString::fromLatin1(step.button));
        EXPECT_EQ(column(list, u"item"_s), step.order) << step.button;
    }
    // After sorting, the first row is numbered 1 in the vertical header.
    EXPECT_EQ(list.headerData(0, Qt::Vertical).toInt(), 1);

    // Another showing empties the list and keeps the period.
    form.hide();
    form.show();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(from->date(), day);
    EXPECT_EQ(to->date(), day);
}

// Runs every test in this file once for each parameter the macro supplies.
VX_INSTANTIATE_ENGINE_TESTS(SalesWindowsTest);
