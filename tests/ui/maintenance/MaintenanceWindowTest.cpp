/*
 * Checks the TFixForm maintenance actions through the messages they show. The schema upgrade is
 * run first, so the window's upgrade reports there is nothing to do. Matching invoice numbers
 * resets an order number to the invoice number, but refuses and lists the clash when two sales
 * share a number.
 */
#include "core/schema/SchemaUpgrade.h"
#include "support/InvoiceFixture.h"
#include "support/PaymentsFixture.h"
#include "ui/maintenance/UFix.h"

using namespace Qt::Literals::StringLiterals;

using MaintenanceWindowTest = InvoiceFixture;

TEST_P(MaintenanceWindowTest, UpgradeSaysWhenThereIsNothingToDoAndNumbersMatchUnlessTheyClash)
{
    // Upgrading beforehand is what makes the window's upgrade report that there is nothing to do.
    SchemaUpgrade::run(*data);
    const QString first = save(document(InvoiceMode::sale(), {line(boxes, 1, 1)})).guid;
    const QString second = save(document(InvoiceMode::sale(), {line(boxes, 1, 2)})).guid;
    TFixForm form(*data);
    const auto shownBy = [](const std::function<void()>& click) {
        ModalWatcher watcher(MsgButton::OK);
        click();
        return watcher.seen;
    };

    const QStringList upgraded = shownBy([&] { form.upgradeDatabase(); });
    ASSERT_EQ(upgraded.size(), 1);
    EXPECT_TRUE(upgraded.first().contains(u"قاعدة البيانات محدثة، لا يوجد ما يحدث"_s));

    // The order number 77 no longer matches num 2; matching sets it back to 2.
    data->query(u"update au00 set ordernum=77 where guid=?"_s).bind(second).exec();
    EXPECT_EQ(shownBy([&] { form.matchInvoiceNumbers(); }), QStringList{u"done"_s});
    EXPECT_EQ(scalar(db(), u"select ordernum from au00 where guid=?"_s, second).toInt(), 2);

    // Two sales numbered 1: refused, listed, nothing renumbered.
    data->query(u"update au00 set num=1,ordernum=9 where guid=?"_s).bind(second).exec();
    // Both sales now have number 1, so matching is refused and the clash is listed. The second
    // keeps 9 and the first keeps 1.
    const QStringList shown = shownBy([&] { form.matchInvoiceNumbers(); });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains(u"المبيع رقم 1: 2 فواتير"_s)) << shown.first().toStdString();
    EXPECT_EQ(scalar(db(), u"select ordernum from au00 where guid=?"_s, second).toInt(), 9);
    EXPECT_EQ(scalar(db(), u"select ordernum from au00 where guid=?"_s, first).toInt(), 1);
}

VX_INSTANTIATE_ENGINE_TESTS(MaintenanceWindowTest);
