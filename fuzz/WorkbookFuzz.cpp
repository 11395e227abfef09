// The workbook reader, as the import and the data transfer window hand it a shop's .xlsx file. A
// refusal is a WorkbookNotRead; any other exception, a crash or a sanitizer's report is a fault,
// and so is a sheet that breaks what WorkbookSheet and SheetCell promise their readers.
//
// An input that starts with "PK" is written as the file itself, for the zip layer. Any other input
// is the parts of a package as text, each after a line "== NAME" (what comes before the first such
// line is left out):
//
//   == xl/workbook.xml
//   <workbook …>…</workbook>
//   == xl/worksheets/sheet1.xml
//   …
//
// which the target zips, stored, with the checksums right: a change the fuzzer makes to a part
// reaches the XML readers instead of failing the zip's check.

#include "FuzzTarget.h"
#include "core/db/ValueLimits.h"
#include "core/reports/WorkbookReader.h"

#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <cmath>
#include <minizip/zip.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Part
{
    QByteArray name;
    QByteArrayView contents;
};

QList<Part> partsOf(QByteArrayView input)
{
    static constexpr QByteArrayView Heading = "\n== ";
    const auto nameAfter = [&](qsizetype heading) {
        return heading < 0 ? heading : heading + Heading.size();
    };
    QList<Part> parts;
    qsizetype name = input.startsWith(Heading.sliced(1)) ? Heading.size() - 1
                                                         : nameAfter(input.indexOf(Heading));
    while (name >= 0) {
        qsizetype lineEnd = input.indexOf('\n', name);
        if (lineEnd < 0)
            lineEnd = input.size();
        // The next heading may start at the very newline that ends this one.
        const qsizetype next = input.indexOf(Heading, lineEnd);
        const qsizetype from = qMin(lineEnd + 1, input.size());
        const qsizetype to = next < 0 ? input.size() : qMax(next, from);
        parts.append(
            {input.sliced(name, lineEnd - name).toByteArray(), input.sliced(from, to - from)});
        name = nameAfter(next);
    }
    return parts;
}

// One file in a folder of its own, written again for every input.
const QString& bookPath()
{
    static const QTemporaryDir folder;
    static const QString path = folder.filePath(u"book.xlsx"_s);
    if (!folder.isValid())
        FuzzTarget::fault("no temporary folder for the workbook", folder.errorString());
    return path;
}

void writeFile(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size())
        FuzzTarget::fault("cannot write the workbook", file.errorString());
}

void zipParts(const QString& path, const QList<Part>& parts)
{
    constexpr int Stored = 0;
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        FuzzTarget::fault("cannot create the workbook", path);
    constexpr qsizetype LongestName = 0xffff; // a zip entry's name length has 16 bits
    for (const Part& part : parts) {
        if (part.name.size() > LongestName)
            continue;
        const zip_fileinfo info{};
        const bool written = zipOpenNewFileInZip(zip, part.name.constData(), &info, nullptr, 0,
                                                 nullptr, 0, nullptr, Stored, 0) == ZIP_OK &&
                             (part.contents.isEmpty() ||
                              zipWriteInFileInZip(zip, part.contents.data(),
                                                  unsigned(part.contents.size())) == ZIP_OK) &&
                             zipCloseFileInZip(zip) == ZIP_OK;
        if (!written)
            FuzzTarget::fault("cannot zip the part", QString::fromUtf8(part.name));
    }
    if (zipClose(zip, nullptr) != ZIP_OK)
        FuzzTarget::fault("cannot close the workbook", path);
}

QString place(int row, int column)
{
    return WorkbookSheet::columnLetters(column) + QString::number(row + 1);
}

// What the import relies on: rows and cells end at the last that holds a value, a number cell
// shows as digits, a date cell names a day the database may hold.
void check(const WorkbookSheet& sheet)
{
    if (!sheet.rows.isEmpty() && sheet.rows.constLast().isEmpty())
        FuzzTarget::fault("the sheet runs past its last row that holds a value");
    for (int row = 0; row < sheet.rowCount(); ++row) {
        const QList<SheetCell>& cells = sheet.rows.at(row);
        if (!cells.isEmpty() && cells.constLast().kind() == SheetCell::Kind::Empty)
            FuzzTarget::fault("a row runs past its last cell that holds a value",
                              QString::number(row + 1));
        for (int column = 0; column < int(cells.size()); ++column) {
            const SheetCell& cell = sheet.cell(row, column);
            const QString text = cell.text();
            if (cell.kind() == SheetCell::Kind::Number && !std::isfinite(*cell.number()))
                FuzzTarget::fault("a number cell holds no number",
                                  place(row, column) + u' ' + text);
            if (cell.kind() == SheetCell::Kind::Date &&
                (!cell.date().isValid() || !ValueLimits::dateFits(cell.date())))
                FuzzTarget::fault("a date cell names a day the database cannot hold",
                                  place(row, column) + u' ' + text);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    const QString& path = bookPath();
    if (input.startsWith("PK"))
        writeFile(path, input);
    else
        zipParts(path, partsOf(input));
    FuzzTarget::refusalsOnly<WorkbookNotRead>([&] { check(WorkbookReader::firstSheet(path)); });
    return 0;
}
