#include "Operations.h"

#include "AdminStartup.h"
#include "BareSql.h"
#include "core/catalogue/ItemStore.h"
#include "core/catalogue/PriceListReport.h"
#include "core/documents/InvoiceLoader.h"
#include "core/documents/InvoiceSaver.h"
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
    InvoiceDocument document{InvoiceMode::sale(), {}, samples.invoiceLines()};
    document.header.takeNextNumber = true;
    document.header.party = customer;
    document.header.store = samples.store;
    document.header.date = QDate::currentDate();
    return document;
}

Work saveNewInvoice(const TDataMod& data, const BenchSamples& samples, const BenchSetup& setup)
{
    return cycling<QString>(samples.customers, [&data, samples, setup](const QString& customer) {
        InvoiceSaver::save(data, newSale(samples, customer), saveOptions(setup));
    });
}

QString storedInvoice(const TDataMod& data, const BenchSamples& samples, const BenchSetup& setup)
{
    return InvoiceSaver::save(data, newSale(samples, samples.customers.first()), saveOptions(setup))
        .guid;
}

// The loaded invoice saved again with five of its quantities changed, as the window saves it.
Work changeFiveLines(const TDataMod& data, const QString& invoice, const BenchSetup& setup)
{
    const std::optional<LoadedInvoice> loaded = LoadInvoice(data, invoice);
    if (!loaded)
        throw std::runtime_error("the stored invoice cannot be loaded");
    auto document = std::make_shared<InvoiceDocument>(loaded->document);
    return [&data, document, setup] {
        for (int n = 0; n < ChangedLines; ++n) {
            InvoiceLine& line = document->lines[n * ChangedLineStep];
            line.quantity = line.quantity == u"2"_s ? u"3"_s : u"2"_s;
        }
        InvoiceSaver::save(data, *document, saveOptions(setup));
    };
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
    return codeOperations(data, samples) + saveOperations(data, samples, setup) +
           stockAndBalanceOperations(data, samples) + moneyOperations(data, samples) +
           stockReportOperations(data, samples) + windowOperations(data, setup);
}
