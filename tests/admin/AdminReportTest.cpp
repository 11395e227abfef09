/*
 * Runs the vantorixa-admin binary as a child process against the fixture's home folder and checks
 * the surface of its report command. The surface covered is the JSON-per-line listing from
 * `--list`, a price-list PDF built from one inserted category and item, and how usage errors and
 * unwritable files are refused. The admin helper returns the exit code, standard output and the
 * non-empty lines of standard error. outFolder gives the folder the tests write into, which the
 * refusal cases require to stay empty. Only the SQLite engine is instantiated.
 */
#include "core/db/Guid.h"
#include "support/EngineTest.h"
#include "support/PdfText.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

// `vantorixa-admin report` as a script runs it. The reports' content is tested on both engines
// with the reports themselves; here the command line, the file and the errors.
class AdminReportTest : public SchemaEngineTest
{
protected:
    // errorLines drops empty lines, so a message ending in a newline counts as one line, which is
    // what the refusal test checks.
    struct Result
    {
        int exitCode;
        QString out;
        QStringList errorLines;
    };

    // The binary is looked up next to the test executable, and `--home` is always put first so
    // every command works on the fixture's database. The wait is bounded at 120 seconds.
    Result admin(const QStringList& arguments)
    {
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() + u"/vantorixa-admin"_s,
                      QStringList{u"--home"_s, homePath()} + arguments);
        process.waitForFinished(120000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts)};
    }

    // mkpath succeeds when the folder already exists, so repeated calls return the same path and
    // create nothing new inside it.
    QString outFolder()
    {
        QDir(homePath()).mkpath(u"out"_s);
        return homePath() + u"/out"_s;
    }
};

TEST_P(AdminReportTest, ListNamesEachReportWithItsOptions)
{
    const Result result = admin({u"report"_s, u"--list"_s});
    ASSERT_EQ(result.exitCode, 0);
    QJsonObject priceList;
    // Each non-empty line of output must parse on its own as a JSON object; a line that fails to
    // parse yields an empty object and stops the test with that line shown.
    for (const QString& line : result.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject entry = QJsonDocument::fromJson(line.toUtf8()).object();
        ASSERT_FALSE(entry.isEmpty()) << line.toStdString();
        if (entry.value(u"report"_s) == u"price-list"_s)
            priceList = entry;
    }
    // When no entry names "price-list", priceList stays empty and both expectations below fail.
    EXPECT_EQ(priceList.value(u"title"_s).toString(), u"اسعار المواد"_s);
    EXPECT_TRUE(
        priceList.value(u"options"_s).toVariant().toStringList().contains(u"--out FILE.pdf"_s));
}

TEST_P(AdminReportTest, WritesThePriceListAsPdf)
{
    // One category holding one item is enough for a single page, and both names must then appear
    // in the PDF text.
    const QString category = Guid::create();
    data->query(u"insert into Category00(guid,cname,cnum,nnum)values(?,'مسكنات','1',1)"_s)
        .bind(category)
        .exec();
    data->query(
            u"insert into mat00(guid,matnum,matname,catguid,mn)values(?,'7','باراسيتامول',?,7)"_s)
        .bindAll(Guid::create(), category)
        .exec();
    const QString file = outFolder() + u"/prices.pdf"_s;

    const Result result = admin({u"report"_s, u"price-list"_s, u"--out"_s, file});
    ASSERT_EQ(result.exitCode, 0) << result.errorLines.join(u'\n').toStdString();
    // On success standard output is one JSON object holding the page count and the path that was
    // written.
    const QJsonObject done = QJsonDocument::fromJson(result.out.toUtf8()).object();
    EXPECT_EQ(done.value(u"pages"_s).toInt(), 1);
    EXPECT_EQ(done.value(u"file"_s).toString(), file);
    // The pages are joined so that each contains check finds its name on whichever page it landed.
    const QString text = PdfText::pages(file).join(u'\n');
    EXPECT_TRUE(text.contains(u"مسكنات"_s));
    EXPECT_TRUE(text.contains(u"باراسيتامول"_s));
}

TEST_P(AdminReportTest, AWrongCommandOrAnUnwritableFileFailsWithOneLineAndNoFile)
{
    const QString file = outFolder() + u"/prices.pdf"_s;
    // The first four cases are usage errors with exit 2: an unknown report, no --out, an output
    // that is not .pdf, and a --from the price list does not take. A file inside a folder that
    // does not exist fails with exit 3.
    const struct
    {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{u"nonesuch"_s, u"--out"_s, file}, 2},
        {{u"price-list"_s}, 2},
        {{u"price-list"_s, u"--out"_s, outFolder() + u"/prices.txt"_s}, 2},
        {{u"price-list"_s, u"--out"_s, file, u"--from"_s, u"2024-01-01"_s}, 2},
        {{u"price-list"_s, u"--out"_s, outFolder() + u"/missing/prices.pdf"_s}, 3},
    };
    for (const auto& c : cases) {
        const Result result = admin(QStringList{u"report"_s} + c.arguments);
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.errorLines.size(), 1) << result.errorLines.join(u'\n').toStdString();
        // The folder is checked after every case, so no case may leave even a partial file behind.
        EXPECT_TRUE(QDir(outFolder()).isEmpty());
    }
}

// The suite runs on the embedded SQLite engine only.
INSTANTIATE_TEST_SUITE_P(Embedded, AdminReportTest, ::testing::Values(Dialect::Engine::SQLite),
                         engineTestName);
