/*
 * Checks that saved invoices become printable reports. Each test saves documents through the
 * payments fixture and reads them back with InvoicePrint::read or prepare. It then builds a report
 * for a paper layout, writes it as a PDF in the test home folder and searches the text extracted
 * from it. The render, print and lineWith helpers form that path, so assertions work on single
 * text lines of the PDF. Cases cover the header and totals, the remaining amount for returns, the
 * paper chosen from Printer.txt, the captions of each layout under a currency rate, and the
 * refusals for unsaved or empty invoices.
 */
#include "core/documents/InvoicePrint.h"

#include "core/db/DisplayFormat.h"
#include "core/reports/ReportPdf.h"
#include "core/setup/HomeFolder.h"
#include "support/PaymentsFixture.h"
#include "support/PdfText.h"

#include <QFile>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;
using ShopSettings::PaperLayout;

class InvoicePrintTest : public PaymentsFixture
{
protected:
    // The four strings fill the print header, and tests look for each of them in the output, so a
    // layout that drops one fails whichever test lists it.
    const ShopSettings::PrintHeader header{u"صيدلية النور"_s, u"شارع بغداد"_s, u"شكرا لزيارتكم"_s,
                                           u"البضاعة لا ترد"_s};

    QString render(const ReportDefinition& report)
    {
        // Every render overwrites the same file in the home folder, so only the latest report is
        // on disk.
        const QString file = homePath() + u"/invoice.pdf"_s;
        ReportPdf::write(report, file);
        // The page texts are joined with a form feed into one string, so one search covers the
        // whole document.
        return PdfText::pages(file).join(u'\f');
    }

    QString print(const QString& guid, PaperLayout paper, const InvoicePrint::Options& options = {})
    {
        const auto invoice = InvoicePrint::read(*data, guid);
        // A refusal is reported as a test failure, and the empty result then also fails the
        // caller's text checks; std::get is never reached on the wrong alternative.
        if (const auto* refusal = std::get_if<QString>(&invoice)) {
            ADD_FAILURE() << refusal->toStdString();
            return {};
        }
        return render(
            InvoicePrint::build(std::get<InvoicePrint::Invoice>(invoice), paper, header, options));
    }

    static QString lineWith(const QString& text, const QString& part)
    {
        // Returns the first line that contains part, or an empty string when none does; tests rely
        // on that empty result when a caption is missing.
        for (const QString& line : text.split(u'\n'))
            if (line.contains(part))
                return line;
        return {};
    }

    // Formats a value as DisplayFormat does, so expected cells match the printed text.
    static QString number(double value) { return DisplayFormat::number(value); }

    void writePrinterFile(const QByteArray& lines)
    {
        // Truncate replaces any earlier Printer.txt, so each case sees only its own lines.
        QFile file(HomeFolder(homePath()).file(u"Printer.txt"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines);
    }
};

TEST_P(InvoicePrintTest, AnInvoiceReadsBackWithItsHeaderLinesAndTotals)
{
    InvoiceDocument d = document(InvoiceMode::sale(),
                                 {line(boxes, 2, 2, 1, {}, 10), line(strips, 1, 3, 0, {}, 2.5)});
    // Payment type 1 is the case where the test expects the deferred label and a remaining amount.
    d.header.paymentType = 1;
    d.header.discountPercent = u"10"_s;
    d.header.discountAmount = u"5"_s;
    d.header.notes = u"تسليم مساء"_s;
    const InvoiceSaver::Saved saved = save(d);
    // A payment of 20 against the customer makes the remaining amount differ from the invoice
    // total.
    pay(customer, 20);

    const QString text = print(saved.guid, PaperLayout::FullSheet);
    for (const QString& expected :
         {u"فاتورة مبيعات"_s, u"صيدلية النور"_s, u"شارع بغداد"_s, u"شكرا لزيارتكم"_s,
          u"البضاعة لا ترد"_s, u"زبون"_s, u"مستودع 1"_s, u"آجل"_s, u"تسليم مساء"_s, u"حسم مئوي"_s,
          u"الهدايا"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
    // Only the invoice-number line is searched for the saved number, because the same digits could
    // appear in other cells.
    EXPECT_TRUE(lineWith(text, u"رقم الفاتورة"_s).contains(QString::number(saved.number)));
    // Line totals are price × quantity; the invoice total takes the discounts:
    // 27.5 − 10 % − 5 = 19.75, and the customer still owes 19.75 − 20.
    const QString boxLine = lineWith(text, u"مادة علبة"_s);
    // The box line must show its unit name, quantity 2, price 10 and line total 20.
    for (const QString& cell : {u"علبة"_s, number(2), number(10), number(20)})
        EXPECT_TRUE(boxLine.contains(cell))
            << cell.toStdString() << " in " << boxLine.toStdString();
    // The strips line total is 3 × 2.5 = 7.5.
    EXPECT_TRUE(lineWith(text, u"مادة شريط"_s).contains(number(7.5)));
    EXPECT_TRUE(lineWith(text, u"اجمالي الفاتورة"_s).contains(number(19.75)));
    EXPECT_TRUE(lineWith(text, u"المبلغ المتبقي"_s).contains(number(-0.25))) << text.toStdString();
}

TEST_P(InvoicePrintTest, ThePseudoPartyOfAReturnHasNoRemainingAmount)
{
    // hasBalance says whether the remaining-amount line carries a figure; for the two return modes
    // the line must print its caption with no number.
    const struct
    {
        InvoiceMode mode;
        bool hasBalance;
    } cases[] = {{InvoiceMode::saleReturn(), false},
                 {InvoiceMode::purchaseReturn(), false},
                 {InvoiceMode::purchase(), true}};
    for (const auto& c : cases) {
        const QString guid = save(document(c.mode, {line(strips, 1, 1)})).guid;
        for (const PaperLayout paper : {PaperLayout::HalfSheet, PaperLayout::FullSheet}) {
            const QString remaining = lineWith(print(guid, paper), u"المبلغ المتبقي"_s);
            SCOPED_TRACE(remaining.toStdString());
            EXPECT_FALSE(remaining.isEmpty());
            // Any digit counts as a balance, so even a printed zero would fail the return cases.
            EXPECT_EQ(remaining.contains(QRegularExpression(u"\\d"_s)), c.hasBalance);
        }
    }
}

TEST_P(InvoicePrintTest, EachSidePrintsOnThePaperOfPrinterTxt)
{
    const QString purchase = save(document(InvoiceMode::purchase(), {line(strips, 1, 1)})).guid;
    const QString sale = save(document(InvoiceMode::sale(), {line(strips, 1, 1)})).guid;
    const struct
    {
        QByteArray file;
        QSizeF purchasePaper;
        QSizeF salePaper;
    } cases[] = {{"2\n1\n", {210, 297}, {100, 210}},
                 {"0\n2\n", {150, 210}, {210, 297}},
                 {"1\n0\n", {100, 210}, {150, 210}}};
    for (const auto& c : cases) {
        writePrinterFile(c.file);
        for (const auto& [guid, paper] :
             {std::pair{purchase, c.purchasePaper}, {sale, c.salePaper}}) {
            // prepare reads Printer.txt from the home folder itself, so the paper comes from the
            // file and not from a PaperLayout argument.
            const auto report = InvoicePrint::prepare(*data, HomeFolder(homePath()), header, guid);
            ASSERT_TRUE(std::holds_alternative<ReportDefinition>(report));
            const QSizeF size =
                std::get<ReportDefinition>(report).page.pageSize().size(QPageSize::Millimeter);
            // Half a millimetre of tolerance absorbs rounding when the page size is converted to
            // millimetres.
            EXPECT_NEAR(size.width(), paper.width(), 0.5) << c.file.constData();
            EXPECT_NEAR(size.height(), paper.height(), 0.5) << c.file.constData();
        }
    }
}

TEST_P(InvoicePrintTest, EachLayoutShowsItsFieldsAndTheRateConvertsAllButTheRollsLines)
{
    // One strips line of quantity 2 at price 3 gives a line total of 6.
    InvoiceDocument d = document(InvoiceMode::sale(), {line(strips, 1, 2, 0, {}, 3)});
    const QString guid = save(d).guid;
    // At rate 1500 the price becomes 3 × 1500 = 4500 and the total 6 × 1500 = 9000; the roll keeps
    // 3 and 6 on the item line, while every layout prints an invoice total of 9000.
    const struct
    {
        PaperLayout paper;
        QStringList captions;
        QString absent;
        QStringList lineCells;
        QString notInLine;
    } cases[] = {
        {PaperLayout::HalfSheet,
         {u"مسلسل"_s, u"السعر الافرادي"_s, u"الاجمالي"_s, u"المبلغ المتبقي"_s, u"شارع بغداد"_s},
         u"الهدايا"_s,
         {number(4500), number(9000)},
         number(6)},
        {PaperLayout::Roll,
         {u"صيدلية النور/شارع بغداد"_s, u"افرادي"_s, u"المجموع"_s, u"اجمالي الفاتورة"_s},
         u"المبلغ المتبقي"_s,
         {number(3), number(6)},
         number(4500)},
        {PaperLayout::FullSheet,
         {u"حسم مئوي"_s, u"الهدايا"_s, u"البضاعة لا ترد"_s, u"المبلغ المتبقي"_s},
         u"صيدلية النور/شارع بغداد"_s,
         {number(4500), number(9000)},
         number(6)},
    };
    for (const auto& c : cases) {
        const QString text = print(guid, c.paper, {.rate = 1500});
        SCOPED_TRACE(text.toStdString());
        for (const QString& caption : c.captions)
            EXPECT_TRUE(text.contains(caption)) << caption.toStdString();
        // absent is a caption the layout must not print, for example the gifts caption on the half
        // sheet.
        EXPECT_FALSE(text.contains(c.absent));
        const QString itemLine = lineWith(text, u"مادة شريط"_s);
        for (const QString& cell : c.lineCells)
            EXPECT_TRUE(itemLine.contains(cell)) << cell.toStdString();
        EXPECT_FALSE(itemLine.contains(c.notInLine));
        EXPECT_TRUE(lineWith(text, u"اجمالي الفاتورة"_s).contains(number(9000)));
    }
}

TEST_P(InvoicePrintTest, AnUnsavedInvoiceOrOneWithoutLinesIsNotPrinted)
{
    const QString guid = save(document(InvoiceMode::sale(), {line(strips, 1, 1)})).guid;
    // Deleting every pu00 row leaves the saved header with no lines, which the third case needs.
    data->query(u"delete from pu00"_s).exec();
    const HomeFolder home(homePath());
    // An empty guid and a freshly created guid both count as not saved; the saved invoice now has
    // no lines.
    for (const auto& [invoice, message] : {std::pair{QString(), InvoicePrint::NotSavedMessage},
                                           {Guid::create(), InvoicePrint::NotSavedMessage},
                                           {guid, InvoicePrint::NoLinesMessage}}) {
        const auto report = InvoicePrint::prepare(*data, home, header, invoice);
        ASSERT_TRUE(std::holds_alternative<QString>(report));
        EXPECT_EQ(std::get<QString>(report), message);
    }
}

VX_INSTANTIATE_ENGINE_TESTS(InvoicePrintTest);
