/*
 * Starts the application: sets its names, a right-to-left layout and an Arabic-script font for
 * every widget, reads the home folder from the command-line arguments, creates the data module and
 * the main window, shows the window maximised and runs the event loop until it closes.
 */
#include "core/db/TDataMod.h"
#include "core/setup/HomeFolder.h"
#include "ui/kit/GuardedApplication.h"
#include "ui/main/UMain.h"

#include <QFont>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(u"Vantorixa"_s);
    QApplication::setApplicationDisplayName(u"KOLV- Vantorixa"_s);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QFont font(u"Noto Sans Arabic"_s);
    font.setPointSize(11);
    QApplication::setFont(font);

    QStringList arguments = QApplication::arguments();
    const HomeFolder home = HomeFolder::fromArguments(arguments);
    TDataMod data;
    TMainForm mainForm(home, data);
    // Maximised even where no window manager does it (a bare X server).
    mainForm.setGeometry(QApplication::primaryScreen()->availableGeometry());
    mainForm.showMaximized();
    return QApplication::exec();
}
