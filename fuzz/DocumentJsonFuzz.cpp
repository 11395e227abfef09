// The JSON readers of goods documents and transfers, as `vantorixa-admin document save` and
// `transfer save` hand them a script's text. Each input is read as both. A refusal is an
// InvoiceJsonError; any other exception, a crash or a sanitizer's report is a fault. A document
// that was read, and whose values the database may hold, must read back from what the writer makes
// of it, and write the same text again.

#include "FuzzTarget.h"
#include "core/db/DisplayFormat.h"
#include "core/db/ValueLimits.h"
#include "core/documents/InvoiceJson.h"
#include "core/documents/TransferJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace {

// Documents without a date are dated this day, the same on every run.
const QDate Today(2026, 5, 4);

// A number kept as text that the writer writes back as a number.
bool numberFits(const QString& text)
{
    return text.isEmpty() || DisplayFormat::parseNumber(text).has_value();
}

bool numbersFit(std::initializer_list<const QString*> texts)
{
    for (const QString* text : texts)
        if (!numberFits(*text))
            return false;
    return true;
}

// Past ValueLimits a number is written as the text it was kept as, which the reader refuses as a
// number: such a document is refused by the save and does not come back. So is a text with a lone
// surrogate, which only a JSON escape can carry.
bool holdsStorableValues(const InvoiceDocument& document)
{
    const InvoiceHeader& header = document.header;
    if (!ValueLimits::dateFits(header.date) || !ValueLimits::textFits(header.notes) ||
        !numbersFit({&header.downPayment, &header.discountPercent, &header.discountAmount,
                     &header.insuranceShare}))
        return false;
    for (const InvoiceLine& line : document.lines)
        if (!numbersFit({&line.quantity, &line.price, &line.discount, &line.rate, &line.gift}))
            return false;
    return true;
}

bool holdsStorableValues(const TransferDocument& document)
{
    if (!ValueLimits::dateFits(document.date) || !ValueLimits::textFits(document.notes))
        return false;
    for (const TransferLine& line : document.lines)
        if (!numberFits(line.quantity) || !ValueLimits::textFits(line.notes))
            return false;
    return true;
}

QByteArray text(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray written(const InvoiceDocument& document)
{
    return text(InvoiceToJson(document));
}

// A transfer as `transfer show` prints it, without what only the showing adds (its number, the
// names of stores, items and units, why it is read-only): what a script hands back to change it.
QByteArray written(const TransferDocument& document)
{
    LoadedTransfer loaded;
    loaded.document = document;
    for (const TransferLine& line : document.lines) {
        LoadedTransferLine shown;
        shown.line = line;
        loaded.lines.append(shown);
    }
    QJsonObject object = TransferToJson(loaded);
    for (const QString& field : {u"num"_s, u"fromName"_s, u"toName"_s, u"readOnly"_s})
        object.remove(field);
    QJsonArray lines;
    for (const QJsonValue& value : object.value(u"lines"_s).toArray()) {
        QJsonObject line = value.toObject();
        line.remove(u"itemName"_s);
        line.remove(u"unitName"_s);
        lines.append(line);
    }
    object.insert(u"lines"_s, lines);
    return text(object);
}

template <class Document, class Read> void writesBack(const Document& document, Read read)
{
    if (!holdsStorableValues(document))
        return;
    const QByteArray first = written(document);
    QByteArray second;
    try {
        second = written(read(first, Today));
    } catch (const InvoiceJsonError& e) {
        FuzzTarget::fault("the reader refuses what the writer wrote",
                          e.message() + u" in "_s + QString::fromUtf8(first));
    }
    if (second != first)
        FuzzTarget::fault("a document does not write back the same",
                          QString::fromUtf8(first) + u" then "_s + QString::fromUtf8(second));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray json = FuzzTarget::bytes(data, size);
    FuzzTarget::refusalsOnly<InvoiceJsonError>(
        [&] { writesBack(InvoiceFromJson(json, Today), InvoiceFromJson); });
    FuzzTarget::refusalsOnly<InvoiceJsonError>(
        [&] { writesBack(TransferFromJson(json, Today), TransferFromJson); });
    return 0;
}
