#include "core/stock/ExpiryBatches.h"

#include "core/db/DisplayFormat.h"
#include "support/InvoiceFixture.h"
#include "ui/kit/TextTableModel.h"
#include "ui/stock/UExpired.h"

using namespace Qt::Literals::StringLiterals;

class ExpiryBatchesTest : public InvoiceFixture
{
protected:
    const QDate today = QDate::currentDate();

    // A purchase of `quantity` in the unit (1, 2 or 3) that expires `days` from today.
    int purchase(const Item& item, int unit, double quantity, int days, int gift = 0,
                 const QString& store = {})
    {
        InvoiceLine l = line(item, unit, quantity, gift, store);
        l.expiry = DisplayFormat::date(today.addDays(days));
        return save(document(InvoiceMode::purchase(), {l})).number;
    }

    void sell(const Item& item, int unit, double quantity, int gift = 0, const QString& store = {})
    {
        save(document(InvoiceMode::sale(), {line(item, unit, quantity, gift, store)}));
    }

    // The batches as "store name: expiry in days = remaining".
    QStringList batches(int days, const QList<StockKey>& pairs = {})
    {
        QStringList out;
        for (const ExpiryBatch& b : ExpiryBatches(*data, expiryLimit(days, today), pairs))
            out << u"%1 %2: %3 = %4"_s.arg(b.itemName, b.storeName)
                       .arg(today.daysTo(b.expiry))
                       .arg(b.remaining);
        return out;
    }
};

TEST_P(ExpiryBatchesTest, SalesTakeTheEarliestExpiringStockFirst)
{
    purchase(strips, 1, 10, 50);
    purchase(strips, 1, 10, 20);
    purchase(strips, 1, 10, 200); // beyond every limit below
    sell(strips, 1, 15);
    EXPECT_EQ(batches(60), QStringList{u"مادة شريط مستودع 1: 50 = 5"_s});
    EXPECT_EQ(batches(30), QStringList());
    // Sold out to the last piece: nothing left of either batch.
    sell(strips, 1, 5);
    EXPECT_EQ(batches(60), QStringList());
}

TEST_P(ExpiryBatchesTest, UnitsGiftsStoresAndTheNoExpiryDate)
{
    purchase(boxes, 2, 1, 10, 3);        // 12 + 3 pieces
    purchase(boxes, 1, 20, 40);          // 20 pieces
    purchase(boxes, 1, 7, 5, 0, store2); // another store: untouched by the sale below
    save(document(InvoiceMode::purchase(), {line(boxes, 1, 9)})); // no expiry date
    InvoiceLine returned = line(boxes, 1, 20);                    // a sale return is a batch too
    returned.expiry = DisplayFormat::date(today);
    save(document(InvoiceMode::saleReturn(), {returned}));
    sell(boxes, 2, 1, 4); // 12 + 4 pieces of store 1, taken from the batch expiring today

    EXPECT_EQ(batches(90),
              (QStringList{u"مادة علبة مستودع 1: 0 = 4"_s, u"مادة علبة مستودع 1: 10 = 15"_s,
                           u"مادة علبة مستودع 1: 40 = 20"_s, u"مادة علبة مستودع 2: 5 = 7"_s}));
    EXPECT_EQ(batches(90, {{boxes.guid, store2}}), QStringList{u"مادة علبة مستودع 2: 5 = 7"_s});
    // A period of 0 months lists what expires today or earlier.
    EXPECT_EQ(batches(daysOfMonths(0)), QStringList{u"مادة علبة مستودع 1: 0 = 4"_s});
}

TEST_P(ExpiryBatchesTest, TheExpiredGoodsWindowListsTheBatches)
{
    const int number = purchase(strips, 2, 3, 25);
    purchase(boxes, 1, 4, 100);
    TExpired_Form form(*data, daysOfMonths(1));
    EXPECT_EQ(form.windowTitle(), u"المواد المنتهية الصلاحية"_s);
    const TextTableModel& rows = form.model();
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.row(0), (QStringList{u"مادة شريط"_s, u"مستودع 1"_s, u"30"_s,
                                        DisplayFormat::date(today.addDays(25)),
                                        QString::number(number), strips.guid, store1}));
    EXPECT_EQ(rows.headerData(3, Qt::Horizontal).toString(), u"تاريخ انتهاء الصلاحية"_s);
}

VX_INSTANTIATE_ENGINE_TESTS(ExpiryBatchesTest);
