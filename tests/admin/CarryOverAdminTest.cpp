/*
 * Runs the carry-over admin command as a script would, on a shop prepared with a deferred
 * purchase, a cash sale, a deferred sale and an installment. It checks that the command refuses
 * unless it gets both an ISO date and --yes. With both, it must print one JSON object with its
 * counts and leave balances, held stock and the consistency check as they were before. The admin
 * helper and the shop's items, stores and parties come from AdminFixture.
 */
#include "support/AdminFixture.h"

#include <QFileInfo>
#include <QJsonValue>

using namespace Qt::Literals::StringLiterals;

// The carry-over as a script runs it, on a shop with a deferred purchase, cash and deferred sales
// and an installment.
class CarryOverAdminTest : public AdminFixture
{
protected:
    void prepareDatabase() override
    {
        AdminFixture::prepareDatabase();
        // Two boxes are bought into the fixture's default store, so the sale and the deferred sale
        // below have stock to draw on.
        InvoiceDocument purchase =
            document(InvoiceMode::purchase(), {line(boxes, 2, 4, 0, {}, 90)});
        purchase.header.paymentType = 1;
        save(purchase);
        save(document(InvoiceMode::sale(), {line(boxes, 1, 6, 0, store2, 10)}));
        deferredSale(5, 20);
        pay(customer, 30);
    }

    // The lines of `stock` where the item and store hold anything.
    static QList<QJsonObject> heldStock(const QList<QJsonObject>& rows)
    {
        // Rows where both figures are zero are dropped, so the before and after lists are compared
        // only on item and store pairs that hold something, whichever empty pairs the carry-over
        // keeps or drops.
        QList<QJsonObject> held;
        for (const QJsonObject& row : rows)
            if (row.value(u"posted"_s).toDouble() != 0 || row.value(u"computed"_s).toDouble() != 0)
                held.append(row);
        return held;
    }
};

TEST_P(CarryOverAdminTest, CarriesOverOnlyWhenToldAndPrintsTheCarriedFigures)
{
    const int documents = rows(u"au00"_s);
    // These are three refusals: a date without --yes, a date not in YYYY-MM-DD form, and --yes
    // without a date. Each must exit 2 and print nothing.
    for (const QStringList& wrong :
         {QStringList{u"--date"_s, u"2026-12-31"_s},
          QStringList{u"--date"_s, u"31/12/2026"_s, u"--yes"_s}, QStringList{u"--yes"_s}}) {
        const Result refused = admin(QStringList{u"carry-over"_s} + wrong);
        EXPECT_EQ(refused.exitCode, 2) << wrong.join(u' ').toStdString();
        EXPECT_TRUE(refused.out.isEmpty());
    }
    // An unchanged document count shows that none of the refusals wrote anything.
    EXPECT_EQ(rows(u"au00"_s), documents);

    // Balances and held stock are captured before the carry-over so the same commands can be
    // compared after it.
    const QList<QJsonObject> balances = admin({u"balance"_s}).out;
    const QList<QJsonObject> stock = heldStock(admin({u"stock"_s}).out);
    const Result result = admin({u"carry-over"_s, u"--date"_s, u"2026-12-31"_s, u"--yes"_s});
    ASSERT_EQ(result.exitCode, 0) << result.errorLines.join(u'\n').toStdString();
    ASSERT_EQ(result.out.size(), 1);
    const QJsonObject carried = result.out.first();
    EXPECT_EQ(carried.value(u"date"_s).toString(), u"2026-12-31"_s);
    // The documents figure must equal the number of au00 rows counted before the refusals.
    EXPECT_EQ(carried.value(u"documents"_s).toInt(), documents);
    EXPECT_EQ(carried.value(u"openingLines"_s).toInt(), 4);
    EXPECT_EQ(carried.value(u"parties"_s).toInt(), 2);
    EXPECT_EQ(carried.value(u"payments"_s).toInt(), 1);
    // The cash sale of 60 and the installment of 30.
    EXPECT_DOUBLE_EQ(carried.value(u"cash"_s).toDouble(), 90);
    // The key printed as openingStock must be the guid the scalar query reads from au00 after the
    // carry-over.
    EXPECT_EQ(carried.value(u"openingStock"_s).toString(),
              scalar(db(), u"select guid from au00"_s).toString());
    // The backup path printed must name a file that exists.
    EXPECT_TRUE(QFileInfo(carried.value(u"backup"_s).toString()).isFile());

    // The carry-over must leave each party's balance, the held stock and the check command's
    // verdict unchanged.
    EXPECT_EQ(admin({u"balance"_s}).out, balances);
    EXPECT_EQ(heldStock(admin({u"stock"_s}).out), stock);
    EXPECT_EQ(admin({u"check"_s}).exitCode, 0);
}

VX_INSTANTIATE_ENGINE_TESTS(CarryOverAdminTest);
