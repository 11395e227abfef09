/*
 * Checks the printed stock report windows: the quantities window and the two movement windows, the
 * item movement window and the damaged-items window. The tests type into their lookup boxes and
 * press Enter, then check the key and text each box holds and the request the window builds from
 * them. Pressing "طباعة" must open a preview with the report's title and at least one page and
 * show no message. A hide and show must empty the boxes again. One test drives the Ctrl+Alt+M
 * shortcut that shows or hides the movement window's user box.
 */
#include "core/stock/MovementReports.h"
#include "core/stock/QuantityReports.h"
#include "support/PaymentsFixture.h"
#include "support/UserRows.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/ReportPreview.h"
#include "ui/stock/UAmountsPrint.h"
#include "ui/stock/UMovMat.h"
#include "ui/stock/URepCoropted.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

// The printed stock reports' windows over the invoice shop and one category: what their boxes look
// up, what "طباعة" asks for and shows, and what each show resets.
class PrintedStockReportWindowsTest : public InvoiceFixture
{
protected:
    void prepareDatabase() override
    {
        // The base data comes first; one category numbered 7 is then added so the CatName lookup
        // can find it by typing "7".
        InvoiceFixture::prepareDatabase();
        data->query(u"insert into Category00(guid,cname,cnum,nnum)values(?,?,?,?)"_s)
            .bindAll(category, u"مسكنات"_s, u"7"_s, 7)
            .exec();
    }

    // Lookup boxes are named after their line edit with "Box" appended. The result is null when no
    // such box exists, and the movement test relies on that.
    static LookupBox* box(QWidget* form, const QString& name)
    {
        return form->findChild<LookupBox*>(name + u"Box"_s);
    }

    // Types `text` into the box and presses Enter.
    static void lookUp(QWidget* form, const QString& name, const QString& text)
    {
        // The line edit is found by its own name. An ASSERT failure here returns only from this
        // helper, not from the test.
        auto* edit = form->findChild<QLineEdit*>(name);
        ASSERT_TRUE(edit) << name.toStdString();
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    struct Printed
    {
        QString title; // the preview's
        int pages = 0;
        QStringList messages;
    };

    // What "طباعة" showed; the preview is closed at once.
    static Printed print(QWidget* form)
    {
        Printed printed;
        ModalWatcher watcher;
        watcher.onOther = [&printed](QWidget* modal) {
            if (auto* preview = qobject_cast<TReportPreview*>(modal)) {
                printed.title = preview->windowTitle();
                // The page count comes from the preview's QPrintPreviewWidget; each print test
                // expects at least one page.
                printed.pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
            }
            modal->close();
        };
        form->findChild<QPushButton*>(u"PrintButton"_s)->click();
        printed.messages = watcher.seen;
        return printed;
    }

    // Hiding and showing again makes the window go through its show handling a second time, which
    // is where the tests expect the resets.
    static void showAgain(QWidget* form)
    {
        form->hide();
        form->show();
    }

    QString category = Guid::create();
};

// Lookups run in order on one window, so a later lookup in the same box replaces the earlier one;
// the request checked afterwards holds store 2, strips and the category.
TEST_P(PrintedStockReportWindowsTest, TheQuantitiesWindowLooksUpItsBoxesAndPrints)
{
    TAmountsPrintForm form(*data);
    form.show();
    EXPECT_EQ(form.windowTitle(), u"كميات المواد"_s);

    const struct
    {
        QString box;
        QString typed;
        QString guid;
        QString shown;
    } lookups[] = {
        {u"DepotName"_s, u"مستودع 2"_s, store2, u"مستودع 2"_s},
        {u"MatName"_s, u"لا شيء"_s, QString(), QString()}, // nothing found empties the box
        {u"MatName"_s, boxes.units.unit2, boxes.guid, u"مادة علبة"_s}, // the item's code
        {u"MatName"_s, u"مادة ش"_s, strips.guid, u"مادة شريط"_s},      // a name's start
        {u"CatName"_s, u"7"_s, category, u"مسكنات"_s},                 // a category's number
    };
    for (const auto& c : lookups) {
        SCOPED_TRACE(c.typed.toStdString());
        lookUp(&form, c.box, c.typed);
        // A lookup that finds nothing leaves both the key and the text empty instead of keeping
        // the earlier choice.
        EXPECT_EQ(box(&form, c.box)->guid(), c.guid);
        EXPECT_EQ(box(&form, c.box)->text(), c.shown);
    }
    const QuantityReports::Request asked = form.request();
    EXPECT_EQ(asked.store, store2);
    EXPECT_EQ(asked.item, strips.guid);
    EXPECT_EQ(asked.category, category);

    const Printed printed = print(&form);
    EXPECT_TRUE(printed.messages.isEmpty()) << printed.messages.join(u'\n').toStdString();
    EXPECT_EQ(printed.title, QuantityReports::title());
    EXPECT_GE(printed.pages, 1);

    // After showing again, all three boxes are empty in both text and key.
    showAgain(&form);
    for (const QString& name : {u"DepotName"_s, u"MatName"_s, u"CatName"_s}) {
        EXPECT_TRUE(box(&form, name)->text().isEmpty()) << name.toStdString();
        EXPECT_TRUE(box(&form, name)->guid().isEmpty()) << name.toStdString();
    }
}

TEST_P(PrintedStockReportWindowsTest, EachMovementWindowAsksForItsKindAndPrintsItsReport)
{
    const struct
    {
        std::function<MovementReportForm*()> make;
        QString caption;
        MovementReports::Kind kind;
        // Only the item movement window has a user box, so box() returns null for the
        // damaged-items window.
        bool userBox;
    } cases[] = {
        {[this] { return new TMovMat_Form(*data); }, u"حركة المادة"_s,
         MovementReports::Kind::Movement, true},
        {[this] { return new TRep_Coropted(*data); }, u"تقارير  بالمواد التالفة"_s,
         MovementReports::Kind::Damaged, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        std::unique_ptr<MovementReportForm> form(c.make());
        form->show();
        EXPECT_EQ(form->windowTitle(), c.caption);
        EXPECT_EQ(box(form.get(), u"UserName"_s) != nullptr, c.userBox);
        for (const QString& name : {u"FromD"_s, u"ToD"_s})
            EXPECT_EQ(form->findChild<QDateEdit*>(name)->date(), QDate::currentDate());
        // "." is the item caption before any item is chosen.
        EXPECT_EQ(form->itemCaption(), u"."_s);

        lookUp(form.get(), u"MatName"_s, strips.units.unit2);
        lookUp(form.get(), u"DepotName"_s, u"مستودع 1"_s);
        const MovementReports::Request asked = form->request();
        EXPECT_TRUE(asked.kind == c.kind);
        EXPECT_EQ(asked.item, strips.guid);
        EXPECT_EQ(asked.store, store1);
        // The user box is hidden when the window opens, so the request carries no user.
        EXPECT_TRUE(asked.user.isEmpty());
        EXPECT_EQ(asked.period.from, QDate::currentDate());
        EXPECT_EQ(form->itemCaption(), u"مادة شريط"_s);

        const Printed printed = print(form.get());
        EXPECT_TRUE(printed.messages.isEmpty()) << printed.messages.join(u'\n').toStdString();
        EXPECT_EQ(printed.title, MovementReports::title(c.kind));
        EXPECT_GE(printed.pages, 1);

        // The start date is moved off today so the check after showing again can see it put back,
        // unlike the item and store, which are only cleared.
        form->findChild<QDateEdit*>(u"FromD"_s)->setDate(day);
        showAgain(form.get());
        EXPECT_TRUE(form->request().item.isEmpty());
        EXPECT_TRUE(form->request().store.isEmpty());
        EXPECT_EQ(form->request().period.from, QDate::currentDate());
        EXPECT_EQ(form->itemCaption(), u"."_s);
    }
}

TEST_P(PrintedStockReportWindowsTest, CtrlAltMShowsTheUserBoxAndHidingItDropsTheUser)
{
    // A user holding no flags, looked up below by typing the start of its name.
    const QString user = addUserWithFlags(*data, {});
    TMovMat_Form form(*data);
    form.show();
    // Key shortcuts reach the form only once its window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* label = form.findChild<QLabel*>(u"UserLabel"_s);
    // The label and the box must always be shown or hidden together; the helper checks that on
    // every call.
    const auto userBoxShown = [&] {
        EXPECT_EQ(label->isVisible(), box(&form, u"UserName"_s)->isVisible());
        return box(&form, u"UserName"_s)->isVisible();
    };
    const auto toggle = [&] {
        QTest::keyClick(&form, Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
    };
    EXPECT_FALSE(userBoxShown());

    toggle();
    ASSERT_TRUE(userBoxShown());
    // "us" finds the user whose name is "user", and the request then carries that user's key.
    lookUp(&form, u"UserName"_s, u"us"_s);
    EXPECT_EQ(box(&form, u"UserName"_s)->text(), u"user"_s);
    EXPECT_EQ(form.request().user, user);

    // Hiding the box drops the chosen user from the request, and showing it again brings back an
    // empty box.
    toggle();
    EXPECT_FALSE(userBoxShown());
    EXPECT_TRUE(form.request().user.isEmpty());
    toggle();
    EXPECT_TRUE(userBoxShown());
    EXPECT_TRUE(box(&form, u"UserName"_s)->text().isEmpty());

    // Each show starts with the user box hidden and empty.
    lookUp(&form, u"UserName"_s, u"us"_s);
    // A user is chosen before showing again, to check that the new showing hides the box and drops
    // the user.
    showAgain(&form);
    EXPECT_FALSE(userBoxShown());
    EXPECT_TRUE(form.request().user.isEmpty());
}

// Runs every test in this file once for each parameter the macro supplies.
VX_INSTANTIATE_ENGINE_TESTS(PrintedStockReportWindowsTest);
