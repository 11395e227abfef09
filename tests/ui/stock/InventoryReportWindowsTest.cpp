/*
 * Checks the stock report windows by driving their widgets, found by object name, over a shop
 * where the fixture's day holds a purchase of 3 boxes and a sale of 1 box in store 1. Each test
 * shows a window, sets its period or classification, presses Show, Export or Print, and then
 * checks one of three things: the grid model's rows, the workbook's cells read back with
 * SheetCells, or the preview title caught by a ModalWatcher. Several tests hide and show the
 * window again, because each showing is expected to reset its fields. The fixture is instantiated
 * with VX_INSTANTIATE_ENGINE_TESTS.
 */
#include "core/setup/HomeFolder.h"
#include "core/stock/InventoryReports.h"
#include "support/PaymentsFixture.h"
#include "support/SheetCells.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/ReportGridModel.h"
#include "ui/kit/ReportPreview.h"
#include "ui/stock/UInvetory.h"
#include "ui/stock/UMaterMoveingP.h"
#include "ui/stock/UMaterMovone.h"
#include "ui/stock/UPDay.h"
#include "ui/stock/UToOrder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFont>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

} // namespace

// The invoice shop with both items in one category "مسكنات": on the fixture's day the supplier
// delivered 3 boxes (36 pieces) and the customer bought 1 box (12 pieces), both in store 1.
class InventoryReportWindowsTest : public PaymentsFixture
{
protected:
    void prepareDatabase() override
    {
        // The base must run first so the item rows exist in mat00 before they are moved into the
        // new category.
        PaymentsFixture::prepareDatabase();
        data->query(u"insert into Category00(guid,cname,cnum,nnum)values(?,?,?,?)"_s)
            .bindAll(category, u"مسكنات"_s, u"7"_s, 7)
            .exec();
        // With no where clause, every item row joins the one category, so the general table has a
        // single category row above the items.
        data->query(u"update mat00 set catguid=?"_s).bind(category).exec();
    }

    void SetUp() override
    {
        PaymentsFixture::SetUp();
        // Stops when the base skipped this parameter or failed fatally, so no invoice is saved
        // into a database that was never prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Purchase first, then sale: 36 pieces in and 12 out leaves the 24 pieces that the reorder
        // test reads as the boxes' stock.
        save(document(InvoiceMode::purchase(), {line(boxes, 2, 3)}));
        save(document(InvoiceMode::sale(), {line(boxes, 2, 1)}));
    }

    // Writes one item's minimum, maximum and the lbp value that the reorder list filters on. The
    // reorder test lists boxes with 1 under Bonded.
    void setLimits(const Item& item, int min, int max, int classification)
    {
        data->query(u"update mat00 set minm=?,maxm=?,lbp=? where guid=?"_s)
            .bindAll(min, max, classification, item.guid)
            .exec();
    }

    // Records a non-fatal failure naming the widget when no child has that object name and returns
    // null, so the test goes on.
    template <typename T> static T* child(const QWidget& form, const QString& name)
    {
        T* widget = form.findChild<T*>(name);
        EXPECT_TRUE(widget) << name.toStdString();
        return widget;
    }
    static void click(const QWidget& form, const QString& button)
    {
        child<QPushButton>(form, button)->click();
    }
    static void setPeriod(const QWidget& form, const QDate& from, const QDate& to)
    {
        child<QDateEdit>(form, u"FromD"_s)->setDate(from);
        child<QDateEdit>(form, u"ToD"_s)->setDate(to);
    }
    // Reads one field from every row in model order, so a whole column is compared in a single
    // assertion.
    static QStringList column(const ReportGridModel& model, const QString& field)
    {
        QStringList values;
        for (int row = 0; row < model.rowCount(); ++row)
            values << model.value(row, field).toString();
        return values;
    }

    struct Printed
    {
        QString title; // the preview's; empty when none was shown
        QStringList messages;
    };

    // What "طباعة" showed; the preview is closed at once.
    static Printed print(const QWidget& form)
    {
        // The watcher gathers the texts of the message boxes shown while the button runs; the
        // preview itself reaches onOther.
        Printed printed;
        ModalWatcher watcher;
        // Every other modal is closed so the click can return. The title is taken only from a
        // TReportPreview, so it stays empty when only a message appeared.
        watcher.onOther = [&printed](QWidget* modal) {
            if (qobject_cast<TReportPreview*>(modal))
                printed.title = modal->windowTitle();
            modal->close();
        };
        click(form, u"PrintButton"_s);
        printed.messages = watcher.seen;
        return printed;
    }

    // A fresh key for each test, inserted as the category row and put on every item.
    QString category = Guid::create();
};

// Both sides are checked against the same window title and the same layout: the category row
// first, then the item row carrying the party's pieces.
TEST_P(InventoryReportWindowsTest, TheGeneralTableShowsTheCategoryAboveItsItemWithThePartysQuantity)
{
    const struct
    {
        SalesReports::Side side;
        QString party;
        double quantity;
    } cases[] = {
        {SalesReports::Side::Purchases, supplier, 36},
        {SalesReports::Side::Sales, customer, 12},
    };
    for (const auto& c : cases) {
        // The quantity tells the two cases apart in a failure message.
        SCOPED_TRACE(c.quantity);
        TPDay form(*data, HomeFolder(homePath()), c.side);
        form.show();
        EXPECT_EQ(form.windowTitle(), u"تقرير شامل بالمشتريات"_s);
        // A new window starts on today's date and the first classification; the period is then
        // moved to the fixture's day.
        EXPECT_EQ(child<QDateEdit>(form, u"FromD"_s)->date(), QDate::currentDate());
        EXPECT_EQ(child<QComboBox>(form, u"Classification"_s)->currentIndex(), 0);
        setPeriod(form, day, day);
        click(form, u"ShowButton"_s);

        const ReportGridModel& table = form.model();
        // Exactly two rows: the category's key, then the box item's key.
        ASSERT_EQ(column(table, u"key"_s), (QStringList{category, boxes.guid}));
        // The party's figures sit in a column named by the party's key; a negative result means no
        // such column exists.
        const int partyColumn = table.grid().columnOf(c.party);
        ASSERT_GE(partyColumn, 0);
        // The category heads its item in bold and carries no figures.
        EXPECT_TRUE(table.value(0, u"category"_s).toBool());
        EXPECT_EQ(table.value(0, u"name"_s).toString(), u"مسكنات"_s);
        EXPECT_TRUE(table.data(table.index(0, partyColumn)).toString().isEmpty());
        EXPECT_TRUE(table.data(table.index(0, partyColumn), Qt::FontRole).value<QFont>().bold());

        EXPECT_FALSE(table.value(1, u"category"_s).toBool());
        EXPECT_EQ(table.value(1, u"name"_s).toString(), u"مادة علبة"_s);
        // Pieces, not boxes: 3 boxes of 12 give 36 bought, and 1 box gives 12 sold. With one party
        // the row total equals that party's figure.
        EXPECT_EQ(table.value(1, c.party).toDouble(), c.quantity);
        EXPECT_EQ(table.value(1, u"total"_s).toDouble(), c.quantity);
        EXPECT_FALSE(table.data(table.index(1, partyColumn), Qt::FontRole).value<QFont>().bold());
        // The key stays in the model for lookups but is hidden in the STRGPrint view.
        EXPECT_TRUE(child<QTableView>(form, u"STRGPrint"_s)
                        ->isColumnHidden(table.grid().columnOf(u"key"_s)));
    }
}

TEST_P(InventoryReportWindowsTest, TheGeneralTableWritesItsWorkbookAndStartsAgainOnEveryShowing)
{
    TPDay form(*data, HomeFolder(homePath()), SalesReports::Side::Purchases);
    form.show();
    setPeriod(form, day, day);
    auto* classification = child<QComboBox>(form, u"Classification"_s);
    // A classification other than the first is chosen so that the reset to index 0 after showing
    // again can be seen.
    classification->setCurrentIndex(int(SalesReports::Classification::All));
    click(form, u"ShowButton"_s);
    ASSERT_EQ(form.model().rowCount(), 2);

    ModalWatcher watcher;
    click(form, u"ExportButton"_s);
    // A successful export shows exactly one message, "done".
    EXPECT_EQ(watcher.seen, QStringList{u"done"_s});
    EXPECT_EQ(QFileInfo(form.workbookPath()).fileName(), u"MD_Delivering.xlsx"_s);
    const QMap<QString, QString> cells = SheetCells::read(form.workbookPath());
    // Row 7 holds the category and row 8 the item, with the item's quantity in column C under the
    // supplier heading at C4.
    const std::pair<const char*, QString> expected[] = {
        {"D2", u"STORES ISSUE SHEET"_s},
        {"C4", u"مورد"_s},
        {"C5", u"الكمية"_s},
        {"B7", u"مسكنات"_s},
        {"A8", boxes.units.unit2},
        {"C8", u"36"_s},
    };
    for (const auto& [reference, text] : expected)
        EXPECT_EQ(cells.value(QString::fromLatin1(reference)), text) << reference;
    // The category row carries no figures there either.
    EXPECT_TRUE(cells.value(u"C7"_s).isEmpty());

    // Another showing empties the table and puts the classification and the end date back to their
    // starting values.
    form.hide();
    form.show();
    EXPECT_EQ(form.model().rowCount(), 0);
    EXPECT_EQ(classification->currentIndex(), 0);
    EXPECT_EQ(child<QDateEdit>(form, u"ToD"_s)->date(), QDate::currentDate());
}

TEST_P(InventoryReportWindowsTest, TheReorderListShowsTheItemsOfTheClassificationUpToTheirMaximum)
{
    // Boxes (24 left) are bonded and below their maximum; strips (10) are over theirs.
    save(document(InvoiceMode::purchase(), {line(strips, 1, 10)}));
    // Boxes hold 24 pieces, under their maximum of 100. Strips hold 10, over their maximum of 5,
    // so strips never appear whichever classification is chosen.
    setLimits(boxes, 30, 100, 1);
    setLimits(strips, 2, 5, 0);

    TToOrderForm form(*data, HomeFolder(homePath()));
    form.show();
    EXPECT_EQ(form.windowTitle(), u"Reinventory to reorder"_s);
    auto* classification = child<QComboBox>(form, u"Classification"_s);
    EXPECT_EQ(classification->currentIndex(), 0);
    const struct
    {
        SalesReports::Classification shown;
        QStringList items;
    } cases[] = {
        {SalesReports::Classification::Duty, {}},
        {SalesReports::Classification::Bonded, {boxes.guid}},
        {SalesReports::Classification::All, {boxes.guid}},
    };
    // Every case reuses the same window, choosing the classification and pressing Show again.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.shown));
        classification->setCurrentIndex(int(c.shown));
        click(form, u"ShowButton"_s);
        EXPECT_EQ(column(form.model(), u"item"_s), c.items);
    }
    // The last case, All, leaves the boxes as the only row.
    const ReportGridModel& list = form.model();
    EXPECT_EQ(list.value(0, u"min"_s).toDouble(), 30);
    EXPECT_EQ(list.value(0, u"max"_s).toDouble(), 100);
    // 24 = 36 pieces bought − 12 sold.
    EXPECT_EQ(list.value(0, u"stock"_s).toDouble(), 24);

    ModalWatcher watcher;
    click(form, u"ExportButton"_s);
    EXPECT_EQ(watcher.seen, QStringList{u"done"_s});
    // The export writes MD_Toorder.xlsx, with the title at C2 and the item's unit-2 text at B5.
    EXPECT_EQ(QFileInfo(form.workbookPath()).fileName(), u"MD_Toorder.xlsx"_s);
    const QMap<QString, QString> cells = SheetCells::read(form.workbookPath());
    EXPECT_EQ(cells.value(u"C2"_s), u"Inventory To Order"_s);
    EXPECT_EQ(cells.value(u"B5"_s), boxes.units.unit2);
}

TEST_P(InventoryReportWindowsTest, TheStockCardRefusesWithoutAnItemAndPrintsTheChosenOne)
{
    TMaterMovone form(*data);
    form.show();
    EXPECT_EQ(form.windowTitle(), u"حركة مادة واحدة"_s);
    EXPECT_EQ(form.period().from, QDate::currentDate());

    // Printing with no item chosen is refused with one message, and no preview opens.
    const Printed refused = print(form);
    ASSERT_EQ(refused.messages.size(), 1);
    EXPECT_TRUE(refused.messages.first().contains(u"Enter Item Name"_s));
    EXPECT_TRUE(refused.title.isEmpty());

    auto* itemBox = child<LookupBox>(form, u"MatNameBox"_s);
    // Typing the box item's unit-2 text and pressing Enter selects that item by its key.
    itemBox->edit()->setText(boxes.units.unit2);
    QTest::keyClick(itemBox->edit(), Qt::Key_Return);
    EXPECT_EQ(form.item(), boxes.guid);
    setPeriod(form, day, day);
    const Printed printed = print(form);
    EXPECT_TRUE(printed.messages.isEmpty()) << printed.messages.join(u'\n').toStdString();
    EXPECT_EQ(printed.title, InventoryReports::stockCardTitle());

    // Showing again clears the chosen item and its box text and puts the period's end back on
    // today.
    form.hide();
    form.show();
    EXPECT_TRUE(form.item().isEmpty());
    EXPECT_TRUE(itemBox->text().isEmpty());
    EXPECT_EQ(form.period().to, QDate::currentDate());
}

TEST_P(InventoryReportWindowsTest, TheSupplierAndMovementWindowsPreviewTheirReports)
{
    const struct
    {
        std::function<QDialog*()> make;
        QString caption;
        std::function<void(QDialog&)> ask;
        // A prefix match is used because the movement preview's title carries its period after the
        // fixed text.
        QString report; // the preview's title, or how it begins
    } cases[] = {
        {[this] { return new TInvetoryForm(*data); }, u"Inventory By Supplier"_s,
         [this](QDialog& form) {
             // The supplier's number finds it.
             auto* supplierBox = child<LookupBox>(form, u"SupplierNameBox"_s);
             // The supplier is looked up by its number, "1", rather than by its name.
             supplierBox->edit()->setText(u"1"_s);
             QTest::keyClick(supplierBox->edit(), Qt::Key_Return);
             EXPECT_EQ(static_cast<TInvetoryForm&>(form).supplier(), supplier);
         },
         InventoryReports::supplierInventoryTitle()},
        {[this] { return new TMaterMoveingP(*data); }, u"حركة المواد"_s,
         [this](QDialog& form) { setPeriod(form, day, day); },
         InventoryReports::itemsMovementTitle()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // The unique_ptr owns the dialog returned by make, so each case's window is destroyed when
        // its iteration ends.
        std::unique_ptr<QDialog> form(c.make());
        form->show();
        EXPECT_EQ(form->windowTitle(), c.caption);
        c.ask(*form);
        const Printed printed = print(*form);
        EXPECT_TRUE(printed.messages.isEmpty()) << printed.messages.join(u'\n').toStdString();
        // The movement's title goes on with its period.
        EXPECT_TRUE(printed.title.startsWith(c.report)) << printed.title.toStdString();
    }
}

// Runs every test in this file once for each parameter the macro supplies.
VX_INSTANTIATE_ENGINE_TESTS(InventoryReportWindowsTest);
