/*
 * Turns a stored invoice into a printable report definition. prepare calls read, which loads the
 * document with LoadInvoice and returns a message instead when it is unsaved, missing or has no
 * lines. invoiceOf turns the loaded locale texts into numbers, adds the party's balance and
 * computes the total with InvoiceNetValue. build chooses the page for the paper layout and lays
 * out either the roll or one of the two sheets. Printout::money multiplies header and summary
 * amounts by Options::rate; sheet line prices use that rate as well, while roll lines are printed
 * at rate 1.
 */
#include "InvoicePrint.h"

#include "InvoiceLoader.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"
#include "core/money/InvoiceValue.h"
#include "core/money/PartyBalance.h"
#include "core/reports/ListReportSource.h"
#include "core/reports/PrintedNumber.h"
#include "core/reports/StandardBands.h"
#include "core/setup/HomeFolder.h"
#include "core/setup/ProgramGlobals.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;
using ShopSettings::PaperLayout;

namespace InvoicePrint {

namespace {

// The height of one row of fields, in the page's millimetres, like every other length in
// BandLayout.
constexpr double FieldHeight = 6;

// Blank text, and text that parseNumber rejects, both give `empty`. So a blank quantity counts as
// 0 and a blank rate as 1.
double numberOf(const QString& text, double empty)
{
    return text.trimmed().isEmpty() ? empty : DisplayFormat::parseNumber(text).value_or(empty);
}

// The opening stock and returns show a fixed label in place of their pseudo party's name.
QString partyText(const LoadedInvoice& loaded)
{
    const InvoiceMode& mode = loaded.document.mode;
    if (mode.openingStockMode == 1)
        return u"بضاعة اول مدة"_s;
    if (mode.returnKind == 0)
        return u"مرتجع مبيع"_s;
    if (mode.returnKind == 1)
        return u"مرتجع شراء"_s;
    return loaded.partyName;
}

// Only a real party of the invoice's side has a balance.
std::optional<double> balanceOf(const TDataMod& data, const InvoiceMode& mode, const QString& party)
{
    // Returns and the opening stock get no balance, so their remaining amount prints empty.
    // isPlainSale and isPlainPurchase ignore executed, so orders do get one.
    if (!mode.isPlainSale() && !mode.isPlainPurchase())
        return std::nullopt;
    // Side 1 looks the party up among customers, and side 0 among suppliers.
    const PartyKind kind = mode.saleSide == 1 ? PartyKind::Customer : PartyKind::Supplier;
    const QHash<QString, double> balances = PartyBalances(data, kind, {party});
    // The balances are looked up by the normalised key; a party missing from the result gives no
    // balance.
    const auto found = balances.constFind(Guid::normalize(party));
    return found == balances.cend() ? std::nullopt : std::optional<double>(*found);
}

// Indexes lines and lineNames with the same i, which relies on LoadInvoice appending exactly one
// name entry per line.
Invoice invoiceOf(const TDataMod& data, const LoadedInvoice& loaded)
{
    const InvoiceHeader& header = loaded.document.header;
    Invoice invoice{.mode = loaded.document.mode,
                    .number = header.number,
                    .party = partyText(loaded),
                    .store = loaded.storeName,
                    .paymentType = header.paymentType,
                    .discountAmount = numberOf(header.discountAmount, 0),
                    .discountPercent = numberOf(header.discountPercent, 0),
                    .notes = header.notes,
                    .remaining = balanceOf(data, loaded.document.mode, header.party),
                    .lines = {}};
    // Header discounts go in first; each line then adds its quantity, price, discount and rate,
    // with a blank rate read as 1.
    InvoiceFigures figures{{invoice.discountPercent, invoice.discountAmount}, {}};
    for (qsizetype i = 0; i < loaded.document.lines.size(); ++i) {
        const InvoiceLine& line = loaded.document.lines.at(i);
        const Line printed{line.row,
                           loaded.lineNames.at(i).item,
                           numberOf(line.quantity, 0),
                           loaded.lineNames.at(i).unit,
                           numberOf(line.price, 0),
                           numberOf(line.discount, 0),
                           loaded.lineNames.at(i).store,
                           numberOf(line.gift, 0)};
        invoice.lines.append(printed);
        figures.lines.append(
            {printed.quantity, printed.price, printed.discount, numberOf(line.rate, 1)});
    }
    invoice.total = InvoiceNetValue(figures, NetValueKind::WindowTotal);
    return invoice;
}

// Builds a band from the leading edge down: centred lines and rows of caption/value fields.
class BandLayout
{
public:
    // `width` is the band's full width, which fields divides into equal columns.
    explicit BandLayout(double width) : m_width(width) {}

    // Appends a bold, centred label at the current height, moves down by `height`, and returns
    // itself so calls can be chained.
    BandLayout& centred(const QString& text, double pointSize, double height)
    {
        const ReportStyle style{.pointSize = pointSize, .bold = true, .alignment = Qt::AlignCenter};
        m_band.labels.append({text, QRectF(0, m_y, 0, height), style});
        m_y += height;
        return *this;
    }

    // `columns` fields side by side on each row, in reading order; a field without a caption
    // gives its value the whole of its place.
    BandLayout& fields(const QList<std::pair<QString, QString>>& fields, int columns)
    {
        // Worked case: 8 fields in 3 columns across 190 give columns of about 63.3. Field 4 lands
        // at x 63.3, one row down (y + 6), with a caption about 26.6 wide. The three rows move m_y
        // down by 18.
        const double width = m_width / columns;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const auto& [caption, value] = fields.at(i);
            const double x = width * double(i % columns);
            const double y = m_y + FieldHeight * double(i / columns);
            const double captionWidth = caption.isEmpty() ? 0 : width * 0.42;
            if (!caption.isEmpty())
                m_band.labels.append(
                    {caption, QRectF(x, y, captionWidth, FieldHeight), {.bold = true}});
            m_band.labels.append(
                {value, QRectF(x + captionWidth, y, width - captionWidth, FieldHeight)});
        }
        // Rounds up, so a part-filled last row still takes a whole FieldHeight.
        m_y += FieldHeight * double((fields.size() + columns - 1) / columns);
        return *this;
    }

    BandLayout& gap(double height)
    {
        m_y += height;
        return *this;
    }

    ReportBand band(bool columnHeadings = false) const
    {
        ReportBand band = m_band;
        // One unit below the last content, so the next band does not touch it.
        band.height = m_y + 1;
        band.columnHeadings = columnHeadings;
        return band;
    }

private:
    double m_width;
    double m_y = 0;
    ReportBand m_band;
};

// These names must follow the order of the values each row gets in linesSource.
const QStringList LineFields{u"num"_s,   u"item"_s,     u"quantity"_s, u"unit"_s, u"price"_s,
                             u"total"_s, u"discount"_s, u"store"_s,    u"gift"_s};

// The printed line total is the printed price times the quantity: no line discount, no rate of
// the line's currency.
std::shared_ptr<ReportSource> linesSource(const Invoice& invoice, double rate)
{
    QList<QVariantList> rows;
    for (const Line& line : invoice.lines) {
        // Worked case: price 2, rate 1500 and quantity 3 print as price 3000 and total 9000.
        const double price = line.price * rate;
        rows.append({line.number, line.item, line.quantity, line.unit, price, price * line.quantity,
                     line.discount, line.store, line.gift == 0 ? QVariant() : QVariant(line.gift)});
    }
    return std::make_shared<ListReportSource>(LineFields, rows);
}

// The half sheet is 150×210 mm with 6 mm margins, the roll 100×210 mm with 4 mm margins, and the
// full sheet A4 with 10 mm margins. The custom page names are taken from paperLayoutChoices at
// positions 0 and 1.
QPageLayout pageOf(PaperLayout paper)
{
    const auto custom = [](double width, const QString& name, double margin) {
        return QPageLayout(QPageSize(QSizeF(width, 210), QPageSize::Millimeter, name),
                           QPageLayout::Portrait, QMarginsF(margin, margin, margin, margin),
                           QPageLayout::Millimeter);
    };
    const QStringList names = ShopSettings::paperLayoutChoices();
    switch (paper) {
    case PaperLayout::HalfSheet:
        return custom(150, names.at(0), 6);
    case PaperLayout::Roll:
        return custom(100, names.at(1), 4);
    case PaperLayout::FullSheet:
        break;
    }
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

// What every layout draws from.
struct Printout
{
    // Held by reference, so a Printout is valid only while build's arguments live; build uses it
    // within its own call only.
    const Invoice& invoice;
    const ShopSettings::PrintHeader& header;
    const Options& options;
    // The printable width of the chosen page, in millimetres.
    double width;

    // Applies the print rate. The discount percent below does not use it.
    QString money(double value) const { return printedNumber(value * options.rate); }
    // A document without a balance prints an empty remaining amount.
    QString remaining() const { return invoice.remaining ? money(*invoice.remaining) : QString(); }
    QString payment() const { return invoice.paymentType == 1 ? u"آجل"_s : u"نقدي"_s; }
    // Empty notes print as "." rather than as a blank field.
    QString notes() const { return invoice.notes.isEmpty() ? u"."_s : invoice.notes; }
    QString percent() const { return printedNumber(invoice.discountPercent); }
    QString printedAt() const
    {
        return leftToRight(DisplayFormat::date(options.printedAt.date()) + u"  "_s +
                           options.printedAt.time().toString(u"HH:mm"_s));
    }
};

ReportColumn column(const QString& title, const QString& field, double share,
                    CellFormat format = CellFormat::Number)
{
    return {title, field, share, format};
}

// The half and the full sheet: the same lines, the full sheet with each line's number, store and
// gift, and the footer notes.
QList<ReportColumn> sheetColumns(bool full)
{
    QList<ReportColumn> columns{column(u"مسلسل"_s, u"@line"_s, 1),
                                column(u"المادة"_s, u"item"_s, 2.7, CellFormat::Text)};
    // The full sheet adds the line number straight after the item; the store and gift columns are
    // added after the discount.
    if (full)
        columns.append(column(u"رقم"_s, u"num"_s, 0.6));
    columns += {column(u"الكمية"_s, u"quantity"_s, 0.8),
                column(u"الوحدة"_s, u"unit"_s, 0.9, CellFormat::Text),
                column(u"السعر الافرادي"_s, u"price"_s, 1.6),
                column(u"الاجمالي"_s, u"total"_s, 1.2), column(u"% الحسم"_s, u"discount"_s, 1.1)};
    if (full)
        columns += {column(u"المستودع"_s, u"store"_s, 1.6, CellFormat::Text),
                    column(u"الهدايا"_s, u"gift"_s, 0.9)};
    return columns;
}

// The full sheet puts the title above the address, and the half sheet puts the address first, with
// different sizes. The eight fields fill three rows in three columns on the full sheet, and four
// rows in two columns on the half sheet. The last field has no caption, so the print time takes
// its whole cell.
ReportBand sheetHeader(const Printout& p, bool full)
{
    BandLayout header(p.width);
    if (full)
        header.centred(title(p.invoice.mode), 16, 10).centred(p.header.address, 12, 8);
    else
        header.centred(p.header.address, 13, 8).centred(title(p.invoice.mode), 14, 8);
    // Read across each row, right to left.
    const QList<std::pair<QString, QString>> fields{
        {u"رقم الفاتورة"_s, p.invoice.number},
        {u"اسم العميل"_s, p.invoice.party},
        {u"المستودع"_s, p.invoice.store},
        {u"طريقة الدفع"_s, p.payment()},
        {u"حسم"_s, p.money(p.invoice.discountAmount)},
        {full ? u"حسم مئوي"_s : u"%  حسم"_s, p.percent()},
        {u"ملاحظات"_s, p.notes()},
        {QString(), p.printedAt()}};
    // band(true) marks the header as carrying the column headings.
    return header.gap(1).fields(fields, full ? 3 : 2).gap(1).band(true);
}

// Each total goes in its own fields call with 2 columns, so each takes half the width on its own
// row. Only the full sheet prints the two botm lines.
ReportBand sheetSummary(const Printout& p, bool full)
{
    BandLayout summary(p.width);
    summary.gap(2)
        .fields({{u"اجمالي الفاتورة"_s, p.money(p.invoice.total)}}, 2)
        .fields({{u"المبلغ المتبقي"_s, p.remaining()}}, 2)
        .gap(2);
    if (full)
        summary.centred(p.header.botm, 10, 6).centred(p.header.botm1, 10, 6);
    return summary.centred(p.header.address2, 10, 7).band();
}

// Sheet lines are converted at the print rate, like the header and summary amounts.
ReportDefinition sheet(const Printout& p, bool full)
{
    ReportDefinition report;
    report.fontSize = full ? 9 : 8;
    report.pageHeader = sheetHeader(p, full);
    report.sections = {{.source = linesSource(p.invoice, p.options.rate),
                        .detail = {.columns = sheetColumns(full), .lineHeight = full ? 6 : 5.5},
                        .summary = sheetSummary(p, full)}};
    return report;
}

// The roll: its lines are never converted.
ReportDefinition roll(const Printout& p)
{
    ReportDefinition report;
    report.fontSize = 8;
    report.pageHeader =
        BandLayout(p.width)
            .centred(QStringList{p.header.address, p.header.address2}
                         .filter(QRegularExpression(u"\\S"_s))
                         .join(u"/"_s),
                     11, 7)
            .fields({{u"رقم الفاتورة"_s, p.invoice.number}, {QString(), p.printedAt()}}, 2)
            .gap(1)
            .band(true);
    report.sections = {
        {.source = linesSource(p.invoice, 1),
         .detail = {.columns = {column(u"اسم المادة"_s, u"item"_s, 3, CellFormat::Text),
                                column(u"الكمية"_s, u"quantity"_s, 1),
                                column(u"الوحدة"_s, u"unit"_s, 1.2, CellFormat::Text),
                                column(u"افرادي"_s, u"price"_s, 1.2),
                                column(u"المجموع"_s, u"total"_s, 1.4)},
                    .lineHeight = 5},
         .summary = BandLayout(p.width)
                        .gap(2)
                        .fields({{u"اجمالي الفاتورة"_s, p.money(p.invoice.total)}}, 1)
                        .band()}};
    return report;
}

} // namespace

// Apart from the opening stock, the title follows the side alone, so a purchase return gets the
// sale title and orders get an invoice title.
QString title(const InvoiceMode& mode)
{
    if (mode.openingStockMode == 1)
        return u"بضاعة اول مدة"_s;
    return mode.saleSide == 1 ? u"فاتورة مبيعات"_s : u"فاتورة مشتريات"_s;
}

// Picked by side only, so the opening stock and sale returns use the purchase layout.
PaperLayout paperFor(const ShopSettings::PrintLayout& layout, const InvoiceMode& mode)
{
    return mode.saleSide == 1 ? layout.sale : layout.purchase;
}

ShopSettings::PrintHeader headerOf(const ProgramGlobals& globals)
{
    return {globals.address, globals.address2, globals.botm, globals.botm1};
}

// An empty or none key and an unknown document both give NotSavedMessage; a document without lines
// gives NoLinesMessage.
std::variant<Invoice, QString> read(const TDataMod& data, const QString& invoiceGuid)
{
    if (Guid::isNone(invoiceGuid))
        return NotSavedMessage;
    const std::optional<LoadedInvoice> loaded = LoadInvoice(data, invoiceGuid);
    if (!loaded)
        return NotSavedMessage;
    if (loaded->document.lines.isEmpty())
        return NoLinesMessage;
    return invoiceOf(data, *loaded);
}

// The page is chosen first because the layouts take their width from its paintable area. The
// report title joins the mode's title and the document number with a space.
ReportDefinition build(const Invoice& invoice, PaperLayout paper,
                       const ShopSettings::PrintHeader& header, const Options& options)
{
    const QPageLayout page = pageOf(paper);
    const Printout printout{invoice, header, options,
                            page.paintRect(QPageLayout::Millimeter).width()};
    ReportDefinition report = paper == PaperLayout::Roll
                                  ? roll(printout)
                                  : sheet(printout, paper == PaperLayout::FullSheet);
    report.page = page;
    report.title = title(invoice.mode) + u' ' + invoice.number;
    report.pageFooter = StandardBands::pageFooter();
    return report;
}

std::variant<ReportDefinition, QString> prepare(const TDataMod& data, const HomeFolder& home,
                                                const ShopSettings::PrintHeader& header,
                                                const QString& invoiceGuid, const Options& options)
{
    std::variant<Invoice, QString> invoice = read(data, invoiceGuid);
    if (const auto* message = std::get_if<QString>(&invoice))
        return *message;
    const Invoice& printed = std::get<Invoice>(invoice);
    // The print layout is read from the home folder on each call, so a changed setting applies to
    // the next print.
    return build(printed, paperFor(ShopSettings::readPrintLayout(home), printed.mode), header,
                 options);
}

} // namespace InvoicePrint
