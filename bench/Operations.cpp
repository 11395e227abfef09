/*
 * Builds the benchmark's operation table. Each Operation pairs a program call with its BareSql
 * counterpart, grouped by area and joined in table order by operations. Sampled operations use
 * cycling, which wraps a shared Cycle so that each call of the std::function takes the next
 * sample; whole-data operations have no samples and do the whole work on every call. Some builders
 * first store the data they need, such as the invoices and transfer to change and 200 open orders,
 * so building the list writes to the database before any timing starts. The lambdas hold data by
 * reference, so the TDataMod must outlive the returned list.
 */
#include "Operations.h"

#include "AdminStartup.h"
#include "BareSql.h"
#include "core/catalogue/ItemStore.h"
#include "core/catalogue/PriceChanges.h"
#include "core/catalogue/PriceListReport.h"
#include "core/db/TDataMod.h"
#include "core/documents/InvoiceLoader.h"
#include "core/documents/InvoiceSaver.h"
#include "core/documents/Orders.h"
#include "core/documents/Transfers.h"
#include "core/money/CashBox.h"
#include "core/money/PartyBalance.h"
#include "core/money/PartyStatement.h"
#include "core/money/Profit.h"
#include "core/reports/ReportPdf.h"
#include "core/stock/MovementReports.h"
#include "core/stock/QuantityReports.h"
#include "core/stock/SalesReports.h"
#include "ui/catalogue/ItemTreeModel.h"

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

using Work = std::function<void()>;

template <typename T> Work cycling(const QList<T>& samples, std::function<void(const T&)> work)
{
    // A std::function copies its lambda when it is copied; the shared pointer makes every copy
    // advance one position, so copies do not each restart at the first sample.
    auto cycle = std::make_shared<Cycle<T>>(samples);
    return [cycle, work] { work(cycle->next()); };
}

InvoiceSaver::Options saveOptions(const BenchSetup& setup)
{
    InvoiceSaver::Options options;
    options.userGuid = setup.user;
    return options;
}

// A new sale of the fifty sample lines, numbered by the save as the window's "new" does.
InvoiceDocument newSale(const BenchSamples& samples, const QString& customer)
{
    // The lines come from invoiceLines, each with quantity 2.
    InvoiceDocument document{InvoiceMode::sale(), {}, samples.invoiceLines()};
    document.header.takeNextNumber = true;
    document.header.party = customer;
    document.header.store = samples.store;
    document.header.date = QDate::currentDate();
    return document;
}

Work saveNewInvoice(const TDataMod& data, const BenchSamples& samples, const BenchSetup& setup)
{
    // The customers are cycled, so consecutive saves go to different customers; samples and setup
    // are copied into the lambda.
    return cycling<QString>(samples.customers, [&data, samples, setup](const QString& customer) {
        InvoiceSaver::save(data, newSale(samples, customer), saveOptions(setup));
    });
}

QString storedInvoice(const TDataMod& data, const BenchSamples& samples, const BenchSetup& setup)
{
    // Saved under the first sample customer. saveOperations calls this twice, one invoice for the
    // program and one for the bare SQL, so the two never edit the same invoice.
    return InvoiceSaver::save(data, newSale(samples, samples.customers.first()), saveOptions(setup))
        .guid;
}

// The loaded invoice saved again with five of its quantities changed, as the window saves it.
Work changeFiveLines(const TDataMod& data, const QString& invoice, const BenchSetup& setup)
{
    // The invoice is loaded once, when the operation is built; the timed call only saves.
    const std::optional<LoadedInvoice> loaded = LoadInvoice(data, invoice);
    if (!loaded)
        throw std::runtime_error("the stored invoice cannot be loaded");
    auto document = std::make_shared<InvoiceDocument>(loaded->document);
    for (InvoiceLine& line : document->lines)
        line.unchanged = true;
    for (int n = 0; n < ChangedLines; ++n)
        document->lines[n * ChangedLineStep].unchanged = false;
    return [&data, document, setup] {
        for (int n = 0; n < ChangedLines; ++n) {
            InvoiceLine& line = document->lines[n * ChangedLineStep];
            // Flipping between 2 and 3 makes every call a real change: the stored 2 becomes 3, the
            // next call sets it back to 2, and so on.
            line.quantity = line.quantity == u"2"_s ? u"3"_s : u"2"_s;
        }
        InvoiceSaver::save(data, *document, saveOptions(setup));
    };
}

// A new 50-line sale order saved, then executed by its key as the order window executes it.
Work saveAndExecuteOrder(const TDataMod& data, const BenchSamples& samples, const BenchSetup& setup)
{
    return cycling<QString>(samples.customers, [&data, samples, setup](const QString& customer) {
        InvoiceDocument order = newSale(samples, customer);
        order.mode = InvoiceMode::saleOrder();
        const QString guid = Orders::save(data, order, saveOptions(setup)).guid;
        // The order is executed by the key its own save returned, with the same options.
        Orders::execute(data, guid, saveOptions(setup));
    });
}

TransferDocument sampleTransfer(const BenchSamples& samples, const QString& from)
{
    // From `from` to the sample store, dated today, with the lines added below.
    TransferDocument transfer{{}, from, samples.store, QDate::currentDate(), {}, {}};
    for (const BenchLine& line : samples.saleLines)
        transfer.lines.append({{}, line.item, line.unit, u"2"_s, {}});
    return transfer;
}

// The loaded 50-line transfer saved again with five of its quantities changed.
Work changeFiveTransferLines(const TDataMod& data, const QString& transferGuid,
                             const BenchSetup& setup)
{
    const std::optional<LoadedTransfer> loaded = Transfers::load(data, transferGuid);
    if (!loaded)
        throw std::runtime_error("the stored transfer cannot be loaded");
    auto document = std::make_shared<TransferDocument>(loaded->document);
    // Unlike the invoice change, no line is marked unchanged; the whole transfer is saved with
    // five quantities flipped.
    return [&data, document, setup] {
        for (int n = 0; n < ChangedLines; ++n) {
            TransferLine& line = document->lines[n * ChangedLineStep];
            line.quantity = line.quantity == u"2"_s ? u"3"_s : u"2"_s;
        }
        Transfers::save(data, *document, saveOptions(setup));
    };
}

// Open sale orders for the list to show: the sample shop has none of its own.
void storeOpenOrders(const TDataMod& data, const BenchSamples& samples, const BenchSetup& setup)
{
    for (int n = 0; n < OpenOrders; ++n) {
        InvoiceDocument order =
            newSale(samples, samples.customers.at(n % samples.customers.size()));
        order.mode = InvoiceMode::saleOrder();
        order.lines = order.lines.mid(n % (order.lines.size() - 5), 5);
        Orders::save(data, order, saveOptions(setup));
    }
}

QList<Operation> codeOperations(const TDataMod& data, const BenchSamples& samples)
{
    return {
        {u"resolve-code"_s, u"Resolve a scanned item code"_s,
         cycling<QString>(samples.itemCodes,
                          [&data](const QString& code) { ResolveItemCode(data, code); }),
         BareSql::resolveItemCode(data, samples.itemCodes)},
        {u"resolve-barcode"_s, u"Resolve a scanned extra barcode"_s,
         cycling<QString>(samples.barcodes,
                          [&data](const QString& code) { ResolveItemCode(data, code); }),
         BareSql::resolveBarcode(data, samples.barcodes)},
        {u"name-prefix"_s, u"Pick list: names starting with 3 letters (at most 1000)"_s,
         cycling<QString>(samples.namePrefixes,
                          [&data](const QString& prefix) { ItemStore::findItems(data, prefix); }),
         BareSql::namePrefix(data, samples.namePrefixes)},
    };
}

QList<Operation> saveOperations(const TDataMod& data, const BenchSamples& samples,
                                const BenchSetup& setup)
{
    return {
        {u"save-new"_s, u"Save a new 50-line sale invoice"_s, saveNewInvoice(data, samples, setup),
         BareSql::saveNewInvoice(data, samples, setup.user)},
        {u"change-five"_s, u"Change 5 lines of a stored 50-line invoice"_s,
         changeFiveLines(data, storedInvoice(data, samples, setup), setup),
         BareSql::changeFiveLines(data, storedInvoice(data, samples, setup))},
    };
}

QList<Operation> orderTransferPriceOperations(const TDataMod& data, const BenchSamples& samples,
                                              const BenchSetup& setup)
{
    const Operation::Weight whole = Operation::Weight::Whole;
    // The first depot by nnum is the source; the sample store is the destination.
    const QString from = scalar(data.db(), u"select guid from Depot00 order by nnum"_s).toString();
    const QString transfer =
        Transfers::save(data, sampleTransfer(samples, from), saveOptions(setup)).guid;
    // Stored before the list is returned, so open-orders has these 200 orders to list.
    storeOpenOrders(data, samples, setup);
    PriceChanges::ChangeRequest prices;
    prices.value = u"1"_s;
    prices.kinds = PriceChanges::PriceKind::Retail;
    return {
        {u"execute-order"_s, u"Save a 50-line sale order and execute it"_s,
         saveAndExecuteOrder(data, samples, setup),
         BareSql::saveAndExecuteOrder(data, samples, setup.user)},
        {u"transfer-change"_s, u"Change 5 lines of a stored 50-line transfer"_s,
         changeFiveTransferLines(data, transfer, setup),
         BareSql::changeFiveTransferLines(data, transfer)},
        {u"open-orders"_s, u"Open sale orders, listed with their totals"_s,
         [&data] { Orders::openOrders(data, 1); }, BareSql::openOrders(data)},
        {u"prices-all"_s, u"Raise the retail prices of every item by 1 %"_s,
         [&data, prices] { PriceChanges::change(data, prices); }, BareSql::raiseRetailPrices(data),
         whole},
    };
}

QList<Operation> stockAndBalanceOperations(const TDataMod& data, const BenchSamples& samples)
{
    const Operation::Weight whole = Operation::Weight::Whole;
    return {
        {u"stock-one"_s, u"InvoiceStockQuantity, one item and store"_s,
         cycling<StockKey>(samples.pairs,
                           [&data](const StockKey& pair) {
                               InvoiceStockQuantity(data, pair.matguid, pair.depotguid);
                           }),
         BareSql::stockOfPair(data, samples.pairs)},
        {u"stock-all"_s, u"InvoiceStockQuantities, every item and store"_s,
         [&data] { InvoiceStockQuantities(data); }, BareSql::stockOfAll(data), whole},
        {u"balance-one"_s, u"PartyBalance, one customer"_s,
         cycling<QString>(
             samples.customers,
             [&data](const QString& party) { PartyBalance(data, party, PartyKind::Customer); }),
         BareSql::balanceOfCustomer(data, samples.customers)},
        {u"balance-all"_s, u"PartyBalances, every customer"_s,
         [&data] { PartyBalances(data, PartyKind::Customer); }, BareSql::balanceOfAll(data), whole},
    };
}

QList<Operation> moneyOperations(const TDataMod& data, const BenchSamples& samples)
{
    const Operation::Weight whole = Operation::Weight::Whole;
    // Both ends count, so the period spans 365 days. Example: a lastDay of 31 December gives 1
    // January of a non-leap year.
    const Period year{samples.lastDay.addDays(-364), samples.lastDay};
    const Period always = Period::until(samples.lastDay);
    const PartyStatement::Request statement{
        .party = samples.busiestCustomer, .kind = PartyKind::Customer, .period = Period::always()};
    return {
        {u"cash-box-year"_s, u"Cash box of a year"_s,
         [&data, year] { CashBox::figures(data, year); },
         BareSql::cashBox(data, year.from, year.to), whole},
        {u"cash-box-all"_s, u"Cash box of all time"_s,
         [&data, always] { CashBox::figures(data, always); },
         BareSql::cashBox(data, always.from, always.to), whole},
        {u"statement-busiest"_s, u"Statement of the busiest customer"_s,
         [&data, statement] { PartyStatement::read(data, statement); },
         BareSql::statement(data, samples.busiestCustomer), whole},
        {u"profit-year"_s, u"Profit of a year"_s, [&data, year] { Profit::read(data, year); },
         BareSql::profit(data, year.from, year.to), whole},
    };
}

QList<Operation> stockReportOperations(const TDataMod& data, const BenchSamples& samples)
{
    const Operation::Weight whole = Operation::Weight::Whole;
    const Period year{samples.lastDay.addDays(-364), samples.lastDay};
    // The movement report follows the item of the first stock pair.
    const QString item = samples.pairs.first().matguid;
    const int calendarYear = samples.lastDay.year();
    return {
        {u"quantities"_s, u"Quantities report, every item and store"_s,
         [&data] { QuantityReports::read(data, {}); }, BareSql::quantities(data), whole},
        {u"item-movement"_s, u"Movement of one item over a year"_s,
         [&data, item, year] {
             MovementReports::read(data, {MovementReports::Kind::Movement, item, {}, {}, year});
         },
         BareSql::itemMovement(data, item, year.from, year.to), whole},
        {u"negative-quantities"_s, u"Negative quantities"_s,
         [&data] { QuantityReports::negativeGrid(data); }, BareSql::negativeQuantities(data),
         whole},
        {u"yearly-sales"_s, u"Yearly sales table of one store"_s,
         [&data, &samples, calendarYear] {
             // Unlike the others, this lambda holds samples by reference, so the BenchSamples must
             // outlive the list.
             SalesReports::yearly(data, calendarYear, samples.store);
         },
         BareSql::yearlySales(data, samples.store, calendarYear), whole},
        {u"most-sold"_s, u"Most sold items of a year"_s,
         [&data, year] { SalesReports::mostSold(data, year.from, year.to); },
         BareSql::mostSold(data, year.from, year.to), whole},
    };
}

QList<Operation> windowOperations(const TDataMod& data, const BenchSetup& setup)
{
    const Operation::Weight whole = Operation::Weight::Whole;
    // The window's model is made once; its icons are not what the load waits for.
    auto tree = std::make_shared<ItemTreeModel>(data);
    return {
        {u"item-tree"_s, u"Item tree, top level"_s, [tree] { tree->reload(); },
         BareSql::itemTreeTopLevel(data), whole},
        {u"price-list"_s,
         u"Price list of every item, to PDF"_s,
         [&data, setup] { ReportPdf::write(PriceListReport::build(data), setup.pdfFile); },
         {},
         whole}, // laying out the pages is the work: no SQL does it
        {u"admin-init"_s, u"Start-up: vantorixa-admin init (beside: on an empty database)"_s,
         [setup] { AdminStartup::init(setup.adminProgram, setup.home); },
         [setup] { AdminStartup::init(setup.adminProgram, setup.emptyHome); }, whole},
    };
}

} // namespace

QList<Operation> operations(const TDataMod& data, const BenchSamples& samples,
                            const BenchSetup& setup)
{
    // The order of concatenation is the order of the rows in the table.
    return codeOperations(data, samples) + saveOperations(data, samples, setup) +
           orderTransferPriceOperations(data, samples, setup) +
           stockAndBalanceOperations(data, samples) + moneyOperations(data, samples) +
           stockReportOperations(data, samples) + windowOperations(data, setup);
}
