/*
 * Checks that the running application, which must be a GuardedApplication, catches whatever an
 * event handler throws, shows it in a single message box and lets sendEvent return instead of
 * ending the program. Each case sends one user event to a receiver that throws a different kind of
 * value, and a ModalWatcher answers the box with OK and records its text.
 */
#include "ui/kit/GuardedApplication.h"

#include "core/db/DbError.h"
#include "support/ModalSteps.h"

#include <QEvent>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// An object whose handling of any event fails as a window's read fails when the server is gone.
class FailingReceiver : public QObject
{
public:
    std::function<void()> failure;

protected:
    bool event(QEvent*) override
    {
        failure();
        // Never reached while `failure` throws; the result the test sees comes from the
        // application's handling of the throw.
        return true;
    }
};

} // namespace

TEST(GuardedApplicationTest, AFailureNoWindowCaughtIsShownAndTheProgramGoesOn)
{
    ASSERT_NE(dynamic_cast<GuardedApplication*>(QCoreApplication::instance()), nullptr);
    // A DbError and a std::exception both have their own text shown, while a thrown int, which
    // carries no text, is expected to show a fixed generic message.
    const struct
    {
        std::function<void()> failure;
        QString shown;
    } cases[] = {
        {[] { throw DbError(u"server closed the connection unexpectedly"_s); },
         u"server closed the connection unexpectedly"_s},
        {[] { throw std::runtime_error("out of range"); }, u"out of range"_s},
        {[] { throw 42; }, u"حدث خطأ غير متوقع"_s},
    };
    for (const auto& c : cases) {
        FailingReceiver receiver;
        receiver.failure = c.failure;
        ModalWatcher watcher(MsgButton::OK);
        QEvent event(QEvent::User);
        // The throw is expected to be swallowed, so sendEvent returns false rather than
        // propagating the exception out of the test.
        EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &event));
        ASSERT_EQ(watcher.seen.size(), 1);
        EXPECT_TRUE(watcher.seen.first().contains(c.shown)) << watcher.seen.first().toStdString();
    }
}
