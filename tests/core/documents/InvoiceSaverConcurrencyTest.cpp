/*
 * Runs InvoiceSaver::save from two threads at once, each on its own TDataMod connection opened
 * with the fixture's settings. It then checks the shared database: automatic numbers stay
 * distinct, no stock change is lost, and only one of two saves may take the same typed number.
 */
#include "support/InvoiceFixture.h"

#include <QSet>
#include <thread>

using namespace Qt::Literals::StringLiterals;

// Two workstations saving at the same time, each on its own connection and thread.
class InvoiceSaverConcurrencyTest : public InvoiceFixture
{
protected:
    // Runs `work` on two workstations at once; each gets its own connection.
    void onTwoWorkstations(const std::function<void(const TDataMod&, int)>& work)
    {
        // The connection name mixes the workstation number with the fixture's address, so the two
        // threads never open connections with the same name.
        auto workstation = [&](int n) {
            try {
                TDataMod other(u"workstation-%1-%2"_s.arg(n).arg(quintptr(this)));
                other.open(settings);
                work(other, n);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "workstation " << n << ": " << e.what();
            }
        };
        std::thread first(workstation, 1);
        std::thread second(workstation, 2);
        // Both threads are joined before returning, so checks run only after every save has ended.
        first.join();
        second.join();
    }
};

TEST_P(InvoiceSaverConcurrencyTest, NextNumbersDifferAndNoStockUpdateIsLost)
{
    constexpr int SavesEach = 15;
    // Each save posts 1 box plus 1 free piece, 12 + 1 = 13 pieces out of store 1.
    const InvoiceDocument sale = document(InvoiceMode::sale(), {line(boxes, 2, 1, 1)});
    onTwoWorkstations([&](const TDataMod& workstation, int) {
        for (int i = 0; i < SavesEach; ++i)
            InvoiceSaver::save(workstation, sale, {});
    });

    QSet<int> numbers;
    DbQuery query = data->query(u"select ordernum from au00"_s);
    query.exec();
    while (query.next())
        numbers.insert(query.integer(0));
    EXPECT_EQ(numbers.size(), 2 * SavesEach);
    // 15 saves on each of 2 workstations take 13 × 30 = 390 pieces.
    EXPECT_EQ(posted(boxes, store1), -13 * 2 * SavesEach);
    // The posted figure must also equal what the saved documents add up to.
    EXPECT_EQ(InvoiceStockQuantity(*data, boxes.guid, store1), posted(boxes, store1));
}

TEST_P(InvoiceSaverConcurrencyTest, TheSameTypedNumberIsSavedOnce)
{
    InvoiceDocument purchase = document(InvoiceMode::purchase(), {line(boxes, 1, 4)});
    purchase.header.takeNextNumber = false;
    purchase.header.number = u"8"_s;
    // The counters are atomic because both threads increment them.
    std::atomic<int> saved = 0;
    std::atomic<int> refused = 0;
    onTwoWorkstations([&](const TDataMod& workstation, int) {
        try {
            InvoiceSaver::save(workstation, purchase, {});
            ++saved;
        } catch (const InvoiceSaver::Refused& e) {
            EXPECT_EQ(e.message(), u"الرقم موجود مسبقا"_s);
            ++refused;
        }
    });
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(refused, 1);
    // Only the accepted purchase of 4 pieces reached the stock.
    EXPECT_EQ(posted(boxes, store1), 4);
}

VX_INSTANTIATE_ENGINE_TESTS(InvoiceSaverConcurrencyTest);
