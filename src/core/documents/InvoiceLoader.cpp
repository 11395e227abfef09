/*
 * Loads one stored goods document, with its lines and the names shown beside their keys, through a
 * single joined statement. LoadInvoice runs that statement for the normalised key and builds the
 * header and names from the first row. It then visits every row, the first included, and adds a
 * line for each row whose line columns are not null. Numbers become locale texts through
 * DisplayFormat. StoredInvoiceMode works out the document's mode from its side, its party and its
 * executed flag.
 */
#include "InvoiceLoader.h"

#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/TDataMod.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Header columns first, then one line per row; a document without lines gives one row whose
// line columns are null.
const QString LoadStatement =
    u"select au00.ordernum,au00.cguid,au00.depguid,au00.chdate,au00.typepay,au00.pr,au00.bdisc,"
    u"au00.notes,au00.tach,au00.taamguid,au00.tamnum,au00.tpers,au00.typef,au00.ch,au00.num,"
    u"party.cname,store.dname,insurer.tname,"
    u"pu00.guid,pu00.matguid,pu00.unitguid,pu00.depguid,pu00.guidcurr,pu00.amount,pu00.price,"
    u"pu00.bdisc,pu00.currval,pu00.vald,pu00.geft,pu00.num,"
    u"mat00.matname,mat00.matnum,"
    u"case when pu00.unitguid=mat00.u1guid then mat00.unit1"
    u" when pu00.unitguid=mat00.u2guid then mat00.unit2"
    u" when pu00.unitguid=mat00.u3guid then mat00.unit3 else pu00.nunit end,"
    u"linestore.dname,currency.curname"
    u" from au00"
    u" left join customer00 party on party.guid=au00.cguid"
    u" left join depot00 store on store.guid=au00.depguid"
    u" left join taameen00 insurer on insurer.guid=au00.taamguid"
    u" left join pu00 on pu00.pguid=au00.guid"
    u" left join mat00 on mat00.guid=pu00.matguid"
    u" left join depot00 linestore on linestore.guid=pu00.depguid"
    u" left join currency00 currency on currency.guid=pu00.guidcurr"
    u" where au00.guid=? order by pu00.num"_s;

// Positions in LoadStatement's select list, in the same order. Adding or moving a column there
// shifts every later index here.
enum Column
{
    OrderNum,
    Party,
    Store,
    Date,
    PaymentType,
    DiscountAmount,
    DiscountPercent,
    Notes,
    Insured,
    Insurer,
    InsuranceNumber,
    InsuranceShare,
    Side,
    Executed,
    Num,
    PartyName,
    StoreName,
    InsurerName,
    LineGuid,
    LineItem,
    LineUnit,
    LineStore,
    LineCurrency,
    LineQuantity,
    LinePrice,
    LineDiscount,
    LineRate,
    LineExpiry,
    LineGift,
    LineNum,
    ItemName,
    ItemCode,
    UnitName,
    LineStoreName,
    CurrencyName,
};

QString number(const DbQuery& row, int column)
{
    return DisplayFormat::number(row.number(column));
}

// Zero shows as an empty cell, as the window leaves an untouched gift.
QString numberOrEmpty(const DbQuery& row, int column, double empty)
{
    // Worked case: the insurance number uses -1 as its empty value, so -1 loads as an empty text
    // while 0 loads as "0". A null cell is always empty.
    return row.isNull(column) || row.number(column) == empty ? QString() : number(row, column);
}

QString keyOrEmpty(const DbQuery& row, int column)
{
    return Guid::isNone(row.guid(column)) ? QString() : row.guid(column);
}

// Reads only header columns. Every joined row repeats them, so the first row is enough.
LoadedInvoice readHeader(const DbQuery& row, const QString& guid)
{
    LoadedInvoice loaded;
    // Any non-zero ch counts as executed, while insured below needs exactly 1.
    loaded.document.mode =
        StoredInvoiceMode(row.integer(Side), row.guid(Party), row.integer(Executed) != 0);
    InvoiceHeader& header = loaded.document.header;
    header.guid = guid;
    header.number = QString::number(row.integer(OrderNum));
    header.party = row.guid(Party);
    header.store = row.guid(Store);
    header.date = row.date(Date);
    header.paymentType = row.integer(PaymentType);
    header.discountAmount = numberOrEmpty(row, DiscountAmount, 0);
    header.discountPercent = numberOrEmpty(row, DiscountPercent, 0);
    header.notes = row.text(Notes);
    header.insured = row.integer(Insured) == 1;
    header.insurer = keyOrEmpty(row, Insurer);
    header.insuranceNumber = numberOrEmpty(row, InsuranceNumber, -1);
    header.insuranceShare = numberOrEmpty(row, InsuranceShare, 0);
    loaded.partyName = row.text(PartyName);
    loaded.storeName = row.text(StoreName);
    loaded.insurerName = row.text(InsurerName);
    loaded.num = row.integer(Num);
    return loaded;
}

// Converts one joined row into a line and its names. It appends to document.lines and lineNames
// together, so the two lists keep matching indexes.
void readLine(const DbQuery& row, LoadedInvoice& loaded)
{
    InvoiceLine line;
    line.guid = row.guid(LineGuid);
    // Counts from 1 in the statement's order (pu00.num); the stored pu00.num itself is not used
    // here.
    line.row = int(loaded.document.lines.size() + 1);
    line.item = row.guid(LineItem);
    line.unit = row.guid(LineUnit);
    line.store = row.guid(LineStore);
    line.currency = keyOrEmpty(row, LineCurrency);
    line.quantity = number(row, LineQuantity);
    line.price = number(row, LinePrice);
    line.discount = number(row, LineDiscount);
    // A null rate stays empty rather than becoming "0"; the printout then reads an empty rate as
    // 1.
    line.rate = row.isNull(LineRate) ? QString() : number(row, LineRate);
    const QDate expiry = row.date(LineExpiry);
    // The NoExpiryDate value is treated the same as no date at all.
    line.expiry =
        expiry.isValid() && expiry != NoExpiryDate ? DisplayFormat::date(expiry) : QString();
    line.gift = numberOrEmpty(row, LineGift, 0);
    // Keeps the stored keys and raw numbers alongside the locale texts above.
    line.stored = StoredLine{line.item, line.unit, line.store, row.number(LineQuantity),
                             row.number(LineGift)};
    loaded.document.lines.append(line);
    loaded.lineNames.append({row.text(ItemName), row.text(ItemCode), row.text(UnitName),
                             row.text(LineStoreName), row.text(CurrencyName)});
}

} // namespace

// Side 0 with the opening-stock pseudo party gives the opening stock, and side 0 with the
// sale-return party gives a sale return. Side 1 with the purchase-return party gives a purchase
// return. Anything else is a purchase for side 0, and a sale for every other side value.
InvoiceMode StoredInvoiceMode(int typef, const QString& party, bool executed)
{
    // Normalised so the comparison with the pseudo-party keys does not depend on how the key was
    // written.
    const QString key = Guid::normalize(party);
    InvoiceMode mode = typef == 0 ? InvoiceMode::purchase() : InvoiceMode::sale();
    if (typef == 0 && key == PseudoParty::OpeningStock)
        mode = InvoiceMode::openingStock();
    else if (typef == 0 && key == PseudoParty::SaleReturn)
        mode = InvoiceMode::saleReturn();
    else if (typef == 1 && key == PseudoParty::PurchaseReturn)
        mode = InvoiceMode::purchaseReturn();
    // Applied last, so a purchase with executed false equals InvoiceMode::purchaseOrder().
    mode.executed = executed;
    return mode;
}

std::optional<LoadedInvoice> LoadInvoice(const TDataMod& data, const QString& invoiceGuid)
{
    const QString guid = Guid::normalize(invoiceGuid);
    DbQuery query = data.query(LoadStatement);
    query.bind(guid).readToTheEndFirst().exec();
    // Because every join is a left join, a stored document without lines still yields one row;
    // only an unknown key yields none.
    if (!query.next())
        return std::nullopt;
    LoadedInvoice loaded = readHeader(query, guid);
    // A do-while, so the first row, already used for the header, is also checked for a line.
    do {
        // A null line key means the join found no line, which is the case for a document without
        // lines.
        if (!query.isNull(LineGuid))
            readLine(query, loaded);
    } while (query.next());
    return loaded;
}
