/*
 * Tests the party card window TCustForm against a schema-built database. The fixture saves parties
 * through PartyStore and writes insurers straight into Taameen00. Each test then drives the form's
 * buttons and line edits by object name and checks what the boxes show. clickAndCloseMessage reads
 * and dismisses the message box a click opens. One test walks the navigation buttons for each
 * party kind; the other saves from a blank card, then reopens the saved party in EditLoaded mode
 * and saves it back.
 */
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/parties/PartyStore.h"
#include "support/EngineTest.h"
#include "ui/kit/ArDialogs.h"
#include "ui/parties/UCust.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Clicks `button` and answers the message box it opens; returns the box's text, or nothing when
// no message box came up.
QString clickAndCloseMessage(QPushButton* button)
{
    QString shown;
    // The timer is queued before the click, because a click that opens a message box blocks in
    // that box's modal loop. The timer fires inside that loop, where activeModalWidget is the box.
    // If no box opens, the timer finds no modal widget and `shown` stays empty.
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<TMessageForm*>(QApplication::activeModalWidget())) {
            shown = box->copyText();
            box->reject();
        }
    });
    button->click();
    // When the click opened no modal loop, this runs the queued timer now, so it cannot fire later
    // during an unrelated step.
    QApplication::processEvents();
    return shown;
}

} // namespace

class CustomerCardTest : public SchemaEngineTest
{
protected:
    // `number` is stored as text. `insurer` is a guid returned by addInsurer, and both insurer
    // fields stay empty for a party without insurance.
    Party add(PartyKind kind, int number, const QString& name, const QString& insurer = {},
              const QString& insuranceNumber = {})
    {
        PartyEntry e;
        e.kind = kind;
        e.number = QString::number(number);
        e.name = name;
        e.insurerGuid = insurer;
        e.insuranceNumber = insuranceNumber;
        return PartyStore::save(*data, e);
    }

    QString addInsurer(int number, const QString& name)
    {
        // Inserts the insurer row with plain SQL and returns its fresh guid, which party entries
        // refer to through insurerGuid.
        const QString guid = Guid::create();
        data->query(u"insert into Taameen00(guid,tnum,tname)values(?,?,?)"_s)
            .bindAll(guid, number, name)
            .exec();
        return guid;
    }

    // Returns null when the form has no line edit with that object name.
    static QLineEdit* box(const QWidget& form, const QString& name)
    {
        return form.findChild<QLineEdit*>(name);
    }
    static QPushButton* button(const QWidget& form, const QString& name)
    {
        return form.findChild<QPushButton*>(name);
    }
};

TEST_P(CustomerCardTest, EachKindShowsItsCaptionAndWalksItsOwnParties)
{
    const QString insurer = addInsurer(1, u"النور"_s);
    add(PartyKind::Customer, 2, u"سعاد"_s);
    add(PartyKind::Customer, 9, u"كريم"_s, insurer, u"44"_s);
    add(PartyKind::Supplier, 4, u"مستودع الأدوية"_s);

    // Traced for customers 2 and 9: the blank card's first Next goes to 2, then to 9. The third
    // Next stays on 9 as the last, Prior returns to 2, and Last goes to 9. The supplier card has a
    // single supplier, so every step shows it. Neither kind's walk ever shows a party of the other
    // kind.
    const QStringList steps{u"Next"_s, u"Next"_s, u"Next"_s, u"Prior"_s, u"Last"_s};
    const struct
    {
        PartyKind kind;
        QString caption;
        bool insurerShown;
        // The number proposed for a new party is one past the kind's highest: 9 + 1 = 10 for
        // customers and 4 + 1 = 5 for suppliers.
        QString proposedNumber;
        QStringList names; // after each step
    } cases[] = {
        {PartyKind::Customer,
         u"بطاقة زبون"_s,
         true,
         u"10"_s,
         {u"سعاد"_s, u"كريم"_s, u"كريم"_s, u"سعاد"_s, u"كريم"_s}},
        {PartyKind::Supplier, u"بطاقة مورد"_s, false, u"5"_s, QStringList(5, u"مستودع الأدوية"_s)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        TCustForm form(*data, c.kind, TCustForm::Mode::Normal);
        form.show();
        EXPECT_EQ(form.windowTitle(), c.caption);
        EXPECT_EQ(form.layoutDirection(), Qt::RightToLeft);
        // Only customers carry an insurer, so the insurer group is visible on the customer card
        // alone.
        EXPECT_EQ(form.findChild<QGroupBox*>(u"InsurerGroup"_s)->isVisible(), c.insurerShown);
        EXPECT_EQ(box(form, u"TNo"_s)->text(), c.proposedNumber);
        EXPECT_EQ(box(form, u"TPers"_s)->text(), u"0"_s);
        for (qsizetype i = 0; i < steps.size(); ++i) {
            button(form, steps.at(i))->click();
            EXPECT_EQ(box(form, u"TName"_s)->text(), c.names.at(i)) << i;
        }
    }

    // A fresh customer card checks the insurer boxes. Customer 9 shows its insurer's name and
    // insurance number. Customer 2 was saved without an insurer, so both boxes are empty.
    TCustForm form(*data, PartyKind::Customer, TCustForm::Mode::Normal);
    form.show();
    button(form, u"Last"_s)->click();
    EXPECT_EQ(box(form, u"QNum"_s)->text(), u"9"_s);
    EXPECT_EQ(box(form, u"Taameen"_s)->text(), u"النور"_s);
    EXPECT_EQ(box(form, u"TaamNum"_s)->text(), u"44"_s);
    button(form, u"First"_s)->click();
    EXPECT_EQ(box(form, u"Taameen"_s)->text(), QString());
    EXPECT_EQ(box(form, u"TaamNum"_s)->text(), QString()); // no insurance number: an empty box
}

TEST_P(CustomerCardTest, SavingFromTheCard)
{
    const QString insurer = addInsurer(3, u"النور"_s);
    TCustForm form(*data, PartyKind::Customer, TCustForm::Mode::Normal);
    form.show();
    // Saving with no name is refused with a message asking for the customer's name.
    EXPECT_TRUE(clickAndCloseMessage(button(form, u"Save"_s)).contains(u"ادخل اسم العميل"_s));

    // The name is typed with surrounding spaces; the stored name is trimmed.
    box(form, u"TName"_s)->setText(u" ليلى "_s);
    box(form, u"TMob"_s)->setText(u"0933"_s);
    box(form, u"Taameen"_s)->setText(u"النو"_s);
    // Return in the insurer box completes the partial name to the matching insurer.
    QTest::keyClick(box(form, u"Taameen"_s), Qt::Key_Return);
    EXPECT_EQ(box(form, u"Taameen"_s)->text(), u"النور"_s);
    // An empty result means Save opened no message box.
    EXPECT_TRUE(clickAndCloseMessage(button(form, u"Save"_s)).isEmpty());

    // Shown afresh for the next party.
    EXPECT_EQ(box(form, u"TNo"_s)->text(), u"2"_s);
    EXPECT_TRUE(box(form, u"TName"_s)->text().isEmpty());
    // The first customer saved gets number 1, which is why the cleared card proposes 2.
    const std::optional<Party> saved = PartyStore::byNumber(*data, PartyKind::Customer, u"1"_s);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->name, u"ليلى"_s);
    EXPECT_EQ(saved->insurerGuid, insurer);
    // No insurance number was typed, so the party holds the NoInsuranceNumber value rather than
    // free text.
    EXPECT_EQ(saved->insuranceNumber, Party::NoInsuranceNumber);

    // Opened for that one party, the card hands it back and closes.
    TCustForm edit(*data, PartyKind::Customer, TCustForm::Mode::EditLoaded);
    // loadNumber reports whether a party with that number was found. In EditLoaded mode the New
    // button and the navigation group are hidden.
    ASSERT_TRUE(edit.loadNumber(u"1"_s));
    edit.show();
    EXPECT_FALSE(button(edit, u"New"_s)->isVisible());
    EXPECT_FALSE(edit.findChild<QGroupBox*>(u"Navigation"_s)->isVisible());
    EXPECT_EQ(box(edit, u"TName"_s)->text(), u"ليلى"_s);
    box(edit, u"TName"_s)->setText(u"ليلى سمير"_s);
    EXPECT_TRUE(clickAndCloseMessage(button(edit, u"Save"_s)).isEmpty());
    // In EditLoaded mode a successful save closes the card, and result() returns the edited party.
    // It keeps the guid, and the mobile number from the first save.
    EXPECT_FALSE(edit.isVisible());
    EXPECT_EQ(edit.result().guid, saved->guid);
    EXPECT_EQ(edit.result().name, u"ليلى سمير"_s);
    EXPECT_EQ(edit.result().mobile, u"0933"_s);
}

VX_INSTANTIATE_ENGINE_TESTS(CustomerCardTest);
