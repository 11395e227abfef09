/*
 * Checks the insurer amounts report, its PDF, its window and the admin command. Each insurer's
 * amount is its opening balance plus its share of every insured invoice dated within the period.
 * prepareDatabase adds three insurers numbered out of name order and five invoices, one in June
 * and one not insured. perInvoice recomputes the expected amounts one invoice at a time from
 * InvoiceNetValue, to compare with InsurerAmountsReport::read. render writes prepare()'s
 * definition to a PDF and reads its text back.
 */
#include "core/money/InsurerAmountsReport.h"

#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Rounding.h"
#include "core/money/InvoiceValue.h"
#include "core/reports/ReportPdf.h"
#include "support/EngineTest.h"
#include "support/PdfText.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/ReportPreview.h"
#include "ui/money/URepTaamen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Day 1 of the period: May.addDays(30) is May 31 and May.addDays(31) is June 1.
const QDate May(2024, 5, 1);

QString number(double value)
{
    return DisplayFormat::number(value);
}

// An insured invoice: the insurer, its share in percent, the header discounts and the lines.
struct Insured
{
    QString insurer;
    double share;
    QDate date;
    double bdisc;
    double pr;
    QList<InvoiceLineFigures> lines;
    // 0 marks an invoice as not insured; perInvoice skips it, and so must the report.
    int insured = 1;
};

} // namespace

// Three insurers numbered out of name order; invoices in and out of May, one not insured, one
// with a foreign line and both kinds of discount.
class InsurerAmountsReportTest : public SchemaEngineTest
{
protected:
    void prepareDatabase() override
    {
        SchemaEngineTest::prepareDatabase();
        // Opening balances: the hope insurer, number 2, starts at 100; light, number 1, at 0; the
        // third, number 3, at 25.5.
        hope = addInsurer(u"تأمين الأمل"_s, 2, 100);
        light = addInsurer(u"تأمين النور"_s, 1, 0);
        addInsurer(u"تأمين السلام"_s, 3, 25.5);
        // Hope: 100 + 20 % of 205 (41) + 1.5 = 142.5, the June invoice excluded. Light: 1 × 80 ×
        // 1.25 = 100, less 10 = 90, and 50 % of that is 45; the 2000 invoice is not insured. The
        // total is 45 + 142.5 + 25.5 = 213.
        invoices = {
            // Base 2 × 50 × 2 less 10 %, plus 30, less 5: 205; the 20 % header discount is the
            // share itself and is not taken. 20 % of 205.
            {hope, 20, May.addDays(9), 20, 5, {{2, 50, 10, 2}, {1, 30, 0, 1}}},
            {hope, 15, May.addDays(19), 15, 0, {{3, 3.333, 0, 1}}}, // 1.49985 -> 1.5
            {hope, 20, May.addDays(31), 20, 0, {{1, 1000, 0, 1}}},  // June
            {light, 50, May.addDays(14), 50, 10, {{1, 80, 0, 1.25}}},
            {light, 50, May.addDays(14), 0, 0, {{1, 2000, 0, 1}}, 0},
        };
        for (const Insured& invoice : invoices)
            guids.append(addInvoice(invoice));
    }

    QString addInsurer(const QString& name, int insurerNumber, double opening)
    {
        const QString guid = Guid::create();
        data->query(u"insert into Taameen00(guid,tname,tnum,amount)values(?,?,?,?)"_s)
            .bindAll(guid, name, insurerNumber, opening)
            .exec();
        return guid;
    }

    QString addInvoice(const Insured& invoice)
    {
        const QString guid = Guid::create();
        // Only the date, header discounts, insurer, share and insured flag vary; each invoice gets
        // a fresh customer guid and the same fixed numbers.
        data->query(u"insert into au00(guid,ordernum,num,cguid,typef,typepay,ch,chdate,bdisc,pr,"
                    u"TaamGuid,TamNum,TPers,tach)values(?,1,1,?,1,0,1,?,?,?,?,7,?,?)"_s)
            .bindAll(guid, Guid::create(), invoice.date, invoice.bdisc, invoice.pr, invoice.insurer,
                     invoice.share, invoice.insured)
            .exec();
        for (const InvoiceLineFigures& line : invoice.lines)
            data->query(u"insert into pu00(guid,pguid,amount,price,bdisc,currval,num)"
                        u"values(?,?,?,?,?,?,1)"_s)
                .bindAll(Guid::create(), guid, line.amount, line.price, line.bdisc, line.currval)
                .exec();
        return guid;
    }

    // The design's rule, one invoice at a time.
    double perInvoice(const QString& insurer, double opening,
                      const InsurerAmountsReport::Request& r)
    {
        // Starts from the opening balance and adds each matching invoice's share, rounded to three
        // places per invoice.
        double amount = opening;
        for (qsizetype i = 0; i < invoices.size(); ++i) {
            const Insured& invoice = invoices.at(i);
            if (invoice.insurer != insurer || !invoice.insured || invoice.date < r.from ||
                invoice.date > r.to)
                continue;
            const auto figures = readInvoiceFigures(*data, guids.at(i));
            amount +=
                round3(invoice.share * InvoiceNetValue(*figures, NetValueKind::InsurerBase) / 100);
        }
        return amount;
    }

    QString render(const InsurerAmountsReport::Request& r)
    {
        const QString file = homePath() + u"/insurers.pdf"_s;
        // std::get assumes prepare() returned a definition; a no-data message would throw here.
        ReportPdf::write(std::get<ReportDefinition>(InsurerAmountsReport::prepare(*data, r)), file);
        return PdfText::pages(file).join(u'\f');
    }

    // Request is {insurer, from, to}. An empty insurer asks for all insurers.
    const InsurerAmountsReport::Request may{{}, May, May.addDays(30)};
    QString hope;
    QString light;
    QList<Insured> invoices;
    QStringList guids;
};

TEST_P(InsurerAmountsReportTest, OpeningBalancePlusTheSharesOfThePeriod)
{
    const struct
    {
        const char* name;
        QString insurer;
        QStringList names;
        QList<double> amounts;
        double total;
    } cases[] = {
        {"all in number order",
         {},
         {u"تأمين النور"_s, u"تأمين الأمل"_s, u"تأمين السلام"_s},
         {45, 142.5, 25.5},
         213},
        {"one", hope, {u"تأمين الأمل"_s}, {142.5}, 142.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = InsurerAmountsReport::read(*data, {c.insurer, may.from, may.to});
        ASSERT_TRUE(std::holds_alternative<InsurerAmountsReport::Amounts>(read));
        const auto& amounts = std::get<InsurerAmountsReport::Amounts>(read);
        QStringList names;
        QList<double> values;
        for (const auto& line : amounts.lines) {
            names.append(line.name);
            values.append(line.amount);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(values, c.amounts);
        EXPECT_DOUBLE_EQ(amounts.total, c.total);
    }
    EXPECT_DOUBLE_EQ(perInvoice(hope, 100, may), 142.5);
    EXPECT_DOUBLE_EQ(perInvoice(light, 0, may), 45);
}

TEST_P(InsurerAmountsReportTest, NoInsurerGivesNoData)
{
    // A guid matching no insurer, then the null guid after every insurer is deleted; both give the
    // no-data message.
    for (const QString& insurer : {Guid::create(), Guid::Null}) {
        if (insurer == Guid::Null)
            data->query(u"delete from Taameen00"_s).exec();
        const auto result = InsurerAmountsReport::prepare(*data, {insurer, may.from, may.to});
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        EXPECT_EQ(std::get<QString>(result), u"لا يوجد بيانات"_s);
    }
}

TEST_P(InsurerAmountsReportTest, ThePdfListsTheInsurersInOrderWithTheTotal)
{
    QStringList lines;
    // simplified() collapses the spacing the PDF text comes back with.
    for (const QString& line : render(may).split(u'\n'))
        lines.append(line.simplified());
    const auto lineWith = [&lines](const QString& part) { return lines.filter(part).value(0); };
    qsizetype previous = -1;
    for (const QString& expected :
         {u"Vantorixa"_s, u"مبالغ شركات التأمين"_s, u"من تاريخ"_s, u"اسم شركة التأمين"_s,
          u"تأمين النور"_s, u"تأمين الأمل"_s, u"تأمين السلام"_s, u"اجمالي المبالغ"_s}) {
        // Each expected line must come after the previous one, which checks the page order.
        EXPECT_GT(lines.indexOf(lineWith(expected)), previous) << expected.toStdString();
        previous = lines.indexOf(lineWith(expected));
    }
    // Spaces between Arabic and Latin runs do not read back.
    EXPECT_EQ(lineWith(u"من تاريخ"_s).remove(u' '),
              u"من تاريخ %1 حتى تاريخ %2"_s
                  .arg(DisplayFormat::date(may.from), DisplayFormat::date(may.to))
                  .remove(u' '));
    EXPECT_EQ(lineWith(u"اسم شركة التأمين"_s), u"المبلغ اسم شركة التأمين"_s);
    // Right to left: the name, then its amount.
    for (const auto& [name, amount] :
         {std::pair{u"تأمين النور"_s, 45.0}, std::pair{u"تأمين الأمل"_s, 142.5},
          std::pair{u"تأمين السلام"_s, 25.5}, std::pair{u"اجمالي المبالغ"_s, 213.0}})
        EXPECT_EQ(lineWith(name), number(amount) + u' ' + name);
}

TEST_P(InsurerAmountsReportTest, TheWindowLooksUpAnInsurerAndPrints)
{
    TRep_Taamen form(*data);
    form.show();
    EXPECT_EQ(form.windowTitle(), u"مبالغ شركات التأمين"_s);
    auto* box = form.findChild<QLineEdit*>(u"Taameen"_s);
    // Typing insurer number 2 and pressing Return replaces it with hope's name and selects hope's
    // guid.
    box->setText(u"2"_s);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), u"تأمين الأمل"_s);
    EXPECT_EQ(form.insurerGuid(), hope);

    // Today holds no invoice, but the opening balances still print.
    QString shown;
    // A zero timer fires inside the preview's modal loop and rejects it, so click() returns.
    QTimer::singleShot(0, [&shown] {
        if (auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget())) {
            shown = preview->windowTitle();
            preview->reject();
        }
    });
    form.findChild<QPushButton*>(u"PrintButton"_s)->click();
    EXPECT_EQ(shown, u"مبالغ شركات التأمين"_s);
}

VX_INSTANTIATE_ENGINE_TESTS(InsurerAmountsReportTest);

// `vantorixa-admin report insurers`.
class InsurerAmountsAdminTest : public InsurerAmountsReportTest
{
};

TEST_P(InsurerAmountsAdminTest, TheCommandWritesTheAmountsOfThePeriod)
{
    const QString file = homePath() + u"/insurers.pdf"_s;
    // Runs the admin program next to the test binary, waits up to 120 s and returns its exit code.
    const auto admin = [&](const QStringList& options) {
        QProcess process;
        process.start(
            QCoreApplication::applicationDirPath() + u"/vantorixa-admin"_s,
            QStringList{u"--home"_s, homePath(), u"report"_s, u"insurers"_s, u"--out"_s, file} +
                options);
        process.waitForFinished(120000);
        return process.exitCode();
    };

    // Light alone over May exits with 0 and the PDF lists 45 without hope.
    ASSERT_EQ(
        admin({u"--from"_s, u"2024-05-01"_s, u"--to"_s, u"2024-05-31"_s, u"--insurer"_s, light}),
        0);
    const QString text = PdfText::pages(file).join(u'\n').simplified();
    EXPECT_TRUE(text.contains(number(45) + u" تأمين النور"_s));
    EXPECT_FALSE(text.contains(u"تأمين الأمل"_s));
    ASSERT_TRUE(QFile::remove(file));

    // Exit code 2 when --to is missing and 3 for an unknown insurer; neither writes the file.
    EXPECT_EQ(admin({u"--from"_s, u"2024-05-01"_s}), 2); // --to is required
    EXPECT_EQ(admin({u"--from"_s, u"2024-05-01"_s, u"--to"_s, u"2024-05-31"_s, u"--insurer"_s,
                     Guid::create()}),
              3);
    EXPECT_FALSE(QFile::exists(file));
}

// Runs on SQLite only.
INSTANTIATE_TEST_SUITE_P(Embedded, InsurerAmountsAdminTest,
                         ::testing::Values(Dialect::Engine::SQLite), engineTestName);
