/*
 * Runs the main window's start-up once it is first shown: a zero-delay timer defers connecting and
 * provisioning the database until after the first paint, each retried until it succeeds or the
 * user gives up, and then opens the login dialog. Success enables N41; giving up exits the
 * application with code 1. openDimmed lowers the window's opacity while a modal dialog runs, and
 * m_status shows whether a user is logged in, with the database location as its tooltip.
 */
#include "UMain.h"

#include "ServerOptions.h"
#include "Startup.h"
#include "UPass.h"
#include "data/ArDialogs.h"
#include "data/DbError.h"
#include "data/TDataMod.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace {

// 200 of 255, about 78% opacity.
constexpr double DimmedOpacity = 200.0 / 255.0;

QString errorText(const std::exception& e)
{
    // Database errors give their own message; other exceptions give their what() text converted
    // from the local encoding.
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return db->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

TMainForm::TMainForm(const HomeFolder& home, TDataMod& dataModule, QWidget* parent)
    : QMainWindow(parent), m_home(home), m_data(dataModule)
{
    setWindowTitle(u"الواجهة الرئيسية- نسخة صيدلية"_s);
    setLayoutDirection(Qt::RightToLeft);
    buildMenus();
    m_status = new QLabel;
    statusBar()->addPermanentWidget(m_status, 1);
}

void TMainForm::buildMenus()
{
    QMenu* N1 = menuBar()->addMenu(u"ملف"_s);
    N41 = N1->addAction(u"تسجيل الدخول"_s, this, &TMainForm::N41Click);
    N41->setObjectName(u"N41"_s);
    N41->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M));
    N41->setEnabled(false);
    QAction* N3 = N1->addAction(u"خروج"_s, this, &QWidget::close);
    N3->setObjectName(u"N3"_s);
}

int TMainForm::openDimmed(QDialog& window)
{
    setWindowOpacity(DimmedOpacity);
    const int result = window.exec();
    setWindowOpacity(1.0);
    return result;
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Later shows, e.g. after the window is hidden and shown again, do not rerun the start-up.
    if (m_started)
        return;
    m_started = true;
    // Let the window paint first; the start-up dialogs then open over it.
    QTimer::singleShot(0, this, &TMainForm::runStartup);
}

void TMainForm::runStartup()
{
    if (!connectUntilDone() || !provisionUntilDone()) {
        QApplication::exit(1);
        return;
    }
    N41->setEnabled(true);
    updateStatus();
    N41Click();
}

bool TMainForm::connectUntilDone()
{
    while (true) {
        try {
            Startup::connect(m_data, m_home);
            return true;
        } catch (const std::exception& e) {
            // Each failure opens the settings dialog with the error text; accepting it retries the
            // connection, closing it gives up.
            TfrmDbSetup setup(m_home, errorText(e), this);
            if (setup.exec() != QDialog::Accepted)
                return false;
        }
    }
}

bool TMainForm::provisionUntilDone()
{
    while (true) {
        try {
            m_globals = Startup::provision(m_data, m_home);
            return true;
        } catch (const std::exception& e) {
            // A failed provisioning asks to retry or exit; m_globals is replaced only on success.
            if (!ArMessages::retryOrExit(u"تعذر تجهيز قاعدة البيانات:\n"_s + errorText(e)))
                return false;
        }
    }
}

void TMainForm::N41Click()
{
    TPassWForm login(m_data, this);
    // A cancelled login keeps the previous user, if any; the status is refreshed either way.
    if (openDimmed(login) == QDialog::Accepted) {
        m_globals.currentUserGuid = login.userGuid();
        m_userName = login.userName();
    }
    updateStatus();
}

void TMainForm::updateStatus()
{
    const QString user = m_globals.currentUserGuid.isEmpty() ? u"لم يتم تسجيل الدخول"_s
                                                             : u"المستخدم: "_s + m_userName;
    m_status->setText(user);
    m_status->setToolTip(m_data.location());
}
