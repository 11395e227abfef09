#pragma once

#include "AdminOptions.h"
#include "core/db/Refusal.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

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

// Runs `work` on the parsed options; a wrong command line exits 2 after its usage line, a refusal
// of the rules 1 with its message.
template <typename Work>
int withOptions(const QString& command, const QList<AdminOptions::Option>& known,
                const QStringList& args, const QString& usage, Work work)
{
    const std::optional<AdminOptions::Values> options =
        AdminOptions::parse(command, known, args, usage);
    if (!options)
        return ExitUsage;
    try {
        return work(*options);
    } catch (const Refusal& e) {
        return fail(e.message(), ExitRefused);
    }
}

} // namespace AdminOutput
