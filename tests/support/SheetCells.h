/*
 * Reads every cell of an xlsx file's first sheet by running a Python script that uses zipfile and
 * ElementTree. The script prints one "reference, tab, text" line per cell, and these lines are
 * parsed into a map.
 */
#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace SheetCells {

using namespace Qt::Literals::StringLiterals;

// Every cell of the workbook's first sheet as reference → text, read by another reader than the
// one that wrote it.
inline QMap<QString, QString> read(const QString& path)
{
    // A shared-string cell is looked up in sharedStrings by index, an inline string joins its text
    // runs, and any other cell gives its raw value, or empty text when it has no value.
    static const QString reader = uR"(
import sys, zipfile, xml.etree.ElementTree as ET
ns = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
book = zipfile.ZipFile(sys.argv[1])
def text(node): return ''.join(t.text or '' for t in node.iter(ns + 't'))
shared = []
if 'xl/sharedStrings.xml' in book.namelist():
    shared = [text(si) for si in ET.fromstring(book.read('xl/sharedStrings.xml')).findall(ns + 'si')]
out = []
for c in ET.fromstring(book.read('xl/worksheets/sheet1.xml')).iter(ns + 'c'):
    v = c.find(ns + 'v')
    kind = c.get('t')
    value = shared[int(v.text)] if kind == 's' else text(c) if kind == 'inlineStr' else (v.text if v is not None else '')
    out.append(c.get('r') + '\t' + value)
sys.stdout.buffer.write('\n'.join(out).encode('utf-8'))
)"_s;
    QProcess python;
    python.start(u"python3"_s, {u"-c"_s, reader, path});
    // If the script runs longer than 30 seconds or exits with a non-zero code, the test fails with
    // Python's error output and an empty map is returned.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        ADD_FAILURE() << python.readAllStandardError().toStdString();
        return {};
    }
    QMap<QString, QString> cells;
    for (const QString& line : QString::fromUtf8(python.readAllStandardOutput()).split(u'\n')) {
        const qsizetype tab = line.indexOf(u'\t');
        // Lines without a tab, such as the single empty line of an empty sheet, are skipped.
        if (tab > 0)
            cells.insert(line.left(tab), line.mid(tab + 1));
    }
    return cells;
}

} // namespace SheetCells
