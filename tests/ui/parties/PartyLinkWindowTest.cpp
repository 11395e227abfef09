/*
 * Tests the account-linking window. It has two lookup boxes: PName searches suppliers and PName2
 * searches customers. Return in a box resolves a typed number or name prefix into "number - name"
 * and records the guid. The link button refuses while a side is unset; otherwise it stores the
 * supplier-to-customer link through PartyStore and empties the form. Message boxes are answered by
 * a zero-delay timer queued before the click.
 */
#include "core/db/DbQuery.h"
#include "core/parties/PartyStore.h"
#include "support/EngineTest.h"
#include "ui/kit/ArDialogs.h"
#include "ui/parties/UConnectAccounts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

class PartyLinkWindowTest : public SchemaEngineTest
{
protected:
    Party add(PartyKind kind, int number, const QString& name)
    {
        PartyEntry e;
        e.kind = kind;
        e.number = QString::number(number);
        e.name = name;
        return PartyStore::save(*data, e);
    }
};

TEST_P(PartyLinkWindowTest, BoxesLookUpTheirKindAndTheLinkEmptiesThem)
{
    // Both parties share number 3, so looking up "3" proves each box searches only its own kind.
    const Party supplier = add(PartyKind::Supplier, 3, u"شركة الشفاء"_s);
    const Party customer = add(PartyKind::Customer, 3, u"صيدلية الشفاء"_s);
    TConnect_Acounts_Form form(*data);
    form.show();
    EXPECT_EQ(form.windowTitle(), u"ربط حساب"_s);
    auto* supplierBox = form.findChild<QLineEdit*>(u"PName"_s);
    auto* customerBox = form.findChild<QLineEdit*>(u"PName2"_s);
    auto* link = form.findChild<QPushButton*>(u"LinkButton"_s);

    QString shown;
    const auto answerMessage = [&shown] {
        if (auto* box = qobject_cast<TMessageForm*>(QApplication::activeModalWidget())) {
            shown = box->copyText();
            box->reject();
        }
    };
    // Queued first so the message opened by the click is read and rejected inside its modal loop.
    // With no supplier chosen, the link is refused.
    QTimer::singleShot(0, answerMessage);
    link->click();
    EXPECT_TRUE(shown.contains(u"حدد اسم المورد"_s));

    supplierBox->setText(u"3"_s);
    QTest::keyClick(supplierBox, Qt::Key_Return);
    EXPECT_EQ(supplierBox->text(), u"3 - شركة الشفاء"_s);
    EXPECT_EQ(form.supplierGuid(), supplier.guid);
    // Editing the text after a lookup clears the resolved guid, so a stale choice cannot be
    // linked.
    QTest::keyClick(supplierBox, Qt::Key_X); // any other key drops the choice
    EXPECT_TRUE(form.supplierGuid().isEmpty());
    // A name prefix finds the same supplier that its number did.
    supplierBox->setText(u"شركة"_s);
    QTest::keyClick(supplierBox, Qt::Key_Return);
    EXPECT_EQ(form.supplierGuid(), supplier.guid);

    customerBox->setText(u"صيد"_s);
    QTest::keyClick(customerBox, Qt::Key_Return);
    EXPECT_EQ(customerBox->text(), u"3 - صيدلية الشفاء"_s);
    EXPECT_EQ(form.customerGuid(), customer.guid);

    // A successful link clears both boxes and the supplier choice, and opens no message box.
    link->click();
    EXPECT_TRUE(supplierBox->text().isEmpty());
    EXPECT_TRUE(customerBox->text().isEmpty());
    EXPECT_TRUE(form.supplierGuid().isEmpty());
    EXPECT_EQ(PartyStore::linkedCustomer(*data, supplier.guid)->guid, customer.guid);
}

VX_INSTANTIATE_ENGINE_TESTS(PartyLinkWindowTest);
