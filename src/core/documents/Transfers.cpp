/*
 * Saves, loads and finds transfers of goods between two stores. save checks the header and the
 * lines before it opens a transaction, then runs a TransferSave inside GoodsDocumentWriter's
 * transaction. TransferSave reads the stored transfer, settles units and line numbers, writes the
 * Au00Trans and Pu00Trans rows, and then rebuilds the two mirrored goods documents, the source
 * side first. A transfer line and its mirrored lines are matched only by the line number that
 * numberLines gives. load reads a transfer and its lines with one joined statement, and step and
 * findByNumber locate transfers by their num.
 */
#include "Transfers.h"

#include "GoodsDocumentWriter.h"
#include "InvoiceEntry.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/TDataMod.h"

#include <QHash>
#include <QSet>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Transfers {

namespace {

using InvoiceSaver::Refused;

// Refusal messages for the save. load also gives CarriedOverMessage as the read-only reason when a
// transfer lacks its mirrored documents.
const QString NoSourceMessage = u"ادخل المستودع الأول"_s;
const QString NoDestinationMessage = u"ادخل المستودع الثاني"_s;
const QString SameStoreMessage = u"لا يسمح بالمناقلة ضمن نفس المستودع"_s;
const QString NoLinesMessage = u"يجب ادخال مناقلة مواد"_s;
const QString NoTransferMessage = u"المناقلة غير موجودة"_s;
const QString CarriedOverMessage =
    u"رحلت مستندات هذه المناقلة في تدوير الحسابات فلا يمكن تعديلها"_s;

// These typef values tell the two mirrored au00 documents apart. mirrorGuid uses them to find each
// document, and writeMirror passes them as the first field of the written document's mode.
constexpr int OutOfSource = 1; // the mirrored document's side (Au00.typef)
constexpr int IntoDestination = 0;

// A line after checkLines: guids normalized or left empty, quantity parsed, and notes trimmed.
struct CheckedLine
{
    QString guid;
    QString item;
    QString unit;
    double quantity = 0;
    // The quantity as it was entered, or "0" when blank. Mirrored documents take their quantity as
    // text, so they get this rather than the parsed number.
    QString quantityText;
    QString notes;
    int num = 0; // set once the stored lines are known
};

// A Pu00Trans row as readStored reads it. m_storedLines holds these keyed by the row's guid.
struct StoredTransferLine
{
    QString item;
    QString unit;
    double quantity = 0;
    int num = 0;
    QString notes;

    // Notes are left out of this comparison because they are not carried into mirrored lines.
    // writeLines compares the notes separately to decide whether the Pu00Trans row needs an
    // update.
    bool sameAs(const CheckedLine& line) const
    {
        return item == line.item && unit == line.unit && quantity == line.quantity;
    }
};

// A blank text gives 0. Any other text must parse through DisplayFormat::parseNumber to a finite
// value that is not negative, otherwise the save is refused with the 1-based grid row. Zero is
// accepted.
double checkQuantity(const QString& text, int row)
{
    if (text.trimmed().isEmpty())
        return 0;
    const std::optional<double> value = DisplayFormat::parseNumber(text);
    if (!value || !std::isfinite(*value) || *value < 0)
        throw Refused(u"الكمية في السطر %1 يجب ان تكون رقما غير سالب"_s.arg(row));
    return *value;
}

// Guids that Guid::isNone reports become empty; the rest are normalized. The stores are compared
// after normalization, so two spellings of one store's guid are refused as the same store.
TransferDocument checkHeader(const TransferDocument& document)
{
    TransferDocument checked = document;
    checked.guid = Guid::isNone(document.guid) ? QString() : Guid::normalize(document.guid);
    checked.from = Guid::isNone(document.from) ? QString() : Guid::normalize(document.from);
    checked.to = Guid::isNone(document.to) ? QString() : Guid::normalize(document.to);
    if (checked.from.isEmpty())
        throw Refused(NoSourceMessage);
    if (checked.to.isEmpty())
        throw Refused(NoDestinationMessage);
    if (checked.from == checked.to)
        throw Refused(SameStoreMessage);
    if (!checked.date.isValid())
        throw Refused(u"تاريخ المناقلة غير صحيح"_s);
    checked.notes = document.notes.trimmed();
    return checked;
}

// Lines whose item is none are skipped, but `row` still counts them, so messages name the grid
// row. For example, with a blank line at index 0 and a filled one at index 1, a bad quantity is
// reported on row 2.
QList<CheckedLine> checkLines(const TransferDocument& document)
{
    QList<CheckedLine> lines;
    QSet<QString> stored;
    for (qsizetype i = 0; i < document.lines.size(); ++i) {
        const TransferLine& line = document.lines.at(i);
        if (Guid::isNone(line.item))
            continue;
        const int row = int(i + 1);
        // The size is checked before the append, so 999 lines are accepted and the next non-blank
        // line is refused.
        if (lines.size() == MaxTransferLines)
            throw Refused(u"لا يمكن ان تزيد اقلام المناقلة عن 999 سطرا"_s);
        CheckedLine checked;
        checked.guid = Guid::isNone(line.guid) ? QString() : Guid::normalize(line.guid);
        checked.item = Guid::normalize(line.item);
        checked.unit = Guid::isNone(line.unit) ? QString() : Guid::normalize(line.unit);
        checked.quantity = checkQuantity(line.quantity, row);
        checked.quantityText = line.quantity.trimmed().isEmpty() ? u"0"_s : line.quantity;
        checked.notes = line.notes.trimmed();
        // Only stored lines can be duplicates. New lines all carry an empty guid, and the guard
        // lets that repeat.
        if (!checked.guid.isEmpty() && stored.contains(checked.guid))
            throw Refused(u"السطر %1 مكرر في المناقلة"_s.arg(row));
        stored.insert(checked.guid);
        lines.append(checked);
    }
    // A document whose lines are all blank comes here too.
    if (lines.isEmpty())
        throw Refused(NoLinesMessage);
    return lines;
}

// The writing of one transfer inside the save's transaction.
class TransferSave
{
public:
    TransferSave(const TDataMod& data, TransferDocument header, QList<CheckedLine> lines,
                 const InvoiceSaver::Options& options)
        : m_data(data), m_header(std::move(header)), m_lines(std::move(lines)), m_options(options)
    {
        m_options.today =
            m_header.date; // the mirrored documents are entered on the transfer's date
    }

    // The order matters. readStored fills the stored state that every later step reads.
    // numberLines must come before writeLines and both writeMirror calls, which match lines by
    // num. writeHeader must come before writeLines, because a new transfer's guid is created there
    // and the lines store it as PGuid.
    Saved run()
    {
        readStored();
        settleUnits();
        numberLines();
        const int number = writeHeader();
        writeLines();
        writeMirror(OutOfSource, m_header.from);
        writeMirror(IntoDestination, m_header.to);
        return {m_header.guid, number};
    }

private:
    // m_storedNumber stays 0 when readStored returns early for a transfer without a guid.
    bool isNew() const { return m_storedNumber == 0; }

    // Refuses an unknown guid, or a transfer missing either mirrored document. It then loads the
    // stored lines and refuses any line whose guid is not one of this transfer's lines.
    void readStored()
    {
        if (m_header.guid.isEmpty())
            return;
        DbQuery header =
            m_data.query(u"select num,DepGuid1,DepGuid2 from Au00Trans where guid=?"_s);
        header.bind(m_header.guid).exec();
        if (!header.next())
            throw Refused(NoTransferMessage);
        m_storedNumber = header.integer(0);
        m_storedFrom = header.guid(1);
        m_storedTo = header.guid(2);
        m_outgoing = mirrorGuid(OutOfSource);
        m_incoming = mirrorGuid(IntoDestination);
        if (m_outgoing.isEmpty() || m_incoming.isEmpty())
            throw Refused(CarriedOverMessage);

        DbQuery lines =
            m_data.query(u"select guid,matguid,unitguid,amount,num,notes from Pu00Trans "
                         u"where PGuid=?"_s);
        lines.bind(m_header.guid).exec();
        while (lines.next())
            m_storedLines.insert(lines.guid(0), {lines.guid(1), lines.guid(2), lines.number(3),
                                                 lines.integer(4), lines.text(5)});
        for (const CheckedLine& line : std::as_const(m_lines)) {
            if (!line.guid.isEmpty() && !m_storedLines.contains(line.guid))
                throw Refused(u"السطر ليس من اقلام هذه المناقلة"_s);
        }
    }

    // Every line names its unit before it is written: an empty one is the item's default unit.
    // A stored line whose item and unit stayed was checked when it was saved.
    void settleUnits()
    {
        // A line is kept when its guid finds a stored line with the same item and unit. Such a
        // line needs no item lookup.
        const auto kept = [this](const CheckedLine& line) {
            const auto stored = m_storedLines.constFind(line.guid);
            return stored != m_storedLines.cend() && stored->item == line.item &&
                   stored->unit == line.unit;
        };
        // The items of all lines that are not kept are read in one call.
        QStringList keys;
        for (const CheckedLine& line : std::as_const(m_lines)) {
            if (!kept(line))
                keys << line.item;
        }
        const QHash<QString, EntryItem> items = InvoiceEntry::readItems(m_data, keys);
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            CheckedLine& line = m_lines[i];
            if (kept(line))
                continue;
            const auto item = items.constFind(line.item);
            if (item == items.cend())
                throw Refused(u"المادة في السطر %1 غير موجودة"_s.arg(i + 1));
            // An empty unit becomes the unit that units.inUseOrFirst gives for the item's default
            // unit, so every line written names a unit.
            if (line.unit.isEmpty())
                line.unit = item->units.guid(item->units.inUseOrFirst(item->defaultUnit));
            // A unit whose number among the item's units is 0 is refused.
            if (item->units.number(line.unit) == 0)
                throw Refused(u"الوحدة في السطر %1 ليست من وحدات المادة"_s.arg(i + 1));
        }
    }

    // A stored line keeps its number; a new one takes the next after every number in use.
    void numberLines()
    {
        // For example, with stored numbers 1, 2 and 5, a kept line numbered 2 stays 2, and two new
        // lines get 6 and 7. Numbers freed by deleted lines are not reused here.
        int last = 0;
        for (const StoredTransferLine& stored : std::as_const(m_storedLines))
            last = std::max(last, stored.num);
        for (CheckedLine& line : m_lines)
            line.num = line.guid.isEmpty() ? ++last : m_storedLines.value(line.guid).num;
    }

    // Finds the au00 document with num -4 and this typef whose cguid is the transfer. toString of
    // an empty result gives an empty guid, which readStored refuses.
    QString mirrorGuid(int side) const
    {
        return scalar(m_data.db(), u"select guid from au00 where cguid=? and num=-4 and typef=?"_s,
                      m_header.guid, side)
            .toString();
    }

    // A stored transfer keeps its number. A new one takes the highest number plus one, so 42 when
    // the highest is 41, or 1 in an empty table; its guid is created here.
    int writeHeader()
    {
        if (!isNew()) {
            m_data
                .query(u"update Au00Trans set DepGuid1=?,DepGuid2=?,datetrans=?,notes=? "
                       u"where guid=?"_s)
                .bindAll(m_header.from, m_header.to, m_header.date, m_header.notes, m_header.guid)
                .exec();
            return m_storedNumber;
        }
        const int number =
            scalar(m_data.db(), u"select coalesce(max(num),0)+1 from Au00Trans"_s).toInt();
        m_header.guid = Guid::create();
        m_data
            .query(u"insert into Au00Trans(guid,DepGuid1,DepGuid2,datetrans,notes,num)"
                   u"values(?,?,?,?,?,?)"_s)
            .bindAll(m_header.guid, m_header.from, m_header.to, m_header.date, m_header.notes,
                     number)
            .exec();
        return number;
    }

    // New lines are inserted under a fresh guid. Stored lines are updated only when their item,
    // unit, quantity or notes differ, and their num is never rewritten. Stored lines that are no
    // longer listed are deleted afterwards.
    void writeLines()
    {
        QSet<QString> kept;
        for (CheckedLine& line : m_lines) {
            if (line.guid.isEmpty()) {
                line.guid = Guid::create();
                m_data
                    .query(u"insert into Pu00Trans(guid,PGuid,matguid,amount,notes,num,unitguid)"
                           u"values(?,?,?,?,?,?,?)"_s)
                    .bindAll(line.guid, m_header.guid, line.item, line.quantity, line.notes,
                             line.num, line.unit)
                    .exec();
            } else if (const StoredTransferLine stored = m_storedLines.value(line.guid);
                       !stored.sameAs(line) || stored.notes != line.notes) {
                m_data
                    .query(u"update Pu00Trans set matguid=?,amount=?,notes=?,unitguid=? "
                           u"where guid=?"_s)
                    .bindAll(line.item, line.quantity, line.notes, line.unit, line.guid)
                    .exec();
            }
            kept.insert(line.guid);
        }
        // Any stored line whose guid was not in `kept` was dropped from the document, so its row
        // goes.
        for (auto it = m_storedLines.cbegin(); it != m_storedLines.cend(); ++it) {
            if (!kept.contains(it.key()))
                m_data.query(u"delete from Pu00Trans where guid=?"_s).bind(it.key()).exec();
        }
    }

    // The mirrored document's lines by their number.
    QHash<int, QString> mirrorLines(const QString& mirror) const
    {
        // A new transfer has no mirror yet, so the map is empty and every mirrored line is written
        // as new.
        QHash<int, QString> lines;
        if (mirror.isEmpty())
            return lines;
        DbQuery query = m_data.query(u"select num,guid from pu00 where pguid=?"_s);
        query.bind(mirror).exec();
        while (query.next())
            lines.insert(query.integer(0), query.guid(1));
        return lines;
    }

    // A stored line whose item, unit and quantity stayed, in a store that stayed, leaves its
    // mirrored line as it is.
    bool unchanged(const CheckedLine& line, const QString& store, const QString& storedStore) const
    {
        // storedStore is empty for a new transfer, so no line of it counts as unchanged.
        const auto stored = m_storedLines.constFind(line.guid);
        return store == storedStore && stored != m_storedLines.cend() && stored->sameAs(line);
    }

    // Builds the whole mirrored document from the transfer's lines, each matched to its stored
    // mirrored line by num. Mirrored lines whose number is no longer listed are left out of the
    // document handed to GoodsDocumentWriter with the transferHalf policy.
    void writeMirror(int side, const QString& store)
    {
        const QString mirror = side == OutOfSource ? m_outgoing : m_incoming;
        const QString storedStore = side == OutOfSource ? m_storedFrom : m_storedTo;
        const QHash<int, QString> storedLines = mirrorLines(mirror);
        InvoiceDocument document;
        document.mode = {side, 0, -1, true};
        // Empty for a new transfer. The party is the transfer's guid.
        document.header.guid = mirror;
        document.header.party = m_header.guid;
        document.header.store = store;
        document.header.date = m_header.date;
        for (const CheckedLine& line : std::as_const(m_lines)) {
            InvoiceLine mirrored;
            mirrored.guid = storedLines.value(line.num);
            mirrored.row = line.num;
            mirrored.item = line.item;
            mirrored.unit = line.unit;
            mirrored.store = store;
            mirrored.quantity = line.quantityText;
            // A line without a stored mirrored line is always written.
            mirrored.unchanged = !mirrored.guid.isEmpty() && unchanged(line, store, storedStore);
            document.lines.append(mirrored);
        }
        GoodsDocumentWriter::write(m_data, document, GoodsPolicy::transferHalf(), m_options);
    }

    const TDataMod& m_data;
    TransferDocument m_header;
    QList<CheckedLine> m_lines;
    InvoiceSaver::Options m_options;
    // Stays 0 for a new transfer, which isNew reads.
    int m_storedNumber = 0;
    QString m_storedFrom;
    QString m_storedTo;
    // Guids of the au00 documents found by mirrorGuid for each side; both are empty for a new
    // transfer.
    QString m_outgoing; // the stored mirrored documents
    QString m_incoming;
    QHash<QString, StoredTransferLine> m_storedLines;
};

// Gives one row per line, ordered by line number. The left joins still give a transfer without
// lines one row, with null line columns. The unit name is whichever of the item's three units has
// a guid equal to the line's unit. The last column counts the transfer's mirrored documents.
const QString LoadStatement =
    u"select t.num,t.DepGuid1,t.DepGuid2,t.datetrans,t.notes,s1.dname,s2.dname,"
    u"l.guid,l.matguid,l.unitguid,l.amount,l.notes,m.matname,m.matnum,"
    u"case when l.unitguid=m.u1guid then m.unit1 when l.unitguid=m.u2guid then m.unit2"
    u" when l.unitguid=m.u3guid then m.unit3 end,"
    u"(select count(*) from au00 a where a.cguid=t.guid and a.num=-4)"
    u" from Au00Trans t"
    u" left join depot00 s1 on s1.guid=t.DepGuid1"
    u" left join depot00 s2 on s2.guid=t.DepGuid2"
    u" left join Pu00Trans l on l.PGuid=t.guid"
    u" left join mat00 m on m.guid=l.matguid"
    u" where t.guid=? order by l.num"_s;

} // namespace

// The form is checked before the transaction, so a refused header or line opens no transaction and
// writes nothing.
Saved save(const TDataMod& data, const TransferDocument& document,
           const InvoiceSaver::Options& options)
{
    TransferDocument header = checkHeader(document);
    QList<CheckedLine> lines = checkLines(document);
    return GoodsDocumentWriter::inTransaction(data, [&] {
        return TransferSave(data, std::move(header), std::move(lines), options).run();
    });
}

// The first row fills the header. Later rows add only their line. With no row at all the result is
// empty.
std::optional<LoadedTransfer> load(const TDataMod& data, const QString& guid)
{
    DbQuery query = data.query(LoadStatement);
    query.bind(Guid::normalize(guid)).exec();
    std::optional<LoadedTransfer> loaded;
    while (query.next()) {
        if (!loaded) {
            loaded.emplace();
            loaded->document = {Guid::normalize(guid), query.guid(1), query.guid(2),
                                query.date(3),         query.text(4), {}};
            loaded->number = query.integer(0);
            loaded->fromName = query.text(5);
            loaded->toName = query.text(6);
            // Fewer than two mirrored documents make the transfer read-only with the carried-over
            // message.
            if (query.integer(15) < 2)
                loaded->readOnlyReason = CarriedOverMessage;
        }
        // A null line guid is the single row that the left join gives for a transfer without
        // lines.
        if (query.isNull(7))
            continue;
        // The stored amount goes back to text through DisplayFormat::number, the form in which
        // TransferLine holds quantities.
        const TransferLine line{query.guid(7), query.guid(8), query.guid(9),
                                DisplayFormat::number(query.number(10)), query.text(11)};
        loaded->document.lines.append(line);
        loaded->lines.append({line, query.text(12), query.text(13), query.text(14)});
    }
    return loaded;
}

std::optional<QString> step(const TDataMod& data, CardStep which, const CardPosition& from)
{
    // Walks Au00Trans in num order.
    static const CardWalk walk{u"Au00Trans"_s, u"num"_s};
    return walk.step(data, which, from);
}

// If several transfers share a number, the one with the lowest guid is returned. An invalid result
// means there was no row.
std::optional<QString> findByNumber(const TDataMod& data, int number)
{
    const QVariant guid = scalar(
        data.db(), u"select guid from Au00Trans where num=? order by guid limit 1"_s, number);
    return guid.isValid() ? std::optional<QString>(Guid::normalize(guid.toString())) : std::nullopt;
}

} // namespace Transfers
