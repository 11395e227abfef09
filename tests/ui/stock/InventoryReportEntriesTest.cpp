#include "core/setup/HomeFolder.h"
#include "core/users/MenuCodes.h"
#include "support/PaymentsFixture.h"
#include "support/UserRows.h"
#include "ui/main/UMain.h"
#include "ui/stock/UPDay.h"

#include <QAction>
#include <optional>

using namespace Qt::Literals::StringLiterals;

// The main window's entries of the general table, the inventory reports and the stock cards:
// each opens its window once the user may use it; the two general-table entries choose its side.
class InventoryReportEntriesTest : public InvoiceFixture
{
protected:
    struct Opened
    {
        QStringList windows; // classes of the windows shown, and any message
        std::optional<SalesReports::Side> side;
    };

    // What `action` opened, each window closed at once.
    static Opened opened(QAction* action)
    {
        Opened result;
        ModalWatcher watcher;
        watcher.onOther = [&result](QWidget* window) {
            result.windows << QString::fromLatin1(window->metaObject()->className());
            if (auto* table = qobject_cast<TPDay*>(window))
                result.side = table->side();
            window->close();
        };
        action->trigger();
        result.windows = watcher.seen + result.windows;
        return result;
    }
};

TEST_P(InventoryReportEntriesTest, EachEntryOpensItsWindowForTheUsersItAllows)
{
    using Side = SalesReports::Side;
    const struct
    {
        QString entry;
        std::optional<int> flag; // none: no flag governs the entry
        const char* window;
        std::optional<Side> side;
    } cases[] = {
        {MenuCode::GeneralPurchasesReport, 22, "TPDay", Side::Purchases},
        {MenuCode::ComprehensiveSalesReport, {}, "TPDay", Side::Sales},
        {MenuCode::InventoryBySupplier, {}, "TInvetoryForm", {}},
        {MenuCode::InventoryToOrder, {}, "TToOrderForm", {}},
        {MenuCode::SingleItemMovement, {}, "TMaterMovone", {}},
        {MenuCode::AllItemsMovement, {}, "TMaterMoveingP", {}},
    };
    TMainForm form(HomeFolder(homePath()), *data);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        // Most of these entries are hidden in the pharmacy's menus, and a hidden entry cannot be
        // used: shown, it follows its window and flags like any other.
        form.entry(c.entry)->setVisible(true);
        form.logIn(addUserWithFlags(*data, {}), u"user"_s);
        EXPECT_EQ(form.entry(c.entry)->isEnabled(), !c.flag.has_value());
        if (c.flag)
            form.logIn(addUserWithFlags(*data, {*c.flag}), u"user"_s);
        ASSERT_TRUE(form.entry(c.entry)->isEnabled());
        const Opened result = opened(form.entry(c.entry));
        EXPECT_EQ(result.windows, QStringList{QString::fromLatin1(c.window)});
        EXPECT_EQ(result.side, c.side);
    }
}

VX_INSTANTIATE_ENGINE_TESTS(InventoryReportEntriesTest);
