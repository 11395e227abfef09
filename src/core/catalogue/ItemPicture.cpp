/*
 * Finds, replaces and removes an item's picture, a file in one folder whose base name is the item
 * key without its first and last characters. filesOf lists the item's files by name pattern;
 * replace writes the new file through QSaveFile and only then deletes the item's other files, so a
 * failed copy leaves the old picture in place.
 */
#include "ItemPicture.h"

#include "core/db/Guid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace ItemPicture {

namespace {

QString bareKey(const QString& itemGuid)
{
    QString key = Guid::normalize(itemGuid);
    // Drops the first and last characters of the normalized key; the call sites treat an empty
    // result as "no item".
    return key.mid(1, key.size() - 2);
}

// Every file of the item, whatever its extension or letter case.
QStringList filesOf(const QString& folder, const QString& itemGuid)
{
    const QString bare = bareKey(itemGuid);
    if (bare.isEmpty())
        return {};
    const QDir dir(folder);
    QStringList files;
    for (const QFileInfo& file : dir.entryInfoList({bare + u".*"_s}, QDir::Files))
        files << file.absoluteFilePath();
    return files;
}

} // namespace

QString find(const QString& folder, const QString& itemGuid)
{
    // Empty when no file matches; with several matches, the first one listed.
    return filesOf(folder, itemGuid).value(0);
}

QString replace(const QString& folder, const QString& itemGuid, const QString& source)
{
    const QString bare = bareKey(itemGuid);
    // The extension is lowercased, so "photo.JPG" is stored as "<key>.jpg".
    const QString suffix = QFileInfo(source).suffix().toLower();
    QFile in(source);
    // Any of these failures returns before anything is written.
    if (bare.isEmpty() || suffix.isEmpty() || !in.open(QIODevice::ReadOnly) ||
        !QDir().mkpath(folder))
        return {};
    const QString target = QDir(folder).absoluteFilePath(bare + u'.' + suffix);
    // Read whole before writing, so that a picture chosen from the folder itself survives.
    const QByteArray bytes = in.readAll();
    in.close();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return {};
    // Runs only after the commit: replacing a .png with a .jpg deletes the .png and keeps the new
    // target.
    for (const QString& old : filesOf(folder, itemGuid))
        if (QFileInfo(old) != QFileInfo(target))
            QFile::remove(old);
    return target;
}

bool remove(const QString& folder, const QString& itemGuid)
{
    bool removed = true;
    for (const QString& file : filesOf(folder, itemGuid))
        removed = QFile::remove(file) && removed;
    return removed;
}

} // namespace ItemPicture
