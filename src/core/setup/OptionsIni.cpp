/*
 * Reads and writes the workstation's Options.ini through QSettings in INI format, along with the
 * PostgreSQL client password file beside it. Each reader opens its own QSettings on the file, so
 * whatever writeSetupChoice stores is seen by the next read. readConnection builds on
 * readSetupChoice and adds the database name and the embedded database path. It names the password
 * file only for a login by name, and only when that file exists. Setup flags and file names have
 * fallbacks, so a missing file or key still yields values.
 */
#include "OptionsIni.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace OptionsIni {

namespace {

const QString ServerSection = u"SqlServer/"_s;
const QString DefaultAdminPassword = u"pelux"_s;

// Only "postgresql", in any case and with surrounding spaces ignored, selects the server. A
// missing key, an empty value or any other text gives SQLite.
Dialect::Engine engineFromText(const QString& text)
{
    return text.trimmed().compare(u"postgresql"_s, Qt::CaseInsensitive) == 0
               ? Dialect::Engine::PostgreSQL
               : Dialect::Engine::SQLite;
}

QString pgpassField(QString value)
{
    // Backslashes are escaped before colons; the other order would double the backslash added for
    // each colon. For example a:b\c becomes a\:b\\c.
    value.replace(u'\\', u"\\\\"_s).replace(u':', u"\\:"_s);
    return value;
}

void writePasswordFile(const HomeFolder& home, const QString& login, const QString& password)
{
    // QSaveFile replaces the old file only on commit, so a failed write leaves the previous
    // password file in place.
    QSaveFile file(passwordFile(home));
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the password file");
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The three '*' fields make this single line apply to every host, port and database.
    file.write((u"*:*:*:"_s + pgpassField(login) + u':' + pgpassField(password) + u'\n').toUtf8());
    if (!file.commit())
        throw std::runtime_error("cannot write the password file");
}

} // namespace

QString passwordFile(const HomeFolder& home)
{
    return home.file(u"pgpass"_s);
}

SetupChoice readSetupChoice(const HomeFolder& home)
{
    QSettings ini(home.optionsFile(), QSettings::IniFormat);
    SetupChoice choice;
    choice.engine = engineFromText(ini.value(ServerSection + u"Engine"_s).toString());
    choice.serverName = ini.value(ServerSection + u"Name"_s).toString().trimmed();
    // A missing Port gives 5432 and a missing Windows key gives 1, so an empty file means login as
    // the operating-system user.
    choice.port = ini.value(ServerSection + u"Port"_s, 5432).toInt();
    choice.osUserAuth = ini.value(ServerSection + u"Windows"_s, 1).toInt() != 0;
    choice.login = ini.value(ServerSection + u"LoginName"_s).toString().trimmed();
    return choice;
}

ConnectionSettings readConnection(const HomeFolder& home)
{
    const SetupChoice choice = readSetupChoice(home);
    QSettings ini(home.optionsFile(), QSettings::IniFormat);
    ConnectionSettings settings;
    settings.engine = choice.engine;
    settings.sqliteFile = home.embeddedDatabase();
    settings.host = choice.serverName;
    settings.port = choice.port;
    // Without a Database key, the default already held in ConnectionSettings is kept.
    settings.database =
        ini.value(ServerSection + u"Database"_s, settings.database).toString().trimmed();
    settings.osUserAuth = choice.osUserAuth;
    settings.login = choice.login;
    if (!choice.osUserAuth && QFile::exists(passwordFile(home)))
        settings.passwordFile = passwordFile(home);
    return settings;
}

void writeSetupChoice(const HomeFolder& home, const SetupChoice& choice)
{
    // The folder must exist before QSettings can write the file into it.
    if (!home.ensureExists())
        throw std::runtime_error("cannot create the home folder");
    QSettings ini(home.optionsFile(), QSettings::IniFormat);
    const bool server = choice.engine == Dialect::Engine::PostgreSQL;
    ini.setValue(ServerSection + u"Engine"_s, server ? u"postgresql"_s : u"sqlite"_s);
    ini.setValue(ServerSection + u"Name"_s, choice.serverName.trimmed());
    ini.setValue(ServerSection + u"Port"_s, choice.port);
    ini.setValue(ServerSection + u"Windows"_s, choice.osUserAuth ? 1 : 0);
    // Switching to the operating-system user keeps the stored login for a later switch back.
    if (!choice.osUserAuth) {
        ini.setValue(ServerSection + u"LoginName"_s, choice.login.trimmed());
        // An empty password leaves the existing password file as it is.
        if (!choice.password.isEmpty())
            writePasswordFile(home, choice.login.trimmed(), choice.password);
    }
    // sync writes now, so a failure shows in status() and is thrown rather than lost.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw std::runtime_error("cannot write Options.ini");
}

namespace {

bool setupFlag(const HomeFolder& home, const QString& key)
{
    QSettings ini(home.optionsFile(), QSettings::IniFormat);
    // A missing key reads as 0, so each flag stays off unless set to a non-zero number.
    return ini.value(u"Setup/"_s + key, 0).toInt() != 0;
}

} // namespace

bool showModules(const HomeFolder& home)
{
    return setupFlag(home, u"ShowModules"_s);
}

bool showTransfers(const HomeFolder& home)
{
    return setupFlag(home, u"ShowTransfers"_s);
}

namespace {

QString homeFile(const HomeFolder& home, const QString& key, const QString& fallback)
{
    QSettings ini(home.optionsFile(), QSettings::IniFormat);
    const QString name = ini.value(u"Setup/"_s + key, fallback).toString().trimmed();
    // An absolute path is used as it stands; a relative name such as the default "BarCode" becomes
    // that name inside the home folder.
    return QDir::isAbsolutePath(name) ? name : home.file(name);
}

} // namespace

QString barcodeProgram(const HomeFolder& home)
{
    return homeFile(home, u"BarcodeProgram"_s, u"BarCode"_s);
}

QString helpDocument(const HomeFolder& home)
{
    return homeFile(home, u"HelpDocument"_s, u"Help.pdf"_s);
}

QString adminPassword(const HomeFolder& home)
{
    QSettings ini(home.optionsFile(), QSettings::IniFormat);
    // Without the key, the built-in default administrator password is returned.
    return ini.value(u"Setup/AdminPassword"_s, DefaultAdminPassword).toString();
}

} // namespace OptionsIni
