/*
 * Drives the order window through a parameterized invoice-entry fixture that adds one priced item,
 * then exercises it the way a user would. The tests type into its lookup boxes, fill the first
 * grid line from the keyboard and click its buttons, then check the saved and posted rows in the
 * database. `open` must run before any helper that touches `form` or `grid`, because both are set
 * there. Each test builds its own form, and `TearDown` destroys it.
 */
#include "core/documents/Orders.h"
#include "core/setup/HomeFolder.h"
#include "core/setup/ProgramGlobals.h"
#include "core/users/MenuCodes.h"
#include "support/InvoiceEntryFixture.h"
#include "support/KeyboardSteps.h"
#include "support/MessageCatcher.h"
#include "support/ModalSteps.h"
#include "support/UserRows.h"
#include "ui/documents/InvoiceLinesModel.h"
#include "ui/documents/UTalabea.h"
#include "ui/kit/LookupBox.h"
#include "ui/main/UMain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using Col = InvoiceLinesModel::Column;

} // namespace

class OrderWindowTest : public InvoiceEntryFixture, protected LineGridKeys
{
protected:
    void prepareDatabase() override
    {
        InvoiceEntryFixture::prepareDatabase();
        // Code 6001 is the item every single-line test types into the first row.
        aspirin = addPricedItem(u"6001"_s, u"Aspirin"_s, 2);
    }

    void TearDown() override
    {
        // The form was given `*data`, so it is destroyed before the fixture's own teardown runs.
        form.reset();
        InvoiceEntryFixture::TearDown();
    }

    void open(const InvoiceMode& mode)
    {
        form = std::make_unique<TTalabeaForm>(*data, HomeFolder(homePath()), globals, UserFlags{},
                                              mode);
        form->show();
        // The grid is found by its object name; `enterLine` and the keyboard steps act on it.
        grid = form->findChild<InvoiceGridView*>(u"Str"_s);
    }

    QLineEdit* box(const QString& name) { return form->findChild<QLineEdit*>(name); }
    QPushButton* button(const QString& name) { return form->findChild<QPushButton*>(name); }

    // Return in the box triggers the lookup, as it would for a typed name.
    void lookUp(const QString& name, const QString& text)
    {
        box(name)->setText(text);
        QTest::keyClick(box(name), Qt::Key_Return);
    }

    // The item typed into the first row, the quantity typed into its cell.
    void enterLine(const QString& code, const QString& quantity)
    {
        grid->setFocus();
        type(code);
        enter();
        // The cursor is placed on the quantity cell directly rather than relying on where Enter
        // left it after the item code.
        grid->moveTo(0, Col::Quantity);
        type(quantity);
        enter();
    }

    Item aspirin;
    ProgramGlobals globals;
    std::unique_ptr<TTalabeaForm> form;
};

// A purchase order typed from the keyboard is saved without moving stock; loaded again and
// executed, it posts its lines and leaves the list of open orders.
TEST_P(OrderWindowTest, AnOrderIsSavedThenExecuted)
{
    open(InvoiceMode::purchaseOrder());
    EXPECT_EQ(form->windowTitle(), u"طلبية شراء"_s);
    EXPECT_EQ(button(u"TB1"_s)->text(), u"شراء"_s);
    EXPECT_EQ(box(u"TORderNum"_s)->text(), u"1"_s);
    lookUp(u"TSupName"_s, u"مورد"_s);
    lookUp(u"TDepName"_s, u"مستودع 1"_s);
    enterLine(u"6001"_s, u"3"_s);
    // The price comes from the item's stored price, so the label total is 3 × 10 = 30.
    EXPECT_EQ(cell(0, Col::Price), u"10"_s);
    EXPECT_EQ(form->findChild<QLabel*>(u"LTot"_s)->text(), u"30"_s);

    // Saving an order writes its header but no stock movement. The form then clears itself and
    // offers the next order number.
    button(u"Save"_s)->click();
    EXPECT_EQ(rows(u"au00"_s), 1);
    EXPECT_EQ(rows(u"MaterialAmounts00"_s), 0);
    EXPECT_EQ(InvoiceStockQuantity(*data, aspirin.guid, store1), 0);
    EXPECT_TRUE(form->orderGuid().isEmpty());
    EXPECT_FALSE(form->lines().hasItems());
    EXPECT_EQ(box(u"TORderNum"_s)->text(), u"2"_s);

    // `First` reloads the saved order, which is the only open one.
    button(u"First"_s)->click();
    ASSERT_FALSE(form->orderGuid().isEmpty());
    EXPECT_EQ(cell(0, Col::Quantity), u"3"_s);
    button(u"TB1"_s)->click();
    // The posted figure equals the order's 3 × 10 total. Posting also removes the order from the
    // open list and clears the form.
    EXPECT_EQ(posted(aspirin, store1), 30);
    EXPECT_TRUE(mismatches().isEmpty()) << mismatches().join(u'\n').toStdString();
    EXPECT_TRUE(Orders::openOrders(*data, 0).isEmpty());
    EXPECT_TRUE(form->orderGuid().isEmpty());
    // After execution, `First` finds no open order to load.
    button(u"First"_s)->click();
    EXPECT_TRUE(form->orderGuid().isEmpty());
    EXPECT_FALSE(form->lines().hasItems());
}

// Executing needs a loaded order; a refused save leaves everything on screen.
TEST_P(OrderWindowTest, RefusalsLeaveTheWindowAsItWas)
{
    open(InvoiceMode::saleOrder());
    EXPECT_EQ(button(u"TB1"_s)->text(), u"مبيع"_s);
    enterLine(u"6001"_s, u"2"_s);
    MessageCatcher messages;
    // Execute with nothing loaded is refused with a message before any save is attempted.
    button(u"TB1"_s)->click();
    EXPECT_EQ(messages.shown(), QStringList{u"حدد الطلبية"_s});
    // The save is refused because no person was looked up; the grid line must survive the refusal.
    button(u"Save"_s)->click();
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_TRUE(messages.shown()[1].contains(u"ادخل اسم الشخص"_s));
    EXPECT_EQ(rows(u"au00"_s), 0);
    EXPECT_EQ(cell(0, Col::ItemGuid), aspirin.guid);
    EXPECT_EQ(cell(0, Col::Quantity), u"2"_s);
}

// An order holds 999 lines and no current-stock column; its total is not typed into.
TEST_P(OrderWindowTest, AnOrderHoldsNineHundredNinetyNineLines)
{
    open(InvoiceMode::purchaseOrder());
    auto* lines = qobject_cast<InvoiceLinesModel*>(grid->model());
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->rowCount(), 999);
    // The column count stops just before `CurrentStock`, so an order grid never shows that column.
    EXPECT_EQ(lines->columnCount(), int(Col::CurrentStock));
    EntryLine line;
    line.values.item = aspirin.guid;
    // Row 998 is the last valid index. Row 999 is one past the end, and the size check expects it
    // to be ignored.
    lines->setLine(998, line);
    lines->setLine(999, line);
    EXPECT_EQ(lines->lines().size(), 999);
    EXPECT_EQ(cell(998, Col::Number), u"999"_s);
    EXPECT_FALSE(lines->flags(lines->index(0, Col::Total)) & Qt::ItemIsEditable);
}

// An item entered in an order warns about its posted stock in the line's store: the sale side
// about none or too little of it, the purchase side about too much.
TEST_P(OrderWindowTest, EnteringAnItemWarnsAboutItsPostedStock)
{
    const struct
    {
        InvoiceMode mode;
        double stock; // first units bought into store 1 beforehand
        int maximum, minimum;
        QStringList expected;
    } cases[] = {
        {InvoiceMode::saleOrder(), 0, 0, 0, {u"كمية المادة سالبة"_s}},
        {InvoiceMode::saleOrder(), 10, 0, 20, {u"كمية المادة انخفضت عن الحد الادنى"_s}},
        {InvoiceMode::saleOrder(), 10, 5, 20, {}},
        {InvoiceMode::purchaseOrder(), 0, 0, 0, {}},
        {InvoiceMode::purchaseOrder(), 10, 5, 0, {u"كمية المادة تجاوزت الحد الاعلى"_s}},
    };
    // Codes start at 7001, so each case gets a fresh item apart from 6001.
    int code = 7000;
    for (const auto& c : cases) {
        const QString itemCode = QString::number(++code);
        SCOPED_TRACE(itemCode.toStdString());
        const Item item = addPricedItem(itemCode, u"Item "_s + itemCode, 1);
        data->query(u"update mat00 set maxm=?,minm=? where guid=?"_s)
            .bindAll(c.maximum, c.minimum, item.guid)
            .exec();
        // Stock is bought in through a posted purchase only when the case asks for some. Zero
        // leaves the item with nothing posted.
        if (c.stock > 0)
            save(document(InvoiceMode::purchase(), {line(item, 1, c.stock)}));
        // The window is reopened per case, so each item lands in row 0 of an empty grid.
        open(c.mode);
        lookUp(u"TDepName"_s, u"مستودع 1"_s);
        MessageCatcher messages;
        type(itemCode);
        enter();
        EXPECT_EQ(messages.shown(), c.expected);
        EXPECT_EQ(cell(0, Col::ItemGuid), item.guid);
    }
}

// The main window's order entries open the order window of their side, each with its own flag.
TEST_P(OrderWindowTest, TheMainWindowOpensTheOrderWindowOfEachSide)
{
    TMainForm main(HomeFolder(homePath()), *data);
    // Flag 31 alone enables only the purchase-order entry. Flag 32 is added below to enable the
    // sale side.
    main.logIn(addUserWithFlags(*data, {31}), u"user"_s);
    EXPECT_TRUE(main.entry(MenuCode::PurchaseOrder)->isEnabled());
    EXPECT_FALSE(main.entry(MenuCode::SaleOrder)->isEnabled());
    main.logIn(addUserWithFlags(*data, {31, 32}), u"user"_s);
    const std::pair<QString, InvoiceMode> cases[] = {
        {MenuCode::PurchaseOrder, InvoiceMode::purchaseOrder()},
        {MenuCode::SaleOrder, InvoiceMode::saleOrder()},
    };
    for (const auto& [entry, mode] : cases) {
        std::optional<InvoiceMode> opened;
        // The hook runs when the entry's modal opens. It records the window's mode, then rejects
        // the dialog so that `trigger` returns.
        whenModal([&opened](QWidget* modal) {
            if (auto* order = qobject_cast<TTalabeaForm*>(modal)) {
                opened = order->mode();
                static_cast<QDialog*>(order)->done(QDialog::Rejected);
            }
        });
        main.entry(entry)->trigger();
        ASSERT_TRUE(opened.has_value()) << entry.toStdString();
        EXPECT_TRUE(*opened == mode) << entry.toStdString();
    }
}

VX_INSTANTIATE_ENGINE_TESTS(OrderWindowTest);
