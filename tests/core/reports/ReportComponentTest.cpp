/*
 * Tests the banded report engine end to end: each case builds a ReportDefinition, writes it to a
 * PDF with ReportPdf::write and checks the text PdfText extracts from each page. The shared
 * report() layout has a page header and footer, one group level over grp with its own header and
 * footer, and Name and Qty detail columns over a ListReportSource. The cases cover page breaks,
 * group and section totals, column order by direction, line and band hooks, elision, required
 * fields and several sections. They also cover the progress callback, which counts the pages
 * before laying them out.
 */
#include "core/db/DisplayFormat.h"
#include "core/reports/ListReportSource.h"
#include "core/reports/ReportPdf.h"
#include "core/reports/ReportPrintContext.h"
#include "support/PdfText.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList Fields{u"grp"_s, u"name"_s, u"qty"_s};

// Makes count rows of one group named like A-01, A-02, padded to two digits so a search for A-01
// does not also match A-10 to A-17.
QList<QVariantList> rows(const QString& group, int count, double qty = 1)
{
    QList<QVariantList> list;
    for (int i = 1; i <= count; ++i)
        list.append({group, u"%1-%2"_s.arg(group).arg(i, 2, 10, QChar(u'0')), qty});
    return list;
}

// A small page that a dozen lines fill, one group level over `grp`, columns Name and Qty.
ReportDefinition report(const QList<QVariantList>& data)
{
    ReportDefinition definition;
    // A page 120 by 100 mm with 5 mm margins leaves 110 by 90 mm for the bands.
    definition.page =
        QPageLayout(QPageSize(QSizeF(120, 100), QPageSize::Millimeter), QPageLayout::Portrait,
                    QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    // The first label is named title so a test can replace its text; the second, in Arabic, is
    // used to check shaping.
    definition.pageHeader = {.height = 8,
                             .labels = {{u"HEAD"_s, QRectF(0, 0, 60, 0), {}, u"title"_s},
                                        {u"مسكنات"_s, QRectF(60, 0, 0, 0)}}};
    // Printing the page total in each footer means the number of pages must be known before any
    // footer is drawn.
    definition.pageFooter = {.height = 6, .labels = {{u"page {@page} of {@pages}"_s}}};
    // One group level keyed on grp; its header repeats the column headings and its footer sums
    // qty.
    ReportSection section{
        .source = std::make_shared<ListReportSource>(Fields, data),
        .groups = {{.keyField = u"grp"_s,
                    .header = {.height = 6, .labels = {{u"GROUP {grp}"_s}}, .columnHeadings = true},
                    .footer = {.height = 6, .labels = {{u"END {grp} {sum:qty}"_s}}}}},
        .detail = {
            .columns = {{u"Name"_s, u"name"_s, 2}, {u"Qty"_s, u"qty"_s, 1, CellFormat::Number}}}};
    definition.sections = {section};
    return definition;
}

QString lineWith(const QString& page, const QString& text)
{
    // Returns the first text line containing text, or an empty string when none does, which
    // words() then turns into an empty list.
    for (const QString& line : page.split(u'\n'))
        if (line.contains(text))
            return line;
    return {};
}

QStringList words(const QString& line)
{
    return line.split(u' ', Qt::SkipEmptyParts);
}

// Expected numbers go through the same formatter the report uses, so the tests do not depend on
// its decimal style.
QString number(double value)
{
    return DisplayFormat::number(value);
}

} // namespace

class ReportComponentTest : public ::testing::Test
{
protected:
    // Every call writes the same file in the temporary directory, replacing the previous report.
    QStringList render(const ReportDefinition& definition)
    {
        const QString file = m_dir.filePath(u"report.pdf"_s);
        ReportPdf::write(definition, file);
        return PdfText::pages(file);
    }

    QTemporaryDir m_dir;
};

TEST_F(ReportComponentTest, PagesBreakBetweenLinesWithTheGroupHeaderRepeatedAndNumbered)
{
    // Group A ends low enough on page two that B's header would fit there, its first line not.
    const QStringList pages = render(report(rows(u"A"_s, 17) + rows(u"B"_s, 3)));
    // Twenty lines on pages that a dozen fill need at least three pages.
    ASSERT_GE(pages.size(), 3);

    qsizetype previous = -1;
    // Pages are joined with form feeds so order and uniqueness can be checked across page breaks.
    const QString all = pages.join(u'\f');
    for (const QString& line : QStringList{u"A-01"_s, u"A-17"_s, u"B-01"_s, u"B-03"_s}) {
        // Each line appears once and after the one before it, so no line is repeated or dropped at
        // a break.
        EXPECT_EQ(all.count(line), 1) << line.toStdString();
        EXPECT_GT(all.indexOf(line), previous) << line.toStdString();
        previous = all.indexOf(line);
    }
    EXPECT_LT(all.indexOf(u"END A"_s), all.indexOf(u"GROUP B"_s));

    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QString& page = pages.at(i);
        SCOPED_TRACE(page.toStdString());
        EXPECT_TRUE(page.contains(u"HEAD"_s));
        // The footer on every page gives the final number of pages.
        EXPECT_TRUE(page.contains(u"page %1 of %2"_s.arg(i + 1).arg(pages.size())));
        for (const QString& group : {u"A"_s, u"B"_s}) {
            const qsizetype header = page.indexOf(u"GROUP "_s + group);
            const qsizetype line = page.indexOf(group + u"-"_s);
            // Lines of a group always sit under its header, and a header never ends a page.
            EXPECT_TRUE(line < 0 || (header >= 0 && header < line));
            EXPECT_TRUE(header < 0 || line >= 0 || page.contains(u"END "_s + group));
        }
    }
    // Arabic comes out shaped: the header's letters in their joining forms (initial meem).
    EXPECT_TRUE(pages.first().contains(u"مسكنات"_s));
    // pages() gives the letters back in their base forms, so the shaped form is looked for in
    // rawPages.
    EXPECT_TRUE(PdfText::rawPages(m_dir.filePath(u"report.pdf"_s)).first().contains(QChar(0xFEE3)));
}

TEST_F(ReportComponentTest, TotalsRunPerGroupAndOverTheSection)
{
    // Group sums are A 0.1+0.2 = 0.3 and B 2.5+4 = 6.5, with 6.8 over the section, each compared
    // through number() as printed.
    ReportDefinition definition = report({{u"A"_s, u"a1"_s, 0.1},
                                          {u"A"_s, u"a2"_s, 0.2},
                                          {u"B"_s, u"b1"_s, 2.5},
                                          {u"B"_s, u"b2"_s, 4}});
    ReportSection& section = definition.sections.first();
    // Marking Qty as totalled and asking the footer for column totals adds a totals row under Qty,
    // whose value is the last word on the END line.
    section.detail.columns[1].total = true;
    section.groups.first().footer.columnTotals = true;
    section.summary = {.height = 6, .labels = {{u"ALL {sum:qty}"_s}}};

    const QString page = render(definition).join(u'\n');
    EXPECT_TRUE(page.contains(u"END A "_s + number(0.3)));
    EXPECT_TRUE(page.contains(u"END B "_s + number(6.5)));
    EXPECT_TRUE(page.contains(u"ALL "_s + number(6.8)));
    EXPECT_EQ(words(lineWith(page, u"END B"_s)).last(), number(6.5)); // the totals row
}

TEST_F(ReportComponentTest, ColumnsRunFromTheLeadingEdge)
{
    const struct
    {
        bool rightToLeft;
        QStringList line;
    } cases[] = {{true, {u"777"_s, u"NAMECELL"_s}}, {false, {u"NAMECELL"_s, u"777"_s}}};
    // With rightToLeft the first column, Name, sits at the right, so the extracted line reads 777
    // first.
    for (const auto& c : cases) {
        ReportDefinition definition = report({{u"A"_s, u"NAMECELL"_s, 777}});
        definition.rightToLeft = c.rightToLeft;
        const QString page = render(definition).first();
        EXPECT_EQ(words(lineWith(page, u"NAMECELL"_s)), c.line) << page.toStdString();
    }
}

TEST_F(ReportComponentTest, TheBeforeLineHookChangesAndSuppressesLines)
{
    ReportDefinition definition = report(rows(u"A"_s, 3, 5));
    ReportDetail& detail = definition.sections.first().detail;
    // @line is taken as the running line number.
    detail.columns.prepend({u"#"_s, u"@line"_s, 0.5, CellFormat::Number});
    detail.columns.append({u"Twice"_s, u"twice"_s, 1, CellFormat::Number});
    // Field lookups ignore case here: the hook asks for NAME while the field is name.
    detail.beforeLine = [](ReportPrintContext& line) {
        if (line.value(u"NAME"_s) == u"A-02"_s)
            line.suppress();
        line.setValue(u"twice"_s, line.value(u"qty"_s).toDouble() * 2);
    };

    const QString page = render(definition).first();
    EXPECT_FALSE(page.contains(u"A-02"_s));
    // The default definition runs right to left, so the words read Twice, Qty, Name, #: 5×2 = 10,
    // then 5, the name and the line number. A-03 is numbered 2 and the footer sums 5+5 = 10, so a
    // suppressed line takes neither a number nor a share of the total.
    EXPECT_EQ(words(lineWith(page, u"A-01"_s)), (QStringList{u"10"_s, u"5"_s, u"A-01"_s, u"1"_s}));
    EXPECT_EQ(words(lineWith(page, u"A-03"_s)), (QStringList{u"10"_s, u"5"_s, u"A-03"_s, u"2"_s}));
    EXPECT_TRUE(page.contains(u"END A 10"_s));
}

TEST_F(ReportComponentTest, LabelsTakeTheTextsSetBeforePrintingAndByHooks)
{
    ReportDefinition definition = report(rows(u"A"_s, 2) + rows(u"B"_s, 2));
    // labelTexts, keyed by label name, replace the text of the page header label named title, so
    // HEAD never prints.
    definition.labelTexts.insert(u"title"_s, u"قائمة الاختبار"_s);
    ReportBand& header = definition.sections.first().groups.first().header;
    header.labels = {{u"GROUP {grp}"_s, QRectF(0, 0, 40, 0)},
                     {{}, QRectF(40, 0, 40, 0), {}, u"first"_s},
                     {u"SECRET"_s, QRectF(80, 0, 0, 0), {}, u"secret"_s}};
    // Runs for every group header; value() gives the group's first row, hence FIRST A-01 and FIRST
    // B-01, and the secret label shows only for A.
    header.beforePrint = [](ReportPrintContext& band) {
        band.setLabel(u"first"_s, u"FIRST "_s + band.value(u"name"_s).toString());
        band.setLabelVisible(u"secret"_s, band.value(u"grp"_s) == u"A"_s);
    };

    const QString page = render(definition).join(u'\n');
    EXPECT_TRUE(page.contains(u"قائمة الاختبار"_s));
    EXPECT_FALSE(page.contains(u"HEAD"_s));
    EXPECT_TRUE(page.contains(u"FIRST A-01"_s));
    EXPECT_TRUE(page.contains(u"FIRST B-01"_s));
    EXPECT_EQ(page.count(u"SECRET"_s), 1);
}

TEST_F(ReportComponentTest, LongTextIsElidedInsideItsCell)
{
    // 120 wide letters overflow the Name column, so the cell is cut with an ellipsis while the Qty
    // cell still prints.
    const QString longName = QString(120, u'W');
    const QString page = render(report({{u"A"_s, longName, 777}})).first();
    const QString line = lineWith(page, u"WWW"_s);
    EXPECT_TRUE(line.contains(u"..."_s)) << line.toStdString();
    EXPECT_FALSE(line.contains(longName));
    EXPECT_TRUE(words(line).contains(u"777"_s));
}

TEST_F(ReportComponentTest, ARowWithoutTheRequiredFieldOpensAGroupWithoutLines)
{
    ReportDefinition definition =
        report(QList<QVariantList>{{u"A"_s, QVariant(), QVariant()}} + rows(u"B"_s, 1));
    definition.sections.first().detail.requiredField = u"name"_s;

    const QString page = render(definition).first();
    const QString groupA =
        page.mid(page.indexOf(u"GROUP A"_s), page.indexOf(u"END A"_s) - page.indexOf(u"GROUP A"_s));
    EXPECT_FALSE(groupA.isEmpty());
    // No digit between GROUP A and END A means neither a line number nor a quantity from that row
    // was printed.
    EXPECT_FALSE(groupA.contains(QRegularExpression(u"\\d"_s))) << groupA.toStdString();
    EXPECT_TRUE(page.contains(u"END A 0"_s));
    EXPECT_TRUE(page.contains(u"B-01"_s));
}

TEST_F(ReportComponentTest, SectionsFollowEachOtherWithTheirOwnColumns)
{
    ReportDefinition definition = report(rows(u"A"_s, 2));
    // Column headings in the page header follow the section being printed: Name on page one, Paid
    // on page two.
    definition.pageHeader.columnHeadings = true;
    // The second section has its own source, a totalled Paid column and a summary summing 12.5+7.5
    // = 20, and it starts on a new page.
    definition.sections.append(
        {.source = std::make_shared<ListReportSource>(QStringList{u"paid"_s},
                                                      QList<QVariantList>{{12.5}, {7.5}}),
         .detail = {.columns = {{u"Paid"_s, u"paid"_s, 1, CellFormat::Number, {}, true}}},
         .summary = {.height = 6, .labels = {{u"PAID {sum:paid}"_s}}, .columnTotals = true},
         .startsNewPage = true});

    const QStringList pages = render(definition);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages.at(0).contains(u"A-02"_s));
    EXPECT_FALSE(pages.at(0).contains(u"Paid"_s));
    EXPECT_FALSE(pages.at(1).contains(u"Name"_s));
    EXPECT_TRUE(pages.at(1).contains(u"Paid"_s));
    EXPECT_TRUE(pages.at(1).contains(u"12.5"_s));
    EXPECT_TRUE(pages.at(1).contains(u"PAID 20"_s));
    EXPECT_TRUE(pages.at(1).contains(u"page 2 of 2"_s));
}

TEST_F(ReportComponentTest, ProgressCountsThePagesThenLaysThemOutAndCanStopTheReport)
{
    const ReportDefinition definition = report(rows(u"A"_s, 40));
    const int pageCount = int(render(definition).size());
    ASSERT_GE(pageCount, 4);

    QList<std::pair<int, int>> told;
    const QString file = m_dir.filePath(u"told.pdf"_s);
    // Every call returns true, so the report completes, and the calls are recorded in order.
    ReportPdf::write(definition, file, [&told](int done, int total) {
        told.append({done, total});
        return true;
    });
    QList<std::pair<int, int>> expected;
    for (int page = 1; page <= pageCount; ++page)
        expected.append({page, 0}); // counting
    for (int page = 1; page <= pageCount; ++page)
        expected.append({page, pageCount});
    EXPECT_EQ(told, expected);

    // Stopped on the second page laid out: nothing is written.
    const QString stopped = m_dir.filePath(u"stopped.pdf"_s);
    // The callback first returns false at done 2 of the layout pass; the write then throws
    // ReportCancelled and leaves no file.
    EXPECT_THROW(ReportPdf::write(definition, stopped,
                                  [](int done, int total) { return total == 0 || done < 2; }),
                 ReportCancelled);
    EXPECT_FALSE(QFile::exists(stopped));
}
