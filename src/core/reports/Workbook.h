#pragma once

#include "core/db/Refusal.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <utility>

// One worksheet's cells, written as a workbook file. Rows and columns count from 1, as the sheet
// shows them. A text stays a text ("0500" stays "0500"); a number is a number cell.
class Workbook
{
public:
    void setText(int row, int column, const QString& text);
    void setNumber(int row, int column, double value);

    // Writes the single sheet `sheetName` to a temporary file beside `path`, then renames it over
    // `path`: a failed write leaves the previous file whole. Throws WorkbookNotSaved.
    void save(const QString& path, const QString& sheetName = QStringLiteral("Data")) const;

    QVariant cell(int row, int column) const { return m_cells.value({row, column}); }

private:
    QHash<std::pair<int, int>, QVariant> m_cells;
};

// A workbook that could not be written; the previous file, if any, is untouched.
class WorkbookNotSaved : public Refusal
{
public:
    explicit WorkbookNotSaved(const QString& detail)
        : Refusal(QStringLiteral("Error....Dont Save"), detail)
    {
    }
};
