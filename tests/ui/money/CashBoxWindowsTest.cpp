/*
 * Tests the cash box windows against a shop whose only movement is yesterday's cash sale of 100.
 * TUpBox_Form is opened per test and reached through small helpers. Increases and decreases are
 * recorded in UpBox00 along with the balance shown before each save. A non-number amount and a
 * failed write are refused with their messages. The movement and profit windows are opened through
 * one loop that previews their period and checks the dates reset on reshow.
 */
#include "core/db/DisplayFormat.h"
#include "core/money/CashBox.h"
#include "support/PaymentsFixture.h"
#include "ui/money/UBox.h"
#include "ui/money/UUpBox.h"
#include "ui/money/Uwininngs.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Labels are compared with the same display formatting the windows use.
QString number(double value)
{
    return DisplayFormat::number(value);
}

template <typename T> T* child(const QWidget& window, const QString& name)
{
    T* widget = window.findChild<T*>(name);
    EXPECT_TRUE(widget) << name.toStdString();
    return widget;
}

} // namespace

// The shop holds yesterday's cash sale of 100: the cash box starts at 100.
class CashBoxWindowsTest : public PaymentsFixture
{
protected:
    void prepareDatabase() override
    {
        PaymentsFixture::prepareDatabase();
        InvoiceDocument sale = document(InvoiceMode::sale(), {line(strips, 1, 10, 0, {}, 10)});
        // Dated yesterday, the sale is part of the balance the window shows on opening: 100.
        sale.header.date = today.addDays(-1);
        save(sale);
    }

    void openAdjustments()
    {
        // Kept in the fixture so the helpers below can reach the window.
        adjustments = std::make_unique<TUpBox_Form>(*data);
        adjustments->show();
    }

    QLineEdit* box(const QString& name) const { return child<QLineEdit>(*adjustments, name); }
    QString balanceShown() const { return child<QLabel>(*adjustments, u"BalanceLabel"_s)->text(); }
    void choose(bool increase) const
    {
        child<QRadioButton>(*adjustments, increase ? u"IncreaseChoice"_s : u"DecreaseChoice"_s)
            ->click();
    }
    void clickSave() const { child<QPushButton>(*adjustments, u"SaveButton"_s)->click(); }

    // Read once, so every date in a test compares with the same day.
    const QDate today = QDate::currentDate();
    std::unique_ptr<TUpBox_Form> adjustments;
};

TEST_P(CashBoxWindowsTest, AdjustmentsShowTheBalanceAndRecordIncreasesAndDecreases)
{
    openAdjustments();
    EXPECT_EQ(adjustments->windowTitle(), u"زيادة / انقاص الصندوق"_s);
    EXPECT_EQ(balanceShown(), number(100));
    EXPECT_EQ(box(u"Inc"_s)->text(), u"0"_s);
    EXPECT_EQ(box(u"Dec"_s)->text(), u"0"_s);
    EXPECT_TRUE(box(u"Inc"_s)->isEnabled());
    EXPECT_FALSE(box(u"Dec"_s)->isEnabled());
    EXPECT_EQ(child<QDateEdit>(*adjustments, u"TDate"_s)->date(), today);

    // Worked through: 100 plus 250 gives 350, then 350 less 50.5 gives 299.5. NowAmount stores the
    // balance shown before each save.
    const struct
    {
        bool increase;
        QString typed;
        QString notes;
        QDate date;
        double shownBefore;
        double balanceAfter;
    } steps[] = {
        {true, u"250"_s, u"رأس مال"_s, today, 100, 350},
        // An adjustment dated tomorrow counts at once.
        {false, u"50.5"_s, u"سحب"_s, today.addDays(1), 350, 299.5},
    };
    ModalWatcher watcher;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed.toStdString());
        choose(step.increase);
        EXPECT_EQ(box(u"Inc"_s)->isEnabled(), step.increase);
        EXPECT_EQ(box(u"Dec"_s)->isEnabled(), !step.increase);
        box(step.increase ? u"Inc"_s : u"Dec"_s)->setText(step.typed);
        box(u"Notes"_s)->setText(step.notes);
        child<QDateEdit>(*adjustments, u"TDate"_s)->setDate(step.date);
        clickSave();
        EXPECT_EQ(watcher.seen.last(), u"done"_s);
        // Each step's notes are unique, so they pick out that step's row.
        const auto stored = [&](const QString& column) {
            return scalar(db(), u"select %1 from UpBox00 where Notes=?"_s.arg(column), step.notes);
        };
        EXPECT_EQ(stored(u"DecOrInc"_s).toInt(), step.increase ? 1 : 0);
        EXPECT_DOUBLE_EQ(stored(u"Amount"_s).toDouble(), step.typed.toDouble());
        EXPECT_DOUBLE_EQ(stored(u"NowAmount"_s).toDouble(), step.shownBefore);
        EXPECT_EQ(stored(u"DateUp"_s).toDate(), step.date);
        // Shown again: the new balance, the increase chosen, the boxes back to 0.
        EXPECT_EQ(balanceShown(), number(step.balanceAfter));
        // After a save the window resets: increase chosen, boxes at 0, notes cleared.
        EXPECT_TRUE(box(u"Inc"_s)->isEnabled());
        EXPECT_EQ(box(u"Dec"_s)->text(), u"0"_s);
        EXPECT_TRUE(box(u"Notes"_s)->text().isEmpty());
    }
    EXPECT_EQ(watcher.seen, (QStringList{u"done"_s, u"done"_s}));
    EXPECT_EQ(rows(u"UpBox00"_s), 2);
}

TEST_P(CashBoxWindowsTest, AnAmountThatIsNoNumberIsRefusedAndNothingIsWritten)
{
    openAdjustments();
    const struct
    {
        bool increase;
        QString typed;
    } cases[] = {{true, {}}, {true, u"."_s}, {false, {}}};
    ModalWatcher watcher;
    for (const auto& c : cases) {
        choose(c.increase);
        box(c.increase ? u"Inc"_s : u"Dec"_s)->setText(c.typed);
        clickSave();
    }
    ASSERT_EQ(watcher.seen.size(), 3) << watcher.seen.join(u'\n').toStdString();
    for (const QString& seen : watcher.seen)
        EXPECT_TRUE(seen.contains(CashBox::NoAmountMessage)) << seen.toStdString();
    EXPECT_EQ(rows(u"UpBox00"_s), 0);
    EXPECT_EQ(balanceShown(), number(100));
}

TEST_P(CashBoxWindowsTest, AFailedWriteIsReportedAndNeverFollowedByTheDoneNotice)
{
    openAdjustments();
    // Renaming the table makes the insert fail. Only the save error is shown, never "done".
    DbQuery(db(), u"alter table UpBox00 rename to UpBox00_away"_s).exec();
    ModalWatcher watcher;
    box(u"Inc"_s)->setText(u"10"_s);
    clickSave();
    ASSERT_EQ(watcher.seen.size(), 1) << watcher.seen.join(u'\n').toStdString();
    EXPECT_TRUE(watcher.seen[0].contains(u"تعذر حفظ البيانات: "_s))
        << watcher.seen[0].toStdString();
    // The window keeps what was typed.
    EXPECT_EQ(box(u"Inc"_s)->text(), u"10"_s);
}

TEST_P(CashBoxWindowsTest, TheMovementAndProfitWindowsPreviewTheirPeriod)
{
    const struct
    {
        QString title;
        // Both windows are handled as QDialog, so one loop serves both.
        std::function<std::unique_ptr<QDialog>()> open;
    } windows[] = {
        {u"حركة الصندوق"_s, [this] { return std::make_unique<TBoxForm>(*data); }},
        {u"تقرير بالارباح"_s, [this] { return std::make_unique<TWininngs_Form>(*data); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.title.toStdString());
        const std::unique_ptr<QDialog> window = w.open();
        window->show();
        EXPECT_EQ(window->windowTitle(), w.title);
        auto* from = child<QDateEdit>(*window, u"FromD"_s);
        EXPECT_EQ(from->date(), today);
        EXPECT_EQ(child<QDateEdit>(*window, u"ToD"_s)->date(), today);

        from->setDate(today.addDays(-7));
        ModalWatcher watcher;
        QStringList opened;
        // The preview opens modally; onOther records its object name and closes it so click()
        // returns.
        watcher.onOther = [&opened](QWidget* preview) {
            opened << preview->objectName();
            preview->close();
        };
        child<QPushButton>(*window, u"PrintButton"_s)->click();
        EXPECT_EQ(opened, QStringList{u"ReportPreview"_s});
        EXPECT_TRUE(watcher.seen.isEmpty()) << watcher.seen.join(u'\n').toStdString();

        // Shown again, the period is today's.
        window->hide();
        // Showing the window again resets From back to today, although it was set seven days
        // earlier.
        window->show();
        EXPECT_EQ(from->date(), today);
    }
}

VX_INSTANTIATE_ENGINE_TESTS(CashBoxWindowsTest);
