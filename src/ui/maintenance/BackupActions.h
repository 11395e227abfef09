#pragma once

class QWidget;
class TDataMod;

// "نسخ إلى القرص الصلب" and "استرجاع من القرص الصلب": the file is chosen in the standard dialog,
// the work shows its progress, and success is told only once the file is written or the data
// replaced; a failure shows its reason.
namespace BackupActions {

void backupToDisk(QWidget* parent, const TDataMod& data);

// True once the data was replaced: the caller reads what it shows again.
bool restoreFromDisk(QWidget* parent, TDataMod& data);

} // namespace BackupActions
