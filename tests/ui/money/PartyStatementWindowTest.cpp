/*
 * Tests the party statement window over a customer who bought on credit and paid 200. SetUp stores
 * the sale and the payment before it builds and shows the window. The helpers find named children,
 * look a party up by choosing the kind and pressing Return, and press print while collecting every
 * message and window it raises. The tests check the defaults: suppliers, today's dates and every
 * tick set. They also check that showing the window again or changing the kind restores those
 * defaults, that a lookup fills the request, and that printing without a party or a payment type
 * is refused.
 */
#include "core/money/PartyStatement.h"
#include "support/PaymentsFixture.h"
#include "ui/money/UAcountPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The statement window over the shop's customer, who bought on credit and paid once.
class PartyStatementWindowTest : public PaymentsFixture
{
protected:
    void SetUp() override
    {
        PaymentsFixture::SetUp();
        // A skipped or failed base setup leaves no data, so no sale, payment or window is made.
        if (IsSkipped() || HasFatalFailure())
            return;
        deferredSale(10, 100);
        pay(customer, 200);
        form = std::make_unique<TAcountPrint_Form>(*data);
        form->show();
    }

    // A missing widget is recorded as a failure that names it, and the pointer is returned either
    // way.
    template <typename T> T* child(const QString& name) const
    {
        T* widget = form->findChild<T*>(name);
        EXPECT_TRUE(widget) << name.toStdString();
        return widget;
    }

    QLineEdit* partyBox() const { return child<QLineEdit>(u"PName"_s); }
    QComboBox* kindCombo() const { return child<QComboBox>(u"Comp"_s); }
    // The order matters to the tests: indexes 0 and 1 are the two payment types, and index 2
    // drives request().payments.
    QList<QCheckBox*> ticks() const
    {
        return {child<QCheckBox>(u"CHCach"_s), child<QCheckBox>(u"CHLater"_s),
                child<QCheckBox>(u"CHBayed"_s)};
    }

    // Kind index 0 is suppliers and index 1 is customers; Return on the name box starts the lookup
    // of the typed text.
    void lookUp(int kind, const QString& text) const
    {
        kindCombo()->setCurrentIndex(kind);
        partyBox()->setText(text);
        QTest::keyClick(partyBox(), Qt::Key_Return);
    }

    // What "طباعة" showed: message texts, and the object name of any other window.
    QStringList print() const
    {
        // The watcher collects message texts in seen. Any other window is recorded by its object
        // name and closed, so that click() returns.
        ModalWatcher watcher;
        QStringList opened;
        watcher.onOther = [&opened](QWidget* window) {
            opened << window->objectName();
            window->close();
        };
        child<QPushButton>(u"PrintButton"_s)->click();
        // Messages come first, then the names of the other windows.
        return watcher.seen + opened;
    }

    // The reset state is an empty name and party, both dates on today, and all three ticks set.
    void expectReset() const
    {
        EXPECT_TRUE(partyBox()->text().isEmpty());
        EXPECT_TRUE(form->request().party.isEmpty());
        for (const QString& name : {u"FromD"_s, u"ToD"_s})
            EXPECT_EQ(child<QDateEdit>(name)->date(), QDate::currentDate()) << name.toStdString();
        for (QCheckBox* tick : ticks())
            EXPECT_TRUE(tick->isChecked()) << tick->objectName().toStdString();
    }

    std::unique_ptr<TAcountPrint_Form> form;
};

TEST_P(PartyStatementWindowTest, OpensOnSuppliersWithTodayAndEveryTick)
{
    EXPECT_EQ(form->windowTitle(), u"حساب مورد/زبون"_s);
    EXPECT_EQ(kindCombo()->currentIndex(), 0);
    EXPECT_EQ(kindCombo()->currentText(), u"مورد"_s);
    EXPECT_EQ(form->kind(), PartyKind::Supplier);
    expectReset();

    // Shown again, it is back on suppliers.
    lookUp(1, u"1"_s);
    // Hiding and showing the window again after a customer lookup must return it to suppliers and
    // clear the lookup.
    form->hide();
    form->show();
    EXPECT_EQ(form->kind(), PartyKind::Supplier);
    expectReset();
}

TEST_P(PartyStatementWindowTest, FindsThePartyOfTheChosenKindAndPrintsItsStatement)
{
    // The customer is found by its number under kind 1, and the box then shows the number and the
    // name.
    lookUp(1, u"1"_s);
    EXPECT_EQ(partyBox()->text(), u"1 - زبون"_s);
    const PartyStatement::Request request = form->request();
    EXPECT_EQ(request.party, customer);
    EXPECT_EQ(request.partyName, u"1 - زبون"_s);
    EXPECT_EQ(request.kind, PartyKind::Customer);
    EXPECT_EQ(request.period.from, QDate::currentDate());
    EXPECT_TRUE(request.cash && request.deferred && request.payments);

    // Clearing only the payments tick still leaves a party and a payment type, so printing opens
    // the preview.
    ticks()[2]->setChecked(false);
    EXPECT_FALSE(form->request().payments);
    EXPECT_EQ(print(), QStringList{u"ReportPreview"_s});

    // Typing over the name drops the party.
    QTest::keyClick(partyBox(), Qt::Key_Backspace);
    EXPECT_TRUE(form->request().party.isEmpty());
}

TEST_P(PartyStatementWindowTest, PrintingWithoutPartyOrPaymentTypeIsRefused)
{
    // With no party, printing raises exactly one message and no preview.
    const QStringList noParty = print();
    ASSERT_EQ(noParty.size(), 1);
    EXPECT_TRUE(noParty[0].contains(PartyStatement::NoPartyMessage)) << noParty[0].toStdString();

    lookUp(1, u"1"_s);
    // With both payment type ticks cleared, printing is refused even though a party is set.
    ticks()[0]->setChecked(false);
    ticks()[1]->setChecked(false);
    const QStringList noType = print();
    ASSERT_EQ(noType.size(), 1);
    EXPECT_TRUE(noType[0].contains(PartyStatement::NoPaymentTypeMessage))
        << noType[0].toStdString();
}

TEST_P(PartyStatementWindowTest, ChangingTheKindResetsTheWindow)
{
    // For each target kind, the party is first looked up under the other kind and the date and a
    // tick are changed. Switching to the target kind must then undo all of it.
    for (int kind : {1, 0}) {
        SCOPED_TRACE(kind);
        lookUp(1 - kind, u"1"_s);
        ASSERT_FALSE(form->request().party.isEmpty());
        // A fixed past date differs from today, so the reset to today can be seen.
        child<QDateEdit>(u"FromD"_s)->setDate(QDate(2024, 1, 1));
        ticks()[1]->setChecked(false);
        kindCombo()->setCurrentIndex(kind);
        expectReset();
        EXPECT_EQ(form->kind(), kind == 1 ? PartyKind::Customer : PartyKind::Supplier);
    }
}

VX_INSTANTIATE_ENGINE_TESTS(PartyStatementWindowTest);
