/*
 * Tests the import command end to end, run with workbooks written by WorkbookFiles. SetUp writes
 * three workbooks (items, customers, suppliers) into the fixture's output folder. Each test then
 * runs the command through admin with an argument list from importOf and checks the exit code, the
 * JSON objects printed, the error lines and the table row counts. The tests expect exit 0 on
 * success, 1 when a workbook is refused, and 2 when the command line itself is refused.
 */
#include "core/reports/WorkbookReader.h"
#include "support/AdminFixture.h"
#include "support/WorkbookFiles.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

// vantorixa-admin import, run as a script runs it, with workbooks of the program's own writer.
class ImportAdminTest : public AdminFixture
{
protected:
    // The base SetUp runs first. A skipped or failed fixture returns before any workbook is
    // written.
    void SetUp() override
    {
        AdminFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The heading row has three cells while the item rows run to column Q, and the first test
        // still expects a full import, so the rows are not cut to the heading's width.
        const QVariantList heading{u"#"_s, u"الرمز"_s, u"الاسم"_s};
        // In both item rows the sixteenth cell (column P) holds a quantity: 30 on the row with the
        // numeric code and 12 on the second row. The first test reads back 12 as posted to boxes
        // in store1 and counts two opening lines.
        WorkbookFiles::writeRows(outFile(u"items.xlsx"_s), {heading,
                                                            {1.0,
                                                             6210001047292.0,
                                                             u"شراب"_s,
                                                             u"Syrup"_s,
                                                             u"عبوة"_s,
                                                             4.0,
                                                             5.0,
                                                             {},
                                                             {},
                                                             {},
                                                             {},
                                                             {},
                                                             {},
                                                             {},
                                                             {},
                                                             30.0,
                                                             u"2027-05-31"_s},
                                                            {2.0,
                                                             u"علبة"_s,
                                                             u"مادة علبة"_s,
                                                             {},
                                                             u"حبة"_s,
                                                             1.0,
                                                             2.0,
                                                             {},
                                                             {},
                                                             {},
                                                             {},
                                                             {},
                                                             {},
                                                             {},
                                                             {},
                                                             12.0}});
        // Both party workbooks reuse the item heading, each with one data row, so the first test
        // expects one customer and one supplier.
        WorkbookFiles::writeRows(outFile(u"customers.xlsx"_s),
                                 {heading, {8.0, u"صيدلية الامل"_s, 50.0}});
        WorkbookFiles::writeRows(outFile(u"suppliers.xlsx"_s),
                                 {heading, {9.0, u"مستودع الشمال"_s}});
    }

    // Only the items path changes, so the refusal test can swap in a bad workbook and keep the
    // other two valid. `--yes` is always included because the third test shows the command exits 2
    // without it.
    QStringList importOf(const QString& items) const
    {
        return {u"import"_s,
                u"--items"_s,
                items,
                u"--customers"_s,
                outFile(u"customers.xlsx"_s),
                u"--suppliers"_s,
                outFile(u"suppliers.xlsx"_s),
                u"--yes"_s};
    }
};

// A successful run prints exactly one JSON object. Its counts must match the two item rows and the
// one row in each party workbook.
TEST_P(ImportAdminTest, TheWorkbooksAreWrittenAndTheStockStaysEqualToTheDocuments)
{
    const Result result = admin(importOf(outFile(u"items.xlsx"_s)));
    ASSERT_EQ(result.exitCode, 0) << result.errorLines.join(u'\n').toStdString();
    ASSERT_EQ(result.out.size(), 1);
    QJsonObject written = result.out.first();
    // The opening-stock document's guid differs on every run, so it is checked for form and taken
    // out before the rest of the object is compared exactly.
    EXPECT_TRUE(Guid::isValid(written.take(u"openingStock"_s).toString()));
    EXPECT_EQ(written, (QJsonObject{{u"newItems"_s, 1},
                                    {u"existingItems"_s, 1},
                                    {u"openingLines"_s, 2},
                                    {u"customers"_s, 1},
                                    {u"suppliers"_s, 1}}));
    EXPECT_EQ(scalar(db(), u"select matname from mat00 where matnum='6210001047292'"_s).toString(),
              u"شراب"_s);
    // The second item row is counted as existing, and its column-P quantity of 12 is what the
    // stock figure for boxes in store1 reaches.
    EXPECT_EQ(posted(boxes, store1), 12);
    // A zero exit from `check` afterwards is the test's proof that stock and documents still
    // agree.
    EXPECT_EQ(admin({u"check"_s}).exitCode, 0);
}

TEST_P(ImportAdminTest, ABadCellOrFileIsRefusedAndNothingIsWritten)
{
    // Column F of the single data row is text where a number is expected. The message names row 2
    // because the heading is row 1.
    WorkbookFiles::writeRows(outFile(u"bad.xlsx"_s),
                             {{u"#"_s}, {1.0, u"X1"_s, u"اسم"_s, {}, u"حبة"_s, u"غالي"_s}});
    // A file with an .xls name and plain-text content must be refused as not a workbook.
    QFile text(outFile(u"old.xls"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a workbook");
    text.close();
    // Row counts are taken before the runs, so the closing checks show that neither refused import
    // wrote items or customers.
    const int items = rows(u"mat00"_s);
    const int parties = rows(u"Customer00"_s);

    const std::pair<QString, QString> cases[] = {
        {outFile(u"bad.xlsx"_s), u"المواد، السطر 2، العمود F: «غالي» ليس رقماً"_s},
        {outFile(u"old.xls"_s), WorkbookReader::NotAWorkbookMessage},
    };
    // Each refusal must exit 1, print no JSON, and give exactly one error line that contains the
    // expected message.
    for (const auto& [file, message] : cases) {
        const Result result = admin(importOf(file));
        EXPECT_EQ(result.exitCode, 1) << file.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        ASSERT_EQ(result.errorLines.size(), 1);
        EXPECT_TRUE(result.errorLines.first().contains(message))
            << result.errorLines.first().toStdString();
    }
    EXPECT_EQ(rows(u"mat00"_s), items);
    EXPECT_EQ(rows(u"Customer00"_s), parties);
}

// One line lacks `--yes` and the other lacks any workbook. Both must fail at argument parsing with
// exit 2 and no output.
TEST_P(ImportAdminTest, WithoutYesOrAWorkbookTheCommandLineIsRefused)
{
    for (const QStringList& line :
         {QStringList{u"import"_s, u"--items"_s, outFile(u"items.xlsx"_s)},
          QStringList{u"import"_s, u"--yes"_s}}) {
        const Result result = admin(line);
        EXPECT_EQ(result.exitCode, 2) << line.join(u' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
    // The customer count stays at 2, so neither refused line imported the customers workbook.
    EXPECT_EQ(rows(u"Customer00"_s), 2);
}

VX_INSTANTIATE_ENGINE_TESTS(ImportAdminTest);
