#include "admin/DocumentCommands.h"

#include "core/setup/ProgramGlobals.h"
#include "support/InvoiceFixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

// The admin command's document and stock functions, run in-process with their output captured.
class DocumentCommandsTest : public InvoiceFixture
{
protected:
    struct Result
    {
        int exitCode;
        QStringList out;
        QString err;
    };

    using Command = int (*)(TDataMod&, const ProgramGlobals&, QStringList);

    Result run(Command command, const QStringList& args)
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = command(*data, ProgramGlobals{}, args);
        const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
        const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
        return {code, out.split(u'\n', Qt::SkipEmptyParts), err};
    }

    QString file(const QString& json)
    {
        const QString path = homePath() + u"/document-%1.json"_s.arg(++m_files);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(json.toUtf8());
        return path;
    }

    QString sale(int quantity)
    {
        return uR"({"kind": "sale", "party": "%1", "store": "%2",
                   "lines": [{"item": "%3", "quantity": %4, "unit": "%5", "gift": 1}]})"_s
            .arg(customer, store1, boxes.guid)
            .arg(quantity)
            .arg(boxes.units.u2guid);
    }

    int m_files = 0;
};

TEST_P(DocumentCommandsTest, SaveReportAndDeleteADocument)
{
    const Result saved = run(DocumentCommands::documentSave, {file(sale(2))});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    ASSERT_EQ(saved.out.size(), 1);
    const QJsonObject answer = QJsonDocument::fromJson(saved.out[0].toUtf8()).object();
    EXPECT_EQ(answer.value(u"number"_s).toInt(), 1);
    const QString guid = answer.value(u"guid"_s).toString();
    EXPECT_TRUE(Guid::isValid(guid));

    const Result stock = run(DocumentCommands::stockReport, {u"--item"_s, boxes.guid.toLower()});
    ASSERT_EQ(stock.exitCode, 0) << stock.err.toStdString();
    ASSERT_EQ(stock.out.size(), 1);
    const QJsonObject pair = QJsonDocument::fromJson(stock.out[0].toUtf8()).object();
    EXPECT_EQ(pair.value(u"store"_s).toString(), store1);
    EXPECT_EQ(pair.value(u"posted"_s).toDouble(), -25);
    EXPECT_EQ(pair.value(u"computed"_s).toDouble(), -25);
    EXPECT_TRUE(run(DocumentCommands::stockReport, {u"--store"_s, store2}).out.isEmpty());

    const Result deleted = run(DocumentCommands::documentDelete, {guid});
    EXPECT_EQ(deleted.exitCode, 0) << deleted.err.toStdString();
    EXPECT_EQ(posted(boxes, store1), 0);
    EXPECT_EQ(rows(u"Au00"_s), 0);
}

TEST_P(DocumentCommandsTest, BadInputExitsNonZeroWithOneLineAndWritesNothing)
{
    struct Case
    {
        Command command;
        QStringList args;
        int exitCode;
        QString message;
    };
    const QList<Case> cases{
        {DocumentCommands::documentSave, {}, 2, u"usage"_s},
        {DocumentCommands::documentSave, {homePath() + u"/missing.json"_s}, 1, u"cannot read"_s},
        {DocumentCommands::documentSave,
         {file(u"{\"kind\": \"sale\", \"lines\": 1}"_s)},
         1,
         u"\"lines\" must be an array"_s},
        {DocumentCommands::documentSave,
         {file(sale(2).replace(customer, supplier))},
         1,
         u"ادخل اسم الشخص"_s},
        {DocumentCommands::documentDelete, {u"12"_s}, 2, u"usage"_s},
        {DocumentCommands::documentDelete, {Guid::create()}, 1, u"الفاتورة غير موجودة"_s},
        {DocumentCommands::stockReport, {u"--item"_s}, 2, u"usage"_s},
        {DocumentCommands::stockReport, {u"--shop"_s, Guid::create()}, 2, u"usage"_s},
    };
    for (const Case& c : cases) {
        const Result result = run(c.command, c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_EQ(result.err.count(u'\n'), 1) << result.err.toStdString();
    }
    EXPECT_EQ(rows(u"Au00"_s) + rows(u"Pu00"_s) + rows(u"MaterialAmounts00"_s), 0);
}

VX_INSTANTIATE_ENGINE_TESTS(DocumentCommandsTest);
