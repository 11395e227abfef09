/*
 * Carries out the two disk backup actions: each picks a file in the standard dialog, runs
 * Backup::write or Backup::restore under a WorkProgress that counts tables, and passes the work
 * through runShown so any error is shown to the user. A Backup::Failed refusal is caught apart
 * from what runOrReport reports. The success notice comes only after the work returns normally.
 * restoreFromDisk gives true only once the data was replaced.
 */
#include "BackupActions.h"

#include "core/db/DbError.h"
#include "core/maintenance/Backup.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/WorkProgress.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace BackupActions {

namespace {

QString tablesDone(int done, int total)
{
    // Labels the progress by table count, filling done then total; for example, done 3 and total
    // 12 put 3 in the first slot and 12 in the second.
    return u"الجدول %1 من %2"_s.arg(done).arg(total);
}

// Runs the work; a refusal or a database failure is shown, and gives false.
bool runShown(const QString& failure, const std::function<void()>& work)
{
    try {
        return ArMessages::runOrReport(failure, work);
    } catch (const Backup::Failed& e) {
        ArMessages::refused(e);
        return false;
    }
}

} // namespace

void backupToDisk(QWidget* parent, const TDataMod& data)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString file = QFileDialog::getSaveFileName(
        parent, u"نسخ إلى القرص الصلب"_s,
        QDir(folder).filePath(Backup::proposedName(QDate::currentDate())));
    // An empty name means the dialog was cancelled, and nothing is written.
    if (file.isEmpty())
        return;
    WorkProgress progress(parent, tablesDone);
    if (runShown(u"تعذر النسخ"_s, [&] { Backup::write(data, file, progress.callback()); }))
        ArMessages::platformNotice(parent, u"تم النسخ بنجاح"_s);
}

bool restoreFromDisk(QWidget* parent, TDataMod& data)
{
    const QString file = QFileDialog::getOpenFileName(
        parent, u"استرجاع من القرص الصلب"_s,
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (file.isEmpty())
        return false;
    // Declining returns false before any work starts, so the caller has nothing to show again.
    if (!ArMessages::askYesNo(u"سيتم استبدال كل البيانات الحالية ببيانات النسخة الاحتياطية، "
                              u"هل انت متأكد؟"_s))
        return false;
    WorkProgress progress(parent, tablesDone);
    if (!runShown(u"تعذر الاسترداد، لم يتغير شيء"_s,
                  [&] { Backup::restore(data, file, progress.callback()); }))
        return false;
    ArMessages::platformNotice(parent, u"تم الاسترداد بنجاح"_s);
    return true;
}

} // namespace BackupActions
