/*
 * Checks the deferred invoices window and its printed list. Each tab shows the parties with an
 * open balance: the customer owing 1000 from deferredSale and the supplier with AmountTadoer 75. A
 * zero-balance customer is never listed. Enter or a double click on a row opens TPayForm for that
 * party, and the list is refreshed from what was paid once that window closes.
 */
#include "core/db/DisplayFormat.h"
#include "core/money/PaymentReports.h"
#include "core/reports/ReportPdf.h"
#include "core/setup/HomeFolder.h"
#include "core/setup/ProgramGlobals.h"
#include "support/PaymentsFixture.h"
#include "support/PdfText.h"
#include "ui/kit/TextTableModel.h"
#include "ui/money/ULaterBill.h"
#include "ui/money/UPay.h"

#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class LaterBillTest : public PaymentsFixture
{
protected:
    void prepareDatabase() override
    {
        PaymentsFixture::prepareDatabase();
        // Owes nothing, so it appears in neither the tab nor the printout.
        addCustomer(2, u"زبون بلا دين"_s, 0);
        // The supplier's AmountTadoer of 75 is what its tab shows as owed.
        data->query(u"update Customer00 set AmountTadoer=75 where guid=?"_s).bind(supplier).exec();
        deferredSale(10, 100); // the customer owes 1000
    }

    static QString number(double value) { return DisplayFormat::number(value); }
};

TEST_P(LaterBillTest, BothTabsListTheOpenBalancesAndARowOpensItsPayments)
{
    ProgramGlobals globals;
    TLaterBill_Form form(*data, HomeFolder(homePath()), globals);
    form.show();
    EXPECT_EQ(form.windowTitle(), u"الفواتير الاجلة"_s);
    const TextTableModel& customers = form.model(PartyKind::Customer);
    ASSERT_EQ(customers.rowCount(), 1);
    // A row holds the name, the amount and the guid; the guid column is hidden.
    EXPECT_EQ(customers.row(0), (QStringList{u"زبون"_s, number(1000), customer}));
    EXPECT_EQ(customers.headerData(0, Qt::Horizontal).toString(), u"اسم الزبون"_s);
    EXPECT_EQ(form.model(PartyKind::Supplier).row(0),
              (QStringList{u"مورد"_s, number(75), supplier}));
    EXPECT_TRUE(form.grid(PartyKind::Customer)->isColumnHidden(2));

    // Enter or a double click opens the payments window on the row's party; what is paid there
    // shows once it closes.
    ModalWatcher watcher;
    QStringList opened;
    // Each time a payments window opens, this records its party and the remaining amount it shows,
    // pays 400 and closes it. The list goes from 1000 to 600, then to 200.
    watcher.onOther = [&](QWidget* window) {
        auto* payments = qobject_cast<TPayForm*>(window);
        ASSERT_TRUE(payments);
        opened << payments->partyGuid() << payments->findChild<QLabel*>(u"LAmountStay"_s)->text();
        EXPECT_EQ(payments->kind(), PartyKind::Customer);
        pay(customer, 400);
        payments->reject();
    };
    QTableView* grid = form.grid(PartyKind::Customer);
    grid->setCurrentIndex(customers.index(0, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(customers.cell(0, 1), number(600));
    // The customers tab is made current so the mouse clicks land on a visible grid.
    form.findChild<QTabWidget*>()->setCurrentWidget(grid);
    const QPoint cell = grid->visualRect(customers.index(0, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(opened, (QStringList{customer, number(1000), customer, number(600)}));
    EXPECT_EQ(customers.cell(0, 1), number(200));
}

TEST_P(LaterBillTest, TheDeferredListPrintsBothKinds)
{
    const QString file = homePath() + u"/deferred.pdf"_s;
    // The definition is written straight to a PDF; both sections, their headings and both amounts
    // must appear.
    ReportPdf::write(PaymentReports::deferredInvoices(*data), file);
    const QString text = PdfText::pages(file).join(u'\f');
    for (const QString& expected :
         {u"الفواتير الاجلة"_s, u"فواتير شراء للدفع"_s, u"فواتير مبيع للتحصيل"_s, u"اسم المورد"_s,
          u"اسم الزبون"_s, u"القيمة المترتبة"_s, number(75), number(1000)})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
    EXPECT_FALSE(text.contains(u"زبون بلا دين"_s));
}

VX_INSTANTIATE_ENGINE_TESTS(LaterBillTest);
