/*
 * Tests the payments window. It looks up a party, records a payment, corrects or deletes one in
 * the grid and clears everything when the kind changes, and three total labels follow each step.
 * SetUp gives the globals an address before it builds the window, because the printed report
 * carries that address. A missing party or amount only gives a tooltip hint, and a failed write
 * gives an error message with no done notice and no change. The print test checks that the preview
 * opens and reads the payments report back from a PDF written directly.
 */
#include "core/db/DisplayFormat.h"
#include "core/money/PaymentReports.h"
#include "core/reports/ReportPdf.h"
#include "core/setup/HomeFolder.h"
#include "core/setup/ProgramGlobals.h"
#include "support/PaymentsFixture.h"
#include "support/PdfText.h"
#include "ui/kit/EditableGridModel.h"
#include "ui/kit/EditableGridView.h"
#include "ui/kit/ReportPreview.h"
#include "ui/money/UPay.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

class PaymentsWindowTest : public PaymentsFixture
{
protected:
    void SetUp() override
    {
        PaymentsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The address has to be set before the window takes the globals, because the report
        // heading checked in the print test shows it.
        globals.address = u"صيدلية النور"_s;
        form = std::make_unique<TPayForm>(*data, HomeFolder(homePath()), globals);
        form->show();
    }

    template <typename T> T* child(const QString& name) const
    {
        T* widget = form->findChild<T*>(name);
        EXPECT_TRUE(widget) << name.toStdString();
        return widget;
    }

    QString total(const QString& name) const { return child<QLabel>(name)->text(); }
    EditableGridModel& grid() const
    {
        // The grid's model is cast without a check, so PayGrid must hold an EditableGridModel.
        return *static_cast<EditableGridModel*>(child<EditableGridView>(u"PayGrid"_s)->model());
    }
    void click(const QString& button) const { child<QPushButton>(button)->click(); }

    // Expected amounts use the same formatting as the labels, so the comparisons do not depend on
    // the number format.
    static QString number(double value) { return DisplayFormat::number(value); }

    ProgramGlobals globals;
    std::unique_ptr<TPayForm> form;
};

TEST_P(PaymentsWindowTest, LookUpPayCorrectAndDeleteWithTheTotalsFollowing)
{
    deferredSale(10, 100, u"10"_s, u"50"_s); // 850 owed
    EXPECT_EQ(form->windowTitle(), u"تسديد دفعات"_s);
    // Index 1 is customers; index 0, used at the end, is suppliers.
    child<QComboBox>(u"Comp"_s)->setCurrentIndex(1);
    auto* name = child<QLineEdit>(u"PName"_s);
    // A partial name is completed to the full name and the party's key when Return is pressed.
    name->setText(u"زب"_s);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(name->text(), u"زبون"_s);
    EXPECT_EQ(form->partyGuid(), customer);
    EXPECT_EQ(total(u"LAmountStay"_s), number(850));

    ModalWatcher watcher;
    child<QLineEdit>(u"Amount"_s)->setText(u"200"_s);
    // After paying 200 the labels read 850 total, 200 paid and 650 remaining, which is 850 − 200.
    click(u"PayButton"_s);
    EXPECT_EQ(watcher.seen, QStringList{u"done"_s});
    EXPECT_EQ(total(u"LAmount"_s), number(850));
    EXPECT_EQ(total(u"LamountPay"_s), number(200));
    EXPECT_EQ(total(u"LAmountStay"_s), number(650));
    ASSERT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(grid().cell(0, 0), number(200));
    // A payment made for a customer is stored with the customer column set to 1.
    EXPECT_EQ(scalar(db(), u"select customer from payt00"_s).toInt(), 1);

    // An emptied amount stores 0.
    grid().setData(grid().index(0, 0), QString());
    click(u"ChangeButton"_s);
    EXPECT_EQ(watcher.seen.last(), u"done"_s);
    EXPECT_EQ(total(u"LAmountStay"_s), number(850));
    EXPECT_EQ(grid().cell(0, 0), number(0));

    // The delete action works on the grid's current row, so a cell of row 0 is selected first.
    child<EditableGridView>(u"PayGrid"_s)->setCurrentIndex(grid().index(0, 0));
    form->findChild<QAction*>(u"DeletePayment"_s)->trigger();
    // The watcher answers the question, and with its default answer the payment is deleted from
    // payt00.
    EXPECT_TRUE(watcher.seen.last().contains(u"هل انت متأكد من حذف الدفعة؟"_s));
    EXPECT_EQ(rows(u"payt00"_s), 0);
    // The grid row is kept, but its third column is left empty.
    EXPECT_TRUE(grid().cell(0, 2).isEmpty());

    // Another kind clears the window.
    child<QComboBox>(u"Comp"_s)->setCurrentIndex(0);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(form->partyGuid().isEmpty());
    EXPECT_EQ(grid().rowCount(), 0);
    // With no party the remaining label shows a bare 0, not a formatted number.
    EXPECT_EQ(total(u"LAmountStay"_s), u"0"_s);
}

TEST_P(PaymentsWindowTest, AMissingPartyOrAmountIsHintedAndNothingIsWritten)
{
    // Without a party, paying only raises the tooltip hint, and no message box appears.
    click(u"PayButton"_s);
    EXPECT_EQ(QToolTip::text(), Payments::NoPartyMessage);
    // openOn sets the kind, key and name directly, without a lookup.
    form->openOn(PartyKind::Supplier, supplier, u"مورد"_s);
    // Both an empty amount and a lone dot count as no amount.
    for (const QString& typed : {QString(), u"."_s}) {
        child<QLineEdit>(u"Amount"_s)->setText(typed);
        click(u"PayButton"_s);
        EXPECT_EQ(QToolTip::text(), Payments::NoAmountMessage);
    }
    EXPECT_EQ(rows(u"payt00"_s), 0);
}

TEST_P(PaymentsWindowTest, AFailedWriteIsReportedAndNeverFollowedByTheDoneNotice)
{
    // One payment of 5 is stored before writes are made to fail, so the correction below has a row
    // to act on.
    const QString stored = pay(customer, 5);
    refusePayments();
    form->openOn(PartyKind::Customer, customer, u"زبون"_s);
    ModalWatcher watcher;
    child<QLineEdit>(u"Amount"_s)->setText(u"666"_s);
    click(u"PayButton"_s);
    // Row 0 is the stored payment of 5, and changing it must fail as well.
    grid().setData(grid().index(0, 0), u"666"_s);
    click(u"ChangeButton"_s);

    // Exactly two messages are expected, both reporting the failure, and none of them is the done
    // notice.
    ASSERT_EQ(watcher.seen.size(), 2) << watcher.seen.join(u'\n').toStdString();
    for (const QString& seen : watcher.seen)
        EXPECT_TRUE(seen.contains(u"تعذر حفظ البيانات"_s)) << seen.toStdString();
    EXPECT_EQ(rows(u"payt00"_s), 1);
    // The stored row, its amount and the paid label all stay at 5.
    EXPECT_EQ(storedAmount(stored), 5);
    EXPECT_EQ(total(u"LamountPay"_s), number(5));
}

TEST_P(PaymentsWindowTest, ThePrintedPaymentsShowThePartyItsTotalsAndEachPayment)
{
    ModalWatcher watcher;
    QStringList opened;
    watcher.onOther = [&opened](QWidget* window) {
        opened << window->objectName();
        window->close();
    };
    // Printing with no party shows the message and opens no preview.
    click(u"PrintButton"_s);
    EXPECT_TRUE(watcher.seen.value(0).contains(u"حدد اسم العميل"_s));

    // This sets the owed figure on every Customer00 row. With payments of 34.5 and 100, the report
    // must show 1234.5678, 134.5 paid and 1100.0678 left, since 1234.5678 − 134.5 = 1100.0678.
    data->query(u"update Customer00 set AmountTadoer=1234.5678"_s).exec();
    pay(supplier, 34.5, PartyKind::Supplier, QDate(2026, 11, 30));
    pay(supplier, 100, PartyKind::Supplier, QDate(2026, 12, 15));
    form->openOn(PartyKind::Supplier, supplier, u"مورد"_s);
    click(u"PrintButton"_s);
    EXPECT_EQ(opened, QStringList{u"ReportPreview"_s});

    const QString file = homePath() + u"/payments.pdf"_s;
    // The report is written straight to a PDF under a different party name, so that its text can
    // be read back without the preview.
    ReportPdf::write(PaymentReports::payments(*data, {supplier, u"مورد الادوية"_s,
                                                      PartyKind::Supplier, globals.address}),
                     file);
    // The pages are joined with form feeds so that every page is searched at once.
    const QString text = PdfText::pages(file).join(u'\f');
    for (const QString& expected :
         {u"صيدلية النور"_s, u"مورد الادوية"_s, u"تفصيل الدفعات"_s, u"مسلسل"_s, u"قيمة الدفعة"_s,
          u"التاريخ"_s, number(1234.5678), number(134.5), number(1100.0678),
          DisplayFormat::date(QDate(2026, 11, 30)), number(34.5)})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
}

VX_INSTANTIATE_ENGINE_TESTS(PaymentsWindowTest);
