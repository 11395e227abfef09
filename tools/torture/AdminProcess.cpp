/*
 * Runs the admin program as a child process with "--home" and the given home folder ahead of the
 * arguments, and a TMPDIR pointing at a folder of the driver's. run and runKilledAfter both go
 * through start, which waits for the end or for the kill delay, kills when that runs out, and
 * records how the run ended and what it printed. runOrThrow turns any unsuccessful run into
 * AdminFailed. objects reads standard output as one JSON object per line.
 */
#include "AdminProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace {

// No command of the admin tool on a shop of this size runs near this long; one that does is
// stuck, and is reported rather than waited for.
constexpr int HangGuardMilliseconds = 10 * 60 * 1000;

QString firstLines(const QByteArray& text)
{
    // Trimmed text of 2500 characters comes back as its first 2000 followed by " …".
    constexpr qsizetype Longest = 2000;
    const QString all = QString::fromUtf8(text).trimmed();
    return all.size() > Longest ? all.left(Longest) + u" …"_s : all;
}

} // namespace

QList<QJsonObject> AdminRun::objects() const
{
    QList<QJsonObject> objects;
    // Blank lines are skipped; a line that is not a JSON object yields an empty object.
    for (const QByteArray& line : out.split('\n'))
        if (!line.trimmed().isEmpty())
            objects.append(QJsonDocument::fromJson(line).object());
    return objects;
}

QString AdminRun::describe() const
{
    // start never sets both hung and killed, and crashed only when neither is set.
    const QString end = hung      ? u"did not finish"_s
                        : killed  ? u"killed"_s
                        : crashed ? u"crashed"_s
                                  : u"exit %1"_s.arg(exitCode);
    QString text = end;
    if (!err.trimmed().isEmpty())
        text += u"; standard error: "_s + firstLines(err);
    if (!out.trimmed().isEmpty())
        text += u"; standard output: "_s + firstLines(out);
    return text;
}

AdminFailed::AdminFailed(const QStringList& arguments, const AdminRun& run)
    : std::runtime_error(
          (u"vantorixa-admin "_s + arguments.join(u' ') + u": "_s + run.describe()).toStdString())
{
}

AdminProcess::AdminProcess(const QString& program, const QString& temporaryFolder)
    : m_program(program), m_environment(QProcessEnvironment::systemEnvironment())
{
    // Creates the folder with its parents before it is handed to the child as TMPDIR.
    QDir().mkpath(temporaryFolder);
    m_environment.insert(u"TMPDIR"_s, temporaryFolder);
}

AdminRun AdminProcess::run(const QString& home, const QStringList& arguments) const
{
    return start(home, arguments, std::nullopt);
}

QList<QJsonObject> AdminProcess::runOrThrow(const QString& home, const QStringList& arguments) const
{
    const AdminRun result = run(home, arguments);
    if (!result.succeeded())
        throw AdminFailed(arguments, result);
    return result.objects();
}

AdminRun AdminProcess::runKilledAfter(const QString& home, const QStringList& arguments,
                                      int delayMilliseconds) const
{
    return start(home, arguments, delayMilliseconds);
}

AdminRun AdminProcess::start(const QString& home, const QStringList& arguments,
                             std::optional<int> killAfter) const
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    QElapsedTimer clock;
    clock.start();
    process.start(m_program, QStringList{u"--home"_s, home} + arguments);
    // A program that cannot start throws instead of returning a run.
    if (!process.waitForStarted())
        throw std::runtime_error("cannot start " + m_program.toStdString() + ": " +
                                 process.errorString().toStdString());
    AdminRun result;
    // waitForFinished returns false for a process that is already not running, so checking the
    // state first keeps an early exit from counting as a hang.
    const bool ended = process.state() == QProcess::NotRunning ||
                       process.waitForFinished(killAfter.value_or(HangGuardMilliseconds));
    if (!ended) {
        // With a kill delay of 500 the timeout gives killed true and hung false; with no delay,
        // the guard's timeout gives hung true and killed false.
        result.hung = !killAfter;
        process.kill(); // SIGKILL: no handler runs, nothing is flushed or rolled back
        // Waits without limit, so the exit status and the rest of the output can be read.
        process.waitForFinished(-1);
        result.killed = killAfter.has_value();
    }
    // The clock started before process.start, so the time includes the program's start.
    result.milliseconds = clock.elapsed();
    // A crash exit caused by the driver's own kill is not counted as a crash.
    result.crashed = !result.killed && !result.hung && process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}
