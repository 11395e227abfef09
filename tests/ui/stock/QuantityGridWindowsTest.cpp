/*
 * Checks two grid windows, the negative-quantities list and the export of all quantities, over
 * store 1, where the boxes stand at −36 pieces and the strips at 6. Rows are read back as "item /
 * store = quantity" strings, with the quantity in its displayed form. The negative list must show
 * only the boxes, keep its key columns hidden and write a workbook whose cells are checked one by
 * one. The export test puts a folder where the workbook belongs and expects an error message in
 * place of the "done" notice.
 */
#include "core/db/DisplayFormat.h"
#include "core/setup/HomeFolder.h"
#include "support/PaymentsFixture.h"
#include "support/SheetCells.h"
#include "ui/kit/ReportGridModel.h"
#include "ui/stock/UExcelAmount.h"
#include "ui/stock/UNegativeAmount.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

class QuantityGridWindowsTest : public PaymentsFixture
{
protected:
    // Store 1: boxes sold without stock (−36 pieces), strips bought and partly sold (6 left).
    void SetUp() override
    {
        PaymentsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Selling 3 boxes with nothing bought leaves them at −36 pieces; 10 strips bought and 4
        // sold leave 6.
        save(document(InvoiceMode::sale(), {line(boxes, 2, 3)}));
        save(document(InvoiceMode::purchase(), {line(strips, 1, 10)}));
        save(document(InvoiceMode::sale(), {line(strips, 1, 4)}));
    }

    // The rows as "item / store = quantity shown".
    static QStringList shown(const ReportGridModel& model)
    {
        // The quantity is read through data(), so the text is the displayed form and is compared
        // against DisplayFormat::number.
        const int quantity = model.grid().columnOf(u"quantity"_s);
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row)
            rows << model.value(row, u"itemName"_s).toString() + u" / "_s +
                        model.value(row, u"storeName"_s).toString() + u" = "_s +
                        model.data(model.index(row, quantity)).toString();
        return rows;
    }

    static void exportGrid(QDialog& form)
    {
        form.findChild<QPushButton*>(u"ExportButton"_s)->click();
    }
};

TEST_P(QuantityGridWindowsTest, TheNegativeListShowsTheNegativePairAndWritesItsWorkbook)
{
    TNegativeAmount_Form form(*data, HomeFolder(homePath()));
    form.show();
    EXPECT_EQ(form.windowTitle(), u"المواد ذات الكميات السالبة"_s);
    // The strips hold 6 pieces, so the boxes are the only negative pair.
    EXPECT_EQ(shown(form.model()),
              QStringList{u"مادة علبة / مستودع 1 = "_s + DisplayFormat::number(-36)});
    // The keys stay in the model and out of sight.
    const auto* grid = form.findChild<QTableView*>(u"StrVald"_s);
    ASSERT_TRUE(grid);
    // The item and store keys stay in the model but are hidden in the StrVald view.
    for (const QString& key : {u"item"_s, u"store"_s})
        EXPECT_TRUE(grid->isColumnHidden(form.model().grid().columnOf(key))) << key.toStdString();

    ModalWatcher watcher;
    exportGrid(form);
    EXPECT_EQ(watcher.seen, QStringList{u"done"_s});
    EXPECT_EQ(form.workbookPath(), QDir(homePath()).filePath(u"Negative Amount Materials.xlsx"_s));
    const QMap<QString, QString> cells = SheetCells::read(form.workbookPath());
    EXPECT_EQ(cells.value(u"D2"_s), u"Vanto Drug"_s);
    EXPECT_EQ(cells.value(u"D3"_s), form.windowTitle());
    // Row 4 holds the three headings and row 5 the one negative row; A6 must be absent, so nothing
    // else was written.
    const QStringList sheet{cells.value(u"A4"_s), cells.value(u"B4"_s), cells.value(u"C4"_s),
                            cells.value(u"A5"_s), cells.value(u"B5"_s), cells.value(u"C5"_s)};
    EXPECT_EQ(sheet, (QStringList{u"اسم المادة"_s, u"اسم المستودع"_s, u"الكمية"_s, u"مادة علبة"_s,
                                  u"مستودع 1"_s, u"-36"_s}));
    EXPECT_FALSE(cells.contains(u"A6"_s));
}

TEST_P(QuantityGridWindowsTest, AWorkbookThatCannotBeWrittenIsReportedWithoutTheDoneNotice)
{
    TExcelAmount_Form form(*data, HomeFolder(homePath()));
    form.show();
    EXPECT_EQ(form.windowTitle(), u"تصدير كميات المواد إلى اكسل"_s);
    const QStringList rows = shown(form.model());
    EXPECT_TRUE(rows.contains(u"مادة علبة / مستودع 1 = "_s + DisplayFormat::number(-36)))
        << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(u"مادة شريط / مستودع 1 = "_s + DisplayFormat::number(6)))
        << rows.join(u'\n').toStdString();

    // A folder in the workbook's place cannot be replaced by a file.
    ASSERT_TRUE(QDir(homePath()).mkdir(u"Amount Materials.xlsx"_s));
    ModalWatcher watcher;
    exportGrid(form);
    // The failure shows exactly one message, the error, with no "done" after it.
    ASSERT_EQ(watcher.seen.size(), 1);
    EXPECT_TRUE(watcher.seen.first().contains(u"Error....Dont Save"_s));
    // The folder is still there after the failed write.
    EXPECT_TRUE(QFileInfo(form.workbookPath()).isDir());
}

// Runs every test in this file once for each parameter the macro supplies.
VX_INSTANTIATE_ENGINE_TESTS(QuantityGridWindowsTest);
