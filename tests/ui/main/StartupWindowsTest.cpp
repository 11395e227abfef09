/*
 * Tests the login window TPassWForm over a provisioned SQLite database, and the setup window
 * TfrmDbSetup over an empty temporary home folder. The login test fills the name and password
 * fields and emits returnPressed to submit them. A zero-delay timer queued beforehand answers the
 * error box that a wrong password raises. The setup test checks that cancel writes no options
 * file, and that OK with the server and SQL choices writes a PostgreSQL connection with the typed
 * login.
 */
#include "core/schema/BootScript.h"
#include "core/setup/OptionsIni.h"
#include "core/setup/Provisioning.h"
#include "support/EngineTest.h"
#include "ui/kit/ArDialogs.h"
#include "ui/settings/ServerOptions.h"
#include "ui/users/UPass.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

class LoginWindowTest : public EngineTest
{
protected:
    void prepareDatabase() override
    {
        Provisioning::provision(*data, BootScript::readMasked(BootScript::defaultPath()),
                                u"pelux"_s);
    }

    void typeAndEnter(TPassWForm& form, const QString& name, const QString& password)
    {
        form.findChild<QLineEdit*>(u"EName"_s)->setText(name);
        auto* pass = form.findChild<QLineEdit*>(u"EPass"_s);
        pass->setText(password);
        // Emitting returnPressed submits the fields just as Enter would, without sending a key
        // event.
        emit pass->returnPressed();
    }
};

TEST_P(LoginWindowTest, RightPasswordLogsInWrongOneKeepsTheWindowOpen)
{
    TPassWForm form(*data);
    EXPECT_EQ(form.windowTitle(), u"حساب المستخدم"_s);
    EXPECT_EQ(form.layoutDirection(), Qt::RightToLeft);

    QString shown;
    // Queued before submitting, so it runs inside the error box's modal loop, copies the box's
    // text and rejects it; if no such box is active it does nothing.
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<TMessageForm*>(QApplication::activeModalWidget())) {
            shown = box->copyText();
            box->reject();
        }
    });
    typeAndEnter(form, u"admin"_s, u"wrong"_s);
    EXPECT_TRUE(shown.contains(u"اسم المستخدم او كلمة المرور خاطئة"_s)) << shown.toStdString();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.userGuid().isEmpty());

    // The name is typed with spaces and a capital letter, and the login is still expected to be
    // accepted with the right password.
    typeAndEnter(form, u" Admin "_s, u"pelux"_s);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.userGuid().isEmpty());
}

// The login test runs on the embedded SQLite engine only.
INSTANTIATE_TEST_SUITE_P(Embedded, LoginWindowTest, ::testing::Values(Dialect::Engine::SQLite),
                         engineTestName);

TEST(SetupWindowTest, OkWritesTheChoiceAndExitWritesNothing)
{
    QTemporaryDir dir;
    const HomeFolder home(dir.path());
    {
        TfrmDbSetup setup(home);
        EXPECT_EQ(setup.windowTitle(), u"إعدادات البرنامج "_s);
        setup.findChild<QPushButton*>(u"btnCancel"_s)->click();
        // Cancel must leave no options file behind.
        EXPECT_FALSE(QFile::exists(home.optionsFile()));
    }
    TfrmDbSetup setup(home);
    setup.findChild<QRadioButton*>(u"rbServer"_s)->setChecked(true);
    setup.findChild<QRadioButton*>(u"rbSql"_s)->setChecked(true);
    setup.findChild<QLineEdit*>(u"edtUserName"_s)->setText(u"pharma"_s);
    setup.findChild<QLineEdit*>(u"edtPassWord"_s)->setText(u"secret"_s);
    setup.findChild<QPushButton*>(u"btnOpenDb"_s)->click();
    EXPECT_EQ(setup.result(), QDialog::Accepted);

    const ConnectionSettings settings = OptionsIni::readConnection(home);
    EXPECT_EQ(settings.engine, Dialect::Engine::PostgreSQL);
    EXPECT_FALSE(settings.osUserAuth);
    EXPECT_EQ(settings.login, u"pharma"_s);
    // The typed password is not kept in the settings; instead a password file is recorded.
    EXPECT_FALSE(settings.passwordFile.isEmpty());
}
