/*
 * Exercises the two bulk price windows and the main-window entries that open them, over one
 * fixture with three items all priced 10. Helpers find named widgets, type into a lookup box and
 * press Enter, and read the guid a LookupBox resolved. The change window is taken through two
 * refused applies to a successful one that closes it. The rescale window is taken from a typed
 * rate, through a declined confirmation, to a successful change that keeps the new rate. The last
 * test checks that each window's entry is enabled by its permission flag and opens that window.
 */
#include "core/catalogue/PriceChanges.h"
#include "core/setup/HomeFolder.h"
#include "core/users/MenuCodes.h"
#include "support/PaymentsFixture.h"
#include "support/PriceChangesFixture.h"
#include "support/UserRows.h"
#include "ui/catalogue/UPrice_Mat2.h"
#include "ui/catalogue/UUpdateDolar.h"
#include "ui/kit/LookupBox.h"
#include "ui/main/UMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

template <typename T> T* child(const QWidget& window, const QString& name)
{
    // A missing widget fails the test through EXPECT but still returns null, so the caller may go
    // on to dereference it.
    T* widget = window.findChild<T*>(name);
    EXPECT_TRUE(widget) << name.toStdString();
    return widget;
}

// Types into a lookup box as the user does, then Enter looks it up.
void typeAndLookUp(const QWidget& window, const QString& name, const QString& text)
{
    QLineEdit* edit = child<QLineEdit>(window, name);
    // Clearing first makes the typed text replace the box's content instead of adding to it.
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

QString keyOf(const QWidget& window, const QString& name)
{
    // The resolved guid lives in the LookupBox named after the line edit with "Box" appended.
    return child<LookupBox>(window, name + u"Box"_s)->guid();
}

} // namespace

// Two companies' items and one without a company, every price 10.
class PriceChangeWindowsTest : public PriceChangesFixture
{
protected:
    void prepareDatabase() override
    {
        PriceChangesFixture::prepareDatabase();
        company = addCategory(u"Pharma"_s, 1);
        // One item in the Pharma company, one in another company and one with no company, so tests
        // can tell which of them a change reached.
        inCompany = addPricedItem(u"Aspirin"_s, company, same(10));
        elsewhere = addPricedItem(u"Vitamin"_s, addCategory(u"Supplies"_s, 2), same(10));
        withoutCompany = addPricedItem(u"Gauze"_s, {}, same(10));
    }

    QString company, inCompany, elsewhere, withoutCompany;
};

TEST_P(PriceChangeWindowsTest, TheChangeWindowRaisesTheCategorysTickedPricesAndCloses)
{
    TPrice_Mat_Form2 window(*data);
    window.show();
    EXPECT_EQ(window.windowTitle(), u"زيادة / انقاص اسعار المواد"_s);
    // A fresh window starts on increase, with E1 enabled and E2 disabled.
    EXPECT_EQ(child<QComboBox>(window, u"CMBox"_s)->currentText(), u"زيادة"_s);
    EXPECT_TRUE(child<QLineEdit>(window, u"E1"_s)->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(window, u"E2"_s)->isEnabled());

    // Choosing a category drops the item chosen before.
    typeAndLookUp(window, u"MatName"_s, u"Aspirin"_s);
    EXPECT_EQ(keyOf(window, u"MatName"_s), inCompany);
    // Picking a category clears both the item text and its resolved guid.
    typeAndLookUp(window, u"CatacgoryName"_s, u"Pharma"_s);
    EXPECT_EQ(keyOf(window, u"CatacgoryName"_s), company);
    EXPECT_TRUE(child<QLineEdit>(window, u"MatName"_s)->text().isEmpty());
    EXPECT_TRUE(keyOf(window, u"MatName"_s).isEmpty());

    // Records the text of each message box shown while it lives, in order.
    ModalWatcher watcher;
    QPushButton* apply = child<QPushButton>(window, u"ApplyButton"_s);
    // The first apply has no percentage and is refused; the second has 2.5 in E2 but no price kind
    // ticked; the third, with CH2 ticked, succeeds.
    apply->click();
    // Choosing R2 is what enables E2.
    child<QRadioButton>(window, u"R2"_s)->click();
    EXPECT_TRUE(child<QLineEdit>(window, u"E2"_s)->isEnabled());
    child<QLineEdit>(window, u"E2"_s)->setText(u"2.5"_s);
    apply->click();
    child<QCheckBox>(window, u"CH2"_s)->setChecked(true);
    apply->click();
    ASSERT_EQ(watcher.seen.size(), 3) << watcher.seen.join(u'\n').toStdString();
    EXPECT_TRUE(watcher.seen[0].contains(PriceChanges::NoPercentageMessage));
    EXPECT_TRUE(watcher.seen[1].contains(PriceChanges::NoKindMessage));
    EXPECT_EQ(watcher.seen[2], u"done"_s);
    // A successful apply closes the window.
    EXPECT_FALSE(window.isVisible());

    // Only the Pharma item changes, and only in price positions four to six, from 10 to 12.5.
    expectPrices(inCompany, {10, 10, 10, 12.5, 12.5, 12.5, 10, 10, 10});
    expectPrices(elsewhere, same(10));
    expectPrices(withoutCompany, same(10));
}

TEST_P(PriceChangeWindowsTest, TheRescaleWindowStartsFromATypedRateThenFromTheKeptOne)
{
    TUpdateDolar_Form window(*data, HomeFolder(homePath()));
    window.show();
    EXPECT_EQ(window.windowTitle(), u"تعديل اسعار حسب الدولار"_s);
    QLineEdit* oldRate = child<QLineEdit>(window, u"TOld"_s);
    QLineEdit* newRate = child<QLineEdit>(window, u"TNew"_s);
    // No rate kept yet: the first one is typed.
    EXPECT_EQ(oldRate->text(), u"0"_s);
    EXPECT_FALSE(oldRate->isReadOnly());
    EXPECT_EQ(newRate->text(), u"0"_s);

    oldRate->setText(u"1500"_s);
    newRate->setText(u"3000"_s);
    typeAndLookUp(window, u"CatacgoryName"_s, u"Pharma"_s);
    QPushButton* change = child<QPushButton>(window, u"ChangeButton"_s);
    {
        // Answering No to the confirmation shows one box and leaves every price as it was.
        ModalWatcher declined(MsgButton::No);
        change->click();
        EXPECT_EQ(declined.seen.size(), 1);
        expectPrices(elsewhere, same(10));
    }
    // With no answer given, the confirmation goes ahead and a "done" notice follows it.
    ModalWatcher watcher;
    change->click();
    ASSERT_EQ(watcher.seen.size(), 2) << watcher.seen.join(u'\n').toStdString();
    EXPECT_TRUE(watcher.seen[0].contains(u"هل انت متأكد من تعديل الاسعار؟"_s));
    EXPECT_EQ(watcher.seen[1], u"done"_s);

    // Going from 1500 to 3000 doubles price positions four to nine from 10 to 20, while the first
    // three stay at 10.
    const PriceChangesFixture::Prices rescaled{10, 10, 10, 20, 20, 20, 20, 20, 20};
    expectPrices(elsewhere, rescaled);
    expectPrices(withoutCompany, rescaled);
    // Only the items outside the chosen Pharma category are rescaled.
    expectPrices(inCompany, same(10));
    // Shown afresh: the new rate is the next old one, kept and no longer typed.
    EXPECT_EQ(oldRate->text(), u"3000"_s);
    EXPECT_TRUE(oldRate->isReadOnly());
    EXPECT_EQ(newRate->text(), u"0"_s);
    EXPECT_TRUE(keyOf(window, u"CatacgoryName"_s).isEmpty());
}

TEST_P(PriceChangeWindowsTest, TheMainWindowOpensEachWindowForItsFlag)
{
    // Each case pairs a menu entry, the permission flag that enables it and the class name of the
    // window it opens.
    const struct
    {
        QString entry;
        int flag;
        const char* window;
    } cases[] = {
        {MenuCode::ItemPriceChange, 43, "TPrice_Mat_Form2"},
        {MenuCode::DollarPriceUpdate, 47, "TUpdateDolar_Form"},
    };
    TMainForm form(HomeFolder(homePath()), *data);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // A user without flags finds the entry disabled; logging in a user holding the flag
        // enables it.
        form.logIn(addUserWithFlags(*data, {}), u"user"_s);
        EXPECT_FALSE(form.entry(c.entry)->isEnabled());
        form.logIn(addUserWithFlags(*data, {c.flag}), u"user"_s);
        ASSERT_TRUE(form.entry(c.entry)->isEnabled());
        EXPECT_EQ(windowsOpenedBy(form.entry(c.entry)), QStringList{QString::fromLatin1(c.window)});
    }
}

VX_INSTANTIATE_ENGINE_TESTS(PriceChangeWindowsTest);
