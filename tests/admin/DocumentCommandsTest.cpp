/*
 * Calls the DocumentCommands functions directly on the fixture's data module and captures what
 * they write to standard output and standard error. It checks the life of an invoice through save,
 * stock report and delete. It checks an order through save, listing and execute, and a transfer
 * through save, show and change by line key. Documents are handed over as JSON files under the
 * home folder, each under a new name numbered by m_files. The last test requires each bad input to
 * give its exit code, no output and exactly one line on standard error holding the expected
 * message. Afterwards no rows may exist in Au00, Pu00 or MaterialAmounts00.
 */
#include "admin/DocumentCommands.h"

#include "core/setup/ProgramGlobals.h"
#include "support/InvoiceFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

// The admin command's document and stock functions, run in-process with their output captured.
class DocumentCommandsTest : public InvoiceFixture
{
protected:
    // out keeps only non-empty lines, one JSON object each. err stays whole so that its newlines
    // can be counted.
    struct Result
    {
        int exitCode;
        QStringList out;
        QString err;
    };

    using Command = int (*)(TDataMod&, const ProgramGlobals&, QStringList);

    // Both streams are captured before the call and read after it, so everything the command
    // prints lands in the Result. Each call gets a default ProgramGlobals.
    Result run(Command command, const QStringList& args)
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = command(*data, ProgramGlobals{}, args);
        const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
        const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
        return {code, out.split(u'\n', Qt::SkipEmptyParts), err};
    }

    // The pre-increment makes the first file document-1.json, and each call writes a new file, so
    // no case reads a document meant for another. A failed open is reported without stopping, and
    // the command then meets an unreadable file.
    QString file(const QString& json)
    {
        const QString path = homePath() + u"/document-%1.json"_s.arg(++m_files);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(json.toUtf8());
        return path;
    }

    // The document is a sale to the customer from store1 of `quantity` in the item's second unit,
    // with a gift of 1. The first arg call fills %1 to %3 with the three keys. The next call then
    // fills %4, the lowest placeholder left, with the number, and the last fills %5 with the unit
    // key.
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
    // The first invoice saved in an empty database gets number 1, and the printed guid must be a
    // valid key.
    const Result saved = run(DocumentCommands::documentSave, {file(sale(2))});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    ASSERT_EQ(saved.out.size(), 1);
    const QJsonObject answer = QJsonDocument::fromJson(saved.out[0].toUtf8()).object();
    EXPECT_EQ(answer.value(u"number"_s).toInt(), 1);
    const QString guid = answer.value(u"guid"_s).toString();
    EXPECT_TRUE(Guid::isValid(guid));

    // The item key is given in lower case; one row must still come back, so the report's key match
    // does not depend on letter case.
    const Result stock = run(DocumentCommands::stockReport, {u"--item"_s, boxes.guid.toLower()});
    ASSERT_EQ(stock.exitCode, 0) << stock.err.toStdString();
    ASSERT_EQ(stock.out.size(), 1);
    const QJsonObject pair = QJsonDocument::fromJson(stock.out[0].toUtf8()).object();
    EXPECT_EQ(pair.value(u"store"_s).toString(), store1);
    // The transfer test shows 2 boxes post 24, so a box is 12. Two boxes plus the gift of 1 make
    // 25 taken out of store1, and the posted and computed figures agree.
    EXPECT_EQ(pair.value(u"posted"_s).toDouble(), -25);
    EXPECT_EQ(pair.value(u"computed"_s).toDouble(), -25);
    // Nothing moved in store2, so its report prints no line at all.
    EXPECT_TRUE(run(DocumentCommands::stockReport, {u"--store"_s, store2}).out.isEmpty());

    const Result deleted = run(DocumentCommands::documentDelete, {guid});
    EXPECT_EQ(deleted.exitCode, 0) << deleted.err.toStdString();
    // Deleting the invoice must return store1's stock to zero and remove the header row.
    EXPECT_EQ(posted(boxes, store1), 0);
    EXPECT_EQ(rows(u"Au00"_s), 0);
}

TEST_P(DocumentCommandsTest, OrdersAreSavedListedAndExecuted)
{
    // The same sale JSON with its kind changed to "sale-order" gives an order.
    const QString order = sale(2).replace(u"\"sale\""_s, u"\"sale-order\""_s);
    const Result saved = run(DocumentCommands::documentSave, {file(order)});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    const QString guid =
        QJsonDocument::fromJson(saved.out[0].toUtf8()).object().value(u"guid"_s).toString();
    // A saved order posts no stock.
    EXPECT_EQ(posted(boxes, store1), 0);

    // The listing is filtered by side: the sale order appears under "sale" and nothing appears
    // under "purchase".
    const Result listed = run(DocumentCommands::openOrders, {u"--side"_s, u"sale"_s});
    ASSERT_EQ(listed.out.size(), 1);
    const QJsonObject open = QJsonDocument::fromJson(listed.out[0].toUtf8()).object();
    EXPECT_EQ(open.value(u"guid"_s).toString(), guid);
    EXPECT_EQ(open.value(u"kind"_s).toString(), u"sale-order"_s);
    EXPECT_EQ(open.value(u"party"_s).toString(), customer);
    EXPECT_TRUE(run(DocumentCommands::openOrders, {u"--side"_s, u"purchase"_s}).out.isEmpty());

    // Executing turns the order into a sale under the same guid, with the first sale number, and
    // only now posts the 25 taken from store1.
    const Result executed = run(DocumentCommands::documentExecute, {guid});
    ASSERT_EQ(executed.exitCode, 0) << executed.err.toStdString();
    const QJsonObject answer = QJsonDocument::fromJson(executed.out[0].toUtf8()).object();
    EXPECT_EQ(answer.value(u"guid"_s).toString(), guid);
    EXPECT_EQ(answer.value(u"number"_s).toInt(), 1);
    EXPECT_EQ(answer.value(u"kind"_s).toString(), u"sale"_s);
    EXPECT_EQ(posted(boxes, store1), -25);
    // Once executed, the order no longer appears in the unfiltered list of open orders.
    EXPECT_TRUE(run(DocumentCommands::openOrders, {}).out.isEmpty());

    // Executing the same guid again fails with exit 1 and must not post the stock a second time.
    const Result again = run(DocumentCommands::documentExecute, {guid});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(posted(boxes, store1), -25);
}

TEST_P(DocumentCommandsTest, TransfersAreSavedAndShown)
{
    const QString json = uR"({"from": "%1", "to": "%2", "date": "2026-12-02", "notes": "ن",
                              "lines": [{"item": "%3", "unit": "%4", "quantity": 2}]})"_s.arg(
        store1, store2, boxes.guid, boxes.units.u2guid);
    const Result saved = run(DocumentCommands::transferSave, {file(json)});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    const QJsonObject answer = QJsonDocument::fromJson(saved.out[0].toUtf8()).object();
    // The first transfer gets number 1, and 2 boxes of 12 arrive as 24 in store2.
    EXPECT_EQ(answer.value(u"num"_s).toInt(), 1);
    EXPECT_EQ(posted(boxes, store2), 24);

    const Result shown = run(DocumentCommands::transferShow, {answer.value(u"guid"_s).toString()});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    const QJsonObject transfer = QJsonDocument::fromJson(shown.out[0].toUtf8()).object();
    EXPECT_EQ(transfer.value(u"from"_s).toString(), store1);
    EXPECT_EQ(transfer.value(u"date"_s).toString(), u"2026-12-02"_s);
    const QJsonObject line = transfer.value(u"lines"_s).toArray().at(0).toObject();
    EXPECT_EQ(line.value(u"quantity"_s).toDouble(), 2);
    EXPECT_EQ(line.value(u"unitName"_s).toString(), u"علبة"_s);

    // The line changed by its key: 3 boxes now, one line still.
    const QString changed = uR"({"guid": "%1", "from": "%2", "to": "%3",
            "lines": [{"guid": "%4", "item": "%5", "unit": "%6", "quantity": 3}]})"_s.arg(
        answer.value(u"guid"_s).toString(), store1, store2, line.value(u"guid"_s).toString(),
        boxes.guid, boxes.units.u2guid);
    // The change carries the transfer's guid and its line's guid: 3 boxes of 12 make 36, the line
    // table still holds one row, and mismatches() stays empty.
    ASSERT_EQ(run(DocumentCommands::transferSave, {file(changed)}).exitCode, 0);
    EXPECT_EQ(posted(boxes, store2), 36);
    EXPECT_EQ(rows(u"Pu00Trans"_s), 1);
    EXPECT_EQ(mismatches(), QStringList());
}

TEST_P(DocumentCommandsTest, BadInputExitsNonZeroWithOneLineAndWritesNothing)
{
    // message is a fragment that standard error must contain; the exit codes are 2 for usage
    // errors and 1 for input that was read but refused.
    struct Case
    {
        Command command;
        QStringList args;
        int exitCode;
        QString message;
    };
    // The cases cover an empty argument list, a missing file, "lines" that is not an array, and a
    // supplier given where a sale takes a customer. They also cover a quantity of 1e308, /dev/zero
    // refused by size instead of being read without end, keys that are not GUIDs and GUIDs that
    // match nothing. The rest are an unknown side, a transfer into its own store, an unknown
    // field, an option without its value and an unknown option.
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
        // Two of these would drive the stock to minus infinity, for good.
        {DocumentCommands::documentSave,
         {file(sale(2).replace(u"\"quantity\": 2"_s, u"\"quantity\": 1e308"_s))},
         1,
         u"يجب ان تكون رقما غير سالب"_s},
        {DocumentCommands::documentSave, {u"/dev/zero"_s}, 1, u"larger than 16 MB"_s},
        {DocumentCommands::documentDelete, {u"12"_s}, 2, u"usage"_s},
        {DocumentCommands::documentDelete, {Guid::create()}, 1, u"الفاتورة غير موجودة"_s},
        {DocumentCommands::documentExecute, {u"x"_s}, 2, u"usage"_s},
        {DocumentCommands::documentExecute, {Guid::create()}, 1, u"لا توجد طلبية مفتوحة"_s},
        {DocumentCommands::openOrders, {u"--side"_s, u"both"_s}, 2, u"usage"_s},
        {DocumentCommands::transferSave,
         {file(uR"({"from": "%1", "to": "%1", "lines": []})"_s.arg(store1))},
         1,
         u"لا يسمح بالمناقلة ضمن نفس المستودع"_s},
        {DocumentCommands::transferSave, {file(u"{\"store\": 1}"_s)}, 1, u"unknown field"_s},
        {DocumentCommands::transferShow, {Guid::create()}, 1, u"no transfer"_s},
        {DocumentCommands::stockReport, {u"--item"_s}, 2, u"usage"_s},
        {DocumentCommands::stockReport, {u"--shop"_s, Guid::create()}, 2, u"usage"_s},
    };
    // EXPECT rather than ASSERT lets every case run and report, even after an earlier one fails.
    for (const Case& c : cases) {
        const Result result = run(c.command, c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        // Exactly one newline in err means the command wrote exactly one line of error.
        EXPECT_EQ(result.err.count(u'\n'), 1) << result.err.toStdString();
    }
    // Every case together must leave the three tables empty, so no refusal wrote a document, a
    // line or a stock amount.
    EXPECT_EQ(rows(u"Au00"_s) + rows(u"Pu00"_s) + rows(u"MaterialAmounts00"_s), 0);
}

VX_INSTANTIATE_ENGINE_TESTS(DocumentCommandsTest);
