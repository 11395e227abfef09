/*
 * Builds the shop InvoiceFixture describes in a fresh schema database, and gives helpers that form
 * invoice lines and documents, save them, and read back stock. save, refusal and edit all save
 * through saveAny, which sends executed modes to InvoiceSaver and other modes to Orders. save
 * turns a refusal into a test failure and still returns, refusal returns the refusal's message,
 * and edit saves a reloaded document after a caller's change.
 */
#include "InvoiceFixture.h"

#include "core/documents/InvoiceLoader.h"
#include "core/documents/Orders.h"

using namespace Qt::Literals::StringLiterals;

void InvoiceFixture::prepareDatabase()
{
    applySchema();
    // Boxes default to unit 2 with purchase price 100 and sale price 130 there; strips default to
    // unit 1 with 5 and 7.
    addItem(boxes, 2, 100, 130);
    addItem(strips, 1, 5, 7);
    addStore(store1, 1);
    addStore(store2, 2);
    addParty(customer, 1);
    addParty(supplier, 0);
}

void InvoiceFixture::addItem(const Item& item, int defaultUnit, double price2, double salp2)
{
    const ItemUnits& u = item.units;
    data->query(u"insert into mat00(guid,matnum,matname,u1guid,u2guid,u3guid,unit1,unit2,unit3,"
                u"fact2,fact3,CBVirt,price2,salp2)values(?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s)
        .bindAll(item.guid, u.unit2, u"مادة "_s + u.unit2, u.u1guid, u.u2guid, u.u3guid, u.unit1,
                 u.unit2, u.unit3, u.fact2, u.fact3, defaultUnit, price2, salp2)
        .exec();
}

void InvoiceFixture::addStore(const QString& guid, int number)
{
    data->query(u"insert into Depot00(guid,dname,num,nnum)values(?,?,?,?)"_s)
        .bindAll(guid, u"مستودع %1"_s.arg(number), QString::number(number), number)
        .exec();
}

void InvoiceFixture::addParty(const QString& guid, int customerFlag)
{
    // Customer 1 marks a customer and 0 a supplier; both rows take number 1.
    data->query(u"insert into Customer00(guid,Customer,cname,num,nnum)values(?,?,?,'1',1)"_s)
        .bindAll(guid, customerFlag, customerFlag == 1 ? u"زبون"_s : u"مورد"_s)
        .exec();
}

InvoiceLine InvoiceFixture::line(const Item& item, int unit, double quantity, int gift,
                                 const QString& store, double price) const
{
    InvoiceLine line;
    line.item = item.guid;
    // Any unit other than 1 or 2 picks the third unit's key, which for strips has no third unit
    // name.
    line.unit = unit == 1 ? item.units.u1guid : unit == 2 ? item.units.u2guid : item.units.u3guid;
    // Quantity and price go in as text, the way a window hands them over; a gift of 0 leaves the
    // gift box empty.
    line.quantity = QString::number(quantity);
    line.price = QString::number(price);
    line.gift = gift == 0 ? QString() : QString::number(gift);
    line.store = store;
    return line;
}

InvoiceDocument InvoiceFixture::document(const InvoiceMode& mode,
                                         const QList<InvoiceLine>& lines) const
{
    InvoiceDocument document;
    document.mode = mode;
    document.header.takeNextNumber = true;
    // Only plain sales and purchases get a party; every other mode saves with an empty one.
    document.header.party = mode.isPlainSale()       ? customer
                            : mode.isPlainPurchase() ? supplier
                                                     : QString();
    document.header.store = store1;
    document.header.date = day;
    document.lines = lines;
    return document;
}

InvoiceSaver::Saved InvoiceFixture::saveAny(const InvoiceDocument& document,
                                            const InvoiceSaver::Options& options)
{
    return document.mode.executed ? InvoiceSaver::save(*data, document, options)
                                  : Orders::save(*data, document, options);
}

InvoiceSaver::Saved InvoiceFixture::save(const InvoiceDocument& document,
                                         const InvoiceSaver::Options& options)
{
    try {
        return saveAny(document, options);
    } catch (const InvoiceSaver::Refused& e) {
        ADD_FAILURE() << "refused: " << e.what();
        // A default Saved lets the test run on after the failure is recorded.
        return {};
    }
}

QString InvoiceFixture::refusal(const InvoiceDocument& document,
                                const InvoiceSaver::Options& options)
{
    try {
        saveAny(document, options);
        return {};
    } catch (const InvoiceSaver::Refused& e) {
        return e.message();
    }
}

InvoiceSaver::Saved InvoiceFixture::edit(const QString& guid,
                                         const std::function<void(InvoiceDocument&)>& change,
                                         const InvoiceSaver::Options& options)
{
    // A key with no stored document fails the test instead of calling change.
    std::optional<LoadedInvoice> loaded = LoadInvoice(*data, guid);
    if (!loaded) {
        ADD_FAILURE() << "no document " << guid.toStdString();
        return {};
    }
    change(loaded->document);
    return save(loaded->document, options);
}

double InvoiceFixture::posted(const Item& item, const QString& store)
{
    return scalar(db(), u"select amount from MaterialAmounts00 where matguid=? and depotguid=?"_s,
                  item.guid, store)
        .toDouble();
}

int InvoiceFixture::rows(const QString& table)
{
    return scalar(db(), u"select count(*) from "_s + table).toInt();
}

QStringList InvoiceFixture::mismatches()
{
    QStringList out;
    // Each mismatch becomes one line so a failing expectation prints the item, store and both
    // amounts.
    for (const StockMismatch& m : StockMismatches(*data))
        out << u"%1 in %2: posted %3, computed %4"_s.arg(m.key.matguid, m.key.depotguid)
                   .arg(m.posted)
                   .arg(m.computed);
    return out;
}
