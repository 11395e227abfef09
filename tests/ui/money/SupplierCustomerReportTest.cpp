/*
 * Tests the supplier and customer statement over one firm that is supplier 3, with an opening
 * balance of 10, and customer 5, with an opening balance of 4, its two accounts linked. Four
 * executed documents are kept by number for the value checks. Orders and an unlinked supplier's
 * document carry the amounts 999, 888 and 777, which must never show. read is checked for which
 * documents, values and balance it returns, and prepare for the reason it gives when there is
 * nothing to print. The PDF is checked for the order of its lines, and the window and the admin
 * command for lookup, messages, exit codes and the written file.
 */
#include "core/money/SupplierCustomerReport.h"

#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/money/InvoiceValue.h"
#include "core/reports/ReportPdf.h"
#include "support/EngineTest.h"
#include "support/PdfText.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/ReportPreview.h"
#include "ui/money/URepConnect.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The report period runs from this day for 30 days, and every document falls inside it.
const QDate March(2024, 3, 1);

QString number(double value)
{
    return DisplayFormat::number(value);
}

// The first line holding `part`, its runs of spaces made single.
QString lineWith(const QString& text, const QString& part)
{
    // The first matching line wins, so callers pick text that appears once.
    for (const QString& line : text.split(u'\n'))
        if (line.contains(part))
            return line.simplified();
    return {};
}

} // namespace

// A firm that is supplier 3 and customer 5, linked: two purchases (one in a foreign currency with
// line and header discounts), two sales, open orders of both, a payment each, opening balances.
class SupplierCustomerReportTest : public SchemaEngineTest
{
protected:
    void prepareDatabase() override
    {
        SchemaEngineTest::prepareDatabase();
        supplier = addParty(PartyKind::Supplier, 3, u"شركة الشفاء"_s, u"10"_s);
        customer = addParty(PartyKind::Customer, 5, u"صيدلية الشفاء"_s, u"4"_s);
        unlinked = addParty(PartyKind::Supplier, 4, u"مستودع النور"_s, u"0"_s);
        // The link is what lets a request naming the supplier reach the customer's side.
        PartyStore::linkAccounts(*data, supplier, customer);

        // The tests expect side 1 to be a sale and pay 1 to be deferred, so 11 is a cash purchase,
        // 12 a deferred purchase, 7 a deferred sale and 8 a cash sale.
        documents = {
            {11, addDocument(supplier, 0, 0, 1, 11, March, 5, 3, {{2, 50, 10, 2}})},
            {12, addDocument(supplier, 0, 1, 1, 12, March.addDays(4), 0, 0,
                             {{1, 100, 0, 1}, {3, 10, 0, 1}})},
            {7, addDocument(customer, 1, 1, 1, 7, March.addDays(2), 0, 1, {{4, 12.5, 20, 1}})},
            {8, addDocument(customer, 1, 0, 1, 8, March.addDays(1), 0, 0, {{1, 20, 0, 1.5}})},
        };
        // An executed flag of 0 keeps these orders out of every statement.
        addDocument(supplier, 0, 1, 0, 13, March, 0, 0, {{1, 999, 0, 1}}); // purchase order
        addDocument(customer, 1, 1, 0, 9, March, 0, 0, {{1, 888, 0, 1}});  // sale order
        addDocument(unlinked, 0, 1, 1, 14, March, 0, 0, {{1, 777, 0, 1}});
        addPayment(supplier, 50, March.addDays(3));
        addPayment(customer, 15, March.addDays(5));
    }

    QString addParty(PartyKind kind, int partyNumber, const QString& name, const QString& opening)
    {
        PartyEntry entry;
        entry.kind = kind;
        entry.number = QString::number(partyNumber);
        entry.name = name;
        entry.openingBalance = opening;
        return PartyStore::save(*data, entry).guid;
    }

    QString addDocument(const QString& party, int side, int pay, int executed, int documentNumber,
                        const QDate& date, double bdisc, double pr,
                        const QList<InvoiceLineFigures>& lines)
    {
        const QString guid = Guid::create();
        // The document number is stored both as ordernum and as num; side, pay and executed go to
        // typef, typepay and ch.
        data->query(u"insert into au00(guid,ordernum,num,cguid,typef,typepay,ch,chdate,bdisc,pr)"
                    u"values(?,?,?,?,?,?,?,?,?,?)"_s)
            .bindAll(guid, documentNumber, documentNumber, party, side, pay, executed, date, bdisc,
                     pr)
            .exec();
        int lineNumber = 0;
        // Lines are numbered from 1, and each line's fields come from InvoiceLineFigures in the
        // order amount, price, line discount and rate.
        for (const InvoiceLineFigures& line : lines)
            data->query(u"insert into pu00(guid,pguid,amount,price,bdisc,currval,num)"
                        u"values(?,?,?,?,?,?,?)"_s)
                .bindAll(Guid::create(), guid, line.amount, line.price, line.bdisc, line.currval,
                         ++lineNumber)
                .exec();
        return guid;
    }

    void addPayment(const QString& party, double amount, const QDate& date)
    {
        // The customer column is 1 only for payments from the fixture's customer.
        data->query(u"insert into payt00(guid,pguid,amount,pdate,customer)values(?,?,?,?,?)"_s)
            .bindAll(Guid::create(), party, amount, date, party == customer ? 1 : 0)
            .exec();
    }

    SupplierCustomerReport::Request request(bool cash = true, bool deferred = true,
                                            bool payments = true) const
    {
        // By default the statement names the supplier, runs from March over 30 days and has every
        // tick set.
        return {supplier, March, March.addDays(30), cash, deferred, payments};
    }

    QString render(const SupplierCustomerReport::Request& r)
    {
        const auto report = SupplierCustomerReport::prepare(*data, r);
        const QString file = homePath() + u"/statement.pdf"_s;
        // prepare returns a report or a message string. std::get throws if a message came back,
        // which turns a refused request into a test error.
        ReportPdf::write(std::get<ReportDefinition>(report), file);
        return PdfText::pages(file).join(u'\f');
    }

    QString supplier;
    QString customer;
    QString unlinked;
    QHash<int, QString> documents; // by number
};

TEST_P(SupplierCustomerReportTest, ExecutedDocumentsOfTheTickedTypesWithTheirBalanceValues)
{
    const struct
    {
        const char* name;
        bool cash;
        bool deferred;
        QList<int> numbers; // date order
    } cases[] = {
        {"both", true, true, {11, 8, 7, 12}},
        {"cash", true, false, {11, 8}},
        {"deferred", false, true, {7, 12}},
    };
    // 2 × 50 at rate 2 less 10 % of the unconverted 100, less 5 % and 3; 4 × 12.5 less 20 %
    // less 1; 20 at rate 1.5.
    const QHash<int, double> values{{11, 177.5}, {12, 130}, {7, 39}, {8, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // read gives a Statement or a message. The assertion stops the case before std::get could
        // throw.
        const auto read = SupplierCustomerReport::read(*data, request(c.cash, c.deferred));
        ASSERT_TRUE(std::holds_alternative<SupplierCustomerReport::Statement>(read));
        const auto& statement = std::get<SupplierCustomerReport::Statement>(read);
        EXPECT_EQ(statement.customer.name, u"صيدلية الشفاء"_s);
        QList<int> numbers;
        for (const auto& document : statement.documents) {
            numbers.append(document.number);
            // Documents 7 and 8 come from the customer side, so numbers below 10 are sales.
            EXPECT_EQ(document.sale, document.number < 10);
            EXPECT_EQ(document.deferred, document.number == 12 || document.number == 7);
            EXPECT_DOUBLE_EQ(document.value, values.value(document.number));
            // Each value must also equal the invoice's balance net value rounded to three places.
            const auto figures = readInvoiceFigures(*data, documents.value(document.number));
            EXPECT_DOUBLE_EQ(document.value,
                             round3(InvoiceNetValue(*figures, NetValueKind::Balance)));
        }
        EXPECT_EQ(numbers, c.numbers);
        // Supplier: 10 + 130 deferred − 50 paid; customer: 4 + 39 deferred − 15 received.
        EXPECT_DOUBLE_EQ(statement.due, 90 - 28);
    }
}

TEST_P(SupplierCustomerReportTest, NothingToPrintGivesTheReason)
{
    // This pair is linked but has no documents, so it reaches the last reason.
    const QString bare = addParty(PartyKind::Supplier, 6, u"بلا فواتير"_s, u"0"_s);
    PartyStore::linkAccounts(*data, bare, addParty(PartyKind::Customer, 6, u"زبون"_s, u"0"_s));
    // The request keeps the default period and swaps only the supplier key; an empty key stands
    // for no party chosen.
    auto r = [this](const QString& guid, bool cash = true, bool deferred = true) {
        auto result = request(cash, deferred);
        result.supplierGuid = guid;
        return result;
    };
    const struct
    {
        SupplierCustomerReport::Request request;
        QString message;
    } cases[] = {
        {r({}), u"ادخل اسم العميل"_s},
        {r(supplier, false, false), u"حدد نوع الدفع: نقدي أو آجل"_s},
        {r(unlinked), u"لا يوجد حساب مشترك"_s},
        {r(customer), u"لا يوجد حساب مشترك"_s},
        {r(bare), u"لا توجد فواتير لهذا الحساب"_s},
    };
    for (const auto& c : cases) {
        const auto result = SupplierCustomerReport::prepare(*data, c.request);
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << c.message.toStdString();
        EXPECT_EQ(std::get<QString>(result), c.message);
    }
}

TEST_P(SupplierCustomerReportTest, ThePdfReadsBackInOrder)
{
    const QString text = render(request());
    // Each expected text must appear after the previous one. indexOf gives −1 for missing text,
    // which fails the check.
    qsizetype previous = -1;
    for (const QString& expected :
         {u"Vantorixa"_s, u"KOLV"_s, u"كشف حساب"_s, u"شركة الشفاء"_s, u"من تاريخ"_s,
          u"رقم الفاتورة"_s, number(177.5), number(30), number(39), number(130), u"تحصيل دفعات"_s,
          u"قيمة الدفعة"_s, u"دفع"_s, u"قبض"_s, u"المبالغ المترتبة حتى تاريخة"_s}) {
        EXPECT_GT(text.indexOf(expected, previous + 1), previous) << expected.toStdString();
        previous = text.indexOf(expected, previous + 1);
    }
    EXPECT_EQ(lineWith(text, u"شركة الشفاء"_s), u"زبون-مورد شركة الشفاء"_s);
    // The payment types in red at the left, the period at the right. Spaces between Arabic and
    // Latin runs do not read back.
    EXPECT_EQ(lineWith(text, u"من تاريخ"_s).remove(u' '),
              u"آجل نقدي من تاريخ %1 الى تاريخ %2"_s
                  .arg(DisplayFormat::date(March), DisplayFormat::date(March.addDays(30)))
                  .remove(u' '));
    EXPECT_EQ(lineWith(text, u"رقم الفاتورة"_s),
              u"التاريخ القيمة نوع الدفع بيع/شراء رقم الفاتورة"_s);
    // Right to left: number, side, payment type, value, date.
    EXPECT_EQ(lineWith(text, number(177.5)),
              DisplayFormat::date(March) + u" %1 نقدي شراء 11"_s.arg(number(177.5)));
    // The leading space keeps the search on document 7's line and off other numbers.
    EXPECT_EQ(lineWith(text, u" 7"_s), DisplayFormat::date(March.addDays(2)) + u" 39 آجل بيع 7"_s);
    EXPECT_EQ(lineWith(text, u"قيمة الدفعة"_s), u"دفع/تحصيل تاريخ الدفعة قيمة الدفعة"_s);
    EXPECT_EQ(lineWith(text, u"قبض"_s),
              u"قبض "_s + DisplayFormat::date(March.addDays(5)) + u" 15"_s);
    // 62 is the 90 owed on the supplier side less the 28 on the customer side, shown as a debit.
    EXPECT_TRUE(lineWith(text, u"المبالغ"_s).remove(u' ').startsWith(u"62مدين"_s));
    for (const QString& absent : {u"999"_s, u"888"_s, u"777"_s, u"مستودع النور"_s})
        EXPECT_FALSE(text.contains(absent)) << absent.toStdString();

    // Cash only, no payments band: no deferred heading or line, and a credit once the supplier
    // is paid more.
    addPayment(supplier, 100, March.addDays(6));
    const QString cash = render(request(true, false, false));
    EXPECT_FALSE(cash.contains(u"آجل"_s));
    EXPECT_FALSE(cash.contains(u"تحصيل دفعات"_s));
    EXPECT_TRUE(lineWith(cash, u"من تاريخ"_s).startsWith(u"نقدي"_s));
    EXPECT_TRUE(lineWith(cash, u"المبالغ"_s).remove(u' ').startsWith(u"38دائن"_s));
}

TEST_P(SupplierCustomerReportTest, TheWindowFindsLinkedSuppliersAndPrints)
{
    TRep_Connect_Form form(*data);
    form.show();
    EXPECT_EQ(form.windowTitle(), u"تقرير مورد زبون"_s);
    for (auto* tick : form.findChildren<QCheckBox*>())
        EXPECT_TRUE(tick->isChecked());
    EXPECT_EQ(form.findChild<QDateEdit*>(u"FDate"_s)->date(), QDate::currentDate());
    auto* box = form.findChild<QLineEdit*>(u"PName"_s);
    auto* print = form.findChild<QPushButton*>(u"PrintButton"_s);

    QString shown;
    // The active modal is either a message, whose text is kept, or the preview, whose title is
    // kept. Either way it is closed.
    const auto answer = [&shown] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* message = qobject_cast<TMessageForm*>(modal))
            shown = message->copyText();
        else if (auto* preview = qobject_cast<TReportPreview*>(modal))
            shown = preview->windowTitle();
        if (modal)
            modal->close();
    };
    const auto shownAfter = [&](const std::function<void()>& action) {
        shown.clear();
        // The answer is queued before the action so that it runs inside the modal loop the action
        // opens. Without it, the action would not return.
        QTimer::singleShot(0, answer);
        action();
        return shown;
    };

    EXPECT_TRUE(shownAfter([&] { print->click(); }).contains(u"ادخل اسم العميل"_s));
    // Number 4 is the unlinked supplier. The refusal also clears the box.
    box->setText(u"4"_s); // a supplier without a link
    EXPECT_TRUE(shownAfter([&] {
                    QTest::keyClick(box, Qt::Key_Return);
                }).contains(u"لا يوجد حساب مشترك"_s));
    EXPECT_TRUE(box->text().isEmpty());

    box->setText(u"3"_s);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), u"3 - شركة الشفاء"_s);
    EXPECT_EQ(form.supplierGuid(), supplier);
    EXPECT_EQ(form.customerName(), u"صيدلية الشفاء"_s);
    EXPECT_EQ(shownAfter([&] { print->click(); }), u"تقرير مورد زبون"_s);
}

VX_INSTANTIATE_ENGINE_TESTS(SupplierCustomerReportTest);

// `vantorixa-admin report supplier-customer` with the window's ticks as options.
class SupplierCustomerAdminTest : public SupplierCustomerReportTest
{
};

TEST_P(SupplierCustomerAdminTest, TheCommandWritesTheStatementWithTheTicksGiven)
{
    const QString file = homePath() + u"/statement.pdf"_s;
    // Runs the admin program from the test binary's folder on this home folder and output file. It
    // waits up to 120 seconds and gives the exit code.
    const auto admin = [&](const QStringList& options) {
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() + u"/vantorixa-admin"_s,
                      QStringList{u"--home"_s, homePath(), u"report"_s, u"supplier-customer"_s,
                                  u"--out"_s, file} +
                          options);
        process.waitForFinished(120000);
        return process.exitCode();
    };
    // With only deferred set, document 12 appears and cash document 11 does not. No payments band
    // appears, and the balance is still 62.
    ASSERT_EQ(admin({u"--supplier"_s, supplier, u"--from"_s, u"2024-03-01"_s, u"--deferred"_s}), 0);
    // Spaces are removed because spacing between runs does not read back reliably.
    const QString text = PdfText::pages(file).join(u'\n').remove(u' ');
    EXPECT_TRUE(text.contains(u"شركةالشفاء"_s));
    EXPECT_TRUE(text.contains(number(130) + u"آجلشراء12"_s));
    EXPECT_FALSE(text.contains(number(177.5)));
    EXPECT_FALSE(text.contains(u"تحصيلدفعات"_s));
    EXPECT_TRUE(text.contains(u"62مدين"_s));
    ASSERT_TRUE(QFile::remove(file));

    // The date in this form is not accepted and exits with 2, and the unlinked supplier exits with
    // 3. Since the file was removed above, neither run writes one.
    EXPECT_EQ(admin({u"--supplier"_s, supplier, u"--from"_s, u"1.3.2024"_s}), 2);
    EXPECT_EQ(admin({u"--supplier"_s, unlinked}), 3);
    EXPECT_FALSE(QFile::exists(file));
}

// The command test runs only on SQLite and is named by engineTestName.
INSTANTIATE_TEST_SUITE_P(Embedded, SupplierCustomerAdminTest,
                         ::testing::Values(Dialect::Engine::SQLite), engineTestName);
