/*
 * Tests the Arabic message dialog, the self-closing done notice and the date dialog. Blocking
 * calls are answered by `onNextDialog`, which queues a zero-delay timer that fires inside the
 * modal's own event loop and acts on the active modal widget. `press` sends keys to whichever
 * control holds focus, so default and escape buttons are reached as a user would reach them.
 * Dialogs that are only opened, not executed, are driven directly after `open()`.
 */
#include "core/db/DbError.h"
#include "core/db/DisplayFormat.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/UDateDir.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// Keys go where the user's keystrokes would: the focused control of the dialog.
void press(QWidget* dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // If nothing has focus yet, the key goes to the dialog itself.
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, key, modifiers);
}

// Acts on the next modal dialog once its event loop runs.
void onNextDialog(std::function<void(QWidget*)> act)
{
    // The timer only fires once an event loop runs, which is the blocking call's nested loop. The
    // hook must therefore be set before that call. A failed ASSERT here returns only from the
    // lambda.
    QTimer::singleShot(0, qApp, [act] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

QStringList captions(const QList<QPushButton*>& buttons)
{
    QStringList result;
    for (const QPushButton* button : buttons)
        result.append(button->text());
    return result;
}

} // namespace

TEST(MessageDialog, KindGivesCaptionAndIcon)
{
    // The display name is set first because the custom kind uses it as its caption.
    QGuiApplication::setApplicationDisplayName(u"KOLV- Vantorixa"_s);
    const struct
    {
        MsgKind kind;
        QString caption;
        bool icon;
    } cases[] = {
        {MsgKind::Warning, u"  تحذيــــر."_s, true},
        {MsgKind::Error, u"  خطــــأ."_s, true},
        {MsgKind::Information, u"  معلومــــات."_s, true},
        {MsgKind::Confirmation, u"  تأكيـــد."_s, true},
        {MsgKind::Custom, u"KOLV- Vantorixa"_s, false},
    };
    for (const auto& c : cases) {
        TMessageForm dialog(u"نص"_s, c.kind, MsgButton::OK);
        EXPECT_EQ(dialog.windowTitle(), c.caption);
        EXPECT_EQ(dialog.findChild<QLabel*>(u"icon"_s) != nullptr, c.icon)
            << c.caption.toStdString();
        EXPECT_EQ(dialog.layoutDirection(), Qt::RightToLeft);
    }
}

TEST(MessageDialog, ButtonsRunRightToLeftInSetOrderWithDefaultAndEscape)
{
    const struct
    {
        MsgButtons buttons;
        QStringList leftToRight;
        MsgButton defaultButton;
        MsgButton escapeButton;
    } cases[] = {
        {MsgButton::Yes | MsgButton::No, {u"&لا"_s, u"&نعــم"_s}, MsgButton::Yes, MsgButton::No},
        {MsgButton::No | MsgButton::OK, {u"&موافق"_s, u"&لا"_s}, MsgButton::OK, MsgButton::No},
        {MsgButton::OK, {u"&موافق"_s}, MsgButton::OK, MsgButton::OK},
        {MsgButton::Yes | MsgButton::No | MsgButton::Cancel,
         {u"إل&غــاء"_s, u"&لا"_s, u"&نعــم"_s},
         MsgButton::Yes,
         MsgButton::Cancel},
        {MsgButton::Abort | MsgButton::Retry | MsgButton::Ignore,
         {u"تجا&هـل"_s, u"إ&عــادة"_s, u"إي&قــاف"_s},
         MsgButton::Retry,
         MsgButton::None},
        {MsgButton::All | MsgButton::NoToAll | MsgButton::YesToAll | MsgButton::Help,
         {u"م&سـاعدة"_s, u"نعم للكل"_s, u"لا للكل"_s, u"ال&كـل"_s},
         MsgButton::None,
         MsgButton::None},
    };
    for (const auto& c : cases) {
        TMessageForm dialog(u"نص"_s, MsgKind::Confirmation, c.buttons);
        dialog.show();
        const QList<QPushButton*> buttons = dialog.buttonsLeftToRight();
        EXPECT_EQ(captions(buttons), c.leftToRight);
        // Strictly rising x positions confirm that the list order is the real on-screen order.
        for (qsizetype i = 1; i < buttons.size(); ++i)
            EXPECT_LT(buttons[i - 1]->x(), buttons[i]->x())
                << c.leftToRight.join(u' ').toStdString();
        EXPECT_EQ(dialog.defaultButton(), dialog.button(c.defaultButton));
        EXPECT_EQ(dialog.escapeButton(), dialog.button(c.escapeButton));
        // The None cases have no default button, so the check only applies when one exists.
        EXPECT_TRUE(!dialog.defaultButton() || dialog.defaultButton()->isDefault());
    }
}

TEST(MessageDialog, KeysAndClicksReturnTheButtonPressed)
{
    const struct
    {
        MsgButtons buttons;
        std::function<void(TMessageForm&)> act;
        MsgButton expected;
    } cases[] = {
        {MsgButton::Yes | MsgButton::No, [](TMessageForm& d) { press(&d, Qt::Key_Return); },
         MsgButton::Yes},
        {MsgButton::Yes | MsgButton::No, [](TMessageForm& d) { press(&d, Qt::Key_Escape); },
         MsgButton::No},
        {MsgButton::No | MsgButton::OK, [](TMessageForm& d) { press(&d, Qt::Key_Return); },
         MsgButton::OK},
        {MsgButton::OK | MsgButton::Cancel, [](TMessageForm& d) { press(&d, Qt::Key_Escape); },
         MsgButton::Cancel},
        {MsgButton::Abort | MsgButton::Retry | MsgButton::Ignore,
         [](TMessageForm& d) { QTest::mouseClick(d.button(MsgButton::Ignore), Qt::LeftButton); },
         MsgButton::Ignore},
    };
    for (const auto& c : cases) {
        TMessageForm dialog(u"نص"_s, MsgKind::Confirmation, c.buttons);
        // `open()` does not block, so the action runs right after it.
        dialog.open();
        c.act(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.pressedButton(), c.expected);
    }
}

TEST(MessageDialog, EscapeWithoutCancelButtonAndHelpKeepItOpen)
{
    TMessageForm dialog(u"نص"_s, MsgKind::Error,
                        MsgButton::Abort | MsgButton::Retry | MsgButton::Ignore | MsgButton::Help);
    dialog.open();
    // With no Cancel or No button, Escape has nothing to press, and Help does not close the
    // dialog. `pressedButton` therefore stays None.
    press(&dialog, Qt::Key_Escape);
    QTest::mouseClick(dialog.button(MsgButton::Help), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.pressedButton(), MsgButton::None);
}

TEST(MessageDialog, CtrlCCopiesTheDialogAsPlainText)
{
    TMessageForm dialog(u"حذف الفاتورة؟"_s, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No);
    dialog.open();
    // The copy is dash rules around the caption, the text and the button captions. The captions
    // have their `&` removed, follow on-screen order and are each followed by three spaces.
    const QString dashes = u"---------------------------\n"_s;
    const QString expected = dashes + u"  تأكيـــد.\n"_s + dashes + u"حذف الفاتورة؟\n"_s + dashes +
                             u"لا   نعــم   \n"_s + dashes;
    EXPECT_EQ(dialog.copyText(), expected);

    // Clearing first lets the empty check prove that Ctrl+Shift+C copied nothing. Only plain
    // Ctrl+C copies.
    QGuiApplication::clipboard()->clear();
    press(&dialog, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    press(&dialog, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(MessageDialog, LongTextWrapsAtHalfTheScreenAndGrows)
{
    const QString word = u"الكمية المطلوبة غير متوفرة في المستودع "_s;
    TMessageForm shortDialog(word, MsgKind::Warning, MsgButton::OK);
    // Thirty repeats force the text to wrap. Its width is capped at half the primary screen, so
    // its height grows past three times the one-line label.
    TMessageForm longDialog(word.repeated(30), MsgKind::Warning, MsgButton::OK);
    const QLabel* shortText = shortDialog.findChild<QLabel*>(u"message"_s);
    const QLabel* longText = longDialog.findChild<QLabel*>(u"message"_s);
    ASSERT_TRUE(shortText && longText);

    const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;
    EXPECT_LE(longText->width(), halfScreen);
    EXPECT_GT(longText->height(), 3 * shortText->height());
    EXPECT_GT(longDialog.height(), shortDialog.height());

    longDialog.show();
    const QLabel* icon = longDialog.findChild<QLabel*>(u"icon"_s);
    // Being greater than the text's last pixel column means the icon starts right of the text, as
    // the RTL layout puts it.
    EXPECT_GT(icon->x(), longText->x() + longText->width() - 1)
        << "the icon sits right of the text";
}

TEST(MessageDialog, ConvenienceCallsAnswerByTheirButtons)
{
    const struct
    {
        std::function<bool(const QString&)> ask;
        Qt::Key key;
        QString caption;
        bool expected;
    } cases[] = {
        {ArMessages::askYesNo, Qt::Key_Return, u"  تأكيـــد."_s, true},
        {ArMessages::askYesNo, Qt::Key_Escape, u"  تأكيـــد."_s, false},
        {ArMessages::askNoOk, Qt::Key_Return, u"  تأكيـــد."_s, true},
        {ArMessages::askNoOk, Qt::Key_Escape, u"  تأكيـــد."_s, false},
        {ArMessages::retryOrExit, Qt::Key_Return, u"  خطــــأ."_s, true},
    };
    for (const auto& c : cases) {
        QString seenCaption;
        onNextDialog([&](QWidget* dialog) {
            seenCaption = dialog->windowTitle();
            press(dialog, c.key);
        });
        EXPECT_EQ(c.ask(u"متابعة؟"_s), c.expected);
        EXPECT_EQ(seenCaption, c.caption);
    }

    // `ArShowMessage` uses the custom caption, which is the application display name set here.
    QGuiApplication::setApplicationDisplayName(u"KOLV- Vantorixa"_s);
    QStringList seenButtons;
    onNextDialog([&](QWidget* dialog) {
        seenButtons = captions(static_cast<TMessageForm*>(dialog)->buttonsLeftToRight());
        EXPECT_EQ(dialog->windowTitle(), u"KOLV- Vantorixa"_s);
        press(dialog, Qt::Key_Return);
    });
    ArShowMessage(u"تم"_s);
    EXPECT_EQ(seenButtons, QStringList{u"&موافق"_s});
}

TEST(MessageDialog, RunOrReportShowsOnlyADatabaseFailure)
{
    const struct
    {
        std::function<void()> step;
        bool expected;
        QString shown; // empty: no message
    } cases[] = {
        {[] {}, true, {}},
        {[] { throw DbError(u"disk I/O error"_s); }, false, u"تعذر حفظ الصنف: disk I/O error"_s},
    };
    for (const auto& c : cases) {
        QString seenCaption;
        QString seenText;
        // The hook is only queued when a dialog is expected. A leftover timer would otherwise fire
        // on a later dialog or fail its ASSERT.
        if (!c.shown.isEmpty())
            onNextDialog([&](QWidget* dialog) {
                seenCaption = dialog->windowTitle();
                seenText = static_cast<TMessageForm*>(dialog)->copyText();
                press(dialog, Qt::Key_Return);
            });
        EXPECT_EQ(ArMessages::runOrReport(u"تعذر حفظ الصنف"_s, c.step), c.expected);
        // The caption stays empty exactly when no dialog appeared, so success shows nothing.
        EXPECT_EQ(seenCaption.isEmpty(), c.shown.isEmpty());
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(seenCaption, TMessageForm::kindCaption(MsgKind::Error));
            EXPECT_TRUE(seenText.contains(u"\n"_s + c.shown + u"\n"_s)) << seenText.toStdString();
        }
    }
    // Exceptions other than `DbError` are not caught; they reach the caller.
    EXPECT_THROW(
        ArMessages::runOrReport(u"تعذر حفظ الصنف"_s, [] { throw std::runtime_error("refused"); }),
        std::runtime_error);
}

TEST(DoneNotice, OpacityFollowsTheThreePhases)
{
    // Opacity rises over ticks 0–10 (tick 5 gives 128), holds at 255 through tick 20, then falls
    // to 1 at tick 30 and 0 at tick 31.
    const std::pair<int, int> cases[] = {
        {0, 0},    {1, 26},   {2, 51},   {3, 76},   {5, 128}, {9, 230}, {10, 255}, {11, 255},
        {20, 255}, {21, 230}, {23, 180}, {25, 128}, {27, 78}, {29, 26}, {30, 1},   {31, 0},
    };
    for (const auto& [tick, alpha] : cases)
        EXPECT_EQ(TDone_Msg_Fm::alphaAtTick(tick), alpha) << "tick " << tick;
}

TEST(DoneNotice, ClickingThePictureClosesAtOnce)
{
    TDone_Msg_Fm notice;
    notice.open();
    QWidget* picture = notice.findChild<QWidget*>(u"picture"_s);
    ASSERT_NE(picture, nullptr);
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_FALSE(notice.isVisible());
}

TEST(DoneNotice, ClosesByItself)
{
    TDone_Msg_Fm notice;
    QSignalSpy finished(&notice, &QDialog::finished);
    notice.open();
    // The notice finishes on its own within the 10-second wait, at a fixed 150×38 size.
    EXPECT_TRUE(finished.wait(10000));
    EXPECT_FALSE(notice.isVisible());
    EXPECT_EQ(notice.size(), QSize(150, 38));
}

TEST(DateDialog, OkGivesTheChosenDateAndCancelGivesNothing)
{
    const QDate today = QDate::currentDate();
    const QDate chosen(2026, 3, 15);
    const struct
    {
        std::function<void(QWidget*)> act;
        std::optional<QDate> expected;
    } cases[] = {
        {[](QWidget* d) { press(d, Qt::Key_Return); }, today},
        {[&](QWidget* d) {
             d->findChild<QDateEdit*>()->setDate(chosen);
             press(d, Qt::Key_Return);
         },
         chosen},
        {[](QWidget* d) { press(d, Qt::Key_Escape); }, std::nullopt},
        {[](QWidget* d) {
             d->findChild<QDateEdit*>()->setDate(QDate(2020, 1, 1));
             // Cancel yields no date even after the date was changed.
             QTest::mouseClick(d->findChild<QPushButton*>(u"cancel"_s), Qt::LeftButton);
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        onNextDialog([&](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), u"التاريخ"_s);
            // Every case starts on today's date, whatever an earlier case chose.
            EXPECT_EQ(dialog->findChild<QDateEdit*>()->date(), today);
            c.act(dialog);
        });
        EXPECT_EQ(TDateDir::askDate(), c.expected);
    }

    onNextDialog([](QWidget* dialog) { press(dialog, Qt::Key_Return); });
    // The text form is the confirmed date passed through `DisplayFormat::date`.
    EXPECT_EQ(TDateDir::askDateText(), DisplayFormat::date(today));
}
