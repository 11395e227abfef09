/*
 * Runs the cash-box, statement, sundries, profit and report commands through the admin fixture
 * against documents saved just before. Each test builds invoices with the invoice helper, payments
 * with pay, or sundry kinds and bills through Sundries, then compares the printed JSON objects,
 * exit codes, table counts and PDF text. Across the tests, exit 0 means success, 1 means refused
 * input or an unknown party, and 2 means a malformed command line.
 */
#include "core/db/DisplayFormat.h"
#include "core/money/Sundries.h"
#include "support/AdminFixture.h"
#include "support/PdfText.h"

#include <QFile>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

// The cash box, statement, sundries and profit commands, run as a script runs them.
class MoneyAdminTest : public AdminFixture
{
protected:
    // A sale (or purchase) of `quantity` strips at `price`, dated `date`.
    QString invoice(const InvoiceMode& mode, double quantity, double price, int paymentType,
                    const QDate& date, const QString& downPayment = {})
    {
        // The document has one line for the strips item, so its value is `quantity` × `price`. For
        // example, 10 × 30 is 300.
        InvoiceDocument d = document(mode, {line(strips, 1, quantity, 0, {}, price)});
        d.header.paymentType = paymentType;
        d.header.downPayment = downPayment;
        d.header.date = date;
        // The guid is returned so the statement test can match listed rows to the documents it
        // saved.
        return save(d).guid;
    }

    // The commands take and print dates as ISO strings, so expected values are built the same way.
    static QString iso(const QDate& date) { return date.toString(Qt::ISODate); }
};

TEST_P(MoneyAdminTest, CashBoxPrintsItsFiguresAndRecordsAnAdjustment)
{
    const QDate today = QDate::currentDate();
    // A payment type of 0 is settled in full on the day. The type-1 sale with a down payment of
    // 100 brings in only that 100, which the box reports as a customer collection.
    invoice(InvoiceMode::purchase(), 100, 2, 0, today);         // paid 200
    invoice(InvoiceMode::sale(), 10, 30, 0, today);             // received 300
    invoice(InvoiceMode::sale(), 10, 50, 1, today, u"100"_s);   // received 100 only
    invoice(InvoiceMode::saleReturn(), 1, 30, 0, today);        // paid 30
    // This sale is dated tomorrow, so it falls outside today's range and also stays out of
    // currentBalance.
    invoice(InvoiceMode::sale(), 1, 1000, 0, today.addDays(1)); // tomorrow: not yet

    const Result box = admin({u"cash-box"_s, u"--from"_s, iso(today), u"--to"_s, iso(today)});
    ASSERT_EQ(box.exitCode, 0) << box.errorLines.join(u'\n').toStdString();
    ASSERT_EQ(box.out.size(), 1);
    const QJsonObject& figures = box.out.first();
    // The totals are received = 300 cash sales + 100 collections = 400, paid = 200 purchases + 30
    // sale returns = 230, and balance = 400 − 230 = 170.
    const QList<std::pair<QString, double>> expected{{u"cashSales"_s, 300},
                                                     {u"cashPurchases"_s, 200},
                                                     {u"saleReturns"_s, 30},
                                                     {u"purchaseReturns"_s, 0},
                                                     {u"customerCollections"_s, 100},
                                                     {u"supplierPayments"_s, 0},
                                                     {u"sundryExpenses"_s, 0},
                                                     {u"received"_s, 400},
                                                     {u"paid"_s, 230},
                                                     {u"balance"_s, 170}};
    for (const auto& [field, value] : expected)
        EXPECT_DOUBLE_EQ(figures.value(field).toDouble(-1), value) << field.toStdString();
    EXPECT_DOUBLE_EQ(figures.value(u"currentBalance"_s).toDouble(), 170);
    EXPECT_EQ(figures.value(u"today"_s).toString(), iso(today));

    // A decrease is reported with decOrInc 0. nowAmount is the 170 held before the change, and the
    // next plain cash-box call shows 170 − 70 = 100.
    const Result adjusted =
        admin({u"cash-box"_s, u"adjust"_s, u"--decrease"_s, u"70"_s, u"--notes"_s, u"سحب"_s});
    ASSERT_EQ(adjusted.exitCode, 0) << adjusted.errorLines.join(u'\n').toStdString();
    ASSERT_EQ(adjusted.out.size(), 1);
    EXPECT_EQ(adjusted.out[0].value(u"decOrInc"_s).toInt(), 0);
    EXPECT_DOUBLE_EQ(adjusted.out[0].value(u"amount"_s).toDouble(), 70);
    EXPECT_DOUBLE_EQ(adjusted.out[0].value(u"nowAmount"_s).toDouble(), 170);
    EXPECT_EQ(adjusted.out[0].value(u"date"_s).toString(), iso(today));
    EXPECT_DOUBLE_EQ(admin({u"cash-box"_s}).out.value(0).value(u"currentBalance"_s).toDouble(),
                     100);

    // An amount that is only a dot, has two dots, or is negative is refused with exit 1 and a
    // single error line.
    for (const QString& amount : {u"."_s, u"1.2.3"_s, u"-5"_s}) {
        const Result refused = admin({u"cash-box"_s, u"adjust"_s, u"--increase"_s, amount});
        EXPECT_EQ(refused.exitCode, 1) << amount.toStdString();
        EXPECT_EQ(refused.errorLines.size(), 1);
        EXPECT_TRUE(refused.out.isEmpty());
    }
    // Only the one accepted adjustment was stored, so the refused amounts wrote nothing.
    EXPECT_EQ(rows(u"UpBox00"_s), 1);
    // Asking for an increase and a decrease together is a command-line error (exit 2), not refused
    // input.
    EXPECT_EQ(admin({u"cash-box"_s, u"adjust"_s, u"--increase"_s, u"5"_s, u"--decrease"_s, u"5"_s})
                  .exitCode,
              2);
}

TEST_P(MoneyAdminTest, StatementListsDocumentsPaymentsAndTheWholeBalance)
{
    // The cash sale is 2 × 10 = 20 and the deferred sale is 5 × 100 = 500. Payments of 120 and 30
    // follow, so the expected balance is 500 − 120 − 30 = 350.
    const QString cash = invoice(InvoiceMode::sale(), 2, 10, 0, day);
    const QString deferred = invoice(InvoiceMode::sale(), 5, 100, 1, day.addDays(3));
    pay(customer, 120, PartyKind::Customer, day.addDays(5));
    pay(customer, 30, PartyKind::Customer, day.addDays(40));

    const Result all = admin({u"statement"_s, u"--party"_s, customer});
    ASSERT_EQ(all.exitCode, 0) << all.errorLines.join(u'\n').toStdString();
    // Five objects are listed in date order: the two documents, the two payments, and a closing
    // balance object.
    ASSERT_EQ(all.out.size(), 5);
    EXPECT_EQ(all.out[0].value(u"guid"_s).toString(), cash);
    EXPECT_EQ(all.out[0].value(u"sale"_s).toBool(), true);
    EXPECT_EQ(all.out[0].value(u"deferred"_s).toBool(), false);
    EXPECT_DOUBLE_EQ(all.out[0].value(u"value"_s).toDouble(), 20);
    EXPECT_EQ(all.out[1].value(u"guid"_s).toString(), deferred);
    EXPECT_EQ(all.out[1].value(u"date"_s).toString(), iso(day.addDays(3)));
    EXPECT_EQ(
        all.out[2],
        (QJsonObject{{u"payment"_s, true}, {u"amount"_s, 120}, {u"date"_s, iso(day.addDays(5))}}));
    EXPECT_EQ(all.out[4], (QJsonObject{{u"party"_s, customer}, {u"balance"_s, 350}}));

    // The dates pick the documents and payments; the balance stays the whole account's.
    const Result december =
        admin({u"statement"_s, u"--party"_s, customer, u"--from"_s, iso(day.addDays(1)), u"--to"_s,
               iso(day.addDays(30)), u"--deferred"_s});
    ASSERT_EQ(december.out.size(), 2);
    EXPECT_EQ(december.out[0].value(u"guid"_s).toString(), deferred);
    EXPECT_EQ(december.out[1].value(u"balance"_s).toDouble(), 350);

    // An unknown party exits 1, while leaving out `--party` entirely exits 2.
    const Result unknown = admin({u"statement"_s, u"--party"_s, Guid::create()});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.errorLines.size(), 1);
    EXPECT_EQ(admin({u"statement"_s}).exitCode, 2);

    const QString pdf = outFile(u"statement.pdf"_s);
    ASSERT_EQ(
        admin({u"report"_s, u"statement"_s, u"--party"_s, customer, u"--out"_s, pdf}).exitCode, 0);
    // Text from every page is joined with form feeds, so each phrase can be searched across the
    // whole PDF.
    const QString text = PdfText::pages(pdf).join(u'\f');
    EXPECT_TRUE(text.contains(u"كشف حساب"_s));
    EXPECT_TRUE(text.contains(u"تحصيل دفعات"_s));
    EXPECT_TRUE(text.contains(u"350"_s));
}

TEST_P(MoneyAdminTest, SundriesAndProfit)
{
    Sundries::saveKinds(*data, {{1, u"ايجار"_s, {}}});
    const QString kind = Sundries::kinds(*data).first().guid;
    // The two bills total 40 + 2.5 = 42.5. The ranged query below lists only the bill of 40,
    // followed by a total object.
    Sundries::saveBills(*data,
                        {{1, u"ايجار"_s, kind, u"40"_s, u"2026-12-01"_s, u"كانون"_s, {}},
                         {2, u"ايجار"_s, kind, u"2.5"_s, u"2026-11-01"_s, {}, {}}},
                        {}, day);
    // Three strips for a total of 1 give a unit cost of 1/3. The profit command reports it as
    // 0.333, so the cost of three sold is 0.999.
    invoice(InvoiceMode::purchase(), 3, 1.0 / 3, 0, day); // 3 pieces for 1
    invoice(InvoiceMode::sale(), 3, 5, 0, day);

    const Result bills = admin({u"sundries"_s, u"--from"_s, iso(day), u"--to"_s, iso(day)});
    ASSERT_EQ(bills.exitCode, 0) << bills.errorLines.join(u'\n').toStdString();
    ASSERT_EQ(bills.out.size(), 2);
    EXPECT_EQ(bills.out[0].value(u"kind"_s).toString(), kind);
    EXPECT_EQ(bills.out[0].value(u"kindName"_s).toString(), u"ايجار"_s);
    EXPECT_DOUBLE_EQ(bills.out[0].value(u"amount"_s).toDouble(), 40);
    EXPECT_EQ(bills.out[0].value(u"date"_s).toString(), iso(day));
    EXPECT_EQ(bills.out[1], (QJsonObject{{u"total"_s, 40}}));
    EXPECT_DOUBLE_EQ(admin({u"sundries"_s}).out.last().value(u"total"_s).toDouble(), 42.5);

    // Profit is sales 3 × 5 = 15, minus cost 0.999, minus sundry expenses 40, which gives −25.999.
    // `--items` adds one object per item before the totals.
    const Result profit =
        admin({u"profit"_s, u"--from"_s, iso(day), u"--to"_s, iso(day), u"--items"_s});
    ASSERT_EQ(profit.exitCode, 0) << profit.errorLines.join(u'\n').toStdString();
    ASSERT_EQ(profit.out.size(), 2);
    EXPECT_EQ(profit.out[0].value(u"item"_s).toString(), strips.guid);
    EXPECT_DOUBLE_EQ(profit.out[0].value(u"quantitySold"_s).toDouble(), 3);
    EXPECT_DOUBLE_EQ(profit.out[0].value(u"averageCost"_s).toDouble(), 0.333);
    EXPECT_DOUBLE_EQ(profit.out[0].value(u"costSold"_s).toDouble(), 0.999);
    const QJsonObject& totals = profit.out[1];
    EXPECT_DOUBLE_EQ(totals.value(u"salesValue"_s).toDouble(), 15);
    EXPECT_DOUBLE_EQ(totals.value(u"costOfSales"_s).toDouble(), 0.999);
    EXPECT_DOUBLE_EQ(totals.value(u"expenses"_s).toDouble(), 40);
    EXPECT_DOUBLE_EQ(totals.value(u"profit"_s).toDouble(), -25.999);

    const QString pdf = outFile(u"profit.pdf"_s);
    ASSERT_EQ(admin({u"report"_s, u"profit"_s, u"--from"_s, iso(day), u"--to"_s, iso(day),
                     u"--out"_s, pdf})
                  .exitCode,
              0);
    // The profit PDF must carry the same −25.999 that the JSON reported.
    EXPECT_TRUE(PdfText::pages(pdf).join(u'\f').contains(u"قيمة الارباح"_s));
    EXPECT_TRUE(PdfText::pages(pdf).join(u'\f').contains(u"-25.999"_s));
    const QString box = outFile(u"box.pdf"_s);
    ASSERT_EQ(admin({u"report"_s, u"cash-box"_s, u"--from"_s, iso(day), u"--to"_s, iso(day),
                     u"--out"_s, box})
                  .exitCode,
              0);
    // No cash-box adjustment is made in this test, so the box report is expected to contain this
    // sentence.
    EXPECT_TRUE(PdfText::pages(box).join(u'\f').contains(u"لم يتم اي تغيير على راس مال الصندوق"_s));
}

// Sundry bills from a script: saved together, or, when one of them is refused, none of them.
TEST_P(MoneyAdminTest, SundriesSaveWritesEveryBillOrNone)
{
    Sundries::saveKinds(*data, {{1, u"ايجار"_s, {}}, {2, u"كهرباء"_s, {}}});
    // The helper truncates the same file on every call, so each case saves only its own JSON.
    const auto saveBills = [&](const QByteArray& json) {
        QFile file(outFile(u"bills.json"_s));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
        file.close();
        return admin({u"sundries"_s, u"save"_s, file.fileName()});
    };
    const struct
    {
        const char* name;
        QByteArray json;
        int exitCode;
    } refusals[] = {
        {"an unknown kind after a good bill",
         R"({"bills": [{"kind": "ايجار", "amount": 40}, {"kind": "ماء", "amount": 5}]})", 1},
        {"an amount past the limits", R"({"bills": [{"kind": "ايجار", "amount": 1e300}]})", 1},
        {"an amount as text", R"({"bills": [{"kind": "ايجار", "amount": "40"}]})", 1},
        {"not a list of bills", R"([{"kind": "ايجار", "amount": 40}])", 1},
        {"a bad date", R"({"bills": [{"kind": "ايجار", "amount": 4, "date": "2026-13-01"}]})", 1},
    };
    // SCOPED_TRACE labels any failure with the case name. After every refusal the stored bills
    // must still be empty.
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        const Result refused = saveBills(c.json);
        EXPECT_EQ(refused.exitCode, c.exitCode);
        EXPECT_EQ(refused.errorLines.size(), 1);
        EXPECT_TRUE(Sundries::bills(*data).isEmpty());
    }

    // Kinds are given by name. The second bill has no date or notes.
    const Result saved = saveBills(
        R"({"bills": [{"kind": "ايجار", "amount": 40, "date": "2026-12-01", "notes": "كانون"},)"
        R"( {"kind": "كهرباء", "amount": 2.5}]})");
    ASSERT_EQ(saved.exitCode, 0) << saved.errorLines.join(u'\n').toStdString();
    EXPECT_EQ(saved.out, (QList<QJsonObject>{{{u"saved"_s, 2}}}));
    const QList<ExpenseBill> bills = Sundries::bills(*data);
    ASSERT_EQ(bills.size(), 2);
    EXPECT_EQ(bills[0].kindName, u"ايجار"_s);
    EXPECT_EQ(bills[0].notes, u"كانون"_s);
    EXPECT_EQ(DisplayFormat::parseDate(bills[0].date), QDate(2026, 12, 1));
    // A bill saved without a date takes today's date.
    EXPECT_EQ(DisplayFormat::parseDate(bills[1].date), QDate::currentDate());
}

VX_INSTANTIATE_ENGINE_TESTS(MoneyAdminTest);
