/*
 * Runs the admin program that sits beside the test executable as a child process, pointed with
 * --home at the test's home folder, after PaymentsFixture has filled the database. For PostgreSQL,
 * prepareDatabase first writes the server connection into the home folder's options file so the
 * child reaches the same database. admin() gathers the exit code, the standard error lines, and
 * each non-blank standard output line as a JSON object.
 */
#pragma once

#include "PaymentsFixture.h"
#include "core/setup/HomeFolder.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>

// Runs vantorixa-admin as a script runs it, on the test's database of either engine.
class AdminFixture : public PaymentsFixture
{
protected:
    struct Result
    {
        int exitCode;
        QList<QJsonObject> out;
        QStringList errorLines;
    };

    void prepareDatabase() override
    {
        PaymentsFixture::prepareDatabase();
        // SQLite needs no settings: its database file already lies under the home folder that
        // --home hands over.
        if (GetParam() != Dialect::Engine::PostgreSQL)
            return;
        QSettings ini(HomeFolder(homePath()).optionsFile(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("SqlServer/Engine"), QStringLiteral("postgresql"));
        ini.setValue(QStringLiteral("SqlServer/Name"), settings.host);
        ini.setValue(QStringLiteral("SqlServer/Port"), settings.port);
        ini.setValue(QStringLiteral("SqlServer/Database"), settings.database);
        ini.setValue(QStringLiteral("SqlServer/Windows"), 0);
        ini.setValue(QStringLiteral("SqlServer/LoginName"), settings.login);
    }

    Result admin(const QStringList& arguments)
    {
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vantorixa-admin"),
                      QStringList{QStringLiteral("--home"), homePath()} + arguments);
        // Waits at most two minutes; the result is read whether or not the process finished.
        process.waitForFinished(120000);
        Result result{process.exitCode(),
                      {},
                      QString::fromUtf8(process.readAllStandardError())
                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts)};
        for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                result.out.append(QJsonDocument::fromJson(line).object());
        return result;
    }

    QString outFile(const QString& name) const { return homePath() + QStringLiteral("/") + name; }
};
