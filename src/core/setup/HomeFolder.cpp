/*
 * Resolves the folder that holds one workstation's files and builds paths inside it. The
 * constructor makes the path absolute once. file() and the named accessors only join names onto it
 * with '/', and ensureExists creates the sub-folders on disk.
 */
#include "HomeFolder.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

HomeFolder::HomeFolder(const QString& path) : m_path(QDir(path).absolutePath()) {}

HomeFolder HomeFolder::fromArguments(QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(u"--home"_s);
    // A trailing "--home" with no value is left in place, and the environment variable and the
    // data location are tried instead.
    if (at >= 0 && at + 1 < arguments.size()) {
        const QString path = arguments.at(at + 1);
        // Both the flag and its value are removed, so later argument handling does not see them.
        arguments.remove(at, 2);
        return HomeFolder(path);
    }
    const QString fromEnvironment = qEnvironmentVariable("VANTORIXA_HOME");
    if (!fromEnvironment.isEmpty())
        return HomeFolder(fromEnvironment);
    return HomeFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString HomeFolder::file(const QString& name) const
{
    return m_path + u'/' + name;
}

QString HomeFolder::embeddedDatabase() const
{
    return file(u"data/VantoParmaM1.db"_s);
}

QString HomeFolder::pictureFolder() const
{
    return file(u"TImage/"_s);
}

bool HomeFolder::ensureExists() const
{
    QDir dir;
    // mkpath also creates missing parents, so the home folder itself appears with the first
    // sub-folder. The first failure stops the loop.
    for (const QString& sub : {u"data"_s, u"TImage"_s, u"BackUp"_s})
        if (!dir.mkpath(file(sub)))
            return false;
    return true;
}
