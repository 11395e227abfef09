/*
 * Drives the balance carry-over window: the test sets its date edit, clicks its button and answers
 * each message box through a ModalWatcher, then checks the invoice, payment and cash box tables,
 * the backup file and the progress bar. Every test starts from the data added in prepareDatabase:
 * a sale of 300, a second invoice and a payment of 40. A further test goes through the main
 * window's menu entry, which asks first and opens TTadoer_Form only on OK.
 */
#include "core/maintenance/CarryOver.h"
#include "core/setup/HomeFolder.h"
#include "core/setup/ProgramGlobals.h"
#include "core/users/MenuCodes.h"
#include "support/MoneyFixture.h"
#include "support/PaymentsFixture.h"
#include "support/UserRows.h"
#include "ui/main/UMain.h"
#include "ui/maintenance/UTadoer.h"

#include <QAction>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <memory>

using namespace Qt::Literals::StringLiterals;

// A cash sale of 300, an open order and an installment of 40 dated after the carry-over day.
class CarryOverWindowTest : public MoneyFixture
{
protected:
    // The payment is dated the day after this, so it falls after the carry-over day.
    const QDate carryDate{2026, 12, 31};
    ProgramGlobals globals;

    void prepareDatabase() override
    {
        MoneyFixture::prepareDatabase();
        add({.typef = 1, .party = customer, .date = day, .lines = {{1, 300}}});
        add({.typef = 1, .party = customer, .date = day, .lines = {{1, 1}}, .ch = 0, .num = 2});
        // After a carry-over the cash box row holds 340: the sale's 300 plus this payment's 40.
        pay(customer, 40, carryDate.addDays(1));
    }

    std::unique_ptr<TTadoer_Form> openWindow()
    {
        // The window gets the test's home folder, so the backup it writes lands under homePath().
        auto form = std::make_unique<TTadoer_Form>(*data, HomeFolder(homePath()), globals);
        form->show();
        return form;
    }

    template <typename T> static T* child(const QWidget& window, const QString& name)
    {
        // EXPECT rather than ASSERT: a missing widget fails the test and returns null instead of
        // stopping the helper.
        T* widget = window.findChild<T*>(name);
        EXPECT_TRUE(widget) << name.toStdString();
        return widget;
    }

    // Clicks "تدوير" on `date`, answering the confirmation with `answer`; what was shown.
    static QStringList carryOver(const TTadoer_Form& form, const QDate& date, MsgButton answer)
    {
        child<QDateEdit>(form, u"CarryOverDate"_s)->setDate(date);
        // The watcher must exist before the click, because the confirmation opens modally inside
        // click() and is answered there.
        ModalWatcher watcher(answer);
        child<QPushButton>(form, u"TeButton1"_s)->click();
        return watcher.seen;
    }
};

TEST_P(CarryOverWindowTest, AsksWithWhatIsDeletedThenCarriesOver)
{
    const auto form = openWindow();
    EXPECT_EQ(form->windowTitle(), u"تدوير الارصدة"_s);
    // The date defaults to today, so carryOver() sets carryDate explicitly each time.
    EXPECT_EQ(child<QDateEdit>(*form, u"CarryOverDate"_s)->date(), QDate::currentDate());
    const QString question = TTadoer_Form::confirmationText({1, 1}, carryDate);

    // Answering No shows only the question and deletes nothing: au00 still has both invoices.
    QStringList seen = carryOver(*form, carryDate, MsgButton::No);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].contains(question)) << seen[0].toStdString();
    EXPECT_EQ(rows(u"au00"_s), 2);

    // On OK the question is followed by "done". The backup is named after the date, 31-12-2026.
    // One invoice is left, no payments remain and the cash box holds 340.
    seen = carryOver(*form, carryDate, MsgButton::OK);
    ASSERT_EQ(seen.size(), 2) << seen.join(u'\n').toStdString();
    EXPECT_TRUE(seen[0].contains(question)) << seen[0].toStdString();
    EXPECT_EQ(seen[1], u"done"_s);
    EXPECT_EQ(child<QProgressBar>(*form, u"ProgressBar1"_s)->value(), 100);
    const QString backup = homePath() + u"/BackUp/تدوير ارصدة بتاريخ 31-12-2026"_s;
    EXPECT_TRUE(QFileInfo(backup).isFile());
    EXPECT_TRUE(child<QLabel>(*form, u"ResultLabel"_s)->text().contains(backup));
    EXPECT_EQ(rows(u"au00"_s), 1);
    EXPECT_EQ(rows(u"payt00"_s), 0);
    EXPECT_DOUBLE_EQ(scalar(db(), u"select Amount from UpBox00"_s).toDouble(), 340);
}

TEST_P(CarryOverWindowTest, ARefusalIsShownAndNothingChanges)
{
    // With no stores the carry-over refuses after the confirmation. The progress bar stays at 0
    // and both invoices and the payment remain.
    data->query(u"delete from Depot00"_s).exec();
    const auto form = openWindow();
    const QStringList seen = carryOver(*form, carryDate, MsgButton::OK);
    ASSERT_EQ(seen.size(), 2) << seen.join(u'\n').toStdString();
    EXPECT_TRUE(seen[1].contains(CarryOver::NoStoreMessage)) << seen[1].toStdString();
    EXPECT_EQ(child<QProgressBar>(*form, u"ProgressBar1"_s)->value(), 0);
    EXPECT_EQ(rows(u"au00"_s), 2);
    EXPECT_EQ(rows(u"payt00"_s), 1);
}

// The main window asks "هل تريد بالفعل تدوير الارصدة؟" with No and OK, and opens the window on OK.
TEST_P(CarryOverWindowTest, TheMainWindowAsksBeforeOpeningTheWindow)
{
    TMainForm main(HomeFolder(homePath()), *data);
    main.logIn(addUserWithFlags(*data, {11}), u"user"_s);
    QAction* entry = main.entry(MenuCode::BalanceCarryOver);
    ASSERT_TRUE(entry->isEnabled());
    // The loop answers No, then OK. onOther records each non-message window and closes it, so
    // trigger() returns.
    for (const MsgButton answer : {MsgButton::No, MsgButton::OK}) {
        ModalWatcher watcher(answer);
        QStringList windows;
        watcher.onOther = [&windows](QWidget* window) {
            windows << QString::fromLatin1(window->metaObject()->className());
            window->close();
        };
        entry->trigger();
        ASSERT_EQ(watcher.seen.size(), 1);
        EXPECT_TRUE(watcher.seen[0].contains(u"هل تريد بالفعل تدوير الارصدة؟"_s));
        EXPECT_EQ(windows,
                  answer == MsgButton::OK ? QStringList{u"TTadoer_Form"_s} : QStringList{});
    }
    // Opening the window does not carry anything over; both invoices remain.
    EXPECT_EQ(rows(u"au00"_s), 2);
}

VX_INSTANTIATE_ENGINE_TESTS(CarryOverWindowTest);
