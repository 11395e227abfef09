/*
 * Checks goods documents from the invoice, order and transfer windows and writes them into au00,
 * with their lines in pu00, posting stock moves for executed ones. It also deletes them and tells
 * why a stored one is locked. write parses the texts through checkInput, refusing bad input before
 * any read. DocumentSave::run then checks the stored document and every key, takes a number,
 * writes the header and the changed lines with their stock moves, and may refresh item prices and
 * record a down payment. A GoodsPolicy from one of its factories decides the party check, the
 * number, whether stock moves and which closing steps run.
 */
#include "GoodsDocumentWriter.h"

#include "core/db/DbError.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/Numbering.h"
#include "core/db/Rounding.h"
#include "core/db/RowBatches.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"
#include "core/stock/ItemUnits.h"
#include "core/stock/StockPosting.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using InvoiceSaver::Options;
using InvoiceSaver::Refused;
using InvoiceSaver::Saved;

// Messages the user sees when a save or deletion is refused; each is thrown in a Refused as it
// stands.
const QString NoNumberMessage =
    u"ادخل رقم الفاتورة او اضغط على جديد ليتم اخذ رقم تسلسلي للفاتورة"_s;
const QString NoPartyMessage = u"ادخل اسم الشخص"_s;
const QString NoStoreMessage = u"ادخل اسم المستودع"_s;
const QString NoLinesMessage = u"لا يمكن اضافة فاتورة بدون اقلام"_s;
const QString NumberTakenMessage = u"هذا الرقم موجود"_s;
const QString NumberExistsMessage = u"الرقم موجود مسبقا"_s;
const QString BadNumberMessage = u"رقم الفاتورة يجب ان يكون عددا صحيحا موجبا"_s;
const QString TooManyLinesMessage = u"لا يمكن ان تزيد اقلام الفاتورة عن 7999 سطرا"_s;
const QString BadDateMessage = u"تاريخ الفاتورة غير صحيح"_s;
const QString NoInvoiceMessage = u"الفاتورة غير موجودة"_s;
const QString NoOrderMessage = u"حدد الطلبية"_s;
const QString OrderExecutedMessage = u"تم تنفيذ هذه الطلبية ولا يمكن تعديلها"_s;
const QString NoTransferMessage = u"المناقلة غير موجودة"_s;
const QString OtherKindMessage = u"هذه الفاتورة ليست من نوع هذه النافذة"_s;
const QString NoInsurerMessage = u"شركة التأمين غير موجودة"_s;
// The payment's notes are this text followed by the invoice number.
const QString DownPaymentNote = u"دفعة على الحساب من الفاتورة الاجله رقم  "_s;

// Marker texts other modules write into Au00.notes.
const QString ManufacturingNote = u"فاتورة من بطاقة تصنيع"_s;
// Matched as a prefix in lockedKind; the other two markers are compared whole.
const QString RepairNotePrefix = u"فاتورة من بطاقة الصيانة رقم"_s;
const QString RestaurantNote = u"فاتورة مرحلة من المطعم"_s;

QString onLine(const QString& message, int row)
{
    // `message` holds one %1 for the row number.
    return message.arg(row);
}

QString badValue(const QString& field, int row, bool whole)
{
    const QString kind = whole ? u"عددا صحيحا غير سالب"_s : u"رقما غير سالب"_s;
    // Row 0 marks a header field, whose message names no row; `whole` picks the wording for whole
    // numbers.
    if (row == 0)
        return u"القيمة في حقل %1 يجب ان تكون %2"_s.arg(field, kind);
    return u"القيمة في حقل %1 في السطر %2 يجب ان تكون %3"_s.arg(field).arg(row).arg(kind);
}

// Cells and fields accept digits and a decimal point only: no sign, nothing but a finite number.
std::optional<double> readAmount(const QString& text, double whenEmpty)
{
    // Blank or whitespace-only text gives the caller's default, so an empty rate reads as 1 and an
    // empty gift as 0.
    if (text.trimmed().isEmpty())
        return whenEmpty;
    const std::optional<double> value = DisplayFormat::parseNumber(text);
    // Unparsable, negative, infinite and NaN values all come back empty.
    if (!value || !std::isfinite(*value) || *value < 0)
        return std::nullopt;
    return *value;
}

double amount(const QString& text, double whenEmpty, const QString& field, int row)
{
    const std::optional<double> value = readAmount(text, whenEmpty);
    if (!value)
        throw Refused(badValue(field, row, false));
    return *value;
}

int wholeAmount(const QString& text, int whenEmpty, const QString& field, int row)
{
    const std::optional<double> value = readAmount(text, whenEmpty);
    // "3" passes, while "2.5" and values beyond int are refused. The default skips the sign test:
    // an empty insurance number becomes -1, while a typed -1 is refused.
    if (!value || *value != std::floor(*value) || *value > std::numeric_limits<int>::max())
        throw Refused(badValue(field, row, true));
    return int(*value);
}

struct CheckedLine
{
    int row = 0;
    QString guid;
    QString item;
    QString unit;
    QString store;
    QString currency;
    double quantity = 0;
    double price = 0;
    double discount = 0;
    double rate = 1;
    QDate expiry;
    int gift = 0;
    bool unchanged = false; // a stored line left as it was loaded
};

struct CheckedDocument
{
    InvoiceMode mode;
    QString guid;
    std::optional<int> number; // nothing: the next number of the side
    QString party;
    QString store;
    QDate date;
    int paymentType = 0;
    double downPayment = 0;
    double discountPercent = 0;
    double discountAmount = 0;
    double insuranceShare = 0;
    int insuranceNumber = -1;
    bool insured = false;
    QString insurer;
    QString notes;
    QList<CheckedLine> lines;
};

std::optional<int> checkNumber(const InvoiceDocument& document, const GoodsPolicy& policy)
{
    // The policy's fixed number overrides whatever the window typed; next comes the window's
    // request for the next number, then the typed text, where "0", "1.5" and blank are refused and
    // "12" gives 12.
    if (policy.fixedNumber)
        return policy.fixedNumber;
    if (document.header.takeNextNumber)
        return std::nullopt;
    const QString text = document.header.number.trimmed();
    if (text.isEmpty())
        throw Refused(NoNumberMessage);
    const std::optional<double> value = DisplayFormat::parseNumber(text);
    if (!value || *value != std::floor(*value) || *value < 1 ||
        *value > std::numeric_limits<int>::max())
        throw Refused(BadNumberMessage);
    return int(*value);
}

CheckedLine checkLine(const InvoiceLine& line, int row, const QString& documentStore)
{
    CheckedLine checked;
    checked.row = row;
    // A new line has an empty guid, which the later steps read as a line to insert.
    checked.guid = Guid::isNone(line.guid) ? QString() : Guid::normalize(line.guid);
    // A line can only be unchanged if it has a stored guid to be unchanged against.
    checked.unchanged = line.unchanged && !checked.guid.isEmpty();
    checked.item = Guid::normalize(line.item);
    checked.unit = Guid::normalize(line.unit);
    // A line without its own store takes the document's.
    checked.store = Guid::isNone(line.store) ? documentStore : Guid::normalize(line.store);
    // A missing currency is stored as Guid::Null rather than as empty text.
    checked.currency = Guid::isNone(line.currency) ? Guid::Null : Guid::normalize(line.currency);
    checked.quantity = amount(line.quantity, 0, u"الكمية"_s, row);
    checked.price = amount(line.price, 0, u"السعر"_s, row);
    checked.discount = amount(line.discount, 0, u"حسم مئوي"_s, row);
    checked.rate = amount(line.rate, 1, u"التعادل"_s, row);
    checked.gift = wholeAmount(line.gift, 0, u"هدية"_s, row);
    // Without a typed date the line gets NoExpiryDate; a typed date that does not parse is
    // refused.
    checked.expiry = NoExpiryDate;
    if (!line.expiry.trimmed().isEmpty()) {
        checked.expiry = DisplayFormat::parseDate(line.expiry);
        if (!checked.expiry.isValid())
            throw Refused(onLine(u"تاريخ الصلاحية في السطر %1 غير صحيح"_s, row));
    }
    return checked;
}

QList<CheckedLine> checkLines(const InvoiceDocument& document, const QString& documentStore)
{
    QList<CheckedLine> lines;
    QSet<QString> storedLines;
    for (qsizetype i = 0; i < document.lines.size(); ++i) {
        const InvoiceLine& line = document.lines.at(i);
        if (Guid::isNone(line.item))
            continue; // an empty row of the grid
        // Rows the caller numbered keep their number; the others get their 1-based position, which
        // counts the skipped empty rows too.
        const int row = line.row > 0 ? line.row : int(i + 1);
        // Checked before adding, so MaxInvoiceLines lines pass and one more is refused; empty rows
        // do not count.
        if (lines.size() == MaxInvoiceLines)
            throw Refused(TooManyLinesMessage);
        lines.append(checkLine(line, row, documentStore));
        const QString& guid = lines.last().guid;
        if (guid.isEmpty())
            continue;
        // Two rows naming one stored line would write it twice; new lines, with empty guids, are
        // not compared.
        if (storedLines.contains(guid))
            throw Refused(onLine(u"السطر %1 مكرر في الفاتورة"_s, row));
        storedLines.insert(guid);
    }
    return lines;
}

CheckedDocument checkInput(const InvoiceDocument& document, const GoodsPolicy& policy)
{
    const InvoiceHeader& header = document.header;
    CheckedDocument checked;
    checked.mode = document.mode;
    checked.guid = Guid::isNone(header.guid) ? QString() : Guid::normalize(header.guid);
    // The order of the checks fixes which refusal the user sees first: number, party, store,
    // lines, date, then the header amounts.
    checked.number = checkNumber(document, policy);
    // A pseudo-party policy ignores the window's party and takes the mode's own.
    checked.party = policy.party == GoodsPolicy::Party::Pseudo ? document.mode.pseudoParty()
                                                               : Guid::normalize(header.party);
    if (Guid::isNone(checked.party) && policy.party != GoodsPolicy::Party::Pseudo)
        throw Refused(NoPartyMessage);
    checked.store = Guid::normalize(header.store);
    if (Guid::isNone(checked.store))
        throw Refused(NoStoreMessage);
    checked.lines = checkLines(document, checked.store);
    // A stored invoice whose lines were all deleted stays as a header without lines.
    if (checked.lines.isEmpty() && checked.guid.isEmpty())
        throw Refused(NoLinesMessage);
    if (!header.date.isValid())
        throw Refused(BadDateMessage);
    checked.date = header.date;
    // Any payment type other than 1 is treated as cash.
    checked.paymentType = header.paymentType == 1 ? 1 : 0;
    checked.downPayment = amount(header.downPayment, 0, u"دفعة على الحساب"_s, 0);
    checked.discountPercent = amount(header.discountPercent, 0, u"حسم مئوي"_s, 0);
    checked.discountAmount = amount(header.discountAmount, 0, u"حسم"_s, 0);
    checked.insuranceShare = amount(header.insuranceShare, 0, u"نسبة التحمل"_s, 0);
    checked.insuranceNumber = wholeAmount(header.insuranceNumber, -1, u"رقم التأمين"_s, 0);
    checked.insured = header.insured;
    checked.insurer = Guid::isNone(header.insurer) ? Guid::Null : Guid::normalize(header.insurer);
    checked.notes = header.notes.trimmed();
    return checked;
}

void forKeys(const TDataMod& data, const QString& statement, const QSet<QString>& keys,
             const std::function<void(const DbQuery&)>& onRow)
{
    // The statement holds %1 where ReadByKeys puts the keys; the order of the set is unspecified.
    ReadByKeys(data, statement, QStringList(keys.cbegin(), keys.cend()), onRow);
}

QSet<QString> existingKeys(const TDataMod& data, const QString& table, const QSet<QString>& keys)
{
    QSet<QString> found;
    // The second argument puts a literal %1 back for ReadByKeys. Only the keys found in `table`
    // come back, so callers test membership.
    forKeys(data, u"select guid from %1 where guid in (%2)"_s.arg(table, u"%1"_s), keys,
            [&](const DbQuery& row) { found.insert(row.guid(0)); });
    return found;
}

// What the save needs of an item: its units, which one it proposes, its purchase prices.
struct ItemData
{
    ItemUnits units;
    int defaultUnit = 1;
    std::array<double, 3> prices{};
};

// readItem reads these by offset: guid, three unit keys, two factors, three unit names, the
// proposed unit, then three purchase prices. Changing the list moves every offset in readItem and
// addStoredLine.
const QString ItemColumns = u"m.guid,m.u1guid,m.u2guid,m.u3guid,m.fact2,m.fact3,m.unit1,m.unit2,"
                            u"m.unit3,m.CBVirt,m.price1,m.price2,m.price3"_s;

// An item from the ItemColumns of `row`, the first of them at `first`; an unset factor is 1.
ItemData readItem(const DbQuery& row, int first)
{
    const auto factor = [&row](int column) {
        // An item whose fact2 column is null gets a factor of 1.
        return row.isNull(column) ? 1.0 : row.number(column);
    };
    ItemData item;
    item.units = {row.guid(first + 1), row.guid(first + 2), row.guid(first + 3),
                  factor(first + 4),   factor(first + 5),   row.text(first + 6),
                  row.text(first + 7), row.text(first + 8)};
    item.defaultUnit = row.integer(first + 9);
    item.prices = {row.number(first + 10), row.number(first + 11), row.number(first + 12)};
    return item;
}

// The items of `keys` not in `items` yet are read into it.
void readItems(const TDataMod& data, const QSet<QString>& keys, QHash<QString, ItemData>& items)
{
    QSet<QString> missing;
    for (const QString& key : keys) {
        if (!items.contains(key))
            missing.insert(key);
    }
    // Keys already cached are not asked for again; an item absent from mat00 stays absent from
    // `items`, and checkItems refuses its lines.
    forKeys(data, u"select "_s + ItemColumns + u" from mat00 m where m.guid in (%1)"_s, missing,
            [&](const DbQuery& row) { items.insert(row.guid(0), readItem(row, 0)); });
}

// A stored document as the save and the deletion need it.
struct StoredHeader
{
    int typef = 0;
    int ch = 1;
    int num = 0;
    int ordernum = 0;
    QString party;
    QString notes;
    bool fromConversion = false; // a conversion run wrote it
    bool fromRepairCard = false; // a repair card posted it
    int lineCount = 0;
};

std::optional<StoredHeader> readStoredHeader(const TDataMod& data, const QString& guid)
{
    // The two subqueries give 1 or null for a conversion record and a repair record, the third
    // counts the lines; no row means no such document.
    DbQuery query = data.query(
        u"select a.typef,a.ch,a.num,a.ordernum,a.cguid,a.notes,"
        u"(select 1 from Convert_Table where billguid1=a.guid or billguid2=a.guid limit 1),"
        u"(select 1 from Conserving00 where GuidBill=a.guid limit 1),"
        u"(select count(*) from pu00 where pguid=a.guid) from au00 a where a.guid=?"_s);
    query.bind(guid).exec();
    if (!query.next())
        return std::nullopt;
    return StoredHeader{query.integer(0), query.integer(1), query.integer(2),
                        query.integer(3), query.guid(4),    query.text(5),
                        !query.isNull(6), !query.isNull(7), query.integer(8)};
}

struct StoredRow
{
    QString item;
    QString unit;
    QString store;
    double quantity = 0;
    double gift = 0;
    // The rest of what a line writes: a line saved again as it was is left alone.
    QString unitName;
    QString currency;
    double price = 0;
    double discount = 0;
    double rate = 1;
    QDate expiry;
    int row = 0;
};

// Thirteen line columns, 0 to 12, are followed by ItemColumns from column 13; the left join still
// returns a line whose item is gone, with null item columns.
const QString StoredLineColumns = u"select p.guid,p.matguid,p.unitguid,p.depguid,p.amount,p.geft,"
                                  u"p.nunit,p.guidcurr,p.price,p.bdisc,p.currval,p.vald,p.num,"_s +
                                  ItemColumns +
                                  u" from pu00 p left join mat00 m on m.guid=p.matguid"_s;

void addStoredLine(const DbQuery& query, QMap<QString, StoredRow>& lines,
                   QHash<QString, ItemData>& items)
{
    constexpr int FirstItemColumn = 13;
    lines.insert(query.guid(0),
                 {query.guid(1), query.guid(2), query.guid(3), query.number(4), query.number(5),
                  query.text(6), query.guid(7), query.number(8), query.number(9), query.number(10),
                  query.date(11), query.integer(12)});
    // Read only when the join found the item.
    if (!query.isNull(FirstItemColumn))
        items.insert(query.guid(FirstItemColumn), readItem(query, FirstItemColumn));
}

// Every line of the document; their items, read along, go into `items`.
QMap<QString, StoredRow> readStoredLines(const TDataMod& data, const QString& document,
                                         QHash<QString, ItemData>& items)
{
    QMap<QString, StoredRow> lines;
    // All lines of one document, used when the whole document is deleted.
    DbQuery query = data.query(StoredLineColumns + u" where p.pguid=?"_s);
    query.bind(document).exec();
    while (query.next())
        addStoredLine(query, lines, items);
    return lines;
}

// The stored lines of `keys` only.
QMap<QString, StoredRow> readStoredLines(const TDataMod& data, const QSet<QString>& keys,
                                         QHash<QString, ItemData>& items)
{
    QMap<QString, StoredRow> lines;
    // Only the lines the save compares with or drops.
    forKeys(data, StoredLineColumns + u" where p.guid in (%1)"_s, keys,
            [&](const DbQuery& row) { addStoredLine(row, lines, items); });
    return lines;
}

QSet<QString> storedLineKeys(const TDataMod& data, const QString& document)
{
    QSet<QString> keys;
    // Every line key of the document, those left as loaded included: the save checks submitted
    // line keys against this set.
    DbQuery query = data.query(u"select guid from pu00 where pguid=?"_s);
    query.bind(document).exec();
    while (query.next())
        keys.insert(query.guid(0));
    return keys;
}

// Why the invoice window may not change or delete a stored document; empty when it may.
// Transfers and open orders belong to their own windows; the documents of the repair,
// restaurant and manufacturing modules stay tied to their cards and runs, and changing them
// here would post stock those modules never posted. A document longer than the window's grid
// (a carried-over opening stock, a large import) would lose the lines the grid cannot hold.
QString lockedKind(const StoredHeader& header)
{
    // The checks run in this order, so a transfer is reported as a transfer even when it holds
    // more lines than the grid.
    if (header.num == TransferNumber)
        return u"فاتورة مناقلة بين المستودعات"_s;
    if (header.ch == 0)
        return u"طلبية غير منفذة"_s;
    if (header.party == PseudoParty::Restaurant || header.notes == RestaurantNote)
        return RestaurantNote;
    if (header.notes == ManufacturingNote || header.fromConversion)
        return ManufacturingNote;
    if (header.notes.startsWith(RepairNotePrefix) || header.fromRepairCard)
        return u"فاتورة من بطاقة الصيانة"_s;
    // A document with exactly MaxInvoiceLines lines stays open to the window; one more locks it.
    if (header.lineCount > MaxInvoiceLines)
        return u"فاتورة تزيد اقلامها عن %1 سطرا"_s.arg(MaxInvoiceLines);
    return {};
}

// The stored documents a window of `mode` lists, as its browse list selects them.
bool fitsMode(const StoredHeader& header, const InvoiceMode& mode)
{
    if (header.typef != mode.saleSide)
        return false;
    // Modes with a pseudo party list exactly the documents of that party.
    const QString pseudo = mode.pseudoParty();
    if (!pseudo.isEmpty())
        return header.party == pseudo;
    // The other modes hide the opening stock and one return pseudo party: SaleReturn on side 0,
    // PurchaseReturn on side 1.
    const QString otherReturn =
        mode.saleSide == 0 ? PseudoParty::SaleReturn : PseudoParty::PurchaseReturn;
    return header.party != PseudoParty::OpeningStock && header.party != otherReturn;
}

LineStock lineStock(const QHash<QString, ItemData>& items, const QString& item,
                    const QString& store, const StockLine& line)
{
    // An item not in `items` gets default-constructed units.
    return {item, store, items.value(item).units, line};
}

// One save of one checked document, with run called once; m_options is kept by reference and
// m_policy by value.
class DocumentSave
{
public:
    DocumentSave(const TDataMod& data, CheckedDocument document, const GoodsPolicy& policy,
                 const Options& options)
        : m_data(data), m_doc(std::move(document)), m_policy(policy), m_options(options)
    {
    }

    Saved run()
    {
        // Order matters: writeHeader gives a new document the guid its lines take as pguid, and
        // refreshPrices needs the lines written, since itemsLastBoughtHere looks for this invoice
        // among the purchases.
        checkStoredDocument();
        checkReferences();
        const int number = takeNumber();
        writeHeader(number);
        writeLines();
        if (m_policy.refreshesPrices)
            refreshPrices();
        if (m_policy.takesDownPayment)
            writeDownPayment(number);
        return {m_doc.guid, number};
    }

private:
    // Meaningful only after checkStoredDocument, the one place that sets m_stored.
    bool isNew() const { return !m_stored.has_value(); }
    int side() const { return m_doc.mode.saleSide; }

    // Only the stored lines that changed or were dropped are read and compared: a line the
    // window left as it was loaded is neither read nor written.
    void checkStoredDocument()
    {
        // A new document has no order to execute.
        if (m_doc.guid.isEmpty()) {
            if (m_policy.executesOrder)
                throw Refused(NoOrderMessage);
            return;
        }
        m_stored = readStoredHeader(m_data, m_doc.guid);
        if (!m_stored)
            throw Refused(m_policy.executed ? NoInvoiceMessage : NoOrderMessage);
        checkStoredKind(*m_stored);
        // An open order moved no stock, so on execution each line must post its stock even if its
        // columns stay the same.
        if (m_policy.executesOrder) {
            for (CheckedLine& line : m_doc.lines)
                line.unchanged = false; // every line moves its stock now
        }
        m_storedKeys = storedLineKeys(m_data, m_doc.guid);
        // The stored lines minus those left as loaded: the changed lines to compare with and the
        // dropped lines to delete.
        QSet<QString> toRead = m_storedKeys;
        for (const CheckedLine& line : std::as_const(m_doc.lines)) {
            if (line.unchanged)
                toRead.remove(line.guid);
        }
        m_storedLines = readStoredLines(m_data, toRead, m_items);
    }

    void checkStoredKind(const StoredHeader& stored) const
    {
        // A transfer half may only reopen a stored transfer of the same transfer key and side.
        if (m_policy.party == GoodsPolicy::Party::Transfer) {
            if (stored.num != TransferNumber || stored.party != m_doc.party ||
                stored.typef != side())
                throw Refused(OtherKindMessage);
            return;
        }
        // Orders and order executions only reopen documents that are still open orders of this
        // window's kind.
        if (!m_policy.executed || m_policy.executesOrder) {
            if (stored.ch != 0)
                throw Refused(OrderExecutedMessage);
            if (stored.num == TransferNumber || !fitsMode(stored, m_doc.mode))
                throw Refused(OtherKindMessage);
            return;
        }
        // For executed invoices, locked kinds are refused first, then documents of another window.
        const QString foreign = lockedKind(stored);
        if (!foreign.isEmpty())
            throw Refused(u"لا يمكن تعديل %1 من نافذة الفواتير"_s.arg(foreign));
        if (!fitsMode(stored, m_doc.mode))
            throw Refused(OtherKindMessage);
    }

    // The lines the save writes: new ones and stored ones that changed.
    QList<const CheckedLine*> changedLines() const
    {
        // Pointers into m_doc.lines stay valid while the list itself is not resized; checkItems
        // changes elements in place only.
        QList<const CheckedLine*> lines;
        for (const CheckedLine& line : m_doc.lines) {
            if (!line.unchanged)
                lines.append(&line);
        }
        return lines;
    }

    void checkReferences()
    {
        checkParty();
        checkStores();
        checkItems();
        // Lines without a currency are skipped by checkKeys.
        checkKeys(u"Currency00"_s, &CheckedLine::currency, u"العملة في السطر %1 غير موجودة"_s);
        if (!Guid::isNone(m_doc.insurer) &&
            existingKeys(m_data, u"Taameen00"_s, {m_doc.insurer}).isEmpty())
            throw Refused(NoInsurerMessage);
        // A submitted line key that is not one of this document's lines is refused, so a save
        // cannot update a line of another document.
        for (const CheckedLine& line : std::as_const(m_doc.lines)) {
            if (!line.guid.isEmpty() && !m_storedKeys.contains(line.guid))
                throw Refused(onLine(u"السطر %1 ليس من اقلام هذه الفاتورة"_s, line.row));
        }
    }

    void checkParty()
    {
        if (m_policy.party == GoodsPolicy::Party::Pseudo)
            return;
        if (m_policy.party == GoodsPolicy::Party::Transfer) {
            if (!existingKeys(m_data, u"Au00Trans"_s, {m_doc.party}).contains(m_doc.party))
                throw Refused(NoTransferMessage);
            return;
        }
        if (m_stored && m_stored->party == m_doc.party)
            return; // kept as loaded, whatever module wrote it
        // customer00.customer must equal the side, 1 on sale-side documents and 0 on purchase-side
        // ones; a missing row gives an invalid value and is refused too.
        const QVariant kind =
            scalar(m_data.db(), u"select customer from customer00 where guid=?"_s, m_doc.party);
        if (!kind.isValid() || kind.toInt() != side())
            throw Refused(NoPartyMessage);
    }

    void checkStores()
    {
        // The header's store is always checked; line stores are checked only for lines written
        // now.
        QSet<QString> stores{m_doc.store};
        for (const CheckedLine* line : changedLines())
            stores.insert(line->store);
        const QSet<QString> found = existingKeys(m_data, u"Depot00"_s, stores);
        if (!found.contains(m_doc.store))
            throw Refused(NoStoreMessage);
        for (const CheckedLine* line : changedLines()) {
            if (!found.contains(line->store))
                throw Refused(onLine(u"المستودع في السطر %1 غير موجود"_s, line->row));
        }
    }

    void checkKeys(const QString& table, QString CheckedLine::*key, const QString& message)
    {
        QSet<QString> keys;
        for (const CheckedLine* line : changedLines()) {
            if (!Guid::isNone(line->*key))
                keys.insert(line->*key);
        }
        const QSet<QString> found = existingKeys(m_data, table, keys);
        for (const CheckedLine* line : changedLines()) {
            if (!Guid::isNone(line->*key) && !found.contains(line->*key))
                throw Refused(onLine(message, line->row));
        }
    }

    // Reads every item the save touches (those of the stored lines came with them) and settles
    // each line's unit.
    void checkItems()
    {
        QSet<QString> items;
        for (const CheckedLine* line : changedLines())
            items.insert(line->item);
        readItems(m_data, items, m_items);
        for (CheckedLine& line : m_doc.lines) {
            if (line.unchanged)
                continue;
            const auto item = m_items.constFind(line.item);
            if (item == m_items.cend())
                throw Refused(onLine(u"المادة في السطر %1 غير موجودة"_s, line.row));
            // A line without a unit takes the unit that inUseOrFirst chooses from the item's
            // proposed unit.
            if (line.unit.isEmpty())
                line.unit = item->units.guid(item->units.inUseOrFirst(item->defaultUnit));
            // A unit number of 0 means the unit is not one of the item's.
            if (item->units.number(line.unit) == 0)
                throw Refused(onLine(u"الوحدة في السطر %1 ليست من وحدات المادة"_s, line.row));
        }
    }

    // Invoices and open orders of a side share one series of numbers: no document takes the
    // number of another document of its side, so an order keeps its number when it is executed.
    bool numberUsed(int number) const
    {
        // The document itself is left out by its guid, and a new one compares against Guid::Null.
        return scalar(m_data.db(), u"select 1 from au00 where ordernum=? and typef=? and guid<>?"_s,
                      number, side(), isNew() ? Guid::Null : m_doc.guid)
            .isValid();
    }

    int takeNumber() const
    {
        // Both transfer halves carry the same fixed number, taken without a check.
        if (m_policy.fixedNumber && m_policy.sharesNumber)
            return *m_policy.fixedNumber;
        // With no number given, a new document takes the side's next free number and a stored one
        // keeps its own.
        if (!m_doc.number)
            return isNew() ? NextFreeInvoiceNumber(m_data, side()) : m_stored->ordernum;
        const int number = *m_doc.number;
        // An opening stock comes with its fixed number in m_doc.number, so a second new opening
        // stock on a side is refused here.
        if (isNew() && numberUsed(number))
            throw Refused(NumberExistsMessage);
        // A stored document keeping its number is not checked against itself.
        if (!isNew() && number != m_stored->ordernum && numberUsed(number))
            throw Refused(NumberTakenMessage);
        return number;
    }

    QString userGuid() const
    {
        return Guid::isNone(m_options.userGuid) ? Guid::Null : Guid::normalize(m_options.userGuid);
    }

    void writeHeader(int number)
    {
        if (isNew()) {
            // The new guid is set here, before the lines, which take it as pguid.
            m_doc.guid = Guid::create();
            // tdate and valdate take the entry date from Options::today and chdate the document's
            // date; ordernum and num both take the number.
            m_data
                .query(u"insert into Au00(guid,ordernum,cguid,depGuid,tdate,valdate,pr,po,notes,"
                       u"bdisc,ch,chdate,num,typef,typepay,userguid,TaamGuid,TamNum,TPers,tach)"
                       u"values(?,?,?,?,?,?,?,0,coalesce(?,''),?,?,?,?,?,?,?,?,?,?,?)"_s)
                .bindAll(m_doc.guid, number, m_doc.party, m_doc.store, m_options.today,
                         m_options.today, m_doc.discountAmount, m_doc.notes, m_doc.discountPercent,
                         executedFlag(), m_doc.date, number, side(), m_doc.paymentType, userGuid(),
                         m_doc.insurer, double(m_doc.insuranceNumber), m_doc.insuranceShare,
                         m_doc.insured ? 1 : 0)
                .exec();
            return;
        }
        // Only a document still as the checks found it is changed: an order another workstation
        // executed in the meantime is not executed or changed again.
        DbQuery update =
            m_data.query(u"update Au00 set "
                         u"ordernum=?,cguid=?,depGuid=?,pr=?,notes=coalesce(?,''),bdisc=?,ch=?,"
                         u"chdate=?,typepay=?,userguid=?,TaamGuid=?,TamNum=?,TPers=?,tach=? "
                         u"where guid=? and ch=?"_s);
        update
            .bindAll(number, m_doc.party, m_doc.store, m_doc.discountAmount, m_doc.notes,
                     m_doc.discountPercent, executedFlag(), m_doc.date, m_doc.paymentType,
                     userGuid(), m_doc.insurer, double(m_doc.insuranceNumber), m_doc.insuranceShare,
                     m_doc.insured ? 1 : 0, m_doc.guid, m_stored->ch)
            .exec();
        // The guard on ch matches no row when the document's state changed, or it was deleted,
        // since the checks.
        if (update.rowsAffected() != 1)
            throw Refused(m_stored->ch == 0 ? OrderExecutedMessage : NoInvoiceMessage);
    }

    int executedFlag() const { return m_policy.executed ? 1 : 0; }

    QString lineUnitName(const CheckedLine& line) const
    {
        const ItemUnits& units = m_items.value(line.item).units;
        return units.name(units.number(line.unit));
    }

    // Writes only the columns in which the line differs from the stored one, if any: a quantity
    // changed leaves the item and store, and their index entries, alone.
    void updateChangedColumns(const CheckedLine& line, const StoredRow& stored)
    {
        QStringList columns;
        std::vector<std::function<void(DbQuery&)>> values;
        // Each changed column appends its "column=?" and a binder holding a copy of the value, so
        // the binds run in column order with the line key last. With only the quantity changed the
        // statement is: update pu00 set amount=? where guid=?. Values are compared exactly.
        const auto set = [&](bool differs, const QString& column, const auto& value) {
            if (!differs)
                return;
            columns << column + u"=?"_s;
            values.push_back([value](DbQuery& query) { query.bind(value); });
        };
        const QString name = lineUnitName(line);
        set(line.item != stored.item, u"matguid"_s, line.item);
        set(line.quantity != stored.quantity, u"amount"_s, line.quantity);
        set(line.price != stored.price, u"price"_s, line.price);
        set(name != stored.unitName, u"nunit"_s, name);
        set(line.discount != stored.discount, u"bdisc"_s, line.discount);
        set(line.store != stored.store, u"depGuid"_s, line.store);
        set(line.currency != stored.currency, u"guidcurr"_s, line.currency);
        set(line.row != stored.row, u"num"_s, line.row);
        set(line.rate != stored.rate, u"currval"_s, line.rate);
        set(line.expiry != stored.expiry, u"vald"_s, line.expiry);
        set(double(line.gift) != stored.gift, u"geft"_s, line.gift);
        set(line.unit != stored.unit, u"unitguid"_s, line.unit);
        // A line marked changed that still equals its stored row writes nothing, though writeLines
        // still figures its stock move.
        if (columns.isEmpty())
            return;
        DbQuery query =
            m_data.query(u"update pu00 set "_s + columns.join(u',') + u" where guid=?"_s);
        for (const auto& bind : values)
            bind(query);
        query.bind(line.guid).exec();
    }

    // The new lines of the document, in as few statements as its length allows.
    void insertLines(const QList<const CheckedLine*>& lines)
    {
        // Each row binds its fourteen values in the order of the column list; every new line gets
        // a fresh key and the document's key as pguid.
        WriteRowBatches(
            m_data,
            u"insert into pu00(matguid,amount,price,nunit,bdisc,depGuid,guidcurr,num,currval,vald,"
            u"geft,unitguid,guid,pguid)"_s,
            u"(?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s, {}, lines.size(),
            [&](DbQuery& query, qsizetype index) {
                const CheckedLine& line = *lines.at(index);
                query.bindAll(line.item, line.quantity, line.price, lineUnitName(line),
                              line.discount, line.store, line.currency, line.row, line.rate,
                              line.expiry, line.gift, line.unit, Guid::create(), m_doc.guid);
            });
    }

    // What a stored line moved: nothing while its document was an open order.
    std::optional<LineStock> storedStock(const QString& guid) const
    {
        // New lines moved nothing before, and neither did the lines of an open order.
        if (guid.isEmpty() || m_stored->ch == 0)
            return std::nullopt;
        const StoredRow row = m_storedLines.value(guid);
        return lineStock(m_items, row.item, row.store, {row.unit, row.quantity, row.gift});
    }

    // Stored lines the document no longer holds: their stock is given back.
    void deleteDroppedLines(const QSet<QString>& kept, QList<StockMove>& moves)
    {
        QSet<QString> dropped;
        // Only the stored lines read for the save can be dropped: lines left as loaded were never
        // read and are always kept.
        for (auto it = m_storedLines.cbegin(); it != m_storedLines.cend(); ++it) {
            if (kept.contains(it.key()))
                continue;
            // A dropped line's stock goes from what it moved to nothing.
            moves += LineStockMoves(side(), storedStock(it.key()), std::nullopt);
            dropped.insert(it.key());
        }
        forKeys(m_data, u"delete from pu00 where guid in (%1)"_s, dropped, [](const DbQuery&) {});
    }

    // Lines are written and their stock moves collected; the stored state they are compared with
    // is the database's, read under the lock, not what a window remembers from its load.
    void writeLines()
    {
        QList<StockMove> moves;
        QSet<QString> kept;
        QList<const CheckedLine*> added;
        for (const CheckedLine& line : std::as_const(m_doc.lines)) {
            // New lines add the empty guid to `kept`, which matches no stored line.
            kept.insert(line.guid);
            if (line.unchanged)
                continue;
            if (line.guid.isEmpty())
                added.append(&line);
            else
                updateChangedColumns(line, m_storedLines.value(line.guid));
            const LineStock now = lineStock(m_items, line.item, line.store,
                                            {line.unit, line.quantity, double(line.gift)});
            // Each line's move is the difference between what its stored version moved and what it
            // moves now; a new line has no stored version.
            moves += LineStockMoves(side(), storedStock(line.guid), now);
        }
        // Updates run first, then inserts, then deletes.
        insertLines(added);
        deleteDroppedLines(kept, moves);
        // Orders write their lines but post no stock.
        if (m_policy.executed)
            PostStockMoves(m_data, moves);
    }

    // Items whose latest purchase-side document is no later than this invoice; the invoice itself
    // is already written, so an item it holds always has one.
    QSet<QString> itemsLastBoughtHere()
    {
        QSet<QString> items;
        for (const CheckedLine& line : std::as_const(m_doc.lines))
            items.insert(line.item);
        readItems(m_data, items, m_items); // the lines left as loaded were not read yet
        QSet<QString> latest;
        // Only executed purchase-side documents count, and max(chdate) is the latest document date
        // for each item.
        forKeys(m_data,
                u"select pu00.matguid,max(au00.chdate) from au00 join pu00 on au00.guid=pu00.pguid"
                u" where au00.ch=1 and au00.typef=0 and pu00.matguid in (%1)"
                u" group by pu00.matguid"_s,
                items, [&](const DbQuery& row) {
                    // An item is kept when this invoice is dated no earlier than that latest date:
                    // an invoice on day 10 with another purchase on day 12 changes nothing, while
                    // one on day 12 does.
                    if (!(m_doc.date < row.date(1)))
                        latest.insert(row.guid(0));
                });
        return latest;
    }

    void setItemPrice(const QString& column, double price, const QString& item)
    {
        m_data.query(u"update mat00 set %1=? where guid=?"_s.arg(column))
            .bindAll(price, item)
            .exec();
    }

    void refreshPrices()
    {
        if (!m_options.purchasePriceFollowsLast && !m_options.autoPublicPrices)
            return;
        static const std::array<QString, 3> purchaseColumns{u"Price1"_s, u"Price2"_s, u"Price3"_s};
        static const std::array<QString, 3> saleColumns{u"salp"_s, u"salp2"_s, u"salp3"_s};
        const QSet<QString> latest = itemsLastBoughtHere();
        for (const CheckedLine& line : std::as_const(m_doc.lines)) {
            if (!latest.contains(line.item))
                continue;
            ItemData& item = m_items[line.item];
            // The line's unit number, 1 to 3, picks the price column; checkItems refused unit
            // number 0 for changed lines.
            const int unit = item.units.number(line.unit) - 1;
            double& purchase = item.prices.at(unit);
            if (m_options.purchasePriceFollowsLast) {
                // The cached price is updated too, so the sale price below is figured from the new
                // purchase price; when an item appears twice, its later line wins.
                purchase = line.price;
                setItemPrice(purchaseColumns.at(unit), purchase, line.item);
            }
            if (m_options.autoPublicPrices)
                setItemPrice(saleColumns.at(unit), round3(purchase * 20 / 100 + purchase),
                             line.item);
        }
    }

    void writeDownPayment(int number)
    {
        // A payment is written only for a real party, a deferred invoice and a non-zero down
        // payment.
        if (!m_doc.mode.hasRealParty() || m_doc.paymentType != 1 || m_doc.downPayment == 0)
            return;
        m_data
            .query(u"insert into payt00(guid,pguid,amount,pdate,customer,userguid,notes)"
                   u"values(?,?,?,?,?,?,?)"_s)
            .bindAll(Guid::create(), m_doc.party, m_doc.downPayment, m_options.today, side(),
                     userGuid(), DownPaymentNote + QString::number(number))
            .exec();
    }

    const TDataMod& m_data;
    CheckedDocument m_doc;
    const GoodsPolicy m_policy;
    // Held by reference, so the caller's Options must outlive the save.
    const Options& m_options;
    std::optional<StoredHeader> m_stored;
    QSet<QString> m_storedKeys;
    QMap<QString, StoredRow> m_storedLines;
    QHash<QString, ItemData> m_items;
};

// Deletes a stored document with its lines, giving back the stock they moved.
void removeStored(const TDataMod& data, const QString& guid, const StoredHeader& header)
{
    QHash<QString, ItemData> items;
    const QMap<QString, StoredRow> lines = readStoredLines(data, guid, items);
    QList<StockMove> moves;
    for (const StoredRow& line : lines)
        moves += LineStockMoves(
            header.typef,
            lineStock(items, line.item, line.store, {line.unit, line.quantity, line.gift}),
            std::nullopt);
    if (header.ch == 1)
        PostStockMoves(data, moves);
    // Lines go before their header.
    data.query(u"delete from pu00 where pguid=?"_s).bind(guid).exec();
    data.query(u"delete from au00 where guid=?"_s).bind(guid).exec();
}

} // namespace

GoodsPolicy GoodsPolicy::invoice(const InvoiceMode& mode)
{
    GoodsPolicy policy;
    // Modes without a real party save against the mode's pseudo party.
    policy.party = mode.hasRealParty() ? Party::OfTheSide : Party::Pseudo;
    // An opening stock has a fixed number; without sharesNumber it is still checked as taken.
    if (mode.openingStockMode == 1)
        policy.fixedNumber = OpeningStockNumber;
    // Only plain purchases refresh item prices.
    policy.refreshesPrices = mode.isPlainPurchase();
    policy.takesDownPayment = mode.hasRealParty();
    return policy;
}

GoodsPolicy GoodsPolicy::order()
{
    GoodsPolicy policy;
    // An order is written with ch 0 and posts no stock.
    policy.executed = false;
    return policy;
}

GoodsPolicy GoodsPolicy::orderExecution()
{
    GoodsPolicy policy;
    // Execution requires a stored open order and marks every line changed.
    policy.executesOrder = true;
    return policy;
}

GoodsPolicy GoodsPolicy::transferHalf()
{
    GoodsPolicy policy;
    policy.party = Party::Transfer;
    // Both halves carry TransferNumber; the party is the transfer's key in Au00Trans.
    policy.fixedNumber = TransferNumber;
    policy.sharesNumber = true;
    return policy;
}

namespace GoodsDocumentWriter {

Saved write(const TDataMod& data, const InvoiceDocument& document, const GoodsPolicy& policy,
            const Options& options)
{
    // checkInput throws before DocumentSave touches the database.
    return DocumentSave(data, checkInput(document, policy), policy, options).run();
}

void removeInvoice(const TDataMod& data, const QString& guid)
{
    const std::optional<StoredHeader> header = readStoredHeader(data, guid);
    if (!header)
        throw Refused(NoInvoiceMessage);
    // The same lock that stops an edit stops a deletion; the window's mode is not checked here.
    const QString foreign = lockedKind(*header);
    if (!foreign.isEmpty())
        throw Refused(u"لا يمكن حذف %1 من نافذة الفواتير"_s.arg(foreign));
    removeStored(data, guid, *header);
}

void removeTransferHalf(const TDataMod& data, const QString& guid)
{
    const std::optional<StoredHeader> header = readStoredHeader(data, guid);
    // A missing document, or one that is not a transfer, is left alone without an error.
    if (header && header->num == TransferNumber)
        removeStored(data, guid, *header);
}

QString invoiceWindowLock(const TDataMod& data, const QString& guid)
{
    const std::optional<StoredHeader> header = readStoredHeader(data, guid);
    // A missing document counts as not locked.
    return header ? lockedKind(*header) : QString();
}

} // namespace GoodsDocumentWriter
