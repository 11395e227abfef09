#include "AdminOutput.h"

#include <QJsonDocument>
#include <QTextStream>

namespace AdminOutput {

void printJson(const QJsonObject& object)
{
    QTextStream(stdout) << QJsonDocument(object).toJson(QJsonDocument::Compact) << Qt::endl;
}

Exit fail(const QString& message, Exit exit)
{
    // One line, however many the engine's text has.
    QTextStream(stderr) << "vantorixa-admin: " << message.simplified() << Qt::endl;
    return exit;
}

} // namespace AdminOutput
