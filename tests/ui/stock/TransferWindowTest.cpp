#include "core/documents/Transfers.h"
#include "core/setup/HomeFolder.h"
#include "core/setup/ProgramGlobals.h"
#include "core/users/MenuCodes.h"
#include "support/InvoiceEntryFixture.h"
#include "support/PaymentsFixture.h"
#include "support/UserRows.h"
#include "ui/kit/KeyboardGridView.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/SearchListModel.h"
#include "ui/kit/USearchG.h"
#include "ui/main/UMain.h"
#include "ui/stock/TransferLinesModel.h"
#include "ui/stock/UTrans.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using Col = TransferLinesModel::Column;

// Chooses the row named `name` in the pick list; an empty name leaves the list.
void pick(TSearchForm& list, const QString& name)
{
    for (int row = 0; row < list.model().rowCount(); ++row) {
        if (!name.isEmpty() && list.model().pickRow(row).name() == name) {
            list.grid()->setCurrentIndex(list.model().index(row, 0));
            QTest::keyClick(list.grid(), Qt::Key_Return);
            return;
        }
    }
    list.reject();
}

} // namespace

class TransferWindowTest : public InvoiceEntryFixture
{
protected:
    void prepareDatabase() override
    {
        InvoiceEntryFixture::prepareDatabase();
        // Default units: a strip (10 pieces) of aspirin, a piece of brufen; a box holds 100.
        aspirin = addPricedItem(u"6001"_s, u"Aspirin"_s, 2);
        brufen = addPricedItem(u"6002"_s, u"Brufen"_s, 1);
    }

    void TearDown() override
    {
        form.reset();
        InvoiceEntryFixture::TearDown();
    }

    void open()
    {
        form = std::make_unique<TTrans_Form>(*data, globals);
        form->show();
        grid = form->grid();
    }

    QLineEdit* box(const QString& name) { return form->findChild<QLineEdit*>(name); }
    QPushButton* button(const QString& name) { return form->findChild<QPushButton*>(name); }

    void lookUp(const QString& name, const QString& text)
    {
        box(name)->setText(text);
        QTest::keyClick(box(name), Qt::Key_Return);
    }

    QString storeKey(const QString& name)
    {
        return form->findChild<LookupBox*>(name + u"Box"_s)->guid();
    }

    // Keys go to the cell editor once typing has opened it.
    QWidget* keyTarget() const
    {
        QWidget* editor = grid->indexWidget(grid->currentIndex());
        return editor ? editor : grid;
    }

    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(keyTarget(), char(c.toLatin1()));
    }

    // Enter, and the step the grid hands it to.
    void enter()
    {
        QTest::keyClick(keyTarget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    void goTo(int row, int column)
    {
        grid->setFocus();
        grid->moveTo(row, column);
    }

    std::pair<int, int> cursor() const
    {
        return {grid->currentIndex().row(), grid->currentIndex().column()};
    }

    QString cell(int row, int column) const
    {
        return grid->model()->index(row, column).data().toString();
    }

    static void answerPickList(ModalWatcher& watcher, const QString& name)
    {
        watcher.onOther = [name](QWidget* window) {
            if (auto* list = qobject_cast<TSearchForm*>(window))
                pick(*list, name);
            else
                window->close();
        };
    }

    static TransferLine line(const Item& item, int unit, double quantity)
    {
        return {{}, item.guid, item.units.guid(unit), QString::number(quantity), {}};
    }

    QString storeTransfer(const QList<TransferLine>& lines)
    {
        return Transfers::save(*data, {{}, store1, store2, day, {}, lines}, {}).guid;
    }

    QStringList lineKeys()
    {
        QStringList keys;
        DbQuery query = data->query(u"select guid from Pu00Trans order by num"_s);
        query.exec();
        while (query.next())
            keys << query.guid(0);
        return keys;
    }

    void expectStock(const Item& item, double moved)
    {
        EXPECT_EQ(posted(item, store1), -moved);
        EXPECT_EQ(posted(item, store2), moved);
    }

    void expectStockAsDocuments()
    {
        EXPECT_TRUE(mismatches().isEmpty()) << mismatches().join(u'\n').toStdString();
    }

    Item aspirin;
    Item brufen;
    ProgramGlobals globals;
    std::unique_ptr<TTrans_Form> form;
    KeyboardGridView* grid = nullptr;
};

// Stores, item code, quantity and unit typed from the keyboard alone; the save moves the stock
// and starts a new transfer.
TEST_P(TransferWindowTest, ATransferIsEnteredFromTheKeyboardAndSaved)
{
    open();
    EXPECT_EQ(form->windowTitle(), u"مناقلة"_s);
    EXPECT_EQ(form->findChild<QDateEdit*>(u"TransDate"_s)->date(), QDate::currentDate());
    lookUp(u"TDepName1"_s, u"مستودع 1"_s);
    lookUp(u"TDepName2"_s, u"مستودع 2"_s);
    EXPECT_EQ(storeKey(u"TDepName1"_s), store1);
    EXPECT_EQ(storeKey(u"TDepName2"_s), store2);
    EXPECT_EQ(cursor(), std::make_pair(0, int(Col::Name)));

    type(u"6001"_s);
    enter();
    EXPECT_EQ(cursor(), std::make_pair(0, int(Col::Quantity)));
    EXPECT_EQ(cell(0, Col::Name), u"Aspirin"_s);
    EXPECT_EQ(cell(0, Col::UnitName), u"شريط"_s);
    type(u"3a."_s); // the quantity takes digits and the point only
    type(u"5"_s);
    enter();
    EXPECT_EQ(cell(0, Col::Quantity), u"3.5"_s);
    EXPECT_EQ(cursor(), std::make_pair(0, int(Col::UnitName)));
    type(u"7"_s); // the unit is only chosen from the list
    EXPECT_EQ(cell(0, Col::UnitName), u"شريط"_s);
    EXPECT_EQ(cursor(), std::make_pair(0, int(Col::UnitName)));

    ModalWatcher watcher;
    answerPickList(watcher, u"علبة"_s);
    enter();
    EXPECT_EQ(cell(0, Col::UnitName), u"علبة"_s);
    EXPECT_EQ(cursor(), std::make_pair(0, int(Col::Notes)));
    enter();
    EXPECT_EQ(cursor(), std::make_pair(1, int(Col::Name)));

    button(u"Save"_s)->click();
    EXPECT_EQ(watcher.seen, QStringList{u"done"_s});
    expectStock(aspirin, 350);
    expectStockAsDocuments();
    EXPECT_EQ(rows(u"Au00Trans"_s), 1);
    EXPECT_EQ(rows(u"au00"_s), 2);
    EXPECT_TRUE(form->transferGuid().isEmpty());
    EXPECT_TRUE(box(u"TDepName1"_s)->text().isEmpty());
    EXPECT_FALSE(form->lines().line(0).hasItem());
}

// A stored transfer is edited in place: a changed quantity and a line typed after an empty row
// leave the stored lines with their keys, and the stock moves by the difference.
TEST_P(TransferWindowTest, AnEditedTransferKeepsItsStoredLines)
{
    storeTransfer({line(aspirin, 1, 5), line(brufen, 1, 2)});
    const QStringList stored = lineKeys();
    open();
    button(u"First"_s)->click();
    ASSERT_FALSE(form->transferGuid().isEmpty());
    EXPECT_EQ(box(u"TDepName1"_s)->text(), u"مستودع 1"_s);
    EXPECT_EQ(cell(0, Col::Name), u"Aspirin"_s);
    EXPECT_EQ(cell(0, Col::LineKey), stored[0]);
    EXPECT_EQ(cell(1, Col::LineKey), stored[1]);

    goTo(0, Col::Quantity);
    type(u"7"_s);
    enter();
    goTo(3, Col::Name);
    type(u"6002"_s);
    enter();
    type(u"4"_s);
    enter();
    EXPECT_TRUE(cell(3, Col::LineKey).isEmpty());

    ModalWatcher watcher;
    button(u"Save"_s)->click();
    EXPECT_EQ(watcher.seen, QStringList{u"done"_s});
    const QStringList saved = lineKeys();
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved.first(2), stored);
    expectStock(aspirin, 7);
    expectStock(brufen, 6);
    expectStockAsDocuments();

    button(u"First"_s)->click();
    EXPECT_EQ(cell(0, Col::Quantity), u"7"_s);
    EXPECT_EQ(cell(2, Col::LineKey), saved[2]);
}

// A line leaves the transfer by the Delete key, once the question is answered Yes, or by an item
// lookup that finds nothing in its row; the save gives both stores its stock back.
TEST_P(TransferWindowTest, LinesTakenOffTheGridAreDeletedWithTheirStock)
{
    storeTransfer({line(aspirin, 1, 5), line(brufen, 1, 2), line(aspirin, 2, 1)});
    open();
    button(u"First"_s)->click();

    for (const MsgButton answer : {MsgButton::No, MsgButton::Yes}) {
        ModalWatcher watcher(answer);
        goTo(0, Col::Name);
        QTest::keyClick(grid, Qt::Key_Delete);
        ASSERT_EQ(watcher.seen.size(), 1);
        EXPECT_TRUE(watcher.seen[0].contains(u"هل تريد حذف سطر المادة  Aspirin"_s));
        EXPECT_EQ(form->lines().line(0).hasItem(), answer == MsgButton::No);
    }
    EXPECT_TRUE(cell(0, Col::LineKey).isEmpty());

    goTo(1, Col::Name);
    type(u"999"_s);
    enter();
    EXPECT_TRUE(cell(1, Col::Name).isEmpty());
    EXPECT_TRUE(cell(1, Col::LineKey).isEmpty());

    ModalWatcher watcher;
    button(u"Save"_s)->click();
    EXPECT_EQ(watcher.seen, QStringList{u"done"_s});
    EXPECT_EQ(rows(u"Pu00Trans"_s), 1);
    EXPECT_EQ(rows(u"pu00"_s), 2);
    expectStock(aspirin, 10);
    expectStock(brufen, 0);
    expectStockAsDocuments();
}

// A refused save shows why and leaves the window as it was, with nothing written.
TEST_P(TransferWindowTest, TheSameStoreTwiceIsRefused)
{
    open();
    lookUp(u"TDepName1"_s, u"مستودع 1"_s);
    lookUp(u"TDepName2"_s, u"مستودع 1"_s);
    type(u"6001"_s);
    enter();

    ModalWatcher watcher;
    button(u"Save"_s)->click();
    ASSERT_EQ(watcher.seen.size(), 1);
    EXPECT_TRUE(watcher.seen[0].contains(u"لا يسمح بالمناقلة ضمن نفس المستودع"_s));
    EXPECT_EQ(rows(u"Au00Trans"_s), 0);
    EXPECT_EQ(rows(u"au00"_s), 0);
    EXPECT_EQ(cell(0, Col::ItemKey), aspirin.guid);
    EXPECT_EQ(storeKey(u"TDepName2"_s), store1);
}

// The buttons walk the transfers by number, staying at either end; the number box finds one,
// in Arabic-Indic digits too, and a number without a transfer starts a new one.
TEST_P(TransferWindowTest, TransfersAreWalkedAndFoundByNumber)
{
    for (const double quantity : {1, 2, 3})
        storeTransfer({line(aspirin, 1, quantity)});
    open();
    const struct
    {
        QString button, number;
    } steps[] = {{u"Prior"_s, u"3"_s}, {u"Prior"_s, u"2"_s}, {u"First"_s, u"1"_s},
                 {u"Prior"_s, u"1"_s}, {u"Last"_s, u"3"_s},  {u"Next"_s, u"3"_s}};
    for (const auto& step : steps) {
        button(step.button)->click();
        EXPECT_EQ(box(u"QNum"_s)->text(), step.number) << step.button.toStdString();
        EXPECT_EQ(cell(0, Col::Quantity), step.number);
    }

    lookUp(u"QNum"_s, u"٢"_s);
    EXPECT_EQ(cell(0, Col::Quantity), u"2"_s);
    lookUp(u"QNum"_s, u"9"_s);
    EXPECT_TRUE(form->transferGuid().isEmpty());
    EXPECT_TRUE(cell(0, Col::Name).isEmpty());
}

// A transfer whose mirrored documents a carry-over removed is shown, never changed.
TEST_P(TransferWindowTest, ACarriedOverTransferIsShownReadOnly)
{
    storeTransfer({line(aspirin, 1, 5)});
    data->query(u"delete from pu00"_s).exec();
    data->query(u"delete from au00"_s).exec();
    open();
    button(u"First"_s)->click();
    EXPECT_FALSE(form->readOnlyReason().isEmpty());
    auto* notice = form->findChild<QLabel*>(u"ReadOnlyNotice"_s);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains(form->readOnlyReason()));
    EXPECT_FALSE(button(u"Save"_s)->isEnabled());
    EXPECT_FALSE(box(u"TDepName1"_s)->isEnabled());
    EXPECT_FALSE(grid->model()->index(0, Col::Quantity).flags().testFlag(Qt::ItemIsEditable));

    ModalWatcher watcher;
    goTo(0, Col::Name);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_TRUE(watcher.seen.isEmpty());
    EXPECT_EQ(cell(0, Col::Name), u"Aspirin"_s);

    button(u"New"_s)->click();
    EXPECT_TRUE(button(u"Save"_s)->isEnabled());
    EXPECT_FALSE(notice->isVisible());
}

// The entry is hidden unless the installation shows it, and its permission flag governs it.
TEST_P(TransferWindowTest, TheMenuEntryNeedsTheSettingAndItsFlag)
{
    {
        TMainForm main(HomeFolder(homePath()), *data);
        EXPECT_FALSE(main.entry(MenuCode::StoreTransfer)->isVisible());
    }
    QSettings(HomeFolder(homePath()).optionsFile(), QSettings::IniFormat)
        .setValue(u"Setup/ShowTransfers"_s, 1);
    TMainForm main(HomeFolder(homePath()), *data);
    QAction* entry = main.entry(MenuCode::StoreTransfer);
    EXPECT_TRUE(entry->isVisible());
    main.logIn(addUserWithFlags(*data, {}), u"user"_s);
    EXPECT_FALSE(entry->isEnabled());
    main.logIn(addUserWithFlags(*data, {30}), u"user"_s);
    ASSERT_TRUE(entry->isEnabled());
    EXPECT_EQ(windowsOpenedBy(entry), QStringList{u"TTrans_Form"_s});
}

VX_INSTANTIATE_ENGINE_TESTS(TransferWindowTest);
