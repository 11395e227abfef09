/*
 * Runs the admin tool's balance command and its invoice and deferred-list reports through the
 * fixture's admin call, which returns an exit code, JSON output rows and error lines. Each test
 * first builds its rows with the fixture's helpers (a deferred sale, payments, a direct column
 * update), then runs commands in order and checks the results. The PDFs are read back as text with
 * PdfText. Refusals are checked for their exit code, a single error line and no output.
 */
#include "core/db/DisplayFormat.h"
#include "core/setup/ShopSettings.h"
#include "support/AdminFixture.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

// vantorixa-admin's balance command and its invoice and deferred-list reports, run as a script
// runs them, on each engine.
class PaymentsAdminTest : public AdminFixture
{
};

TEST_P(PaymentsAdminTest, BalanceOfEveryPartyOrOfOne)
{
    // The balances expected below (550 for the customer) follow from this sale and the two
    // payments after it, so changing any of these figures changes them.
    deferredSale(10, 100, u"10"_s, u"50"_s);
    pay(customer, 200);
    pay(customer, 100);
    // The supplier's balance is written straight into its row, so the balance command reads 75
    // back without any document behind it.
    data->query(u"update Customer00 set AmountTadoer=75 where guid=?"_s).bind(supplier).exec();

    const Result all = admin({u"balance"_s});
    ASSERT_EQ(all.exitCode, 0) << all.errorLines.join(u'\n').toStdString();
    ASSERT_EQ(all.out.size(), 2);
    // The listing order is part of the check: the supplier row first, the customer second.
    EXPECT_EQ(all.out[0], (QJsonObject{{u"party"_s, supplier}, {u"balance"_s, 75}}));
    EXPECT_EQ(all.out[1], (QJsonObject{{u"party"_s, customer}, {u"balance"_s, 550}}));

    // The guid is lowercased to show that picking one party does not depend on the letter case of
    // its guid.
    const Result one = admin({u"balance"_s, u"--party"_s, customer.toLower()});
    ASSERT_EQ(one.exitCode, 0);
    EXPECT_EQ(one.out, QList<QJsonObject>{all.out[1]});

    // Each refusal must exit with its code, print exactly one error line and no JSON: an unknown
    // but well-formed party gives 3, while a malformed value, a missing value or an option balance
    // does not take gives 2.
    const struct
    {
        QStringList arguments;
        int exitCode;
    } refused[] = {{{u"--party"_s, Guid::create()}, 3},
                   {{u"--party"_s, u"x"_s}, 2},
                   {{u"--party"_s}, 2},
                   {{u"--item"_s, customer}, 2}};
    for (const auto& c : refused) {
        const Result result = admin(QStringList{u"balance"_s} + c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(result.errorLines.size(), 1);
        EXPECT_TRUE(result.out.isEmpty());
    }
}

TEST_P(PaymentsAdminTest, PrintsAnInvoiceOnItsSidesPaperAndTheDeferredList)
{
    // The header goes into the database and the paper layouts into the home folder; the invoice
    // PDF must carry the header lines.
    ShopSettings::savePrintHeader(*data, {u"صيدلية النور"_s, u"شارع بغداد"_s, {}, {}});
    ShopSettings::writePrintLayout(HomeFolder(homePath()), {ShopSettings::PaperLayout::HalfSheet,
                                                            ShopSettings::PaperLayout::FullSheet});
    const QString sale = deferredSale(4, 25);

    const QString invoiceFile = outFile(u"invoice.pdf"_s);
    const Result printed =
        admin({u"report"_s, u"invoice"_s, u"--guid"_s, sale, u"--out"_s, invoiceFile});
    ASSERT_EQ(printed.exitCode, 0) << printed.errorLines.join(u'\n').toStdString();
    // Pages are joined with form feeds so that one search covers the whole document.
    const QString invoice = PdfText::pages(invoiceFile).join(u'\f');
    for (const QString& expected : {u"فاتورة مبيعات"_s, u"صيدلية النور"_s, u"شارع بغداد"_s,
                                    u"مادة شريط"_s, u"الهدايا"_s, DisplayFormat::number(100)})
        EXPECT_TRUE(invoice.contains(expected)) << expected.toStdString();

    // An unknown invoice guid exits with 3 and one message, and no PDF file is left behind.
    const Result missing = admin({u"report"_s, u"invoice"_s, u"--guid"_s, Guid::create(),
                                  u"--out"_s, outFile(u"missing.pdf"_s)});
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_TRUE(missing.errorLines.value(0).contains(u"يجب حفظ الفاتورة"_s));
    EXPECT_FALSE(QFile::exists(outFile(u"missing.pdf"_s)));

    const QString listFile = outFile(u"deferred.pdf"_s);
    const Result list = admin({u"report"_s, u"deferred-invoices"_s, u"--out"_s, listFile});
    ASSERT_EQ(list.exitCode, 0) << list.errorLines.join(u'\n').toStdString();
    const QString deferred = PdfText::pages(listFile).join(u'\f');
    EXPECT_TRUE(deferred.contains(u"فواتير مبيع للتحصيل"_s));
    // The deferred list must carry the 100 of the sale made above.
    EXPECT_TRUE(deferred.contains(DisplayFormat::number(100)));
}

VX_INSTANTIATE_ENGINE_TESTS(PaymentsAdminTest);
