/*
 * Wraps every event delivery in a try block so that an exception escaping a handler is logged to
 * stderr and shown as an error box, and delivery simply reports false. For a std::exception the
 * shown text comes from ArMessages::errorText; for anything else a generic message is used.
 */
#include "GuardedApplication.h"

#include "ArDialogs.h"

#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showUnexpected(ArMessages::errorText(e));
    } catch (...) {
        showUnexpected({});
    }
    return false;
}

void GuardedApplication::showUnexpected(const QString& text)
{
    QTextStream(stderr) << "vantorixa: " << text << Qt::endl;
    // A failure while the message itself is shown is only logged.
    if (m_showing)
        return;
    m_showing = true;
    try {
        // A failure of the box itself is swallowed so that notify still returns.
        ArMessages::error(text.isEmpty() ? u"حدث خطأ غير متوقع"_s
                                         : u"حدث خطأ غير متوقع:\n"_s + text);
    } catch (...) {
    }
    m_showing = false;
}
