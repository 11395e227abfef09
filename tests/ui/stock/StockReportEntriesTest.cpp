/*
 * Checks where the stock reports are opened from: the main window's menu entries and the invoice
 * window's reports button. For each entry the test logs in a user with no flags and expects the
 * entry to be disabled. It then logs in a user holding only that entry's flag and expects the
 * entry to open exactly the named window class. The quantities entry also has a shortcut button,
 * which must follow its entry. The invoice-window checks go through the shared
 * expectInvoiceReportsOpen helper with three of the entries.
 */
#include "core/setup/HomeFolder.h"
#include "core/setup/ProgramGlobals.h"
#include "core/users/MenuCodes.h"
#include "core/users/Permissions.h"
#include "support/InvoiceReportEntries.h"
#include "support/PaymentsFixture.h"
#include "support/UserRows.h"
#include "ui/documents/URec.h"
#include "ui/main/UMain.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

// Where the stock reports are opened from: the main window's entries and the invoice window's
// reports button, each for a user holding the entry's flag.
class StockReportEntriesTest : public InvoiceFixture
{
protected:
    // Every call adds another user row holding exactly the given flags and returns its key.
    QString addUser(const QList<int>& flags) { return addUserWithFlags(*data, flags); }

    static QStringList opened(QAction* action) { return windowsOpenedBy(action); }
};

TEST_P(StockReportEntriesTest, TheMainWindowOpensEachReportForItsFlag)
{
    // Each case pairs a menu entry with the permission flag that enables it and the class name of
    // the window it must open.
    const struct
    {
        QString entry;
        int flag;
        const char* window;
    } cases[] = {
        {MenuCode::ItemQuantities, 17, "TAmountsPrintForm"},
        {MenuCode::ItemMovement, 29, "TMovMat_Form"},
        {MenuCode::DamagedItems, 54, "TRep_Coropted"},
        {MenuCode::NegativeQuantities, 55, "TNegativeAmount_Form"},
        {MenuCode::QuantitiesToExcel, 56, "TExcelAmount_Form"},
        {MenuCode::YearlySalesReport, 21, "TYearRepForm"},
        {MenuCode::MostLeastMovedItems, 26, "TMaxMovement_Form"},
    };
    TMainForm form(HomeFolder(homePath()), *data);
    // The quantities shortcut button, checked against each entry's state.
    auto* quantitiesButton = form.findChild<QPushButton*>(u"JvTransparentButton2"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // Logging in a user with no flags must leave the entry disabled before the user holding
        // the flag logs in.
        form.logIn(addUser({}), u"user"_s);
        EXPECT_FALSE(form.entry(c.entry)->isEnabled());
        form.logIn(addUser({c.flag}), u"user"_s);
        ASSERT_TRUE(form.entry(c.entry)->isEnabled());
        // The quantities' shortcut button shares its entry.
        EXPECT_EQ(quantitiesButton->isEnabled(), c.entry == MenuCode::ItemQuantities);
        // Triggering the entry must open exactly one window, of the named class.
        EXPECT_EQ(opened(form.entry(c.entry)), QStringList{QString::fromLatin1(c.window)});
    }
}

TEST_P(StockReportEntriesTest, TheInvoiceReportsOpenTheQuantitiesTheMovementAndTheDamagedItems)
{
    // The invoice window's reports button must open these three reports, each for a user holding
    // its flag.
    expectInvoiceReportsOpen(*data, homePath(),
                             {
                                 {MenuCode::ItemQuantities, 17, "TAmountsPrintForm"},
                                 {MenuCode::ItemMovement, 29, "TMovMat_Form"},
                                 {MenuCode::DamagedItems, 54, "TRep_Coropted"},
                             });
}

// Runs every test in this file once for each parameter the macro supplies.
VX_INSTANTIATE_ENGINE_TESTS(StockReportEntriesTest);
