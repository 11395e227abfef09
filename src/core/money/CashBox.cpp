/*
 * Works out the cash box entirely from stored documents. figures fills one CashBoxFigures from
 * three grouped reads: cash documents, installments and sundry bills. adjustments totals the
 * manual UpBox00 rows separately. currentBalance joins the two. adjust validates the typed amount,
 * then, inside a write transaction, reads that balance and inserts the adjustment row carrying it.
 */
#include "CashBox.h"

#include "InvoiceValue.h"
#include "core/db/DbQuery.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/db/TDataMod.h"
#include "core/db/WriteTransaction.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The period's executed cash documents, each valued by the balance variant of the invoice value
// (lines summed first, then its discounts), summed per side and per return or not. A return is a
// purchase-side document of the sale-return party or a sale-side one of the purchase-return
// party. The opening stock and transfers between stores are no cash documents.
QString cashDocumentsStatement()
{
    // The inner select gives one row per document: executed (ch=1), dated in the period, paid in
    // cash (typepay=0), and neither opening stock nor a transfer (num -4). It is grouped by guid
    // so each document's lines are summed apart, and the left join keeps a document that has no
    // lines.
    const QString invoices =
        u"select a.typef,"
        u" case when (a.typef=0 and a.cguid=?) or (a.typef=1 and a.cguid=?) then 1 else 0 end"
        u" as returned,coalesce(a.bdisc,0) as bdisc,coalesce(a.pr,0) as pr,"_s +
        InvoiceLinesValueSql(NetValueKind::Balance) +
        u" as s from au00 a left join pu00 p on p.pguid=a.guid"
        u" where a.ch=1 and a.chdate between ? and ? and a.typepay=0"
        u" and a.cguid<>? and a.num<>-4"
        u" group by a.guid,a.typef,a.cguid,a.bdisc,a.pr"_s;
    // Each document's discounts are applied to its own line sum before the outer sum. The result
    // has at most four rows, one per side and return flag.
    return u"select inv.typef,inv.returned,sum("_s +
           InvoiceNetFromLinesSql(NetValueKind::Balance, u"inv.s"_s, u"inv.bdisc"_s, u"inv.pr"_s) +
           u") from ("_s + invoices + u") inv group by inv.typef,inv.returned"_s;
}

void addCashDocuments(const TDataMod& data, const Period& period, CashBoxFigures& figures)
{
    DbQuery query = data.query(cashDocumentsStatement());
    // The bind order follows the placeholders: the two return parties of the case, then the period
    // bounds, then the opening-stock party.
    query
        .bindAll(PseudoParty::SaleReturn, PseudoParty::PurchaseReturn, period.from, period.to,
                 PseudoParty::OpeningStock)
        .exec();
    while (query.next()) {
        // typef 1 is the sale side. A sale-side return (to the purchase-return party) is money
        // received, and a purchase-side return is money paid. For example, typef 0 with cguid
        // SaleReturn adds to saleReturns.
        const bool saleSide = query.integer(0) == 1;
        const bool returned = query.integer(1) == 1;
        const double value = query.number(2);
        if (saleSide)
            (returned ? figures.purchaseReturns : figures.cashSales) += value;
        else
            (returned ? figures.saleReturns : figures.cashPurchases) += value;
    }
}

void addPayments(const TDataMod& data, const Period& period, CashBoxFigures& figures)
{
    DbQuery query = data.query(u"select customer,coalesce(sum(amount),0) from payt00"
                               u" where pdate between ? and ? group by customer"_s);
    query.bindAll(period.from, period.to).exec();
    // customer 1 rows are collections; any other value counts as a supplier payment.
    while (query.next())
        (query.integer(0) == 1 ? figures.customerCollections : figures.supplierPayments) +=
            query.number(1);
}

double sundryBills(const TDataMod& data, const Period& period)
{
    return scalar(
               data.db(),
               u"select coalesce(sum(amount),0) from Sundres_Pay00 where sdate between ? and ?"_s,
               period.from, period.to)
        .toDouble();
}

} // namespace

namespace CashBox {

CashBoxFigures figures(const TDataMod& data, const Period& period)
{
    CashBoxFigures figures;
    addCashDocuments(data, period, figures);
    addPayments(data, period, figures);
    figures.sundryExpenses = sundryBills(data, period);
    return figures;
}

CashBoxAdjustments adjustments(const TDataMod& data, const Period& period)
{
    // DecOrInc 1 is an increase and every other value a decrease. count includes both kinds.
    DbQuery query = data.query(u"select count(*),"
                               u"coalesce(sum(case when DecOrInc=1 then amount else 0 end),0),"
                               u"coalesce(sum(case when DecOrInc=1 then 0 else amount end),0)"
                               u" from UpBox00 where DateUp between ? and ?"_s);
    query.bindAll(period.from, period.to).exec();
    // The aggregate select always returns exactly one row, even for an empty period, so next() is
    // not checked.
    query.next();
    return {query.integer(0), query.number(1), query.number(2)};
}

double currentBalance(const TDataMod& data, const QDate& today)
{
    // The documents are counted up to today, but adjustments of every date are added. For example,
    // documents 500, increases 200 and decreases 50 give 650.
    return CashBoxBalance(data, Period::until(today).from, today) +
           adjustments(data, Period::always()).net();
}

CashBoxAdjustment adjust(const TDataMod& data, bool increase, const QString& amount,
                         const QDate& date, const QString& notes, const QDate& today)
{
    // Empty text gives nullopt and is refused like text that does not parse. A negative value is
    // refused too; 0 passes.
    const std::optional<double> value =
        amount.trimmed().isEmpty() ? std::nullopt : DisplayFormat::parseNumber(amount);
    if (!value || *value < 0)
        throw CashBoxRefused(NoAmountMessage);

    return inWriteTransaction(data, [&] {
        // The balance is read inside the write transaction and before the insert, so the row's
        // shown balance does not include this adjustment.
        CashBoxAdjustment row{Guid::create(), increase,       *value, currentBalance(data, today),
                              date,           notes.trimmed()};
        data.query(u"insert into UpBox00(guid,DecOrInc,NowAmount,DateUp,Notes,Amount)"
                   u"values(?,?,?,?,?,?)"_s)
            .bindAll(row.guid, increase ? 1 : 0, row.shownBalance, row.date, row.notes, row.amount)
            .exec();
        return row;
    });
}

} // namespace CashBox

// The documents' balance only; manual adjustments never enter it.
double CashBoxBalance(const TDataMod& data, const QDate& from, const QDate& to)
{
    return CashBox::figures(data, {from, to}).balance();
}
