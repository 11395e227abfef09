// vantorixa-admin: the program without windows, for administrators and scripts.
#include "AdminCommands.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vantorixa"));
    return AdminCommands::run(QCoreApplication::arguments().mid(1));
}
