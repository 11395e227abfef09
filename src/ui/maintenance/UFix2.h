#pragma once

#include "core/maintenance/DataImport.h"
#include "core/reports/WorkbookReader.h"

#include <QDialog>
#include <array>

class QProgressBar;
class QTableView;
class TDataMod;
class TextTableModel;

// "نقل بيانات برنامج": fetches a shop's items, customers and suppliers from the workbooks it kept
// before into three grids, each as its sheet holds it, and installs them in the database with
// the items' opening stock. Opened from the about box's "ملف2" menu.
class TFix2_Form : public QDialog
{
    Q_OBJECT

public:
    TFix2_Form(TDataMod& dataModule, const QString& userGuid, QWidget* parent = nullptr);

    // Reads the first sheet of the workbook into the grid of its kind. A file that is not an
    // .xlsx workbook is refused with a message, and the grid keeps what it showed.
    bool loadWorkbook(DataImport::SheetKind kind, const QString& path);
    // "تثبيت البيانات في البرنامج": writes the three sheets, or nothing and says why; once done
    // the grids are emptied, so the same rows are not installed twice.
    void install();

    const TextTableModel& grid(DataImport::SheetKind kind) const;

private:
    struct Loaded
    {
        WorkbookSheet sheet;
        TextTableModel* model = nullptr;
        QTableView* view = nullptr;
    };

    QWidget* createSheetPanel(DataImport::SheetKind kind);
    void fetchClick(DataImport::SheetKind kind);
    void showSheet(DataImport::SheetKind kind, WorkbookSheet sheet);
    Loaded& loaded(DataImport::SheetKind kind) { return m_loaded[size_t(kind)]; }

    TDataMod& m_data;
    QString m_userGuid;
    std::array<Loaded, 3> m_loaded;
    QProgressBar* m_progressBar;
};
