/*
 * Extends the category fixture with items that carry nine prices each, and with the option row
 * that holds the exchange rate. prepareDatabase adds that single Option_Table row, which keptRate
 * later reads. addPricedItem and setPrices write the nine price columns in the order PriceColumns
 * gives, and prices, expectPrices and allPrices read them back in that same order. Because of
 * this, an index into a Prices array names the same column everywhere.
 */
#pragma once

#include "CategoryFixture.h"

#include <QStringList>
#include <array>

// Items with their nine prices, in categories or in none, and the option row that keeps the
// exchange rate.
class PriceChangesFixture : public CategoryFixture
{
protected:
    // price1..3 (wholesale), salp..salp3 (retail), priceH1..3 (half-wholesale).
    using Prices = std::array<double, 9>;

    // Every price update and select is built from this one list, so index 0 is always price1 and
    // index 8 is always priceH3.
    static constexpr const char* PriceColumns =
        "price1,price2,price3,salp,salp2,salp3,priceH1,priceH2,priceH3";

    static Prices same(double price)
    {
        Prices prices;
        prices.fill(price);
        return prices;
    }

    void prepareDatabase() override
    {
        CategoryFixture::prepareDatabase();
        // There is exactly one option row, so the unfiltered select in keptRate has a single row
        // to read.
        data->query(QStringLiteral("insert into Option_Table(guid)values(?)"))
            .bind(Guid::create())
            .exec();
    }

    // `category` empty: an item without a category (a NULL key).
    QString addPricedItem(const QString& name, const QString& category, const Prices& prices)
    {
        const QString guid = addItem(name, category);
        // An empty category ends up stored as NULL, not as an empty key.
        if (category.isEmpty())
            data->query(QStringLiteral("update mat00 set catguid=null where guid=?"))
                .bind(guid)
                .exec();
        setPrices(guid, prices);
        return guid;
    }

    void setPrices(const QString& item, const Prices& prices)
    {
        QStringList assignments = QString::fromLatin1(PriceColumns).split(QLatin1Char(','));
        for (QString& column : assignments)
            column += QStringLiteral("=?");
        // Builds "update mat00 set price1=?,…,priceH3=? where guid=?", so the nine prices bind
        // first in array order and the item's key binds last.
        DbQuery update = data->query(QStringLiteral("update mat00 set %1 where guid=?")
                                         .arg(assignments.join(QLatin1Char(','))));
        for (const double price : prices)
            update.bind(price);
        update.bind(item).exec();
    }

    Prices prices(const QString& item)
    {
        DbQuery query = data->query(
            QStringLiteral("select %1 from mat00 where guid=?").arg(QLatin1String(PriceColumns)));
        query.bind(item).exec();
        // The array is zero-filled, so an unknown item reads as nine zeros.
        Prices read{};
        if (query.next())
            for (int i = 0; i < 9; ++i)
                read[i] = query.number(i);
        return read;
    }

    void expectPrices(const QString& item, const Prices& expected)
    {
        const Prices stored = prices(item);
        for (int column = 0; column < 9; ++column)
            EXPECT_DOUBLE_EQ(stored[column], expected[column]) << "column " << column;
    }

    // Every item's prices, to see that nothing was written.
    QStringList allPrices()
    {
        DbQuery query = data->query(QStringLiteral("select guid,%1 from mat00 order by guid")
                                        .arg(QLatin1String(PriceColumns)));
        query.exec();
        QStringList rows;
        while (query.next()) {
            QStringList row{query.text(0)};
            // A precision of 17 keeps distinct doubles distinct, so a change in the last digit
            // still shows when two snapshots are compared.
            for (int i = 1; i <= 9; ++i)
                row << QString::number(query.number(i), 'g', 17);
            rows << row.join(QLatin1Char(' '));
        }
        return rows;
    }

    double keptRate()
    {
        return scalar(db(), QStringLiteral("select ExchangeRate from Option_Table")).toDouble();
    }
};
