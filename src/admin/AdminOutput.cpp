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
    QString line = message;
    line.replace(u'\n', u' ');
    QTextStream(stderr) << "vantorixa-admin: " << line << Qt::endl;
    return exit;
}

} // namespace AdminOutput
