/*
 * Draws and saves a year of goods documents for the demo fill. saveAll saves an opening stock on
 * the first day, then spreads the remaining documents evenly over the year. draw picks each one as
 * a purchase, a sale or a return of either kind, and every draw takes from the shared DemoRandom
 * in a fixed order, so the documents follow from the seed. save numbers each document per side and
 * passes it to InvoiceSaver::save with its own date as the entry date. It counts the document and
 * keeps deferred ones, with their value in hundredths, for the installments. Commits come in
 * batches, and m_committed tells how many survived.
 */
#include "DemoDocuments.h"

#include "DemoRandom.h"
#include "core/db/DisplayFormat.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"

#include <memory>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window ends on Request::until and starts DaysInYear - 1 days before it, so it holds exactly
// 365 days.
constexpr int DaysInYear = 365;
constexpr int DocumentsPerProgressStep = 1000;
// The planner's statistics are refreshed after this many documents, then each time the count
// doubles, so their cost stays a small share of a growing run.
constexpr qint64 FirstStatisticsRefresh = 1000;
// Indexes into the catalogue's stores, index 0 being stores.first(); the draws use indexes 0, 1
// and 2, so the catalogue must hold at least three stores.
constexpr int PharmacyStore = 1;
constexpr int BranchStore = 2;

// A document of `mode` with only the store and the date set; the draws fill in the rest.
InvoiceDocument document(InvoiceMode mode, const QString& store, const QDate& date)
{
    InvoiceDocument doc{mode, {}, {}};
    doc.header.store = store;
    doc.header.date = date;
    return doc;
}

// The value a line adds to its invoice, in hundredths: quantity times price less its discount.
qint64 lineValue(const InvoiceLine& line, qint64 price, int discount)
{
    // Integer arithmetic truncates: quantity 4 at 250 hundredths with a 10% discount gives 4 * 250
    // * 90 / 100 = 900. A gift is not counted.
    return line.quantity.toLongLong() * price * (100 - discount) / 100;
}

} // namespace

// The references are kept, so data, random, catalogue and request must outlive this object;
// m_firstDay is until minus 364 days.
DemoDocuments::DemoDocuments(const TDataMod& data, DemoRandom& random, const DemoCatalogue& shop,
                             const DemoData::Request& request, const QString& userGuid)
    : m_data(data), m_random(random), m_shop(shop), m_request(request), m_userGuid(userGuid),
      m_firstDay(request.until.addDays(1 - DaysInYear))
{
}

void DemoDocuments::saveAll(const DemoData::Progress& progress)
{
    // With no items there is nothing to put on a line; with no invoices not even the opening stock
    // is written.
    if (m_request.invoices <= 0 || m_shop.items.isEmpty())
        return;
    // The first batch holds the opening stock too.
    auto batch = std::make_unique<Transaction>(m_data.db(), m_data.dialect());
    save(openingStock(), m_firstDay);
    // The opening stock counts as one of the requested documents.
    const qint64 dated = m_request.invoices - 1;
    qint64 nextRefresh = FirstStatisticsRefresh;
    for (qint64 k = 0; k < dated; ++k) {
        // Integer division spreads the dated documents over days 0 to 364 without going backwards:
        // with 100 dated documents, k = 99 lands on day 99 * 365 / 100 = 361. With one requested
        // document `dated` is 0, and the loop and its division never run.
        const QDate date = m_firstDay.addDays(k * DaysInYear / dated);
        save(draw(date), date);
        // Checked after the save, so a batch closes once it holds documentsPerCommit uncommitted
        // documents, and the next one opens at once.
        if (m_documents - m_committed >= m_request.documentsPerCommit) {
            commit(*batch);
            batch = std::make_unique<Transaction>(m_data.db(), m_data.dialect());
        }
        // k + 2 is the count of documents saved so far, the opening stock included, so statistics
        // are refreshed at 1000, 2000, 4000 and so on.
        if (k + 2 == nextRefresh) {
            DemoData::refreshPlannerStatistics(m_data);
            nextRefresh *= 2;
        }
        // Reports the same count every 1000 documents, and once more for the last document, when k
        // + 2 equals the request's total.
        if (progress && ((k + 2) % DocumentsPerProgressStep == 0 || k + 1 == dated))
            progress(u"documents"_s, k + 2, m_request.invoices);
    }
    // The last batch, which may be short.
    commit(*batch);
}

void DemoDocuments::commit(Transaction& batch)
{
    batch.commit();
    // Set only after commit returns, so an exception from it leaves m_committed at the previous
    // batch.
    m_committed = m_documents;
}

DemoDocuments::Drawn DemoDocuments::draw(const QDate& date)
{
    // Out of 100: 1 to 8 give a purchase, 9 to 11 a sale return, 12 and 13 a purchase return, and
    // the other 87 a sale.
    const int roll = m_random.between(1, 100);
    if (roll <= 8)
        return purchase(date);
    if (roll <= 11)
        return saleReturn(date);
    if (roll <= 13)
        return purchaseReturn(date);
    return sale(date);
}

InvoiceLine DemoDocuments::line(const DemoItem& item, int unit, int quantity, qint64 price)
{
    // `unit` indexes the item's unit keys, 0 being the first unit; quantity and price go in as the
    // text the window would hold.
    InvoiceLine line;
    line.item = item.guid;
    line.unit = item.unitGuids[size_t(unit)];
    line.quantity = QString::number(quantity);
    line.price = moneyText(price);
    return line;
}

// The best sellers come up most; no item twice in one document.
QList<int> DemoDocuments::distinctItems(int count)
{
    const int items = int(m_shop.items.size());
    // Asking for more than the catalogue holds yields every item once.
    count = std::min(count, items);
    std::set<int> chosen;
    QList<int> order;
    // Up to ten popular draws per wanted item; a draw of an index already taken is wasted.
    for (int attempt = 0; attempt < count * 10 && int(order.size()) < count; ++attempt) {
        const int index = m_random.popular(items);
        if (chosen.insert(index).second)
            order << index;
    }
    // Whatever the draws left short is filled with the lowest unused indexes, so exactly `count`
    // distinct indexes come back; the loop ends because count is at most the number of items.
    for (int index = 0; int(order.size()) < count; ++index) {
        if (chosen.insert(index).second)
            order << index;
    }
    return order;
}

// Every item the shop keeps, as far as one document holds, at the purchase price.
DemoDocuments::Drawn DemoDocuments::openingStock()
{
    Drawn drawn{document(InvoiceMode::openingStock(), m_shop.stores.first(), m_firstDay), 0};
    // Only the first MaxInvoiceLines items of the catalogue get opening stock.
    const int lines = std::min(int(m_shop.items.size()), MaxInvoiceLines);
    for (int i = 0; i < lines; ++i) {
        const DemoItem& item = m_shop.items.at(i);
        InvoiceLine entry = line(item, 0, m_random.between(5, 60), item.purchase[0]);
        // Spreads the lines by position: i % 4 == 0 goes to stores[0], 1 to the branch, 2 and 3 to
        // the pharmacy, which so gets half the lines.
        entry.store = m_shop.stores.at(i % 4 == 0 ? 0 : i % 4 == 1 ? BranchStore : PharmacyStore);
        entry.expiry = DisplayFormat::date(m_firstDay.addDays(m_random.between(120, 900)));
        drawn.document.lines << entry;
    }
    return drawn;
}

DemoDocuments::Drawn DemoDocuments::purchase(const QDate& date)
{
    // 65 in 100 go to the pharmacy, 15 to stores[0] and 20 to the branch.
    const int storeRoll = m_random.between(1, 100);
    const QString& store = m_shop.stores.at(storeRoll <= 65   ? PharmacyStore
                                            : storeRoll <= 80 ? 0
                                                              : BranchStore);
    Drawn drawn{document(InvoiceMode::purchase(), store, date), 0};
    InvoiceHeader& header = drawn.document.header;
    header.party = m_shop.suppliers.at(m_random.popular(int(m_shop.suppliers.size()))).guid;
    header.paymentType = m_random.percent(60) ? 1 : 0;
    // Drawn once per document: a foreign purchase has all its lines in the foreign currency.
    const bool foreign = m_random.percent(5);
    for (const int index : distinctItems(m_random.between(5, 55))) {
        const DemoItem& item = m_shop.items.at(index);
        // The second unit whenever the item has one, at that unit's purchase price.
        const int unit = item.units >= 2 ? 1 : 0;
        const int quantity = unit == 1 ? m_random.between(1, 6) : m_random.between(2, 12);
        // Within 5% of the item's purchase price for the unit, truncated: 1000 hundredths drawn at
        // 97 give 970.
        const qint64 price = item.purchase[size_t(unit)] * m_random.between(95, 105) / 100;
        InvoiceLine entry = line(item, unit, quantity, price);
        entry.expiry = DisplayFormat::date(date.addDays(m_random.between(180, 1080)));
        const int discount = m_random.percent(10) ? m_random.between(2, 10) : 0;
        if (discount > 0)
            entry.discount = QString::number(discount);
        if (m_random.percent(8))
            entry.gift = QString::number(m_random.between(1, 10));
        if (foreign) {
            entry.currency = m_shop.foreignCurrency;
            entry.rate = DisplayFormat::number(m_shop.foreignRate);
        }
        drawn.value += lineValue(entry, price, discount);
        drawn.document.lines << entry;
    }
    // Only deferred purchases, one in five of them, get a down payment of 10% to 50% of the value
    // after line discounts.
    if (header.paymentType == 1 && m_random.percent(20))
        header.downPayment = moneyText(drawn.value * m_random.between(10, 50) / 100);
    return drawn;
}

DemoDocuments::Drawn DemoDocuments::sale(const QDate& date)
{
    const QString& store = m_shop.stores.at(m_random.percent(85) ? PharmacyStore : BranchStore);
    Drawn drawn{document(InvoiceMode::sale(), store, date), 0};
    InvoiceHeader& header = drawn.document.header;
    // The first customer is the walk-in one; the others are drawn from index 1 on, the most
    // popular most often. With one customer every sale is a walk-in sale.
    const bool walkIn = m_shop.customers.size() == 1 || m_random.percent(65);
    const DemoParty& customer =
        walkIn ? m_shop.customers.first()
               : m_shop.customers.at(1 + m_random.popular(int(m_shop.customers.size()) - 1));
    header.party = customer.guid;
    // Walk-in sales are always cash.
    header.paymentType = !walkIn && m_random.percent(50) ? 1 : 0;
    if (!customer.insurer.isEmpty()) {
        header.insured = true;
        header.insurer = customer.insurer;
        header.insuranceNumber = QString::number(customer.insuranceNumber);
        header.insuranceShare = QString::number(customer.share);
    }
    const int x = m_random.between(0, 99);
    // The sale gets 1 + x² * 7 / 10000 lines for x from 0 to 99. Every x up to 37 gives one line,
    // 38 gives two, and 99 gives 1 + 68607 / 10000 = 7, so most sales are short.
    for (const int index : distinctItems(1 + x * x * 7 / 10000)) {
        const DemoItem& item = m_shop.items.at(index);
        const int unit = item.units >= 2 && m_random.percent(30) ? 1 : 0;
        const qint64 price = item.retail[size_t(unit)];
        InvoiceLine entry = line(item, unit, m_random.between(1, 3), price);
        const int discount = m_random.percent(5) ? 5 : 0;
        if (discount > 0)
            entry.discount = QString::number(discount);
        if (m_random.percent(2))
            entry.gift = u"1"_s;
        drawn.value += lineValue(entry, price, discount);
        drawn.document.lines << entry;
    }
    // Header discounts stay out of drawn.value, which sums the line values only.
    if (m_random.percent(5))
        header.discountPercent = QString::number(m_random.pick(QList<int>{5, 10}));
    else if (m_random.percent(3))
        header.discountAmount = moneyText(m_random.pick(QList<int>{25, 50, 100}));
    return drawn;
}

DemoDocuments::Drawn DemoDocuments::saleReturn(const QDate& date)
{
    // Returns carry value 0 and cash payment, so they never join the deferred list.
    Drawn drawn{document(InvoiceMode::saleReturn(), m_shop.stores.at(PharmacyStore), date), 0};
    for (const int index : distinctItems(m_random.between(1, 3))) {
        const DemoItem& item = m_shop.items.at(index);
        drawn.document.lines << line(item, 0, 1, item.retail[0]);
    }
    drawn.document.header.notes = u"مرتجع من زبون"_s;
    return drawn;
}

DemoDocuments::Drawn DemoDocuments::purchaseReturn(const QDate& date)
{
    Drawn drawn{document(InvoiceMode::purchaseReturn(), m_shop.stores.first(), date), 0};
    for (const int index : distinctItems(m_random.between(1, 3))) {
        const DemoItem& item = m_shop.items.at(index);
        drawn.document.lines << line(item, 0, m_random.between(1, 2), item.purchase[0]);
    }
    drawn.document.header.notes = u"مرتجع إلى المورد: قريب الانتهاء"_s;
    return drawn;
}

QString DemoDocuments::takeNumber(int side)
{
    // side is the mode's saleSide, 0 or 1; each side counts its own numbers from 1.
    return QString::number(m_nextNumber[side]++);
}

void DemoDocuments::save(const Drawn& drawn, const QDate& date)
{
    InvoiceDocument doc = drawn.document;
    // An opening stock goes without a number here.
    if (doc.mode.openingStockMode == 0)
        doc.header.number = takeNumber(doc.mode.saleSide);
    InvoiceSaver::Options options;
    options.userGuid = m_userGuid;
    // The document's date is also its entry date.
    options.today = date;
    InvoiceSaver::save(m_data, doc, options);
    ++m_documents;
    m_lines += doc.lines.size();
    // Recorded only after the save returned; the value is what the installments will pay off.
    if (doc.header.paymentType == 1)
        m_deferred.append({doc.header.party, doc.mode.saleSide, date, drawn.value});
}
