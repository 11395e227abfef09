/*
 * Checks how a substitute drug becomes an invoice line, both in ItemStore::substituteLine and in
 * the TSim_Drug_Form window. The fixture's helper inserts one item with three named units and
 * their purchase and retail prices, taking the default unit as a parameter. The first test walks a
 * table of default unit and sale side and compares the unit, price and total on the line returned.
 * The second opens the window with one candidate row, presses Enter and answers the question with
 * No and then Yes, checking that a line is handed back only on Yes.
 */
#include "core/catalogue/ItemStore.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "support/EngineTest.h"
#include "support/ItemUnitsReader.h"
#include "ui/catalogue/USim_Drug.h"
#include "ui/kit/ArDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

class SimDrugTest : public SchemaEngineTest
{
protected:
    // An item with three named units, each with its own purchase and retail price.
    QString addItem(int defaultUnit)
    {
        const QString guid = Guid::create();
        // Purchase prices are 1, 10 and 30 and retail prices 1.5, 12 and 36 for units one to
        // three; defaultUnit is stored both as the item number and in CBVirt.
        data->query(u"insert into mat00(guid,matnum,matname,unit1,unit2,unit3,price1,price2,"
                    u"price3,salp,salp2,salp3,CBVirt)values(?,?,?,?,?,?,1,10,30,1.5,12,36,?)"_s)
            .bindAll(guid, QString::number(defaultUnit), u"بديل"_s, u"حبة"_s, u"شريط"_s, u"علبة"_s,
                     defaultUnit)
            .exec();
        return guid;
    }
};

TEST_P(SimDrugTest, TheSubstituteLineTakesTheDefaultUnitAndThePriceOfTheSide)
{
    // Each case gives the default unit, the sale side, the expected unit and the expected price.
    const struct
    {
        int defaultUnit;
        int saleSide;
        int unit; // expected: 1 to 3
        double price;
    } cases[] = {
        {1, 1, 1, 1.5},
        {1, 0, 1, 1},
        {2, 1, 2, 12},
        {2, 0, 2, 10},
        // The third unit must bring its own name, not the second's.
        {3, 1, 3, 36},
        {3, 0, 3, 30},
        // A default unit outside 1 to 3 reads as the first unit.
        {0, 1, 1, 1.5},
    };
    const QStringList names{u"حبة"_s, u"شريط"_s, u"علبة"_s};
    for (const auto& c : cases) {
        // Tags failures with a two-digit value, for example 21 for default unit 2 on sale side 1.
        SCOPED_TRACE(c.defaultUnit * 10 + c.saleSide);
        const QString item = addItem(c.defaultUnit);
        const ItemUnits units = *readItemUnits(*data, item);
        // Indexed by expected unit minus one, in step with `names`.
        const QString unitGuids[] = {units.u1guid, units.u2guid, units.u3guid};
        // Side 1 takes the retail price and side 0 the purchase price; for default unit 2 that
        // gives 12 and 10.
        const auto line = ItemStore::substituteLine(*data, item, c.saleSide);
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->itemGuid, item);
        EXPECT_EQ(line->name, u"بديل"_s);
        EXPECT_EQ(line->unitName, names[c.unit - 1]);
        EXPECT_EQ(line->unitGuid, unitGuids[c.unit - 1]);
        // The line always has a quantity of 1, so its total equals its price.
        EXPECT_EQ(line->quantity, 1.0);
        EXPECT_DOUBLE_EQ(line->price, c.price);
        EXPECT_DOUBLE_EQ(line->total, c.price);
    }
    // An item guid that is not stored gives no line.
    EXPECT_FALSE(ItemStore::substituteLine(*data, Guid::create(), 1).has_value());
}

TEST_P(SimDrugTest, EnterOnARowAsksAndHandsBackTheLineOnYesOnly)
{
    const QString item = addItem(2);
    const QList<SubstituteCandidate> rows{{item,
                                           u"بديل"_s,
                                           u"Substitute"_s,
                                           4,
                                           QDate(2030, 1, 31),
                                           u"ASA"_s,
                                           {},
                                           {{QDate(2030, 1, 31), 4}}}};
    // A fresh form is opened for each answer, so No and Yes are checked independently.
    for (const MsgButton answer : {MsgButton::No, MsgButton::Yes}) {
        TSim_Drug_Form form(*data, 1, rows);
        form.show();
        // The item, then its batch that expires soon.
        ASSERT_EQ(form.grid()->model()->rowCount(), 2);
        EXPECT_EQ(form.grid()->model()->index(1, 2).data().toString(), u"4"_s);
        QString asked;
        // The timer answers the question inside the message box's modal loop, while the key click
        // is still running.
        QTimer::singleShot(0, [&asked, answer] {
            if (auto* box = qobject_cast<TMessageForm*>(QApplication::activeModalWidget())) {
                asked = box->copyText();
                box->button(answer)->click();
            }
        });
        QTest::keyClick(form.grid(), Qt::Key_Return);
        EXPECT_TRUE(asked.contains(u"هل تريد استبدال المادة في الفاتورة بهذه المادة البديلة؟"_s));
        // The form closes after either answer, but only Yes leaves a substitute line to collect.
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.substitute().has_value(), answer == MsgButton::Yes);
    }
}

VX_INSTANTIATE_ENGINE_TESTS(SimDrugTest);
