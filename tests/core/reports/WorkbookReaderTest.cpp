/*
 * Tests WorkbookReader, which reads the first sheet of an xlsx workbook into a WorkbookSheet of
 * typed cells. Workbooks are written by hand through WorkbookFiles with chosen shared strings,
 * number formats and sheet XML, then read back through readBack(). refusal() captures the message
 * of a WorkbookNotRead. The cases cover every cell type and style, date serials in both date
 * systems, telling date formats from others, sheet order, the program's own writer, and files that
 * are not xlsx workbooks.
 */
#include "core/reports/WorkbookReader.h"

#include "support/WorkbookFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class WorkbookReaderTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;

    QString file(const QString& name) const { return folder.filePath(name); }

    // Writes the book to one fixed path in the temporary folder and reads its first sheet, so each
    // call replaces the last book.
    WorkbookSheet readBack(const WorkbookFiles::HandWritten& book)
    {
        const QString path = file(u"book.xlsx"_s);
        book.write(path);
        return WorkbookReader::firstSheet(path);
    }

    // Returns an empty string when the file reads, so a comparison with a refusal message then
    // fails.
    static QString refusal(const QString& path)
    {
        try {
            WorkbookReader::firstSheet(path);
            return {};
        } catch (const WorkbookNotRead& e) {
            return e.message();
        }
    }
};

} // namespace

// Styles: 0 general, 1 the built-in date 14, 2 a custom day-first date, 3 an elapsed time, 4 a
// number format whose quoted text holds a "d".
TEST_F(WorkbookReaderTest, EveryKindOfCellReadsAsTheSheetShowsIt)
{
    WorkbookFiles::HandWritten book;
    book.sharedStrings = {
        u"<t>باراسيتامول</t>"_s,
        // Runs of rich text are one text; the phonetic hint is no part of it.
        uR"(<r><rPr><b/></rPr><t xml:space="preserve">Vanto </t></r><r><t>Drug</t></r>)"
        uR"(<rPh sb="0" eb="1"><t>ignored</t></rPh>)"_s,
        u"<t>line_x000A_break</t>"_s,
    };
    // A cell's s attribute indexes cellFormats, which holds a format id, so s=2 gives 164 and a
    // day-first date.
    book.customFormats = {{164, u"dd/mm/yyyy"_s}, {165, u"[h]:mm"_s}, {166, u"0 \"days\""_s}};
    book.cellFormats = {0, 14, 164, 165, 166};
    // Row 3 is left out on purpose, and G2 has a style but no value.
    book.sheets = {{u"Data"_s, uR"(
        <row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>
          <c r="C1" t="s"><v>2</v></c><c r="D1" t="inlineStr"><is><t>مرهم</t></is></c>
          <c r="E1" t="str"><f>A1</f><v>formula text</v></c></row>
        <row r="2"><c r="A2"><v>6210001047292</v></c><c r="B2"><v>6.210001047292E+12</v></c>
          <c r="C2"><v>12.5</v></c><c r="D2" t="b"><v>1</v></c><c r="E2" t="e"><v>#N/A</v></c>
          <c r="F2" s="4"><v>30</v></c><c r="G2" s="1"/></row>
        <row r="4"><c r="A4" s="1"><v>45000</v></c><c r="B4" s="2"><v>46538.75</v></c>
          <c r="C4" s="3"><v>1.5</v></c><c r="D4" t="d"><v>2027-05-31T00:00:00</v></c></row>)"_s}};
    const WorkbookSheet sheet = readBack(book);

    struct Expected
    {
        int row, column;
        SheetCell::Kind kind;
        QString text;
    };
    using Kind = SheetCell::Kind;
    // 6210001047292 and its exponent form both read as the same text without an exponent. F2's
    // format holds its d only inside quotes, so 30 stays a number. Serial 45000 under the built-in
    // date format reads as 2023-03-15, and the elapsed-time format keeps 1.5 a number.
    const Expected cells[] = {
        {0, 0, Kind::Text, u"باراسيتامول"_s},
        {0, 1, Kind::Text, u"Vanto Drug"_s},
        {0, 2, Kind::Text, u"line\nbreak"_s},
        {0, 3, Kind::Text, u"مرهم"_s},
        {0, 4, Kind::Text, u"formula text"_s},
        {1, 0, Kind::Number, u"6210001047292"_s},
        {1, 1, Kind::Number, u"6210001047292"_s},
        {1, 2, Kind::Number, u"12.5"_s},
        {1, 3, Kind::Boolean, u"TRUE"_s},
        {1, 4, Kind::Error, u"#N/A"_s},
        {1, 5, Kind::Number, u"30"_s},
        {1, 6, Kind::Empty, {}}, // styled, but without a value
        {2, 0, Kind::Empty, {}}, // a row the sheet does not hold
        {3, 0, Kind::Date, u"2023-03-15"_s},
        {3, 1, Kind::Date, u"2027-05-31"_s}, // the time of day is dropped
        {3, 2, Kind::Number, u"1.5"_s},
        {3, 3, Kind::Date, u"2027-05-31"_s},
    };
    for (const Expected& expected : cells) {
        const SheetCell& cell = sheet.cell(expected.row, expected.column);
        const std::string where =
            (WorkbookSheet::columnLetters(expected.column) + QString::number(expected.row + 1))
                .toStdString();
        EXPECT_EQ(cell.kind(), expected.kind) << where;
        EXPECT_EQ(cell.text(), expected.text) << where;
    }
    EXPECT_EQ(sheet.name, u"Data"_s);
    // The row count reaches the last row held, 4, even though row 3 is absent.
    EXPECT_EQ(sheet.rowCount(), 4);
    EXPECT_EQ(sheet.rows.at(1).size(), 6); // up to its last cell with a value
    EXPECT_EQ(sheet.cell(1, 0).number(), 6210001047292.0);
    EXPECT_EQ(sheet.cell(3, 0).date(), QDate(2023, 3, 15));
    // A date cell gives no number.
    EXPECT_FALSE(sheet.cell(3, 0).number());
}

TEST_F(WorkbookReaderTest, SerialsNameTheDaysOfBothDateSystems)
{
    struct Case
    {
        bool date1904;
        double serial;
        QDate day; // invalid: no day
    };
    // In the 1900 system serial 60 falls between 28 February (59) and 1 March (61) and names no
    // day. Serial 0 in 1900 and -1 in 1904 give no day either, while 0 in 1904 is 1 January 1904.
    const Case cases[] = {
        {false, 1, {1900, 1, 1}},  {false, 59, {1900, 2, 28}},    {false, 60, {}},
        {false, 61, {1900, 3, 1}}, {false, 45000, {2023, 3, 15}}, {false, 0, {}},
        {true, 0, {1904, 1, 1}},   {true, 43538, {2023, 3, 15}},  {true, -1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkbookReader::dateOfSerial(c.serial, c.date1904), c.day)
            << c.serial << (c.date1904 ? " in 1904" : " in 1900");

    // The workbook's flag decides: the same serial is four years and a day later in 1904.
    WorkbookFiles::HandWritten book;
    book.date1904 = true;
    book.cellFormats = {0, 14};
    book.sheets = {{u"Data"_s, uR"(<row r="1"><c r="A1" s="1"><v>43538</v></c></row>)"_s}};
    // 45000 - 43538 = 1462 days separate the two serials of the same day.
    EXPECT_EQ(readBack(book).cell(0, 0).date(), QDate(2023, 3, 15));
}

TEST_F(WorkbookReaderTest, DateFormatsAreToldFromTimesAndQuotedLetters)
{
    // mm next to h or before ss reads as minutes, so only formats with day, month or year parts
    // count as dates; a bracketed prefix or a trailing time does not stop a date.
    const std::pair<QString, bool> formats[] = {
        {u"dd/mm/yyyy"_s, true},      {u"mmm-yy"_s, true},      {u"[$-401]d mmmm yyyy"_s, true},
        {u"yyyy-mm-dd h:mm"_s, true}, {u"[h]:mm"_s, false},     {u"mm:ss"_s, false},
        {u"h:mm AM/PM"_s, false},     {u"0 \"days\""_s, false}, {u"General"_s, false},
        {u"#,##0.00"_s, false},
    };
    for (const auto& [code, date] : formats)
        EXPECT_EQ(WorkbookReader::isDateFormat(code), date) << code.toStdString();
}

TEST_F(WorkbookReaderTest, TheFirstSheetIsTheWorkbooksFirstWhateverItsFileName)
{
    WorkbookFiles::HandWritten book;
    // The sheets are given in workbook order, and the reader must return the first one listed.
    book.sheets = {{u"الاولى"_s, uR"(<row r="1"><c r="A1" t="inlineStr"><is><t>first</t></is></c>)"
                                 uR"(</row>)"_s},
                   {u"الثانية"_s, uR"(<row r="1"><c r="A1" t="inlineStr"><is><t>second</t></is>)"
                                  uR"(</c></row>)"_s}};
    const WorkbookSheet sheet = readBack(book);
    EXPECT_EQ(sheet.name, u"الاولى"_s);
    EXPECT_EQ(sheet.cell(0, 0).text(), u"first"_s);
}

TEST_F(WorkbookReaderTest, AWorkbookOfTheProgramsOwnWriterReadsBack)
{
    const QString path = file(u"own.xlsx"_s);
    // The second row's code is a number; the third row has a text code with a leading zero and an
    // empty name cell.
    WorkbookFiles::writeRows(path, {{u"الرمز"_s, u"الاسم"_s, u"السعر"_s},
                                    {6210001047292.0, u"شراب للسعال"_s, 12.75},
                                    {u"0500"_s, {}, -3.0}});
    const WorkbookSheet sheet = WorkbookReader::firstSheet(path);
    ASSERT_EQ(sheet.rowCount(), 3);
    EXPECT_EQ(sheet.cell(0, 1).text(), u"الاسم"_s);
    EXPECT_EQ(sheet.cell(1, 0).text(), u"6210001047292"_s);
    EXPECT_EQ(sheet.cell(1, 1).text(), u"شراب للسعال"_s);
    EXPECT_EQ(sheet.cell(1, 2).number(), 12.75);
    EXPECT_EQ(sheet.cell(2, 0).kind(), SheetCell::Kind::Text); // "0500" stays a text
    EXPECT_EQ(sheet.cell(2, 0).text(), u"0500"_s);
    // The empty QVariant comes back as a blank cell.
    EXPECT_TRUE(sheet.cell(2, 1).isBlank());
    EXPECT_EQ(sheet.cell(2, 2).number(), -3.0);
}

TEST_F(WorkbookReaderTest, AnythingButAnXlsxWorkbookIsRefused)
{
    // A spreadsheet of another program, a text document, an old binary workbook, plain text.
    WorkbookFiles::zipParts(file(u"sheet.ods"_s),
                            {{u"mimetype"_s, u"application/vnd.oasis.opendocument.spreadsheet"_s},
                             {u"content.xml"_s, u"<office:document-content/>"_s}});
    WorkbookFiles::zipParts(
        file(u"letter.xlsx"_s),
        {{u"_rels/.rels"_s,
          uR"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
          uR"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/)"
          uR"(2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)"_s},
         {u"word/document.xml"_s, u"<document/>"_s}});
    QFile binary(file(u"old.xls"_s));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    // Eight fixed bytes followed by 504 zeros, 512 bytes in all.
    binary.write(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'));
    binary.close();
    QFile text(file(u"notes.xlsx"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("code,name\n1,aspirin\n");
    text.close();

    // Two of the refused files are named .xlsx, so the reader goes by content and not by file
    // name, and all four get the same message.
    for (const QString& name : {u"sheet.ods"_s, u"letter.xlsx"_s, u"old.xls"_s, u"notes.xlsx"_s})
        EXPECT_EQ(refusal(file(name)), WorkbookReader::NotAWorkbookMessage) << name.toStdString();
    // A missing file gets its own message.
    EXPECT_EQ(refusal(file(u"missing.xlsx"_s)), WorkbookReader::MissingMessage);
}
