#include "WorkbookReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <functional>
#include <minizip/unzip.h>

using namespace Qt::Literals::StringLiterals;

SheetCell SheetCell::ofText(const QString& text)
{
    SheetCell cell;
    cell.m_kind = Kind::Text;
    cell.m_text = text;
    return cell;
}

SheetCell SheetCell::ofNumber(double value)
{
    SheetCell cell;
    cell.m_kind = Kind::Number;
    cell.m_value = value;
    return cell;
}

SheetCell SheetCell::ofBoolean(bool value)
{
    SheetCell cell;
    cell.m_kind = Kind::Boolean;
    cell.m_value = value ? 1 : 0;
    return cell;
}

SheetCell SheetCell::ofDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    SheetCell cell;
    cell.m_kind = Kind::Date;
    cell.m_value = double(date.toJulianDay());
    return cell;
}

SheetCell SheetCell::ofError(const QString& code)
{
    SheetCell cell;
    cell.m_kind = Kind::Error;
    cell.m_text = code;
    return cell;
}

bool SheetCell::isBlank() const
{
    return m_kind == Kind::Empty || (m_kind == Kind::Text && m_text.trimmed().isEmpty());
}

QString SheetCell::text() const
{
    switch (m_kind) {
    case Kind::Empty:
        return {};
    case Kind::Text:
    case Kind::Error:
        return m_text;
    case Kind::Number:
        // Fixed notation, shortest round trip: a long code stored as a number reads back whole.
        return QLocale::c().toString(m_value, 'f', QLocale::FloatingPointShortest);
    case Kind::Boolean:
        return m_value != 0 ? u"TRUE"_s : u"FALSE"_s;
    case Kind::Date:
        return date().toString(Qt::ISODate);
    }
    return {};
}

std::optional<double> SheetCell::number() const
{
    if (m_kind != Kind::Number)
        return std::nullopt;
    return m_value;
}

QDate SheetCell::date() const
{
    return m_kind == Kind::Date ? QDate::fromJulianDay(qint64(m_value)) : QDate();
}

const SheetCell& WorkbookSheet::cell(int row, int column) const
{
    static const SheetCell empty;
    if (row < 0 || row >= rows.size() || column < 0)
        return empty;
    const QList<SheetCell>& cells = rows.at(row);
    return column < cells.size() ? cells.at(column) : empty;
}

QString WorkbookSheet::columnLetters(int column)
{
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

namespace WorkbookReader {

namespace {

// The most rows and columns a sheet may have.
constexpr int SheetRows = 1048576;
constexpr int SheetColumns = 16384;
// A part of a package may not unpack to more than this: a sheet of every item of a shop is a
// small part of it, and a package that claims more would fill the memory.
constexpr qsizetype LargestPart = 256 * 1024 * 1024;

[[noreturn]] void damaged(const QString& detail)
{
    throw WorkbookNotRead(DamagedMessage, detail);
}

// The parts of the package are read one at a time from the open archive, with the zip library
// the workbook writer uses too (two zip libraries in one program clash on their symbols).
class Package
{
public:
    explicit Package(const QString& path) : m_path(QFile::encodeName(path)) {}
    ~Package()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool open()
    {
        m_zip = unzOpen64(m_path.constData());
        return m_zip != nullptr;
    }

    bool has(const QString& part)
    {
        return unzLocateFile(m_zip, part.toUtf8().constData(), CaseInsensitive) == UNZ_OK;
    }

    // Streams the part through `reader`; false when the package has no such part.
    bool read(const QString& part, const std::function<void(QXmlStreamReader&)>& reader)
    {
        if (!has(part))
            return false;
        QXmlStreamReader xml(contents(part));
        reader(xml);
        if (xml.hasError())
            damaged(part + u": "_s + xml.errorString());
        return true;
    }

private:
    static constexpr int CaseInsensitive = 2;

    // The current part, whole.
    QByteArray contents(const QString& part)
    {
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            damaged(part);
        QByteArray bytes;
        char buffer[65536];
        int read = 0;
        while ((read = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0) {
            if (bytes.size() + read > LargestPart)
                throw WorkbookNotRead(TooLargeMessage, part);
            bytes.append(buffer, read);
        }
        const int closed = unzCloseCurrentFile(m_zip);
        if (read < 0 || closed != UNZ_OK)
            damaged(part);
        return bytes;
    }

    QByteArray m_path;
    unzFile m_zip = nullptr;
};

QString attribute(const QXmlStreamReader& xml, QLatin1StringView name)
{
    return xml.attributes().value(name).toString();
}

// The relationship id of a <sheet>: the attribute "id" of the relationships namespace, whatever
// its prefix.
QString relationshipId(const QXmlStreamReader& xml)
{
    for (const QXmlStreamAttribute& attribute : xml.attributes())
        if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    return {};
}

struct Relationship
{
    QString type; // the last part of the type's address: "worksheet", "sharedStrings", …
    QString target;
};

// The relationships of `part`, by id, with their targets as paths inside the package.
QHash<QString, Relationship> relationshipsOf(Package& package, const QString& part)
{
    const QFileInfo info(part);
    const QString folder = info.path() == u"."_s ? QString() : info.path();
    const QString file =
        (folder.isEmpty() ? QString() : folder + u'/') + u"_rels/"_s + info.fileName() + u".rels"_s;
    QHash<QString, Relationship> relationships;
    package.read(file, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
                continue;
            const QString type = attribute(xml, "Type"_L1);
            QString target = attribute(xml, "Target"_L1);
            if (attribute(xml, "TargetMode"_L1) == u"External")
                continue;
            target = target.startsWith(u'/')
                         ? target.mid(1)
                         : QDir::cleanPath((folder.isEmpty() ? QString() : folder + u'/') + target);
            relationships.insert(attribute(xml, "Id"_L1),
                                 {type.mid(type.lastIndexOf(u'/') + 1), target});
        }
    });
    return relationships;
}

QString targetOfType(const QHash<QString, Relationship>& relationships, const QString& type,
                     const QString& otherwise)
{
    for (const Relationship& relationship : relationships)
        if (relationship.type == type)
            return relationship.target;
    return otherwise;
}

// Strings may carry characters XML cannot hold as "_xHHHH_".
QString unescaped(QString text)
{
    if (!text.contains(u"_x"_s))
        return text;
    static const QRegularExpression escape(u"_x([0-9A-Fa-f]{4})_"_s);
    QString out;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : escape.globalMatch(text)) {
        out += QStringView(text).mid(from, match.capturedStart() - from);
        out += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        from = match.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

// The text of an <si> or <is>: its plain text or its runs one after another; phonetic hints
// (<rPh>) are left out.
QString richText(QXmlStreamReader& xml)
{
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t") {
            text += xml.readElementText();
        } else if (xml.name() == u"r") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"t")
                    text += xml.readElementText();
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    return unescaped(text);
}

QList<QString> sharedStrings(Package& package, const QString& part)
{
    QList<QString> strings;
    package.read(part, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
                strings.append(richText(xml));
        }
    });
    return strings;
}

// Per cell style (the index a cell's "s" names): whether it shows a date. Number formats count
// only from <numFmts> (conditional formats keep their own) and styles only from <cellXfs>.
QList<bool> dateStyles(Package& package, const QString& part)
{
    QHash<int, QString> customFormats;
    QList<bool> styles;
    package.read(part, [&](QXmlStreamReader& xml) {
        QString section;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == section)
                section.clear();
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"numFmts" || xml.name() == u"cellXfs") {
                section = xml.name().toString();
            } else if (section == u"numFmts" && xml.name() == u"numFmt") {
                customFormats.insert(attribute(xml, "numFmtId"_L1).toInt(),
                                     attribute(xml, "formatCode"_L1));
            } else if (section == u"cellXfs" && xml.name() == u"xf") {
                const int format = attribute(xml, "numFmtId"_L1).toInt();
                const auto custom = customFormats.constFind(format);
                // The built-in formats of dates and times.
                const bool builtInDate =
                    (format >= 14 && format <= 22) || (format >= 45 && format <= 47);
                styles.append(custom != customFormats.cend() ? isDateFormat(*custom) : builtInDate);
            }
        }
    });
    return styles;
}

// "AB12" → 27; -1 without letters. Past the last column a sheet may have, the workbook is
// damaged.
int columnOfReference(QStringView reference)
{
    int column = 0;
    qsizetype letters = 0;
    for (const QChar c : reference) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        column = column * 26 + (u - u'A' + 1);
        if (column > SheetColumns)
            damaged(u"cell "_s + reference.toString());
        ++letters;
    }
    return letters == 0 ? -1 : column - 1;
}

class SheetReader
{
public:
    SheetReader(const QList<QString>& shared, const QList<bool>& dateStyles, bool date1904)
        : m_shared(shared), m_dateStyles(dateStyles), m_date1904(date1904)
    {
    }

    void read(QXmlStreamReader& xml, WorkbookSheet& sheet)
    {
        int row = -1;
        int column = -1;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"row") {
                bool ok = false;
                const int number = xml.attributes().value("r"_L1).toInt(&ok);
                row = ok && number > 0 ? number - 1 : row + 1;
                if (row >= SheetRows)
                    damaged(u"row %1"_s.arg(xml.attributes().value("r"_L1)));
                column = -1;
            } else if (xml.name() == u"c" && row >= 0) {
                const int named = columnOfReference(xml.attributes().value("r"_L1));
                column = named >= 0 ? named : column + 1;
                if (column >= SheetColumns)
                    damaged(u"cell "_s + xml.attributes().value("r"_L1).toString());
                SheetCell cell = readCell(xml);
                if (cell.kind() != SheetCell::Kind::Empty)
                    place(sheet, row, column, std::move(cell));
            }
        }
    }

private:
    SheetCell readCell(QXmlStreamReader& xml)
    {
        const QString type = attribute(xml, "t"_L1);
        const int style = xml.attributes().value("s"_L1).toInt();
        QString value;
        bool hasValue = false;
        std::optional<QString> inlineText;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v") {
                value = xml.readElementText();
                hasValue = true;
            } else if (xml.name() == u"is") {
                inlineText = richText(xml);
            } else {
                xml.skipCurrentElement();
            }
        }
        if (type == u"inlineStr")
            return inlineText ? SheetCell::ofText(*inlineText)
                              : (hasValue ? SheetCell::ofText(value) : SheetCell());
        if (!hasValue)
            return {};
        if (type == u"s") {
            bool ok = false;
            const int index = value.toInt(&ok);
            if (!ok || index < 0 || index >= m_shared.size())
                damaged(u"shared string "_s + value);
            return SheetCell::ofText(m_shared.at(index));
        }
        if (type == u"str")
            return SheetCell::ofText(unescaped(value));
        if (type == u"b")
            return SheetCell::ofBoolean(value.trimmed() == u"1"_s ||
                                        value.trimmed().compare(u"true"_s, Qt::CaseInsensitive) ==
                                            0);
        if (type == u"e")
            return SheetCell::ofError(value);
        if (type == u"d")
            return SheetCell::ofDate(QDate::fromString(value.trimmed().left(10), Qt::ISODate));
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        // "inf" and "nan" read as numbers but no workbook holds them as such.
        if (!ok || !std::isfinite(number))
            return SheetCell::ofText(value);
        if (m_dateStyles.value(style)) {
            const QDate day = dateOfSerial(number, m_date1904);
            if (day.isValid())
                return SheetCell::ofDate(day);
        }
        return SheetCell::ofNumber(number);
    }

    static void place(WorkbookSheet& sheet, int row, int column, SheetCell cell)
    {
        if (sheet.rows.size() <= row)
            sheet.rows.resize(row + 1);
        QList<SheetCell>& cells = sheet.rows[row];
        if (cells.size() <= column)
            cells.resize(column + 1);
        cells[column] = std::move(cell);
    }

    const QList<QString>& m_shared;
    const QList<bool>& m_dateStyles;
    bool m_date1904;
};

struct FirstSheet
{
    QString name;
    QString relationship;
    bool date1904 = false;
};

FirstSheet readWorkbookPart(Package& package, const QString& part)
{
    FirstSheet first;
    bool isWorkbook = false;
    package.read(part, [&](QXmlStreamReader& xml) {
        // A text document or a presentation has a main part too, under another root.
        if (!xml.readNextStartElement() || xml.name() != u"workbook")
            return;
        isWorkbook = true;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"workbookPr") {
                const QString flag = attribute(xml, "date1904"_L1).trimmed();
                first.date1904 =
                    flag == u"1"_s || flag.compare(u"true"_s, Qt::CaseInsensitive) == 0;
            } else if (xml.name() == u"sheet" && first.relationship.isEmpty()) {
                first.name = attribute(xml, "name"_L1);
                first.relationship = relationshipId(xml);
            }
        }
    });
    if (!isWorkbook)
        throw WorkbookNotRead(NotAWorkbookMessage, part);
    return first;
}

} // namespace

QDate dateOfSerial(double serial, bool date1904)
{
    // 9999-12-31 in each system.
    const double lastSerial = date1904 ? 2957003 : 2958465;
    if (!std::isfinite(serial) || serial < 0 || serial > lastSerial)
        return {};
    const qint64 day = qint64(std::floor(serial));
    if (date1904)
        return QDate(1904, 1, 1).addDays(day);
    // The 1900 system counts a 29 February 1900 (serial 60) that never was: the days before it
    // start one day later.
    if (day < 1 || day == 60)
        return {};
    return QDate(1899, 12, day < 60 ? 31 : 30).addDays(day);
}

bool isDateFormat(const QString& code)
{
    // Quoted texts, escaped characters and bracketed parts ([Red], [$-409], [h]) say nothing of
    // dates.
    static const QRegularExpression literals(uR"("[^"]*"|\\.|\[[^\]]*\])"_s);
    // An elapsed time ([h], [mm], [ss]) makes the "m" around it minutes.
    static const QRegularExpression elapsed(uR"(\[(h+|s+)\])"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    const QString parts = QString(code).remove(literals).toLower();
    if (parts.contains(u'd') || parts.contains(u'y'))
        return true;
    // "m" is a month unless hours or seconds make it minutes.
    return parts.contains(u'm') && !parts.contains(u'h') && !parts.contains(u's') &&
           !code.contains(elapsed);
}

WorkbookSheet firstSheet(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw WorkbookNotRead(MissingMessage, path);
    Package package(path);
    if (!package.open())
        throw WorkbookNotRead(NotAWorkbookMessage, path);

    // The package's own relationships (_rels/.rels) name its main part.
    const QString mainPart = targetOfType(relationshipsOf(package, QString()), u"officeDocument"_s,
                                          u"xl/workbook.xml"_s);
    if (!package.has(mainPart))
        throw WorkbookNotRead(NotAWorkbookMessage, path);

    const FirstSheet first = readWorkbookPart(package, mainPart);
    const QHash<QString, Relationship> relationships = relationshipsOf(package, mainPart);
    const QString folder = QFileInfo(mainPart).path();
    WorkbookSheet sheet;
    sheet.name = first.name;
    const auto sheetPart = relationships.constFind(first.relationship);
    if (sheetPart == relationships.cend())
        return sheet; // a workbook without worksheets
    const QList<QString> shared = sharedStrings(
        package, targetOfType(relationships, u"sharedStrings"_s, folder + u"/sharedStrings.xml"_s));
    const QList<bool> styles =
        dateStyles(package, targetOfType(relationships, u"styles"_s, folder + u"/styles.xml"_s));
    SheetReader reader(shared, styles, first.date1904);
    if (!package.read(sheetPart->target, [&](QXmlStreamReader& xml) { reader.read(xml, sheet); }))
        damaged(sheetPart->target);
    return sheet;
}

} // namespace WorkbookReader
