// vantorixa-admin: the program without windows, for administrators and scripts.
#include "AdminCommands.h"

#include <QGuiApplication>
#include <QLoggingCategory>

int main(int argc, char** argv)
{
    // Reports need fonts, and fonts need a GUI application; it never opens a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries the command's own message only (QT_LOGGING_RULES still overrides).
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Vantorixa"));
    return AdminCommands::run(QGuiApplication::arguments().mid(1));
}
