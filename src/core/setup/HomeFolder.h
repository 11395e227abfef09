#pragma once

#include <QString>
#include <QStringList>

// The folder of one workstation's files: Options.ini, the small default files, data/ (the
// embedded database), TImage/ (item pictures) and BackUp/.
class HomeFolder
{
public:
    explicit HomeFolder(const QString& path);

    // "--home DIR" (removed from `arguments`), else VANTORIXA_HOME, else the user's data location.
    static HomeFolder fromArguments(QStringList& arguments);

    QString path() const { return m_path; }
    QString file(const QString& name) const;
    QString optionsFile() const { return file(QStringLiteral("Options.ini")); }
    QString embeddedDatabase() const;
    // Ends with a separator, as item pictures are named by appending to it.
    QString pictureFolder() const;

    // Creates the folder and its sub-folders; false when it cannot.
    bool ensureExists() const;

private:
    QString m_path;
};
