/*
 * Tests the users-permissions form by building TUsers_Form over a prepared database, driving its
 * buttons by object name and checking its line edits and permission check boxes. Helpers look
 * widgets up by object name on the current form. clickAndCloseMessage answers any message box so a
 * click that opens one can return. Each test opens its own form, and TearDown destroys it before
 * the base teardown runs. A second fixture covers databases with no users or no schema.
 */
#include "core/schema/BootScript.h"
#include "core/setup/Provisioning.h"
#include "core/users/UserLogin.h"
#include "core/users/UserStore.h"
#include "support/EngineTest.h"
#include "ui/kit/ArDialogs.h"
#include "ui/users/UUsers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Clicks `button` and answers the message box it opens; returns the box's text, or nothing when
// no message box came up.
QString clickAndCloseMessage(QPushButton* button)
{
    QString shown;
    // A zero-delay timer fires from the event loop, so a modal box opened by the click runs this
    // lambda inside its own loop while it is the active modal widget; with no box, processEvents
    // below runs it and shown stays empty.
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<TMessageForm*>(QApplication::activeModalWidget())) {
            shown = box->copyText();
            // Rejecting ends the box's modal loop, which lets click() return.
            box->reject();
        }
    });
    button->click();
    QApplication::processEvents();
    return shown;
}

} // namespace

class UsersWindowTest : public EngineTest
{
protected:
    // Provisions from the default boot script; the tests then expect exactly one user, admin,
    // holding flags 1 to 54.
    void prepareDatabase() override
    {
        Provisioning::provision(*data, BootScript::readMasked(BootScript::defaultPath()),
                                u"pelux"_s);
    }

    QLineEdit* box(const QString& name) { return form->findChild<QLineEdit*>(name); }
    QPushButton* button(const QString& name) { return form->findChild<QPushButton*>(name); }
    QCheckBox* flagBox(int flag)
    {
        // The layout test pins two of these names: flag 1 is "Ch1" and flag 56 is "CH56".
        return form->findChild<QCheckBox*>(TUsers_Form::flagBoxName(flag));
    }
    QList<int> checkedFlags()
    {
        QList<int> flags;
        // Flags are numbered 1 to FlagCount inclusive; each number must have a box, since the
        // result is dereferenced unchecked.
        for (int flag = 1; flag <= Permissions::FlagCount; ++flag)
            if (flagBox(flag)->isChecked())
                flags << flag;
        return flags;
    }

    void openForm()
    {
        // Each call builds a new form over the current database, destroying any earlier one.
        form = std::make_unique<TUsers_Form>(*data);
        form->show();
    }

    void TearDown() override
    {
        // The form is destroyed before EngineTest::TearDown runs.
        form.reset();
        EngineTest::TearDown();
    }

    // The state expected after one navigation step; an empty key means the key box is not checked.
    struct StepCase
    {
        QString name, key;
        QList<int> flags;
    };

    std::unique_ptr<TUsers_Form> form;
};

TEST_P(UsersWindowTest, LaysOutEveryFlagWithItsCaptionOnTheTwoPages)
{
    openForm();
    EXPECT_EQ(form->windowTitle(), u"صلاحيات المستخدمين"_s);
    EXPECT_EQ(form->layoutDirection(), Qt::RightToLeft);
    auto* pages = form->findChild<QTabWidget*>();
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), u"صلاحيات عامة"_s);
    EXPECT_EQ(pages->tabText(1), u"صلاحيات الصيانات"_s);
    // These flags go on the second page and every other flag on the first.
    const QList<int> repair{35, 36, 37, 38, 39, 40, 42};
    for (const Permissions::Flag& f : Permissions::flags()) {
        QCheckBox* check = flagBox(f.number);
        ASSERT_NE(check, nullptr) << f.number;
        EXPECT_EQ(check->text(), f.caption);
        EXPECT_EQ(pages->widget(1)->isAncestorOf(check), repair.contains(f.number)) << f.number;
    }
    EXPECT_EQ(form->findChild<QCheckBox*>(u"Ch1"_s), flagBox(1));
    EXPECT_EQ(form->findChild<QCheckBox*>(u"CH56"_s), flagBox(56));
}

TEST_P(UsersWindowTest, NavigationFillsTheBoxesButNeverThePassword)
{
    UserFlags clerkFlags;
    clerkFlags.set(13, true);
    clerkFlags.set(56, true);
    // save returns the new row's key, which the form shows in EGuid.
    const QString clerk =
        UserStore::save(*data, StoredUser{{}, 0, u"clerk"_s, clerkFlags}, u"pw"_s);
    openForm();
    EXPECT_TRUE(box(u"EUserName"_s)->text().isEmpty());
    EXPECT_TRUE(checkedFlags().isEmpty());

    QList<int> adminFlags;
    for (int flag = 1; flag <= 54; ++flag)
        adminFlags << flag;
    const StepCase admin{u"admin"_s, {}, adminFlags};
    const StepCase clerkRow{u"clerk"_s, clerk, {13, 56}};
    // From the empty form, Next lands on admin, then clerk; Next at the last row stays on clerk,
    // First goes to admin, Prior at the first row stays on admin, and Last goes back to clerk.
    const QList<std::pair<QString, StepCase>> steps{
        {u"Next"_s, admin},  {u"Next"_s, clerkRow}, {u"Next"_s, clerkRow},
        {u"First"_s, admin}, {u"Prior"_s, admin},   {u"Last"_s, clerkRow},
    };
    for (const auto& [name, expected] : steps) {
        SCOPED_TRACE(name.toStdString());
        button(name)->click();
        EXPECT_EQ(box(u"EUserName"_s)->text(), expected.name);
        EXPECT_TRUE(box(u"EPassWord"_s)->text().isEmpty());
        // Admin's key is not known to the test, so it is checked only for clerk.
        if (!expected.key.isEmpty()) {
            EXPECT_EQ(box(u"EGuid"_s)->text(), expected.key);
        }
        EXPECT_EQ(checkedFlags(), expected.flags);
    }
}

TEST_P(UsersWindowTest, SavingANewUserNeedsANameAndAPassword)
{
    openForm();
    button(u"New"_s)->click();
    EXPECT_TRUE(clickAndCloseMessage(button(u"Save"_s)).contains(u"ادخل اسم الحساب"_s));
    // The surrounding spaces are trimmed on save, and logging in as "sara" later succeeds.
    box(u"EUserName"_s)->setText(u" Sara "_s);
    EXPECT_TRUE(clickAndCloseMessage(button(u"Save"_s)).contains(u"ادخل كلمة المرور"_s));
    // Both refused saves left only the provisioned user.
    EXPECT_EQ(UserStore::list(*data).size(), 1);

    box(u"EPassWord"_s)->setText(u"pw"_s);
    flagBox(25)->setChecked(true);
    // A successful save shows no message box.
    EXPECT_TRUE(clickAndCloseMessage(button(u"Save"_s)).isEmpty());

    const auto sara = UserLogin::authenticate(*data, u"sara"_s, u"pw"_s);
    ASSERT_TRUE(sara.has_value());
    EXPECT_TRUE(readUserFlags(*data, *sara).allows(25));
    EXPECT_EQ(box(u"EGuid"_s)->text(), *sara);
    EXPECT_EQ(box(u"EUserName"_s)->text(), u"Sara"_s);
    EXPECT_TRUE(box(u"EPassWord"_s)->text().isEmpty());
    EXPECT_EQ(checkedFlags(), QList<int>{25});

    // Saved again with the box empty: the same row, the same password.
    flagBox(1)->setChecked(true);
    EXPECT_TRUE(clickAndCloseMessage(button(u"Save"_s)).isEmpty());
    // Two rows, admin and Sara: the second save updated Sara instead of adding one, and kept the
    // password.
    EXPECT_EQ(UserStore::list(*data).size(), 2);
    EXPECT_EQ(UserLogin::authenticate(*data, u"sara"_s, u"pw"_s), sara);
    EXPECT_TRUE(readUserFlags(*data, *sara).allows(1));
}

VX_INSTANTIATE_ENGINE_TESTS(UsersWindowTest);

// Without users the boxes stay empty; a database that cannot be read says so.
class UsersWindowEmptyTest : public EngineTest
{
};

TEST_P(UsersWindowEmptyTest, NothingToShow)
{
    const struct
    {
        bool withSchema;
        QString message;
    } cases[] = {{false, u"لا يوجد جلسات لعرضها"_s}, {true, {}}};
    for (const auto& c : cases) {
        if (c.withSchema)
            applySchema();
        QString shown;
        // Queued before the form is built, this fires no later than the processEvents call, before
        // Next is clicked, so it catches only a box raised while the form is built or shown.
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<TMessageForm*>(QApplication::activeModalWidget())) {
                shown = box->copyText();
                box->reject();
            }
        });
        TUsers_Form form(*data);
        form.show();
        QApplication::processEvents();
        form.findChild<QPushButton*>(u"Next"_s)->click();
        EXPECT_EQ(shown.isEmpty(), c.message.isEmpty());
        // Every string contains the empty string, so this check bites only in the first case.
        EXPECT_TRUE(shown.contains(c.message)) << shown.toStdString();
        EXPECT_TRUE(form.findChild<QLineEdit*>(u"EUserName"_s)->text().isEmpty());
        EXPECT_TRUE(form.findChild<QLineEdit*>(u"EGuid"_s)->text().isEmpty());
    }
}

VX_INSTANTIATE_ENGINE_TESTS(UsersWindowEmptyTest);
