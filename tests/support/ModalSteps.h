#pragma once

#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

// Acts on the next modal dialog once it is shown: a window under test opens it from a step the
// test cannot return from until the dialog closes.
inline void whenModal(const std::function<void(QWidget*)>& act, int tries = 100)
{
    QTimer::singleShot(0, [act, tries] {
        if (QWidget* modal = QApplication::activeModalWidget())
            act(modal);
        else if (tries > 0)
            whenModal(act, tries - 1);
    });
}

// Answers the modal windows a click opens, in order: a message box is noted by its text and
// answered, the done notice is noted as "done" and closed, any other window is handed to
// `onOther`, which must close it.
class ModalWatcher : public QObject
{
public:
    explicit ModalWatcher(MsgButton answer = MsgButton::Yes) : m_answer(answer)
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::check);
        m_timer.start(10);
    }

    QStringList seen;
    std::function<void(QWidget*)> onOther;

private:
    void check()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // A window answered but still showing a while later is answered again: on a loaded
        // machine an answer may reach it before it could take it.
        if (m_handled == modal && m_sinceHandled.elapsed() < AnswerAgainMilliseconds)
            return;
        m_handled = modal;
        m_sinceHandled.restart();
        if (auto* box = qobject_cast<TMessageForm*>(modal)) {
            seen << box->copyText();
            if (QPushButton* button = box->button(m_answer))
                button->click();
            else
                box->reject();
        } else if (auto* done = qobject_cast<TDone_Msg_Fm*>(modal)) {
            seen << QStringLiteral("done");
            done->accept();
        } else if (onOther) {
            onOther(modal);
        }
    }

    static constexpr int AnswerAgainMilliseconds = 2000;

    MsgButton m_answer;
    QTimer m_timer;
    QPointer<QWidget> m_handled;
    QElapsedTimer m_sinceHandled;
};
