/*
 * Saves and executes open orders by handing them to GoodsDocumentWriter inside one transaction,
 * with either the order or the order-execution policy, and lists open orders with a single query.
 * Every write first clears the executed flag through asOrder, so the policy passed, not the
 * document's own flag, decides what is written. Executing by key loads the stored order through
 * LoadInvoice and passes its document to the document overload.
 */
#include "Orders.h"

#include "GoodsDocumentWriter.h"
#include "InvoiceLoader.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/TDataMod.h"
#include "core/money/InvoiceValue.h"

using namespace Qt::Literals::StringLiterals;

namespace Orders {

namespace {

InvoiceDocument asOrder(InvoiceDocument document)
{
    document.mode.executed = false;
    return document;
}

} // namespace

InvoiceSaver::Saved save(const TDataMod& data, const InvoiceDocument& document,
                         const InvoiceSaver::Options& options)
{
    return GoodsDocumentWriter::inTransaction(data, [&] {
        return GoodsDocumentWriter::write(data, asOrder(document), GoodsPolicy::order(), options);
    });
}

InvoiceSaver::Saved execute(const TDataMod& data, const InvoiceDocument& document,
                            const InvoiceSaver::Options& options)
{
    return GoodsDocumentWriter::inTransaction(data, [&] {
        return GoodsDocumentWriter::write(data, asOrder(document), GoodsPolicy::orderExecution(),
                                          options);
    });
}

InvoiceSaver::Saved execute(const TDataMod& data, const QString& orderGuid,
                            const InvoiceSaver::Options& options)
{
    const std::optional<LoadedInvoice> loaded = LoadInvoice(data, Guid::normalize(orderGuid));
    // A key that loads nothing and a document already executed get the same refusal.
    if (!loaded || loaded->document.mode.executed)
        throw InvoiceSaver::Refused(u"لا توجد طلبية مفتوحة بهذا المفتاح"_s);
    return execute(data, loaded->document, options);
}

std::optional<int> openOrderSide(const TDataMod& data, const QString& orderGuid)
{
    // ch=0 limits the answer to open documents, so the key of an executed invoice yields nothing.
    const QVariant side = scalar(data.db(), u"select typef from au00 where guid=? and ch=0"_s,
                                 Guid::normalize(orderGuid));
    return side.isValid() ? std::optional<int>(side.toInt()) : std::nullopt;
}

QList<OpenOrder> openOrders(const TDataMod& data, std::optional<int> saleSide)
{
    const QString linesValue = InvoiceLinesValueSql(NetValueKind::Balance);
    DbQuery query = data.query(
        u"select a.guid,a.typef,a.ordernum,a.cguid,c.cname,a.chdate,"
        u"coalesce(a.bdisc,0),coalesce(a.pr,0),"
        u"(select %1 from pu00 p where p.pguid=a.guid) "
        u"from au00 a left join customer00 c on c.guid=a.cguid "
        u"where a.ch=0 and a.num<>-4 and a.typef in (?,?) order by a.typef,a.num,a.guid"_s.arg(
            linesValue));
    // With no side, 0 and 1 are bound and both sides are listed; with a side, both placeholders
    // take it, for example 1 and 1 for sales only.
    query.bindAll(saleSide.value_or(0), saleSide.value_or(1)).exec();
    QList<OpenOrder> orders;
    while (query.next()) {
        const InvoiceHeaderFigures header{query.number(6), query.number(7)};
        orders.append({query.guid(0), query.integer(1), query.integer(2), query.guid(3),
                       query.text(4), query.date(5),
                       InvoiceNetFromLines(NetValueKind::Balance, query.number(8), header)});
    }
    return orders;
}

} // namespace Orders
