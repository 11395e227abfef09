#pragma once

#include "ui/kit/ArDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <QTimer>

// While it lives, every message box that shows is closed at once and its message kept, so that
// a step may show any number of messages, or none.
class MessageCatcher : public QObject
{
public:
    MessageCatcher() { qApp->installEventFilter(this); }
    ~MessageCatcher() override { qApp->removeEventFilter(this); }

    const QStringList& shown() const { return m_shown; }
    void forget() { m_shown.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* message = qobject_cast<TMessageForm*>(watched)) {
                m_shown << message->findChild<QLabel*>(QStringLiteral("message"))->text();
                QTimer::singleShot(0, message, &QDialog::reject);
            }
        }
        return false;
    }

private:
    QStringList m_shown;
};
