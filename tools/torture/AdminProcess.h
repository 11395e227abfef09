#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

// How one run of the admin tool ended.
struct AdminRun
{
    int exitCode = -1;
    bool killed = false;  // ended by the driver's kill, not by itself
    bool hung = false;    // still running when the guard ran out, and killed then
    bool crashed = false; // ended by a signal of its own
    QByteArray out;
    QByteArray err;
    qint64 milliseconds = 0;

    // Ran to its end and exited 0.
    bool succeeded() const { return !killed && !hung && !crashed && exitCode == 0; }
    // Ran to its end, exited 0 and said nothing on standard error.
    bool silent() const { return succeeded() && err.trimmed().isEmpty(); }
    // The JSON object of each line of standard output.
    QList<QJsonObject> objects() const;
    // How it ended and what it said, for a fault report.
    QString describe() const;
};

// A set-up step of the admin tool that did not succeed.
class AdminFailed : public std::runtime_error
{
public:
    AdminFailed(const QStringList& arguments, const AdminRun& run);
};

// Runs vantorixa-admin on a home folder, as a script does. Its temporary files go to a folder of
// the driver's, which a killed run may leave behind.
class AdminProcess
{
public:
    AdminProcess(const QString& program, const QString& temporaryFolder);

    // Runs to the end.
    AdminRun run(const QString& home, const QStringList& arguments) const;
    // Runs to the end; throws AdminFailed unless it succeeded. Gives its output lines.
    QList<QJsonObject> runOrThrow(const QString& home, const QStringList& arguments) const;
    // Kills the run with SIGKILL `delayMilliseconds` after it started, unless it ended before.
    AdminRun runKilledAfter(const QString& home, const QStringList& arguments,
                            int delayMilliseconds) const;

private:
    AdminRun start(const QString& home, const QStringList& arguments,
                   std::optional<int> killAfter) const;

    QString m_program;
    QProcessEnvironment m_environment;
};
