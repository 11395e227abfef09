/*
 * Checks which au00 headers each InvoiceMode can browse, and in what order. Documents are either
 * saved through the fixture or inserted as raw headers in the shape another module would store
 * them. walk follows InvoiceBrowseList::next from a new invoice, with an optional party filter, to
 * list a mode's documents. InvoiceBrowse::findByNumber is tested on the same kind of data, and the
 * last test steps a three-document list with every move from both ends.
 */
#include "core/documents/InvoiceBrowseList.h"
#include "support/InvoiceFixture.h"

using namespace Qt::Literals::StringLiterals;

class InvoiceBrowseTest : public InvoiceFixture
{
protected:
    // A document written by another module or window, as it stores it.
    QString addHeader(int typef, int number, const QString& party, const QString& notes = {},
                      int ch = 1, int num = 0)
    {
        // A num of 0 means "same as the order number"; the transfer case passes -4, which keeps it
        // out of every list.
        const QString guid = Guid::create();
        data->query(
                u"insert into au00(guid,ordernum,num,typef,ch,cguid,notes)values(?,?,?,?,?,?,?)"_s)
            .bindAll(guid, number, num == 0 ? number : num, typef, ch, party, notes)
            .exec();
        return guid;
    }

    QString saved(const InvoiceMode& mode)
    {
        // Saves a one-line document in the given mode and returns its key.
        return save(document(mode, {line(boxes, 1, 1)})).guid;
    }

    // Every document the "next" button reaches from a new invoice, in order.
    QStringList walk(const InvoiceMode& mode, const QString& party = {})
    {
        InvoiceBrowseList list(*data, mode);
        list.setParty(party);
        QStringList guids;
        // At the end of the list next returns the last key again rather than nothing, so the loop
        // stops at the first repeated key.
        for (auto guid = list.next(); guid && !guids.contains(*guid); guid = list.next())
            guids << *guid;
        return guids;
    }
};

TEST_P(InvoiceBrowseTest, EachModeListsItsOwnDocumentsInNumberOrder)
{
    const QString opening = saved(InvoiceMode::openingStock());
    const QString purchase = saved(InvoiceMode::purchase());
    const QString sale = saved(InvoiceMode::sale());
    const QString saleReturn = saved(InvoiceMode::saleReturn());
    const QString purchaseReturn = saved(InvoiceMode::purchaseReturn());
    // A sale header under the restaurant pseudo-party, still listed with the sales.
    const QString restaurant =
        addHeader(1, 50, PseudoParty::Restaurant, u"فاتورة مرحلة من المطعم"_s);
    const QString repair = addHeader(1, 60, customer, u"فاتورة من بطاقة الصيانة رقم 3"_s);
    // Stored as typef 0 under the sale-return pseudo-party, it appears in no list below.
    const QString manufactured =
        addHeader(0, 70, PseudoParty::SaleReturn, u"فاتورة من بطاقة تصنيع"_s);
    // Neither the transfer (num -4) nor the open order (ch 0) appears in any mode's list.
    addHeader(1, 80, Guid::create(), {}, 1, -4); // a transfer
    addHeader(1, 90, customer, {}, 0);           // an open order

    const struct
    {
        InvoiceMode mode;
        QStringList listed;
    } cases[] = {
        {InvoiceMode::sale(), {sale, restaurant, repair}},
        {InvoiceMode::purchase(), {purchase}},
        {InvoiceMode::saleReturn(), {saleReturn}},
        {InvoiceMode::purchaseReturn(), {purchaseReturn}},
        {InvoiceMode::openingStock(), {opening}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(walk(c.mode), c.listed) << c.mode.saleSide;

    // The party filter keeps only the customer's sale and repair headers and drops the restaurant
    // one; no purchase is listed for the customer.
    EXPECT_EQ(walk(InvoiceMode::sale(), customer), (QStringList{sale, repair}));
    EXPECT_EQ(walk(InvoiceMode::purchase(), customer), QStringList());
}

TEST_P(InvoiceBrowseTest, TheNumberLookupFindsTheModesDocument)
{
    const QString sale = saved(InvoiceMode::sale());
    const QString manufactured =
        addHeader(0, 70, PseudoParty::SaleReturn, u"فاتورة من بطاقة تصنيع"_s);
    const QString saleNumber =
        scalar(db(), u"select ordernum from au00 where guid=?"_s, sale).toString();

    EXPECT_EQ(InvoiceBrowse::findByNumber(*data, InvoiceMode::sale(), saleNumber), sale);
    // Spaces around the typed number are ignored.
    EXPECT_EQ(InvoiceBrowse::findByNumber(*data, InvoiceMode::sale(), u" %1 "_s.arg(saleNumber)),
              sale);
    // Listed nowhere, yet found by its number in the sale return window.
    EXPECT_EQ(InvoiceBrowse::findByNumber(*data, InvoiceMode::saleReturn(), u"70"_s), manufactured);
    // An unknown number, a non-numeric text and an empty text all give no document.
    for (const QString& missing : {u"999"_s, u"abc"_s, QString()})
        EXPECT_EQ(InvoiceBrowse::findByNumber(*data, InvoiceMode::sale(), missing), std::nullopt);
    EXPECT_EQ(InvoiceBrowse::findByNumber(*data, InvoiceMode::purchase(), saleNumber),
              std::nullopt);
    // No opening-stock document exists in this test, so -1 finds nothing.
    EXPECT_EQ(InvoiceBrowse::findByNumber(*data, InvoiceMode::openingStock(), u"-1"_s),
              std::nullopt);
}

TEST_P(InvoiceBrowseTest, MovesStayWithinTheList)
{
    const QString a = saved(InvoiceMode::sale());
    const QString b = saved(InvoiceMode::sale());
    const QString c = saved(InvoiceMode::sale());
    InvoiceBrowseList list(*data, InvoiceMode::sale());
    // From a new invoice both previous and next land on the last document, and next stays there at
    // the end; reset goes back to the new-invoice position, where next gives the first.
    EXPECT_EQ(list.previous(), c); // from a new invoice, the latest
    EXPECT_EQ(list.next(), c);
    list.reset();
    EXPECT_EQ(list.next(), a);
    EXPECT_EQ(list.next(), b);
    EXPECT_EQ(list.last(), c);
    EXPECT_EQ(list.previous(), b);
    EXPECT_EQ(list.first(), a);
    // previous at the first document stays on it.
    EXPECT_EQ(list.previous(), a);
    list.standOn(c); // shown by its number
    EXPECT_EQ(list.previous(), b);
    // An unknown key behaves like a new invoice for next, which gives the first document.
    list.standOn(Guid::create());
    EXPECT_EQ(list.next(), a);

    InvoiceBrowseList empty(*data, InvoiceMode::purchase());
    EXPECT_EQ(empty.last(), std::nullopt);
    // In an empty list every move gives no key.
    EXPECT_EQ(empty.next(), std::nullopt);
}

VX_INSTANTIATE_ENGINE_TESTS(InvoiceBrowseTest);
