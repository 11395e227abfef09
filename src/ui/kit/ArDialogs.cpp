/*
 * Builds the program's own right-to-left message box and the ArMessages helpers that show it. A
 * TMessageForm sizes itself from the font's metrics, lays out an optional kind icon beside the
 * wrapped text, places the requested buttons in the fixed setOrder sequence and picks a default
 * button and an Escape button. Pressing any button except Help records it and closes the dialog.
 * Ctrl+C copies the title, the text and the captions. ArMessageDlg shows the dialog modally over
 * the active window and returns the pressed button, and the ArMessages functions map each need to
 * a kind and a button set.
 */
#include "ArDialogs.h"

#include "core/db/DbError.h"
#include "core/db/Refusal.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Buttons are added in this order, and in the right-to-left row the first one added is the
// rightmost, so Yes stands right of No.
constexpr MsgButton setOrder[] = {
    MsgButton::Yes,     MsgButton::No,       MsgButton::OK,     MsgButton::Cancel,
    MsgButton::Abort,   MsgButton::Retry,    MsgButton::Ignore, MsgButton::All,
    MsgButton::NoToAll, MsgButton::YesToAll, MsgButton::Help,
};

constexpr int iconSize = 32;

int scaled(int count, int unit, int divisor)
{
    // Rounded to whole pixels; for example, scaled(8, 7, 4) gives 14.
    return qRound(double(count) * unit / divisor);
}

QString withoutMnemonics(QString caption)
{
    // An ampersand marks a mnemonic; it is stripped for measuring widths and for the copied text.
    return caption.remove(u'&');
}

QScreen* screenOf(const QWidget* widget)
{
    // A widget that is not yet on a screen falls back to the primary screen.
    QScreen* screen = widget->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

QIcon kindIcon(MsgKind kind, const QStyle* style)
{
    switch (kind) {
    case MsgKind::Warning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case MsgKind::Error:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case MsgKind::Information:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case MsgKind::Confirmation:
        return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case MsgKind::Custom:
        break;
    }
    // Custom gives a null icon, so createTextRow adds no picture.
    return {};
}

QString applicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

} // namespace

// Sizes follow the dialog font's average Latin character (cx) and line height (cy), so the
// dialog keeps its proportions with any font.
struct TMessageForm::Metrics
{
    explicit Metrics(const QFontMetrics& fm)
    {
        // The average of 52 Latin letters; for example, a total advance of 364 pixels gives cx 7.
        // With cx 7 and cy 16, the margins are 14 and 16 pixels, the buttons are 28 high and at
        // least 88 wide.
        const int cx = qRound(
            fm.horizontalAdvance(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_s) / 52.0);
        const int cy = fm.height();
        horizontalMargin = scaled(8, cx, 4);
        verticalMargin = scaled(8, cy, 8);
        horizontalSpacing = scaled(10, cx, 4);
        verticalSpacing = scaled(10, cy, 8);
        buttonHeight = scaled(14, cy, 8);
        buttonSpacing = scaled(4, cx, 4);
        minimumButtonWidth = scaled(50, cx, 4);
    }

    int horizontalMargin;
    int verticalMargin;
    int horizontalSpacing;
    int verticalSpacing;
    int buttonHeight;
    int buttonSpacing;
    int minimumButtonWidth;
};

TMessageForm::TMessageForm(const QString& text, MsgKind kind, MsgButtons buttons, int helpContext,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_message(text),
      m_helpContext(helpContext)
{
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(kind == MsgKind::Custom ? applicationTitle() : kindCaption(kind));
    buildLayout(text, kind, buttons);
    // Needs m_buttons, which buildLayout fills; centring comes last, once the final size is known.
    chooseDefaultAndEscape(buttons);
    centreOnScreen();
}

QString TMessageForm::kindCaption(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning:
        return u"  تحذيــــر."_s;
    case MsgKind::Error:
        return u"  خطــــأ."_s;
    case MsgKind::Information:
        return u"  معلومــــات."_s;
    case MsgKind::Confirmation:
        return u"  تأكيـــد."_s;
    case MsgKind::Custom:
        break;
    }
    return applicationTitle();
}

QString TMessageForm::buttonCaption(MsgButton button)
{
    switch (button) {
    case MsgButton::Yes:
        return u"&نعــم"_s;
    case MsgButton::No:
        return u"&لا"_s;
    case MsgButton::OK:
        return u"&موافق"_s;
    case MsgButton::Cancel:
        return u"إل&غــاء"_s;
    case MsgButton::Abort:
        return u"إي&قــاف"_s;
    case MsgButton::Retry:
        return u"إ&عــادة"_s;
    case MsgButton::Ignore:
        return u"تجا&هـل"_s;
    case MsgButton::All:
        return u"ال&كـل"_s;
    case MsgButton::NoToAll:
        return u"لا للكل"_s;
    case MsgButton::YesToAll:
        return u"نعم للكل"_s;
    case MsgButton::Help:
        return u"م&سـاعدة"_s;
    case MsgButton::None:
        break;
    }
    // None has no caption.
    return {};
}

void TMessageForm::buildLayout(const QString& text, MsgKind kind, MsgButtons buttons)
{
    const Metrics metrics(fontMetrics());
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(metrics.horizontalMargin, metrics.verticalMargin,
                               metrics.horizontalMargin, metrics.verticalMargin);
    column->setSpacing(metrics.verticalSpacing);
    column->addLayout(createTextRow(text, kind, metrics));
    column->addLayout(createButtonRow(buttons, metrics));
}

QLayout* TMessageForm::createTextRow(const QString& text, MsgKind kind, const Metrics& metrics)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(metrics.horizontalSpacing);

    const QIcon icon = kindIcon(kind, style());
    if (!icon.isNull()) {
        auto* picture = new QLabel(this);
        picture->setObjectName(u"icon"_s);
        picture->setPixmap(icon.pixmap(iconSize, iconSize));
        picture->setFixedSize(iconSize, iconSize);
        row->addWidget(picture, 0, Qt::AlignTop);
    }

    auto* message = new QLabel(text, this);
    message->setObjectName(u"message"_s);
    // Plain text, so a message that looks like markup is shown as written.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    // Text wraps at half the screen width; a narrower text keeps its own width plus one pixel. For
    // example, on a screen 1920 wide the limit is 960, and a 300-pixel message gets a label 301
    // wide and as tall as it needs at that width.
    const int wrapWidth = screenOf(this)->geometry().width() / 2;
    const QRect natural = fontMetrics().boundingRect(QRect(0, 0, wrapWidth, 0),
                                                     Qt::TextWordWrap | Qt::AlignLeading, text);
    const int width = qMin(natural.width() + 1, wrapWidth);
    message->setFixedSize(width, message->heightForWidth(width));
    row->addWidget(message, 0, Qt::AlignTop);
    row->addStretch();
    return row;
}

QLayout* TMessageForm::createButtonRow(MsgButtons buttons, const Metrics& metrics)
{
    // Every button gets one width: the widest caption plus 8 pixels, but never less than
    // minimumButtonWidth.
    int width = metrics.minimumButtonWidth;
    for (MsgButton which : setOrder) {
        if (buttons.testFlag(which))
            width = qMax(
                width, fontMetrics().horizontalAdvance(withoutMnemonics(buttonCaption(which))) + 8);
    }

    // In a right-to-left row the first widget added is the rightmost.
    auto* row = new QHBoxLayout;
    row->setSpacing(metrics.buttonSpacing);
    // Stretches on both sides keep the buttons centred.
    row->addStretch();
    for (MsgButton which : setOrder) {
        if (!buttons.testFlag(which))
            continue;
        auto* push = new QPushButton(buttonCaption(which), this);
        push->setFixedSize(width, metrics.buttonHeight);
        // Help is not connected, so pressing it does not close the dialog.
        if (which != MsgButton::Help)
            connect(push, &QPushButton::clicked, this, [this, which] { finish(which); });
        row->addWidget(push);
        // m_buttons keeps the order of adding, which button() and buttonsLeftToRight rely on.
        m_buttons.append({which, push});
    }
    row->addStretch();
    return row;
}

void TMessageForm::chooseDefaultAndEscape(MsgButtons buttons)
{
    // Default is the first present of OK, Yes, Retry; Escape is the first present of Cancel, No,
    // OK. For example, Yes|No gives default Yes and Escape No, while Retry|Abort has no Escape
    // button.
    for (MsgButton which : {MsgButton::OK, MsgButton::Yes, MsgButton::Retry}) {
        if (buttons.testFlag(which)) {
            m_default = button(which);
            break;
        }
    }
    for (MsgButton which : {MsgButton::Cancel, MsgButton::No, MsgButton::OK}) {
        if (buttons.testFlag(which)) {
            m_escape = button(which);
            break;
        }
    }
    if (m_default) {
        m_default->setDefault(true);
        m_default->setFocus();
    }
}

QPushButton* TMessageForm::button(MsgButton which) const
{
    for (const auto& [candidate, push] : m_buttons) {
        if (candidate == which)
            return push;
    }
    // Null when the button is not in the dialog's set.
    return nullptr;
}

QList<QPushButton*> TMessageForm::buttonsLeftToRight() const
{
    QList<QPushButton*> result;
    // Reversed because the first button added is the rightmost; the captions then read as they
    // appear on screen.
    for (auto it = m_buttons.crbegin(); it != m_buttons.crend(); ++it)
        result.append(it->second);
    return result;
}

QString TMessageForm::copyText() const
{
    // Title, message and captions are each set between 27-dash dividers.
    const QString divider = QString(27, u'-') + u'\n';
    QString captions;
    for (const QPushButton* push : buttonsLeftToRight())
        captions += withoutMnemonics(push->text()) + u"   "_s;
    return divider + windowTitle() + u'\n' + divider + m_message + u'\n' + divider + captions +
           u'\n' + divider;
}

void TMessageForm::finish(MsgButton button)
{
    m_pressed = button;
    // Every button accepts; callers read pressedButton rather than the result of exec.
    done(QDialog::Accepted);
}

void TMessageForm::reject()
{
    // Closing the window from its frame records Cancel even when no Cancel button is shown.
    finish(MsgButton::Cancel);
}

void TMessageForm::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Ctrl+C copies; any further modifier falls through.
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::ControlModifier) {
        copyToClipboard();
        return;
    }
    // Escape is handled here instead of going to QDialog's own handling, which would call reject
    // and record Cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Without a cancel button Escape does nothing.
        if (m_escape)
            m_escape->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMessageForm::copyToClipboard()
{
    // The clipboard is read back after being set; if it does not hold the text, an error is shown.
    QApplication::beep();
    const QString text = copyText();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    if (clipboard->text() != text)
        ArMessages::error(u"لا يمكن فتح الحافظة"_s);
}

void TMessageForm::centreOnScreen()
{
    // adjustSize fixes the final size before it is centred on the screen's available area.
    adjustSize();
    QRect frame = rect();
    frame.moveCenter(screenOf(this)->availableGeometry().center());
    move(frame.topLeft());
}

MsgButton ArMessageDlg(const QString& text, MsgKind kind, MsgButtons buttons, int helpContext)
{
    // With no active window the dialog has no parent.
    TMessageForm dialog(text, kind, buttons, helpContext, QApplication::activeWindow());
    dialog.exec();
    return dialog.pressedButton();
}

void ArShowMessage(const QString& text)
{
    // Custom shows the application's title and no icon.
    ArMessageDlg(text, MsgKind::Custom, MsgButton::OK);
}

namespace ArMessages {

bool runOrReport(const QString& failure, const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const DbError& e) {
        error(failure + u": "_s + e.message());
        return false;
    }
}

bool readOrReport(const std::function<void()>& step)
{
    return runOrReport(u"تعذر الوصول إلى البيانات"_s, step);
}

QString errorText(const std::exception& e)
{
    // A refusal's detail goes on a second line and only when it is not empty; any other exception
    // shows what() read as UTF-8.
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return db->message();
    if (const auto* refusal = dynamic_cast<const Refusal*>(&e))
        return refusal->detail().isEmpty() ? refusal->message()
                                           : refusal->message() + u"\n"_s + refusal->detail();
    return QString::fromUtf8(e.what());
}

void information(const QString& text)
{
    ArMessageDlg(text, MsgKind::Information, MsgButton::OK);
}

void platformNotice(QWidget* parent, const QString& text)
{
    // Uses the platform's standard box, with a question icon, instead of TMessageForm.
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

void refused(const Refusal& refusal)
{
    // A refusal is shown as information, not as an error.
    information(errorText(refusal));
}

void error(const QString& text)
{
    ArMessageDlg(text, MsgKind::Error, MsgButton::OK);
}

void warning(const QString& text)
{
    ArMessageDlg(text, MsgKind::Warning, MsgButton::OK);
}

void confirmation(const QString& text)
{
    ArMessageDlg(text, MsgKind::Confirmation, MsgButton::OK);
}

bool askYesNo(const QString& text)
{
    // True only for Yes; Escape presses No, and closing the window gives Cancel, which is also
    // false.
    return ArMessageDlg(text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) ==
           MsgButton::Yes;
}

bool askNoOk(const QString& text)
{
    // OK is the default button, and Escape presses No, since No comes before OK in the Escape
    // choice.
    return ArMessageDlg(text, MsgKind::Confirmation, MsgButton::No | MsgButton::OK) ==
           MsgButton::OK;
}

bool retryOrExit(const QString& text)
{
    // There is no Escape button here, so Escape does nothing; closing the window records Cancel
    // and gives false.
    return ArMessageDlg(text, MsgKind::Error, MsgButton::Retry | MsgButton::Abort) ==
           MsgButton::Retry;
}

} // namespace ArMessages
