#include "core/db/DisplayFormat.h"
#include "core/documents/InvoiceLoader.h"
#include "core/setup/HomeFolder.h"
#include "core/setup/ProgramGlobals.h"
#include "core/users/MenuCodes.h"
#include "support/InvoiceEntryFixture.h"
#include "support/KeyboardSteps.h"
#include "support/ModalSteps.h"
#include "ui/catalogue/UMat.h"
#include "ui/documents/InvoiceGridView.h"
#include "ui/documents/InvoiceLinesModel.h"
#include "ui/documents/URec.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/LookupBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Col = InvoiceLinesModel::Column;

// Closes the next `count` message boxes one after the other, keeping their texts in `shown`.
void closeMessages(QStringList& shown, int count = 1)
{
    whenModal([&shown, count](QWidget* modal) {
        if (auto* message = qobject_cast<TMessageForm*>(modal)) {
            shown << message->copyText();
            message->reject();
        }
        if (count > 1)
            closeMessages(shown, count - 1);
    });
}

} // namespace

class InvoiceWindowTest : public InvoiceEntryFixture, protected LineGridKeys
{
protected:
    void prepareDatabase() override
    {
        InvoiceEntryFixture::prepareDatabase();
        aspirin = addPricedItem(u"6001"_s, u"Aspirin"_s, 2);
    }

    void TearDown() override
    {
        form.reset();
        InvoiceEntryFixture::TearDown();
    }

    void open(const InvoiceMode& mode)
    {
        form =
            std::make_unique<TRecForm>(*data, HomeFolder(homePath()), globals, UserFlags{}, mode);
        form->show();
        grid = form->findChild<InvoiceGridView*>(u"Str"_s);
    }

    QLineEdit* box(const QString& name) { return form->findChild<QLineEdit*>(name); }

    void lookUp(const QString& name, const QString& text)
    {
        box(name)->setText(text);
        QTest::keyClick(box(name), Qt::Key_Return);
    }

    QString total() const { return form->findChild<QLabel*>(u"LTot"_s)->text(); }
    QCheckBox* check(const QString& name) const { return form->findChild<QCheckBox*>(name); }

    void clickSave() { form->findChild<QPushButton*>(u"Save"_s)->click(); }

    Item aspirin;
    ProgramGlobals globals;
    std::unique_ptr<TRecForm> form;
};

// A sale typed from the keyboard alone: code, Enter places the item and goes on to the next row;
// in the quantity cell, quantity, Enter, price, Enter; a code scanned again counts on its line;
// the save posts the stock and starts a new invoice.
TEST_P(InvoiceWindowTest, ASaleIsEnteredFromTheKeyboardAndSaved)
{
    open(InvoiceMode::sale());
    EXPECT_EQ(box(u"TORderNum"_s)->text(), u"1"_s);
    grid->setFocus();
    type(u"6001"_s);
    enter();
    EXPECT_EQ(cursor(), std::make_pair(1, int(Col::Name)));
    EXPECT_EQ(cell(0, Col::Name), u"Aspirin"_s);
    EXPECT_EQ(cell(0, Col::UnitName), u"شريط"_s);
    EXPECT_EQ(cell(0, Col::Price), u"30"_s);
    grid->moveTo(0, Col::Quantity);
    type(u"3"_s);
    enter();
    EXPECT_EQ(cursor(), std::make_pair(0, int(Col::Price)));
    type(u"25"_s);
    enter();
    EXPECT_EQ(cursor(), std::make_pair(1, int(Col::Name)));
    EXPECT_EQ(cell(0, Col::Total), u"75"_s);
    EXPECT_EQ(total(), u"75"_s);

    type(u"6001"_s);
    enter();
    EXPECT_EQ(cell(0, Col::Quantity), u"4"_s);
    EXPECT_EQ(cell(0, Col::Total), u"100"_s);
    EXPECT_TRUE(cell(1, Col::Name).isEmpty());
    EXPECT_EQ(cursor(), std::make_pair(1, int(Col::Name)));

    check(u"CHOp"_s)->setChecked(false);
    type(u"6001"_s);
    enter();
    EXPECT_EQ(cell(1, Col::ItemGuid), aspirin.guid);
    EXPECT_EQ(cell(0, Col::Quantity), u"4"_s);
    EXPECT_EQ(cursor(), std::make_pair(2, int(Col::Name)));
    EXPECT_EQ(total(), u"130"_s);

    // Refused without a party: the message, and everything stays on screen.
    QStringList shown;
    closeMessages(shown);
    clickSave();
    EXPECT_TRUE(shown.join(u' ').contains(u"ادخل اسم الشخص"_s));
    EXPECT_EQ(cell(1, Col::ItemGuid), aspirin.guid);

    lookUp(u"TSupName"_s, u"زبون"_s);
    EXPECT_EQ(form->findChild<LookupBox*>(u"TSupNameBox"_s)->guid(), customer);
    lookUp(u"TDepName"_s, u"مستودع 1"_s);
    QTest::keyClick(grid, Qt::Key_F4);
    EXPECT_TRUE(mismatches().isEmpty()) << mismatches().join(u'\n').toStdString();
    EXPECT_EQ(posted(aspirin, store1), -50);
    EXPECT_EQ(rows(u"au00"_s), 1);
    EXPECT_FALSE(form->lines().hasItems());
    EXPECT_EQ(box(u"TORderNum"_s)->text(), u"2"_s);
    EXPECT_TRUE(box(u"TSupName"_s)->text().isEmpty());
}

// The expiry cell takes no typing; Enter asks for the date and writes it.
TEST_P(InvoiceWindowTest, TheDateDialogWritesTheExpiry)
{
    open(InvoiceMode::purchase());
    grid->setFocus();
    type(u"6001"_s);
    enter();
    grid->moveTo(0, Col::Expiry);
    type(u"5"_s);
    EXPECT_TRUE(cell(0, Col::Expiry).isEmpty());

    const QDate expiry(2027, 6, 30);
    whenModal([expiry](QWidget* modal) {
        modal->findChild<QDateEdit*>()->setDate(expiry);
        modal->findChild<QPushButton*>(u"ok"_s)->click();
    });
    enter();
    EXPECT_EQ(cell(0, Col::Expiry), DisplayFormat::date(expiry));
    EXPECT_EQ(cursor(), std::make_pair(1, int(Col::Name)));

    lookUp(u"TSupName"_s, u"مورد"_s);
    lookUp(u"TDepName"_s, u"مستودع 2"_s);
    clickSave();
    EXPECT_EQ(scalar(db(), u"select vald from pu00"_s).toDate(), expiry);
    EXPECT_TRUE(mismatches().isEmpty()) << mismatches().join(u'\n').toStdString();
    EXPECT_EQ(posted(aspirin, store2), 10);
}

// A stored invoice is shown for editing and saved with only its changes: the line typed into goes
// to the save as changed, the other as unchanged. A document of another kind is refused.
TEST_P(InvoiceWindowTest, AStoredInvoiceIsEditedInTheWindow)
{
    const QString sale =
        save(document(InvoiceMode::sale(), {line(aspirin, 2, 2), line(strips, 1, 4)})).guid;
    const QString purchase = save(document(InvoiceMode::purchase(), {line(aspirin, 1, 5)})).guid;
    open(InvoiceMode::sale());

    QStringList shown;
    closeMessages(shown);
    EXPECT_FALSE(form->loadInvoice(purchase));
    EXPECT_FALSE(shown.isEmpty());

    ASSERT_TRUE(form->loadInvoice(sale));
    EXPECT_EQ(box(u"TSupName"_s)->text(), u"زبون"_s);
    EXPECT_EQ(cell(0, Col::Name), u"Aspirin"_s);
    grid->setFocus();
    grid->moveTo(0, Col::Quantity);
    type(u"3"_s);
    enter();
    const QList<InvoiceLine> shownLines = InvoiceEntry::documentLines(form->lines().lines());
    ASSERT_EQ(shownLines.size(), 2);
    EXPECT_FALSE(shownLines[0].unchanged);
    EXPECT_TRUE(shownLines[1].unchanged);
    clickSave();
    EXPECT_TRUE(mismatches().isEmpty()) << mismatches().join(u'\n').toStdString();
    EXPECT_EQ(posted(aspirin, store1), 5 - 30);
    EXPECT_EQ(posted(strips, store1), -4);
    EXPECT_EQ(rows(u"pu00"_s), 3);
    EXPECT_TRUE(form->invoiceGuid().isEmpty());
}

// The opening stock is numbered -1 and, once saved, stays on screen as stored.
TEST_P(InvoiceWindowTest, TheOpeningStockComesBackAfterItsSave)
{
    open(InvoiceMode::openingStock());
    EXPECT_EQ(box(u"TORderNum"_s)->text(), u"-1"_s);
    EXPECT_FALSE(box(u"TORderNum"_s)->isVisible());
    lookUp(u"TDepName"_s, u"مستودع 1"_s);
    grid->setFocus();
    type(u"6001"_s);
    enter();
    grid->moveTo(0, Col::Quantity);
    type(u"7"_s);
    enter();
    clickSave();

    EXPECT_FALSE(form->invoiceGuid().isEmpty());
    EXPECT_EQ(cell(0, Col::Quantity), u"7"_s);
    EXPECT_FALSE(cell(0, Col::LineGuid).isEmpty());
    EXPECT_EQ(posted(aspirin, store1), 70);
    EXPECT_EQ(scalar(db(), u"select ordernum from au00"_s).toInt(), -1);
}

// While the stock alert panel is shown, a sale warns about the stock; only a quantity the store
// cannot serve keeps the cursor in its cell.
TEST_P(InvoiceWindowTest, AShortQuantityKeepsTheCursorInItsCell)
{
    save(document(InvoiceMode::purchase(), {line(aspirin, 2, 1)}));
    open(InvoiceMode::sale());
    form->setStockAlertsShown(true);
    lookUp(u"TSupName"_s, u"زبون"_s);
    lookUp(u"TDepName"_s, u"مستودع 1"_s);
    type(u"6001"_s);
    enter();
    EXPECT_EQ(cursor(), std::make_pair(1, int(Col::Name)));

    grid->moveTo(0, Col::Quantity);
    QStringList shown;
    closeMessages(shown);
    type(u"2"_s);
    enter();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(u"لا توجد كميات كافية من المادة"_s));
    EXPECT_EQ(cursor(), std::make_pair(0, int(Col::Quantity)));
    type(u"1"_s);
    enter();
    EXPECT_EQ(cursor(), std::make_pair(0, int(Col::Price)));
}

// The insurance share, the expired-goods box and the discount amount set the total.
TEST_P(InvoiceWindowTest, HeaderOptionsDiscountTheInvoice)
{
    open(InvoiceMode::sale());
    grid->setFocus();
    type(u"6001"_s);
    enter();
    auto* total = form->findChild<QLabel*>(u"LTot"_s);
    EXPECT_EQ(total->text(), u"30"_s);

    box(u"TPers"_s)->setText(u"20"_s);
    form->findChild<QCheckBox*>(u"TACH"_s)->setChecked(true);
    EXPECT_EQ(box(u"TDisc"_s)->text(), u"20"_s);
    EXPECT_EQ(total->text(), u"24"_s);
    form->findChild<QCheckBox*>(u"TACH"_s)->setChecked(false);
    EXPECT_TRUE(box(u"TDisc"_s)->text().isEmpty());

    box(u"TPR"_s)->setText(u"5"_s);
    form->findChild<QCheckBox*>(u"CHFinish"_s)->setChecked(true);
    EXPECT_EQ(box(u"TDisc"_s)->text(), u"100"_s);
    EXPECT_EQ(total->text(), u"-5"_s);

    EXPECT_FALSE(box(u"TPayed"_s)->isVisible());
    form->findChild<QComboBox*>(u"CTypePay"_s)->setCurrentIndex(1);
    EXPECT_TRUE(box(u"TPayed"_s)->isVisible());
}

// A scanner reads item after item, each into the next row; an item read again counts on its
// line and leaves the row free for the next one.
TEST_P(InvoiceWindowTest, AScannerReadsItemAfterItem)
{
    const Item bandage = addPricedItem(u"6002"_s, u"Bandage"_s, 1);
    data->query(u"insert into Barcode00(guid,parentGuid,Barcode,num)values(?,?,'777',1)"_s)
        .bindAll(Guid::create(), bandage.guid)
        .exec();
    open(InvoiceMode::sale());
    grid->setFocus();
    for (const QString& scanned : {u"6001"_s, u"777"_s, u"6001"_s}) {
        type(scanned);
        enter();
    }
    EXPECT_EQ(cell(0, Col::ItemGuid), aspirin.guid);
    EXPECT_EQ(cell(0, Col::Quantity), u"2"_s);
    EXPECT_EQ(cell(0, Col::Total), u"60"_s);
    EXPECT_EQ(cell(1, Col::ItemGuid), bandage.guid);
    EXPECT_TRUE(cell(2, Col::Name).isEmpty());
    EXPECT_EQ(cursor(), std::make_pair(2, int(Col::Name)));
    EXPECT_EQ(total(), u"63"_s);
}

// The total follows each key typed in the quantity, price, total and discount cells, before
// Enter; a typed total sets the price.
TEST_P(InvoiceWindowTest, TheTotalFollowsTheKeysOfTheFigures)
{
    open(InvoiceMode::sale());
    grid->setFocus();
    type(u"6001"_s);
    enter();
    ASSERT_EQ(total(), u"30"_s);
    const struct
    {
        int column;
        QString keys, lineTotal, total;
    } steps[] = {
        {Col::Quantity, u"2"_s, u"60"_s, u"60"_s}, {Col::Quantity, u"25"_s, u"750"_s, u"750"_s},
        {Col::Price, u"12"_s, u"300"_s, u"300"_s}, {Col::Discount, u"10"_s, u"300"_s, u"270"_s},
        {Col::Total, u"50"_s, u"50"_s, u"45"_s},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys.toStdString());
        grid->moveTo(0, step.column);
        type(step.keys);
        EXPECT_EQ(cell(0, Col::Total), step.lineTotal);
        EXPECT_EQ(total(), step.total);
        enter();
        EXPECT_EQ(total(), step.total);
    }
    EXPECT_EQ(cell(0, Col::Price), u"2"_s);
}

// With "BarCode" a code that is no item's opens the item card for a new item, even when an item's
// name starts with it; without "BarCode" the same text is a name.
TEST_P(InvoiceWindowTest, AnUnknownCodeOpensTheItemCard)
{
    open(InvoiceMode::sale());
    std::optional<QString> cardCode;
    whenModal([&cardCode](QWidget* modal) {
        if (auto* card = qobject_cast<TMatForm*>(modal)) {
            cardCode = card->findChild<QLineEdit*>(u"TNo"_s)->text();
            card->reject();
        }
    });
    grid->setFocus();
    type(u"Asp"_s);
    enter();
    EXPECT_EQ(cardCode, u"Asp"_s);
    EXPECT_TRUE(cell(0, Col::Name).isEmpty());
    EXPECT_EQ(cursor(), std::make_pair(0, int(Col::Name)));

    check(u"BarCode"_s)->setChecked(false);
    type(u"Asp"_s);
    enter();
    EXPECT_EQ(cell(0, Col::ItemGuid), aspirin.guid);
}

// "اظهار الكميات الحاليه" shows the current stock for the invoice at hand only.
TEST_P(InvoiceWindowTest, CurrentQuantitiesAreHiddenAgainOnANewInvoice)
{
    open(InvoiceMode::sale());
    check(u"CHAmount"_s)->setChecked(true);
    EXPECT_FALSE(grid->isColumnHidden(Col::CurrentStock));
    form->newInvoice();
    EXPECT_FALSE(check(u"CHAmount"_s)->isChecked());
    EXPECT_TRUE(grid->isColumnHidden(Col::CurrentStock));
}

// The navigation buttons walk the mode's invoices, staying at either end; the number lookup shows
// the invoice or, when there is none, an empty invoice without a number.
TEST_P(InvoiceWindowTest, StoredInvoicesAreWalkedAndLookedUpByNumber)
{
    for (const double quantity : {1, 2, 3})
        save(document(InvoiceMode::sale(), {line(aspirin, 1, quantity)}));
    save(document(InvoiceMode::purchase(), {line(aspirin, 1, 9)}));
    open(InvoiceMode::sale());
    const struct
    {
        QString button, number;
    } steps[] = {{u"Last"_s, u"3"_s},  {u"Prior"_s, u"2"_s}, {u"First"_s, u"1"_s},
                 {u"Prior"_s, u"1"_s}, {u"Next"_s, u"2"_s},  {u"Last"_s, u"3"_s},
                 {u"Next"_s, u"3"_s}};
    for (const auto& step : steps) {
        form->findChild<QPushButton*>(step.button)->click();
        EXPECT_EQ(box(u"TORderNum"_s)->text(), step.number) << step.button.toStdString();
        EXPECT_EQ(box(u"QNum"_s)->text(), step.number);
        EXPECT_EQ(cell(0, Col::Quantity), step.number);
    }

    form->newInvoice();
    form->findChild<QPushButton*>(u"Prior"_s)->click();
    EXPECT_EQ(box(u"TORderNum"_s)->text(), u"3"_s); // from a new invoice, the latest one

    lookUp(u"QNum"_s, u"2"_s);
    EXPECT_EQ(box(u"TORderNum"_s)->text(), u"2"_s);
    EXPECT_EQ(cell(0, Col::Quantity), u"2"_s);
    // Arabic-Indic digits, typed as such.
    box(u"QNum"_s)->clear();
    typeText(box(u"QNum"_s), u"١"_s);
    QTest::keyClick(box(u"QNum"_s), Qt::Key_Return);
    EXPECT_EQ(box(u"TORderNum"_s)->text(), u"1"_s);
    lookUp(u"QNum"_s, u"2"_s);
    form->findChild<QPushButton*>(u"Next"_s)->click();
    EXPECT_EQ(box(u"TORderNum"_s)->text(), u"3"_s);
    lookUp(u"QNum"_s, u"9"_s);
    EXPECT_TRUE(form->invoiceGuid().isEmpty());
    EXPECT_TRUE(box(u"TORderNum"_s)->text().isEmpty());
    EXPECT_TRUE(cell(0, Col::Name).isEmpty());
}

// With a party in "بحث حسب الاسم" the buttons walk only that party's invoices.
TEST_P(InvoiceWindowTest, ThePartyFilterNarrowsTheWalk)
{
    const QString other = Guid::create();
    data->query(u"insert into Customer00(guid,Customer,cname,num,nnum)values(?,1,?,'2',2)"_s)
        .bindAll(other, u"سامر"_s)
        .exec();
    save(document(InvoiceMode::sale(), {line(aspirin, 1, 1)}));
    InvoiceDocument second = document(InvoiceMode::sale(), {line(aspirin, 1, 2)});
    second.header.party = other;
    save(second);
    open(InvoiceMode::sale());
    lookUp(u"PartyFilter"_s, u"سامر"_s);
    form->findChild<QPushButton*>(u"First"_s)->click();
    EXPECT_EQ(box(u"TORderNum"_s)->text(), u"2"_s);
    form->findChild<QPushButton*>(u"Last"_s)->click();
    EXPECT_EQ(box(u"TORderNum"_s)->text(), u"2"_s);
}

// Deleting every line of a stored invoice and saving keeps its header; its print then has no
// line to show.
TEST_P(InvoiceWindowTest, AnInvoiceEmptiedOfItsLinesKeepsItsHeader)
{
    const QString sale = save(document(InvoiceMode::sale(), {line(aspirin, 1, 4)})).guid;
    open(InvoiceMode::sale());
    ASSERT_TRUE(form->loadInvoice(sale));
    whenModal([](QWidget* modal) {
        if (auto* question = qobject_cast<TMessageForm*>(modal))
            question->button(MsgButton::Yes)->click();
    });
    grid->setFocus();
    grid->moveTo(0, Col::Name);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_TRUE(cell(0, Col::Name).isEmpty());
    clickSave();
    EXPECT_EQ(rows(u"au00"_s), 1);
    EXPECT_EQ(rows(u"pu00"_s), 0);
    EXPECT_EQ(posted(aspirin, store1), 0);

    ASSERT_TRUE(form->loadInvoice(sale));
    // The print saves first (its done notice fades by itself), then finds no line.
    QString shown;
    std::function<void(QWidget*)> closeMessage = [&](QWidget* modal) {
        if (auto* message = qobject_cast<TMessageForm*>(modal)) {
            shown = message->copyText();
            message->reject();
        } else {
            whenModal(closeMessage);
        }
    };
    whenModal(closeMessage);
    form->findChild<QPushButton*>(u"Print"_s)->click();
    EXPECT_TRUE(shown.contains(u"فاتورة من دون اقلام"_s)) << shown.toStdString();
}

// An invoice written by another module is shown and printed, never changed.
TEST_P(InvoiceWindowTest, AModuleInvoiceIsShownReadOnly)
{
    const QString bill = save(document(InvoiceMode::sale(), {line(aspirin, 1, 4)})).guid;
    data->query(u"update au00 set cguid=?,notes=? where guid=?"_s)
        .bindAll(PseudoParty::Restaurant, u"فاتورة مرحلة من المطعم"_s, bill)
        .exec();
    open(InvoiceMode::sale());
    form->findChild<QPushButton*>(u"First"_s)->click();
    EXPECT_EQ(form->invoiceGuid(), bill);
    EXPECT_EQ(form->readOnlyReason(), u"فاتورة مرحلة من المطعم"_s);
    EXPECT_FALSE(form->findChild<QPushButton*>(u"Save"_s)->isEnabled());
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, Col::Quantity)) & Qt::ItemIsEditable);

    bool previewed = false;
    whenModal([&previewed](QWidget* modal) {
        previewed = modal->inherits("QPrintPreviewDialog");
        modal->close();
    });
    form->findChild<QPushButton*>(u"Print"_s)->click();
    EXPECT_TRUE(previewed);
    EXPECT_EQ(rows(u"pu00"_s), 1);

    form->newInvoice();
    EXPECT_TRUE(form->readOnlyReason().isEmpty());
    EXPECT_TRUE(form->findChild<QPushButton*>(u"Save"_s)->isEnabled());
}

// A further window keeps the mode it was opened with and asks its own question on closing.
TEST_P(InvoiceWindowTest, FurtherWindowsOpenSideBySide)
{
    open(InvoiceMode::purchaseReturn());
    TRecForm* extra = form->openExtraWindow();
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(extra->isExtraWindow());
    EXPECT_FALSE(form->isExtraWindow());
    EXPECT_TRUE(extra->mode() == InvoiceMode::purchaseReturn());
    EXPECT_TRUE(extra->isVisible());
    EXPECT_FALSE(extra->isModal());

    QStringList shown;
    closeMessages(shown);
    static_cast<QDialog*>(extra)->reject();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(u"هل انت متاكد من الخروج"_s));
}

// Each report of the reports button needs the flag of its main window entry.
TEST_P(InvoiceWindowTest, TheReportsButtonFollowsThePermissionFlags)
{
    UserFlags flags;
    flags.set(19, true); // deferred invoices
    form = std::make_unique<TRecForm>(*data, HomeFolder(homePath()), globals, flags,
                                      InvoiceMode::sale());
    auto* reports = form->findChild<QToolButton*>(u"Reports"_s);
    ASSERT_NE(reports, nullptr);
    const auto entry = [&](const QString& name) {
        for (QAction* action : reports->menu()->actions())
            if (action->objectName() == name)
                return action;
        return static_cast<QAction*>(nullptr);
    };
    EXPECT_TRUE(entry(MenuCode::DeferredInvoices)->isEnabled());
    EXPECT_FALSE(entry(MenuCode::ExpiredItems)->isEnabled());
    EXPECT_FALSE(entry(MenuCode::ItemQuantities)->isEnabled());
}

VX_INSTANTIATE_ENGINE_TESTS(InvoiceWindowTest);

TEST(InvoiceLinesModel, RowSevenThousandNineHundredNinetyNineIsTheLastLine)
{
    InvoiceLinesModel model;
    EXPECT_EQ(model.rowCount(), MaxInvoiceLines);
    EntryLine line;
    line.values.item = Guid::create();
    model.setLine(MaxInvoiceLines - 1, line);
    model.setLine(MaxInvoiceLines, line);
    EXPECT_EQ(model.lines().size(), MaxInvoiceLines);
    EXPECT_EQ(model.firstFreeRow(), 0);
    EXPECT_EQ(model.index(MaxInvoiceLines - 1, Col::Number).data().toString(), u"7999"_s);
    model.clearLine(MaxInvoiceLines - 1);
    EXPECT_TRUE(model.lines().isEmpty());
}
