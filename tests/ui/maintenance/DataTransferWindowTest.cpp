/*
 * Writes item, customer and supplier workbooks into the test's home folder, loads each into the
 * TFix2_Form grid for its SheetKind, and installs them into the database. The grids show each
 * sheet as it is, empty rows included, with letter column headers and 1-based row numbers; after a
 * successful install they are emptied. The second test checks that an unreadable file leaves the
 * previous grid untouched, and that a bad cell reported at install writes nothing and keeps the
 * grids.
 */
#include "core/maintenance/DataImport.h"
#include "support/PaymentsFixture.h"
#include "support/WorkbookFiles.h"
#include "ui/kit/TextTableModel.h"
#include "ui/maintenance/UFix2.h"

#include <QFile>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using DataImport::SheetKind;

// The data transfer window over the invoice shop and its root category.
class DataTransferWindowTest : public PaymentsFixture
{
protected:
    void prepareDatabase() override
    {
        PaymentsFixture::prepareDatabase();
        // The root category row the class comment refers to.
        data->query(u"insert into Category00(guid,cname,cnum,nnum)values(?,'Root','1',1)"_s)
            .bind(Guid::create())
            .exec();
    }

    // Every workbook lives in the test's home folder.
    QString file(const QString& name) const { return homePath() + u"/"_s + name; }

    // Items (a new one and the boxes), a customer and a supplier, each in its workbook.
    void writeWorkbooks()
    {
        const QVariantList heading{u"#"_s, u"الرمز"_s, u"الاسم"_s};
        // Row 3 is deliberately empty; the grid keeps it as an empty row.
        WorkbookFiles::writeRows(file(u"items.xlsx"_s), {heading,
                                                         {1.0,
                                                          u"N-1"_s,
                                                          u"مرهم"_s,
                                                          {},
                                                          u"انبوب"_s,
                                                          3.0,
                                                          4.0,
                                                          {},
                                                          {},
                                                          {},
                                                          {},
                                                          {},
                                                          {},
                                                          {},
                                                          {},
                                                          6.0},
                                                         {},
                                                         {2.0,
                                                          u"علبة"_s,
                                                          u"مادة علبة"_s,
                                                          {},
                                                          u"حبة"_s,
                                                          1.0,
                                                          2.0,
                                                          {},
                                                          {},
                                                          {},
                                                          {},
                                                          {},
                                                          {},
                                                          {},
                                                          {},
                                                          36.0}});
        // Customer number 4 and supplier number 6; after the install Customer00 holds rows with
        // nnum 4 and 6.
        WorkbookFiles::writeRows(file(u"customers.xlsx"_s), {heading, {4.0, u"زبون جديد"_s}});
        WorkbookFiles::writeRows(file(u"suppliers.xlsx"_s), {heading, {6.0, u"مورد جديد"_s}});
    }
};

TEST_P(DataTransferWindowTest, FetchedSheetsAreShownThenInstalled)
{
    writeWorkbooks();
    TFix2_Form window(*data, {});
    window.show();
    EXPECT_EQ(window.windowTitle(), u"نقل بيانات برنامج"_s);
    for (const QString& name :
         {u"ItemsButton"_s, u"CustomersButton"_s, u"SuppliersButton"_s, u"InstallButton"_s})
        EXPECT_TRUE(window.findChild<QPushButton*>(name)) << name.toStdString();

    // loadWorkbook returns true when the file reads as a workbook and the sheet is shown in its
    // grid.
    EXPECT_TRUE(window.loadWorkbook(SheetKind::Items, file(u"items.xlsx"_s)));
    EXPECT_TRUE(window.loadWorkbook(SheetKind::Customers, file(u"customers.xlsx"_s)));
    EXPECT_TRUE(window.loadWorkbook(SheetKind::Suppliers, file(u"suppliers.xlsx"_s)));
    // The sheet as it is: the heading, the empty row 3, the number of the row beside it.
    const TextTableModel& items = window.grid(SheetKind::Items);
    // Four rows: the heading, N-1, the empty row and the boxes row. Cell (1,15) shows the 6.0 as
    // "6".
    ASSERT_EQ(items.rowCount(), 4);
    EXPECT_EQ(items.cell(0, 1), u"الرمز"_s);
    EXPECT_EQ(items.cell(1, 1), u"N-1"_s);
    EXPECT_EQ(items.cell(1, 15), u"6"_s);
    EXPECT_TRUE(items.row(2).isEmpty());
    EXPECT_EQ(items.cell(3, 1), u"علبة"_s);
    // Columns are labelled by letter: index 16 is the 17th column, Q. Row index 3 is labelled 4.
    EXPECT_EQ(items.headerData(16, Qt::Horizontal).toString(), u"Q"_s);
    EXPECT_EQ(items.headerData(3, Qt::Vertical).toInt(), 4);
    EXPECT_EQ(window.grid(SheetKind::Customers).cell(1, 1), u"زبون جديد"_s);

    // Created before install() so the "done" notice is captured and dismissed.
    ModalWatcher watcher;
    window.install();
    EXPECT_EQ(watcher.seen, QStringList{u"done"_s});
    EXPECT_EQ(window.findChild<QProgressBar*>(u"ProgressBar1"_s)->value(), 100);
    EXPECT_EQ(scalar(db(), u"select matname from mat00 where matnum='N-1'"_s).toString(),
              u"مرهم"_s);
    // The 36 in the last cell of the boxes row is what ends up posted for boxes in store1.
    EXPECT_EQ(posted(boxes, store1), 36);
    EXPECT_EQ(scalar(db(), u"select count(*) from Customer00 where nnum in (4,6)"_s).toInt(), 2);
    EXPECT_EQ(mismatches(), QStringList());
    // Installed rows are not offered a second time.
    for (const SheetKind kind : {SheetKind::Items, SheetKind::Customers, SheetKind::Suppliers})
        EXPECT_EQ(window.grid(kind).rowCount(), 0);
}

TEST_P(DataTransferWindowTest, ABadFileOrCellIsShownAndChangesNothing)
{
    writeWorkbooks();
    // Plain text with a workbook extension, which the reader rejects.
    QFile text(file(u"old.xls"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a workbook");
    text.close();
    // "x" sits in column A of row 2; the install message names the customers sheet, row 2 and
    // column A.
    WorkbookFiles::writeRows(file(u"bad customers.xlsx"_s), {{u"#"_s}, {u"x"_s, u"زبون"_s}});

    TFix2_Form window(*data, {});
    window.show();
    ModalWatcher watcher;
    EXPECT_TRUE(window.loadWorkbook(SheetKind::Items, file(u"items.xlsx"_s)));
    // A failed load leaves the grid as it was, 4 rows from items.xlsx.
    EXPECT_FALSE(window.loadWorkbook(SheetKind::Items, file(u"old.xls"_s)));
    EXPECT_EQ(window.grid(SheetKind::Items).rowCount(), 4); // as it was
    EXPECT_TRUE(window.loadWorkbook(SheetKind::Customers, file(u"bad customers.xlsx"_s)));
    window.install();
    // Two messages: not-a-workbook at load time, then the cell error at install time.
    ASSERT_EQ(watcher.seen.size(), 2) << watcher.seen.join(u'\n').toStdString();
    EXPECT_TRUE(watcher.seen[0].contains(WorkbookReader::NotAWorkbookMessage));
    EXPECT_TRUE(watcher.seen[1].contains(u"الزبائن، السطر 2، العمود A"_s));
    // The install stopped entirely: mat00 keeps its 2 rows, no invoices are written and the items
    // grid is not cleared.
    EXPECT_EQ(rows(u"mat00"_s), 2);
    EXPECT_EQ(rows(u"Au00"_s), 0);
    EXPECT_EQ(window.grid(SheetKind::Items).rowCount(), 4);
}

VX_INSTANTIATE_ENGINE_TESTS(DataTransferWindowTest);
