#pragma once

#include "core/reports/Workbook.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <utility>

// Workbook files for the readers under test: written by the program's own writer, or by hand,
// part by part, and zipped by Python's standard library, as another program would write them.
namespace WorkbookFiles {

using namespace Qt::Literals::StringLiterals;

// Zips the parts (name, text) into `path` with Python's zipfile.
inline void zipParts(const QString& path, const QList<std::pair<QString, QString>>& parts)
{
    static const QString zipper = uR"(
import sys, json, zipfile
parts = json.loads(sys.stdin.buffer.read().decode('utf-8'))
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as book:
    for name, text in parts:
        book.writestr(name, text.encode('utf-8'))
)"_s;
    QJsonArray list;
    for (const auto& [name, text] : parts)
        list.append(QJsonArray{name, text});
    QProcess python;
    python.start(u"python3"_s, {u"-c"_s, zipper, path});
    python.write(QJsonDocument(list).toJson(QJsonDocument::Compact));
    python.closeWriteChannel();
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        ADD_FAILURE() << python.readAllStandardError().toStdString();
}

// A workbook written by hand. Its sheets are stored under file names in the reverse of the
// workbook's order, so that a reader has to follow the workbook to find the first one.
struct HandWritten
{
    bool date1904 = false;
    QStringList sharedStrings;                    // the inside of each <si>
    QList<std::pair<int, QString>> customFormats; // number format id, code
    QList<int> cellFormats{0};                    // the number format of each cell style
    QList<std::pair<QString, QString>> sheets;    // name, the inside of <sheetData>

    void write(const QString& path) const
    {
        const QString main = u"http://schemas.openxmlformats.org/spreadsheetml/2006/main"_s;
        const QString relationships =
            u"http://schemas.openxmlformats.org/officeDocument/2006/relationships"_s;
        const QString types = u"http://schemas.openxmlformats.org/package/2006/relationships"_s;
        QString sheetList;
        QString workbookRelationships;
        QString contentTypes;
        QList<std::pair<QString, QString>> parts;
        for (qsizetype n = 0; n < sheets.size(); ++n) {
            const QString file = u"worksheets/sheet%1.xml"_s.arg(sheets.size() - n);
            sheetList += uR"(<sheet name="%1" sheetId="%2" r:id="rIdSheet%2"/>)"_s.arg(
                sheets[n].first, QString::number(n + 1));
            workbookRelationships +=
                uR"(<Relationship Id="rIdSheet%1" Type="%2/worksheet" Target="%3"/>)"_s.arg(
                    QString::number(n + 1), relationships, file);
            contentTypes +=
                uR"(<Override PartName="/xl/%1" ContentType="application/)"
                uR"(vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"_s.arg(file);
            parts.append(
                {u"xl/"_s + file,
                 uR"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="%1">)"
                 uR"(<sheetData>%2</sheetData></worksheet>)"_s.arg(main, sheets[n].second)});
        }
        QString shared;
        for (const QString& item : sharedStrings)
            shared += u"<si>"_s + item + u"</si>"_s;
        QString formats;
        for (const auto& [id, code] : customFormats)
            formats += uR"(<numFmt numFmtId="%1" formatCode="%2"/>)"_s.arg(QString::number(id),
                                                                           code.toHtmlEscaped());
        QString styles;
        for (const int format : cellFormats)
            styles += uR"(<xf numFmtId="%1" fontId="0" fillId="0" borderId="0"/>)"_s.arg(format);
        parts += {
            {u"[Content_Types].xml"_s,
             uR"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.)"
             uR"(openxmlformats.org/package/2006/content-types"><Default Extension="rels" )"
             uR"(ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
             uR"(<Default Extension="xml" ContentType="application/xml"/>%1</Types>)"_s.arg(
                 contentTypes)},
            {u"_rels/.rels"_s,
             uR"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%1">)"
             uR"(<Relationship Id="rId1" Type="%2/officeDocument" Target="xl/workbook.xml"/>)"
             uR"(</Relationships>)"_s.arg(types, relationships)},
            {u"xl/workbook.xml"_s,
             uR"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="%1" xmlns:r="%2">)"
             uR"(<workbookPr date1904="%3"/><sheets>%4</sheets></workbook>)"_s.arg(
                 main, relationships, date1904 ? u"1"_s : u"0"_s, sheetList)},
            {u"xl/_rels/workbook.xml.rels"_s,
             uR"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%1">%2)"
             uR"(<Relationship Id="rIdStrings" Type="%3/sharedStrings" )"
             uR"(Target="sharedStrings.xml"/><Relationship Id="rIdStyles" Type="%3/styles" )"
             uR"(Target="styles.xml"/></Relationships>)"_s.arg(types, workbookRelationships,
                                                               relationships)},
            {u"xl/sharedStrings.xml"_s,
             uR"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="%1">%2</sst>)"_s.arg(main,
                                                                                        shared)},
            {u"xl/styles.xml"_s,
             uR"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="%1">)"
             uR"(<numFmts>%2</numFmts><cellStyleXfs><xf numFmtId="14"/></cellStyleXfs>)"
             uR"(<cellXfs>%3</cellXfs></styleSheet>)"_s.arg(main, formats, styles)},
        };
        zipParts(path, parts);
    }
};

// A sheet written by the program's own writer: rows from row 1, a text cell for a QString, a
// number cell for a number, nothing for an invalid QVariant.
inline void writeRows(const QString& path, const QList<QVariantList>& rows)
{
    Workbook book;
    for (qsizetype row = 0; row < rows.size(); ++row)
        for (qsizetype column = 0; column < rows[row].size(); ++column) {
            const QVariant& value = rows[row][column];
            if (value.typeId() == QMetaType::QString)
                book.setText(int(row) + 1, int(column) + 1, value.toString());
            else if (value.isValid())
                book.setNumber(int(row) + 1, int(column) + 1, value.toDouble());
        }
    book.save(path);
}

} // namespace WorkbookFiles
