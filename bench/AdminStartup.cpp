/*
 * Runs the admin program's init on a home folder and waits for it to end. It also gives a home
 * backed by a server database an empty twin, whose options file names a sibling database.
 */
#include "AdminStartup.h"

#include "core/db/TDataMod.h"
#include "core/setup/HomeFolder.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace AdminStartup {

void init(const QString& adminProgram, const QString& home)
{
    QProcess process;
    process.start(adminProgram, {u"--home"_s, home, u"init"_s});
    // waitForFinished(-1) waits with no timeout. A failed start, a crash or a nonzero exit code
    // all throw, carrying whatever the process wrote to stderr.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        throw std::runtime_error("vantorixa-admin init failed: " +
                                 process.readAllStandardError().toStdString());
}

void prepareEmptyHome(const TDataMod& data, const QString& fullHome, const QString& folder)
{
    // A SQLite home needs nothing written here.
    if (data.dialect().isSQLite())
        return;
    const QString options = HomeFolder(folder).optionsFile();
    QFile::copy(HomeFolder(fullHome).optionsFile(), options);
    QSettings ini(options, QSettings::IniFormat);
    // For a database named stock, the copied file points at stock_empty.
    ini.setValue(u"SqlServer/Database"_s, data.settings().database + u"_empty"_s);
}

} // namespace AdminStartup
