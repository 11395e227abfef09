/*
 * Drives the TMatForm item card through its named child widgets, with each parameterized test
 * instantiated by VX_INSTANTIATE_ENGINE_TESTS. Before each test the fixture inserts one category
 * row whose guid is kept in `company`. open() builds the form over the fixture database and home
 * folder, and TearDown destroys it before the base fixture tears down. One test loads items by
 * code or by barcode from the QNum box and checks that an unknown value empties the card. The
 * other creates an item for an invoice, sees the save refused without a name, then saves and reads
 * the stored item back.
 */
#include "core/catalogue/ItemStore.h"
#include "core/db/Guid.h"
#include "core/db/Numbering.h"
#include "core/setup/HomeFolder.h"
#include "support/EngineTest.h"
#include "ui/catalogue/ItemCardGridModel.h"
#include "ui/catalogue/UMat.h"
#include "ui/kit/ArDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

class ItemCardTest : public SchemaEngineTest
{
protected:
    void prepareDatabase() override
    {
        SchemaEngineTest::prepareDatabase();
        // The category's guid is kept so tests can set it on items and compare it with what gets
        // stored.
        company = Guid::create();
        data->query(u"insert into Category00(guid,cname,cnum,nnum)values(?,'Pharma Co','7',7)"_s)
            .bind(company)
            .exec();
    }

    void TearDown() override
    {
        // Destroys the form while the database it was built over is still in place.
        form.reset();
        SchemaEngineTest::TearDown();
    }

    void open(const ItemCardRequest& request)
    {
        form = std::make_unique<TMatForm>(*data, HomeFolder(homePath()), request);
        form->show();
    }

    QLineEdit* box(const QString& name) { return form->findChild<QLineEdit*>(name); }

    // Clicks `button` and answers the message box it opens; returns the box's text.
    QString clickAndCloseMessage(QPushButton* button)
    {
        QString shown;
        // The zero-delay timer fires inside the message box's own modal event loop, so the box is
        // read and rejected while click() is still running.
        QTimer::singleShot(0, [&shown] {
            if (auto* message = qobject_cast<TMessageForm*>(QApplication::activeModalWidget())) {
                shown = message->copyText();
                message->reject();
            }
        });
        button->click();
        return shown;
    }

    QString company;
    std::unique_ptr<TMatForm> form;
};

TEST_P(ItemCardTest, EnterInTheCodeBoxLoadsTheItemByCodeOrBarcode)
{
    Item item = ItemStore::newItem();
    item.code = u"77"_s;
    item.name = u"Aspirin"_s;
    item.categoryGuid = company;
    item.units[0].name = u"علبة"_s;
    // One barcode entry with only its second field set, so the item can be found by 6221 as well
    // as by its code 77.
    item.barcodes = {{{}, u"6221"_s, {}, {}, {}}};
    ItemStore::save(*data, item);
    open({});

    // 6221 is the barcode, not the code, so finding Aspirin here shows that Enter also searches
    // barcodes.
    box(u"QNum"_s)->setText(u"6221"_s);
    QTest::keyClick(box(u"QNum"_s), Qt::Key_Return);
    EXPECT_EQ(box(u"TName"_s)->text(), u"Aspirin"_s);
    EXPECT_EQ(box(u"TNo"_s)->text(), u"77"_s);
    EXPECT_EQ(box(u"ConMatName"_s)->text(), u"Pharma Co"_s);
    EXPECT_EQ(box(u"TU1"_s)->text(), u"علبة"_s);
    const auto* barcodes = form->findChild<QTableView*>(u"Strbarcode"_s)->model();
    EXPECT_EQ(barcodes->index(0, 0).data().toString(), u"6221"_s);

    // An unknown value clears the name and the barcode grid and proposes the next free item code
    // from nextItemCode.
    box(u"QNum"_s)->setText(u"nothing"_s);
    QTest::keyClick(box(u"QNum"_s), Qt::Key_Return);
    EXPECT_TRUE(box(u"TName"_s)->text().isEmpty());
    EXPECT_EQ(box(u"TNo"_s)->text(), nextItemCode(*data));
    EXPECT_TRUE(barcodes->index(0, 0).data().toString().isEmpty());
}

TEST_P(ItemCardTest, SavingFromTheWindowHandsTheNewItemBack)
{
    ItemCardRequest request;
    // With this purpose the requested code is shown in TNo and kept for the new item.
    request.purpose = ItemCardRequest::Purpose::CreateForInvoice;
    request.code = u"6290001"_s;
    open(request);
    EXPECT_EQ(box(u"TNo"_s)->text(), u"6290001"_s);
    auto* save = form->findChild<QPushButton*>(u"Save"_s);
    // The first save has no name yet, so it is refused with a message and the form stays open.
    EXPECT_TRUE(clickAndCloseMessage(save).contains(u"ادخل اسم المادة"_s));

    QTest::keyClicks(box(u"TName"_s), u"Vitamin C"_s);
    // Lower-case partial text followed by Enter resolves to the full category name inserted in
    // prepareDatabase.
    QTest::keyClicks(box(u"ConMatName"_s), u"pharma"_s);
    QTest::keyClick(box(u"ConMatName"_s), Qt::Key_Return);
    EXPECT_EQ(box(u"ConMatName"_s)->text(), u"Pharma Co"_s);
    box(u"TU1"_s)->setText(u"علبة"_s);
    // With CP ticked, typing 10 into TPr1 fills TSalP with 12, and that 12 is later stored as the
    // first unit's retail price.
    form->findChild<QCheckBox*>(u"CP"_s)->setChecked(true);
    QTest::keyClicks(box(u"TPr1"_s), u"10"_s);
    EXPECT_EQ(box(u"TSalP"_s)->text(), u"12"_s);
    save->click();

    // A successful save hides the form and leaves the new item's code, name and guid in result().
    EXPECT_FALSE(form->isVisible());
    const ItemCardResult result = form->result();
    EXPECT_EQ(result.code, u"6290001"_s);
    EXPECT_EQ(result.name, u"Vitamin C"_s);
    // The returned guid must be the one the stored code resolves to, so the item was saved under
    // the requested code.
    EXPECT_EQ(result.guid, ResolveItemCode(*data, u"6290001"_s));
    const auto stored = ItemStore::load(*data, result.guid);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->categoryGuid, company);
    EXPECT_EQ(stored->units[0].retail, u"12"_s);
}

VX_INSTANTIATE_ENGINE_TESTS(ItemCardTest);
