#pragma once

#include <QJsonObject>
#include <QString>

// What every command of vantorixa-admin prints and how it ends.
namespace AdminOutput {

// The exit codes scripts rely on.
enum Exit : int
{
    ExitDone = 0,
    ExitRefused = 1,  // nothing written; the reason is on standard error
    ExitFindings = 1, // check: posted stock differs from the documents
    ExitUsage = 2,    // a wrong command line
    ExitFailure = 3,  // the database or a file failed
};

// One JSON object as one line on standard output.
void printJson(const QJsonObject& object);
// The message as one line on standard error; gives `exit` back.
Exit fail(const QString& message, Exit exit);

} // namespace AdminOutput
