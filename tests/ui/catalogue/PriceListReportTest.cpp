/*
 * Checks the item price list report and the TMat_Price window that prints it. Helpers insert
 * categories and items directly into the tables, and render() builds the report, writes it as a
 * PDF into the home folder and reads back its page text. The first test checks the order of
 * categories and items, the omission of an item whose category is gone, the column headings and
 * one row's price order. The second fills enough items to span several pages and checks the print
 * preview that opens.
 */
#include "core/catalogue/PriceListReport.h"

#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/reports/ReportPdf.h"
#include "support/EngineTest.h"
#include "support/PdfText.h"
#include "ui/catalogue/UMat_Price.h"
#include "ui/kit/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

class PriceListReportTest : public SchemaEngineTest
{
protected:
    QString addCategory(const QString& name, int number)
    {
        // The number goes into both cnum as text and nnum as an integer; the report orders
        // categories by it.
        const QString guid = Guid::create();
        data->query(u"insert into Category00(guid,cname,cnum,nnum)values(?,?,?,?)"_s)
            .bindAll(guid, name, QString::number(number), number)
            .exec();
        return guid;
    }

    // sortKey is stored both as the item number and as mn; `prices` holds, in order, net and
    // public price of units one, two and three.
    void addItem(const QString& category, const QString& name, int sortKey,
                 const QList<double>& prices = {0, 0, 0, 0, 0, 0})
    {
        data->query(u"insert into mat00(guid,matnum,matname,catguid,mn,price1,salp,price2,salp2,"
                    u"price3,salp3)values(?,?,?,?,?,?,?,?,?,?,?)"_s)
            .bindAll(Guid::create(), QString::number(sortKey), name, category, sortKey, prices[0],
                     prices[1], prices[2], prices[3], prices[4], prices[5])
            .exec();
    }

    QString render()
    {
        const QString file = homePath() + u"/prices.pdf"_s;
        ReportPdf::write(PriceListReport::build(*data), file);
        // Pages are joined with form feeds so text from every page can be searched as one string.
        return PdfText::pages(file).join(u'\f');
    }
};

TEST_P(PriceListReportTest, CategoriesInNumberOrderWithTheirItemsInSortKeyOrder)
{
    const QString painkillers = addCategory(u"مسكنات"_s, 2);
    const QString vitamins = addCategory(u"فيتامينات"_s, 1);
    addCategory(u"مضادات حيوية"_s, 3);
    addItem(painkillers, u"بروفين"_s, 20);
    addItem(painkillers, u"باراسيتامول"_s, 10, {1.5, 2.25, 12, 15, 100, 125.5});
    addItem(vitamins, u"زنك"_s, 5);
    addItem(Guid::create(), u"يتيم"_s, 1); // its category is gone

    const QString text = render();
    qsizetype previous = -1;
    for (const QString& expected :
         {u"Vantorixa"_s, u"KOLV"_s, u"اسعار الجملة والمفرق للمواد ضمن الصنف"_s, u"فيتامينات"_s,
          u"زنك"_s, u"مسكنات"_s, u"باراسيتامول"_s, u"بروفين"_s, u"مضادات حيوية"_s}) {
        // Each expected text must first occur after the previous one, which checks the title
        // lines, the category order by number and the item order by sort key.
        EXPECT_GT(text.indexOf(expected), previous) << expected.toStdString();
        previous = text.indexOf(expected);
    }
    // An item pointing to a missing category is left out of the report.
    EXPECT_FALSE(text.contains(u"يتيم"_s));
    // There are three categories, so the name and unit headings appear once per category, and each
    // price heading once per unit in each category, that is nine times.
    for (const QString& heading : {u"اسم المادة"_s, u"الوحدة الأولى"_s, u"الوحدة الثانية"_s,
                                   u"الوحدة الثالثة"_s, u"سعر النت"_s, u"سعر العموم"_s})
        EXPECT_EQ(text.count(heading), heading.startsWith(u"سعر"_s) ? 9 : 3)
            << heading.toStdString();

    // Right to left: name, then net and public price of units one, two and three.
    QStringList line;
    // The last line holding the item name is split on spaces into its cells.
    for (const QString& row : text.split(u'\n'))
        if (row.contains(u"باراسيتامول"_s))
            line = row.split(u' ', Qt::SkipEmptyParts);
    QStringList prices;
    // Left to right the row reads public and net price of unit three, then two, then one: 125.5,
    // 100, 15, 12, 2.25, 1.5, followed by the name.
    for (double price : {125.5, 100.0, 15.0, 12.0, 2.25, 1.5})
        prices.append(DisplayFormat::number(price));
    EXPECT_EQ(line, prices + QStringList{u"باراسيتامول"_s});

    // The empty category closes the list: nothing follows its headings but the page number.
    QString tail = text.mid(text.indexOf(u"مضادات حيوية"_s));
    // Removing every line that holds the page word drops the page numbers, so any digit left would
    // come from an item row.
    tail.remove(QRegularExpression(u".*صفحة.*"_s));
    EXPECT_FALSE(tail.contains(QRegularExpression(u"\\d"_s))) << tail.toStdString();
}

TEST_P(PriceListReportTest, PrintOpensThePreviewWithTheListAndASaveAction)
{
    const QString category = addCategory(u"مسكنات"_s, 1);
    // Sixty items are enough for the list to run past one page.
    for (int item = 1; item <= 60; ++item)
        addItem(category, u"مادة"_s, item);
    TMat_Price window(*data);
    EXPECT_EQ(window.windowTitle(), u"اسعار المواد"_s);

    int pages = 0;
    bool canSave = false;
    // The timer fires inside the preview's modal loop, reads its page count and save action, then
    // rejects it so the click returns.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
        canSave = preview->findChild<QAction*>(u"SavePdf"_s) != nullptr;
        preview->reject();
    });
    // The print button is found by its caption, since the loop clicks every button with that text.
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == u"طباعة"_s)
            button->click();
    EXPECT_GT(pages, 1);
    EXPECT_TRUE(canSave);
}

VX_INSTANTIATE_ENGINE_TESTS(PriceListReportTest);
