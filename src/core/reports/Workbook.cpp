/*
 * Keeps a sheet's cells in a hash keyed by (row, column) and writes them out with libxlsxwriter in
 * save. Save first checks the name, then reserves a temporary name beside the target. It opens the
 * workbook, adds the sheet and writes every cell, and closes the book, which is when the file is
 * actually written. Only then does it rename over the target. Each failure after the reservation
 * removes the temporary file and throws WorkbookNotSaved.
 */
#include "Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

// libxlsxwriter's workbook, closed (and written) exactly once.
class OpenWorkbook
{
public:
    explicit OpenWorkbook(const QByteArray& file) : m_book(workbook_new(file.constData())) {}
    // Closes only a book that close() has not already taken, so the book is never closed twice.
    ~OpenWorkbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    OpenWorkbook(const OpenWorkbook&) = delete;
    OpenWorkbook& operator=(const OpenWorkbook&) = delete;

    lxw_workbook* get() const { return m_book; }
    lxw_error close()
    {
        lxw_workbook* book = std::exchange(m_book, nullptr);
        return workbook_close(book);
    }

private:
    lxw_workbook* m_book;
};

} // namespace

void Workbook::setText(int row, int column, const QString& text)
{
    m_cells.insert({row, column}, text);
}

void Workbook::setNumber(int row, int column, double value)
{
    m_cells.insert({row, column}, value);
}

void Workbook::save(const QString& path, const QString& sheetName) const
{
    const QFileInfo target(path);
    // The file system refuses longer names; said here, before the writer tries.
    constexpr qsizetype LongestName = 255 - 7; // with the temporary name's ".XXXXXX"
    if (QFile::encodeName(target.fileName()).size() > LongestName || path.contains(QChar(0)))
        throw WorkbookNotSaved(QStringLiteral("the file name is not one a file may have"));
    // A name libxlsxwriter will take; it writes the file only when the book is closed.
    QString temporary;
    {
        // The QTemporaryFile is destroyed at the end of the block, which by default removes its
        // file, so only a unique name is kept for libxlsxwriter to create.
        QTemporaryFile reserve(
            target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
        if (!reserve.open())
            throw WorkbookNotSaved(reserve.errorString());
        temporary = reserve.fileName();
    }
    OpenWorkbook book(QFile::encodeName(temporary));
    if (!book.get())
        throw WorkbookNotSaved(QStringLiteral("cannot start the workbook"));
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), sheetName.toUtf8().constData());
    if (!sheet) {
        book.close();
        QFile::remove(temporary);
        throw WorkbookNotSaved(QStringLiteral("the sheet name is refused: ") + sheetName);
    }
    // Hash order is arbitrary, but each cell is written to its own address, so the order does not
    // matter.
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        const auto [row, column] = it.key();
        const QVariant& value = it.value();
        // Only setNumber stores a double, so any other value, such as the text "0500", is written
        // as a string.
        if (value.typeId() == QMetaType::Double)
            worksheet_write_number(sheet, lxw_row_t(row - 1), lxw_col_t(column - 1),
                                   value.toDouble(), nullptr);
        else
            worksheet_write_string(sheet, lxw_row_t(row - 1), lxw_col_t(column - 1),
                                   value.toString().toUtf8().constData(), nullptr);
    }
    const lxw_error written = book.close();
    if (written != LXW_NO_ERROR) {
        QFile::remove(temporary);
        throw WorkbookNotSaved(QString::fromUtf8(lxw_strerror(written)));
    }
    // If the rename fails, the target is left as it was and only the temporary file is removed.
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        QFile::remove(temporary);
        throw WorkbookNotSaved(QStringLiteral("cannot replace ") + target.absoluteFilePath());
    }
}
