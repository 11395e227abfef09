/*
 * Copies each document's num into its ordernum, but only after a grouped read by side and number
 * finds no duplicates. The check and the update share the Renumbered condition and run in one
 * transaction. That condition takes the opening-stock party as its only parameter, which is why
 * both queries bind it.
 */
#include "InvoiceNumbers.h"

#include "core/db/Guid.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace InvoiceNumbers {

namespace {

// The documents renumbered: all but transfers and opening stocks.
const QString Renumbered = u"num<>-4 and cguid<>?"_s;

// Writes one line per clash: side 1 is the sale side and any other value the purchase side. A
// clash {1, 5, 3} becomes a sale line for number 5 with 3 invoices.
QString describe(const QList<Clash>& found)
{
    QStringList lines;
    for (const Clash& clash : found)
        lines << u"%1 رقم %2: %3 فواتير"_s.arg(clash.saleSide == 1 ? u"المبيع"_s : u"الشراء"_s)
                     .arg(clash.number)
                     .arg(clash.documents);
    return u"لا يمكن مطابقة ارقام الفواتير، ستحمل عدة فواتير الرقم نفسه:\n"_s + lines.join(u'\n');
}

} // namespace

QList<Clash> clashes(const TDataMod& data)
{
    DbQuery query = data.query(u"select typef,num,count(*) from au00 where "_s + Renumbered +
                               u" group by typef,num having count(*)>1 order by typef,num"_s);
    query.bind(PseudoParty::OpeningStock).exec();
    QList<Clash> found;
    while (query.next())
        found.append({query.integer(0), query.integer(1), query.integer(2)});
    return found;
}

int match(const TDataMod& data)
{
    // The clash check runs inside the transaction. A throw before commit leaves nothing committed.
    Transaction transaction(data.db(), data.dialect());
    if (const QList<Clash> found = clashes(data); !found.isEmpty())
        throw Refused(describe(found));
    DbQuery update =
        data.query(u"update au00 set ordernum=num where ordernum<>num and "_s + Renumbered);
    update.bind(PseudoParty::OpeningStock).exec();
    const int changed = update.rowsAffected();
    transaction.commit();
    return changed;
}

} // namespace InvoiceNumbers
