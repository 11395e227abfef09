/*
 * Checks, once per database engine, which money windows the main window and the invoice window
 * open for a user's flags. Each case logs a fresh user into one main window: first a user with no
 * flags, to see the entry disabled, then a user holding only the case's flag, to see it enabled
 * and opening exactly one window. A user holding four of those flags then has the four shortcut
 * buttons enabled. The invoice reports check passes its entry, flag and window triples to a shared
 * helper.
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

// Where the cash, account, profit and sundry windows are opened from: the main window's entries
// and the invoice window's reports button, each for a user holding the entry's flag.
class MoneyWindowEntriesTest : public PaymentsFixture
{
protected:
    // Stores a user holding exactly the given flags in the fixture's data and returns the value
    // that logIn takes as its first argument.
    QString addUser(const QList<int>& flags) { return addUserWithFlags(*data, flags); }

    // Lists the object names of the windows that triggering the action opens, as windowsOpenedBy
    // reports them.
    static QStringList opened(QAction* action) { return windowsOpenedBy(action); }
};

TEST_P(MoneyWindowEntriesTest, TheMainWindowOpensEachWindowForItsFlag)
{
    // Each case pairs a menu entry, the one flag that must enable it, and the object name of the
    // only window it may open.
    const struct
    {
        QString entry;
        int flag;
        const char* window;
    } cases[] = {
        {MenuCode::CashBoxMovement, 20, "TBoxForm"},
        {MenuCode::CashBoxAdjustment, 28, "TUpBox_Form"},
        {MenuCode::PartyAccount, 18, "TAcountPrint_Form"},
        {MenuCode::ProfitReport, 23, "TWininngs_Form"},
        {MenuCode::ExpenseKinds, 7, "TSundres_Form"},
        {MenuCode::SundryInvoices, 16, "TSundres_Pay_Form"},
    };
    TMainForm form(HomeFolder(homePath()), *data);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // Logging in a user without flags before each case shows that the case's flag, and not the
        // previous case's login, enables the entry.
        form.logIn(addUser({}), u"user"_s);
        EXPECT_FALSE(form.entry(c.entry)->isEnabled());
        form.logIn(addUser({c.flag}), u"user"_s);
        // The check stops here because a disabled entry would open nothing and the window
        // comparison below would fail for the wrong reason.
        ASSERT_TRUE(form.entry(c.entry)->isEnabled());
        EXPECT_EQ(opened(form.entry(c.entry)), QStringList{QString::fromLatin1(c.window)});
    }
    // The shortcut buttons share the entries.
    form.logIn(addUser({18, 23, 16, 28}), u"user"_s);
    // The user holds the flags of the party account, profit report, sundry invoices and cash box
    // adjustment cases, and each of these buttons must be enabled for it.
    for (const QString& button : {u"JvTransparentButton3"_s, u"JvTransparentButton5"_s,
                                  u"JvTransparentButton6"_s, u"JvTransparentButton8"_s})
        EXPECT_TRUE(form.findChild<QPushButton*>(button)->isEnabled()) << button.toStdString();
}

TEST_P(MoneyWindowEntriesTest, TheInvoiceReportsOpenTheCashBoxMovementAndTheStatement)
{
    // The invoice window's reports button is checked with the same triples that the main window
    // uses for its cash box movement and party account entries.
    expectInvoiceReportsOpen(*data, homePath(),
                             {
                                 {MenuCode::CashBoxMovement, 20, "TBoxForm"},
                                 {MenuCode::PartyAccount, 18, "TAcountPrint_Form"},
                             });
}

// Instantiates the parameterised tests of this suite, which each TEST_P above needs before it
// runs.
VX_INSTANTIATE_ENGINE_TESTS(MoneyWindowEntriesTest);
