#pragma once

#include <QDialog>
#include <QFlags>
#include <QList>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

class QPushButton;

// The program's own right-to-left message box: Arabic captions for the kinds and the buttons,
// Ctrl+C copies the whole box as plain text.

enum class MsgKind
{
    Warning,
    Error,
    Information,
    Confirmation,
    Custom
};

// In the order the buttons take from right to left.
enum class MsgButton : unsigned
{
    None = 0,
    Yes = 1u << 0,
    No = 1u << 1,
    OK = 1u << 2,
    Cancel = 1u << 3,
    Abort = 1u << 4,
    Retry = 1u << 5,
    Ignore = 1u << 6,
    All = 1u << 7,
    NoToAll = 1u << 8,
    YesToAll = 1u << 9,
    Help = 1u << 10,
};
Q_DECLARE_FLAGS(MsgButtons, MsgButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgButtons)

class TMessageForm : public QDialog
{
    Q_OBJECT

public:
    TMessageForm(const QString& text, MsgKind kind, MsgButtons buttons, int helpContext = 0,
                 QWidget* parent = nullptr);

    static QString kindCaption(MsgKind kind);
    static QString buttonCaption(MsgButton button);

    // The button that closed the dialog; Cancel when it was closed from the title bar.
    MsgButton pressedButton() const { return m_pressed; }

    QPushButton* button(MsgButton which) const;
    QList<QPushButton*> buttonsLeftToRight() const;
    QPushButton* defaultButton() const { return m_default; }
    QPushButton* escapeButton() const { return m_escape; }
    int helpContext() const { return m_helpContext; }

    // The text Ctrl+C puts on the clipboard.
    QString copyText() const;

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Metrics;

    void buildLayout(const QString& text, MsgKind kind, MsgButtons buttons);
    QLayout* createTextRow(const QString& text, MsgKind kind, const Metrics& metrics);
    QLayout* createButtonRow(MsgButtons buttons, const Metrics& metrics);
    void chooseDefaultAndEscape(MsgButtons buttons);
    void finish(MsgButton button);
    void copyToClipboard();
    void centreOnScreen();

    QString m_message;
    QList<std::pair<MsgButton, QPushButton*>> m_buttons; // in set order: right to left
    QPushButton* m_default = nullptr;
    QPushButton* m_escape = nullptr;
    MsgButton m_pressed = MsgButton::None;
    int m_helpContext = 0;
};

// Shows the dialog modally and returns the button pressed. There is no help system: the Help
// button leaves the dialog open and does nothing else.
MsgButton ArMessageDlg(const QString& text, MsgKind kind, MsgButtons buttons, int helpContext = 0);
// The application's title as caption, one OK button.
void ArShowMessage(const QString& text);

class Refusal;

// The calls the windows make.
namespace ArMessages {

// Runs a step that reads or writes the database. A DbError is shown as an error, the failure
// followed by ": " and the engine's text, and gives false; any other exception passes through.
bool runOrReport(const QString& failure, const std::function<void()>& step);
// runOrReport with the failure "تعذر الوصول إلى البيانات".
bool readOrReport(const std::function<void()>& step);

// The text a failure gives the user: the Arabic message of a DbError or a Refusal (with the
// engine's text of a Refusal), the description of any other exception.
QString errorText(const std::exception& e);

void information(const QString& text);
// A notice in the platform's own message box with OK, as a few of the program's notices are.
void platformNotice(QWidget* parent, const QString& text);
// A save or deletion that wrote nothing: its message, and the engine's text below it when the
// database failed.
void refused(const Refusal& refusal);
void error(const QString& text);
void warning(const QString& text);
void confirmation(const QString& text);
// Yes and No: true on Yes.
bool askYesNo(const QString& text);
// No and OK: true on OK.
bool askNoOk(const QString& text);
// An error with Retry and Abort: true on Retry.
bool retryOrExit(const QString& text);

} // namespace ArMessages
