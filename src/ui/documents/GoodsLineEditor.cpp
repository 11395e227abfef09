/*
 * An Enter-driven grid for editing the lines of an invoice or order. enterIn checks the cell's
 * column against a table of plain moves first, then against m_enterSteps. The step handlers read
 * and write whole EntryLines through InvoiceLinesModel and then move the cursor. In the name cell,
 * typed text is resolved to an item by code or name, through a pick list or a new item card. The
 * item may instead be counted on a line that already holds it. Warnings depend on
 * GoodsLineSettings and on a store from the line or the header. The total follows the model's
 * linesChanged signal and the discount boxes.
 */
#include "GoodsLineEditor.h"

#include "InvoiceGridView.h"
#include "InvoiceLinesModel.h"
#include "core/catalogue/ItemCardRequest.h"
#include "core/catalogue/ItemStore.h"
#include "core/db/DisplayFormat.h"
#include "core/db/PickRow.h"
#include "core/documents/InvoiceLoader.h"
#include "core/documents/InvoiceLookups.h"
#include "core/stock/StockQuantity.h"
#include "ui/catalogue/UMat.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/UDateDir.h"
#include "ui/kit/USearchG.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

using Col = InvoiceLinesModel::Column;

// The invoice window's numbers of the pick lists; an order's are windowPickMode() of them.
constexpr int ItemPickMode = 4;
constexpr int UnitPickMode = 5;
constexpr int LineStorePickMode = 6;
constexpr int CurrencyPickMode = 7;
// Index of the unit number in each row from unitPickRows, whose cells are name, key, price and
// number.
constexpr int UnitNumberCell = 3;

QString number(double value)
{
    return DisplayFormat::number(value);
}

// The pick list's item row: name, key, code, purchase and sale price and name and key of the
// default unit.
QStringList itemPickRow(const EntryItem& item)
{
    // Both prices are those of the unit the row names, so a row's prices and its unit always
    // agree.
    const int unit = item.units.inUseOrFirst(item.defaultUnit);
    return {item.name,
            item.guid,
            item.code,
            number(InvoiceEntry::unitPrice(item, unit, PriceList::Wholesale)),
            number(InvoiceEntry::unitPrice(item, unit, PriceList::Retail)),
            item.units.name(unit),
            item.units.guid(unit)};
}

// One row per unit in use: name, key, its price for the document, its number.
QList<QStringList> unitPickRows(const EntryItem& item, PriceList list)
{
    QList<QStringList> rows;
    // Units are numbered 1 to 3. Units not in use get no row, so a picked row's number is always a
    // unit in use.
    for (int unit = 1; unit <= 3; ++unit) {
        if (item.units.inUse(unit))
            rows << QStringList{item.units.name(unit), item.units.guid(unit),
                                number(InvoiceEntry::unitPrice(item, unit, list)),
                                QString::number(unit)};
    }
    return rows;
}

// The cells whose every key changes the total.
bool isFigure(int column)
{
    return column == Col::Quantity || column == Col::Price || column == Col::Total ||
           column == Col::Discount;
}

QCheckBox* optionCheck(const QString& caption, const QString& name)
{
    auto* check = new QCheckBox(caption);
    check->setObjectName(name);
    return check;
}

} // namespace

GoodsLineEditor::GoodsLineEditor(TDataMod& dataModule, const HomeFolder& home,
                                 const GoodsLineSettings& settings,
                                 std::function<QString()> headerStore, QWidget* parent)
    : QWidget(parent), m_data(dataModule), m_home(home), m_settings(settings),
      m_headerStore(std::move(headerStore))
{
    m_lines = new InvoiceLinesModel(settings.shape, this);
    m_grid = new InvoiceGridView(m_lines);
    m_grid->setObjectName(u"Str"_s);
    setUpColumns();
    createOptions();
    createTotalLabel();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);

    // Only the columns listed here and those in enterIn's moves table react to Enter. Enter does
    // nothing on any other column, such as CurrentStock. Price steps straight to the next row. The
    // unit, store, currency, rate and expiry cells chain into each other when reached from Total
    // or Discount.
    m_enterSteps = {
        {Col::Name, &GoodsLineEditor::codeEnter},
        {Col::Quantity, &GoodsLineEditor::quantityEnter},
        {Col::Price, &GoodsLineEditor::priceEnter},
        {Col::UnitName, &GoodsLineEditor::unitEnter},
        {Col::StoreName, &GoodsLineEditor::lineStoreEnter},
        {Col::CurrencyName, &GoodsLineEditor::currencyEnter},
        {Col::Rate, &GoodsLineEditor::rateEnter},
        {Col::Expiry, &GoodsLineEditor::expiryEnter},
        {Col::Gift, &GoodsLineEditor::nextLine},
    };
    connect(m_grid, &InvoiceGridView::enterPressed, this, &GoodsLineEditor::enterIn);
    connect(m_grid, &InvoiceGridView::backspacePressed, this, &GoodsLineEditor::backspaceIn);
    connect(m_grid, &InvoiceGridView::deleteRowRequested, this, &GoodsLineEditor::deleteLine);
    connect(m_grid, &InvoiceGridView::cellTyped, this, &GoodsLineEditor::cellTyped);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, &GoodsLineEditor::showLineMenu);
    // The total label is refreshed from the model's signal rather than by each step handler.
    connect(m_lines, &InvoiceLinesModel::linesChanged, this, &GoodsLineEditor::recalcTotals);
}

void GoodsLineEditor::setUpColumns()
{
    const std::pair<int, int> widths[] = {
        {Col::Number, 45},        {Col::Name, 280},    {Col::Quantity, 80}, {Col::Price, 90},
        {Col::Total, 100},        {Col::UnitName, 80}, {Col::Discount, 70}, {Col::StoreName, 110},
        {Col::CurrencyName, 80},  {Col::Rate, 70},     {Col::Expiry, 100},  {Col::Gift, 60},
        {Col::CurrentStock, 100},
    };
    for (const auto& [column, width] : widths)
        m_grid->setColumnWidth(column, width);
    m_grid->horizontalHeader()->setSectionResizeMode(Col::Name, QHeaderView::Stretch);
    // The expiry date is kept for goods that come in from a supplier.
    const InvoiceMode& mode = m_settings.mode;
    // Because sale-side documents and returns hide the column, rateEnter then goes straight to the
    // next row.
    m_grid->setColumnHidden(Col::Expiry, mode.saleSide == 1 || mode.returnKind != -1);
    m_grid->setColumnHidden(Col::CurrentStock, true);
}

void GoodsLineEditor::createOptions()
{
    m_byCodeCheck = optionCheck(u"BarCode"_s, u"BarCode"_s);
    m_countOnSameLineCheck = optionCheck(u"العد في نفس السطر"_s, u"CHOp"_s);
    // When the shape has no current-stock column, m_showStockCheck stays null. putItem and
    // refreshCurrentStock test for that.
    if (!m_settings.shape.currentStock)
        return;
    m_showStockCheck = optionCheck(u"اظهار الكميات الحاليه"_s, u"CHAmount"_s);
    connect(m_showStockCheck, &QCheckBox::toggled, this, &GoodsLineEditor::showStockToggled);
}

void GoodsLineEditor::createTotalLabel()
{
    m_totalLabel = new QLabel(u"0"_s);
    m_totalLabel->setObjectName(u"LTot"_s);
    m_totalLabel->setMinimumWidth(140);
    QFont big = m_totalLabel->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    m_totalLabel->setFont(big);
}

void GoodsLineEditor::setDiscountBoxes(QLineEdit* percent, QLineEdit* amount)
{
    m_discountPercentBox = percent;
    m_discountAmountBox = amount;
    connect(percent, &QLineEdit::textChanged, this, &GoodsLineEditor::recalcTotals);
    connect(amount, &QLineEdit::textChanged, this, &GoodsLineEditor::recalcTotals);
}

// Runs a database read through readOrReport and returns its success flag. Callers stop or fall
// back when it is false.
bool GoodsLineEditor::guarded(const std::function<void()>& step)
{
    return ArMessages::readOrReport(step);
}

int GoodsLineEditor::pickMode(int invoicePickMode) const
{
    return windowPickMode(m_settings.mode, invoicePickMode);
}

QString GoodsLineEditor::lineStore(int row) const
{
    const QString store = m_lines->line(row).values.store;
    // A line without a store of its own uses the header's store. When both are empty, the stock
    // checks skip the line.
    return store.isEmpty() ? m_headerStore() : store;
}

std::optional<EntryItem> GoodsLineEditor::lineItem(int row)
{
    const QString item = m_lines->line(row).values.item;
    std::optional<EntryItem> found;
    // A line with no item key, or a failed read, gives nullopt.
    if (!item.isEmpty())
        guarded([&] { found = InvoiceEntry::readItem(m_data, item); });
    return found;
}

void GoodsLineEditor::clear()
{
    m_lines->clear();
    // A new document starts with both options ticked: codes are matched exactly, and a repeated
    // item is counted on its existing line.
    m_byCodeCheck->setChecked(true);
    m_countOnSameLineCheck->setChecked(true);
    moveTo(0, Col::Name);
}

void GoodsLineEditor::showLoaded(const LoadedInvoice& loaded)
{
    m_lines->setLines(InvoiceEntry::loadedLines(loaded));
    refreshCurrentStock();
    moveTo(0, Col::Name);
}

QList<InvoiceLine> GoodsLineEditor::documentLines() const
{
    return InvoiceEntry::documentLines(m_lines->lines());
}

void GoodsLineEditor::commitOpenEditor()
{
    m_grid->commitOpenEditor();
}

void GoodsLineEditor::moveTo(int row, int column)
{
    m_grid->moveTo(row, column);
    m_grid->setFocus();
}

void GoodsLineEditor::nextLine(int row)
{
    // The row is clamped to the last row the model allows. For example, with maxLines 100, Enter
    // on row 99 stays on row 99 and goes to its name cell.
    moveTo(std::min(row + 1, m_lines->maxLines() - 1), Col::Name);
}

double GoodsLineEditor::total() const
{
    // Until setDiscountBoxes is called, both discounts count as empty text.
    const QString percent = m_discountPercentBox ? m_discountPercentBox->text() : QString();
    const QString amount = m_discountAmountBox ? m_discountAmountBox->text() : QString();
    return InvoiceNetValue(InvoiceEntry::figures(m_lines->lines(), percent, amount),
                           m_settings.totalKind);
}

void GoodsLineEditor::recalcTotals()
{
    m_totalLabel->setText(number(total()));
}

void GoodsLineEditor::enterIn(const QModelIndex& index)
{
    // Cells whose Enter only moves on.
    static const QHash<int, int> moves{
        {Col::Number, Col::Name}, {Col::Total, Col::UnitName}, {Col::Discount, Col::StoreName}};
    // Plain moves are tried before m_enterSteps. A column that is in neither table does nothing.
    if (const auto move = moves.constFind(index.column()); move != moves.cend())
        moveTo(index.row(), *move);
    else if (const RowStep step = m_enterSteps.value(index.column()))
        (this->*step)(index.row());
}

void GoodsLineEditor::backspaceIn(const QModelIndex& index)
{
    EntryLine line = m_lines->line(index.row());
    if (index.column() == Col::CurrencyName) {
        line.currencyName.clear();
        line.values.currency.clear();
        // Clearing the currency also resets the rate to 1, so no rate from the removed currency
        // stays on the line.
        line.values.rate = u"1"_s;
    } else if (index.column() == Col::Expiry) {
        line.values.expiry.clear();
    } else {
        return;
    }
    m_lines->setLine(index.row(), line);
}

void GoodsLineEditor::cellTyped(const QModelIndex& index, const QString& text)
{
    // Typing in any other cell waits for Enter before the model sees it.
    if (isFigure(index.column()))
        m_lines->typeCell(index.row(), index.column(), text);
}

void GoodsLineEditor::showLineMenu(const QPoint& position)
{
    const QModelIndex index = m_grid->indexAt(position);
    // Only a line with an item gets the menu. The signal hands the menu and the row to the window
    // before the menu opens.
    if (!index.isValid() || !m_lines->line(index.row()).hasItem())
        return;
    const int row = index.row();
    m_grid->setCurrentIndex(index);
    QMenu menu(this);
    QAction* remove = menu.addAction(u"حذف سطر"_s, this, [this, row] { deleteLine(row); });
    // A read-only document still shows the menu, with delete disabled.
    remove->setEnabled(!m_lines->isReadOnly());
    emit lineMenuAboutToShow(&menu, row);
    menu.exec(m_grid->viewport()->mapToGlobal(position));
}

void GoodsLineEditor::codeEnter(int row)
{
    const EntryLine line = m_lines->line(row);
    // Enter without any typing moves on from an item line and stays on an empty one.
    if (!m_lines->hasTypedText(row)) {
        if (line.hasItem())
            moveTo(row, Col::Quantity);
        return;
    }
    // Typed text, such as a scanned barcode on a new row, is looked up as an item.
    const QString text = line.name.trimmed();
    if (!text.isEmpty()) {
        pickItem(row, text);
        return;
    }
    // An emptied name on a line with an item: the line keeps its item.
    EntryLine restored = line;
    if (const std::optional<EntryItem> item = lineItem(row))
        restored.name = item->name;
    m_lines->setLine(row, restored);
}

QList<EntryItem> GoodsLineEditor::findItems(const QString& text)
{
    if (!m_byCodeCheck->isChecked())
        return InvoiceEntry::findItems(m_data, text, false);
    // A scanned code that is no item's must not take an item whose name happens to start with it.
    const QString guid = ResolveItemCode(m_data, text);
    // An unknown code gives an empty list, which pickItem treats as an unknown item.
    if (guid == UnknownItemCode)
        return {};
    const std::optional<EntryItem> item = InvoiceEntry::readItem(m_data, guid);
    return item ? QList<EntryItem>{*item} : QList<EntryItem>{};
}

void GoodsLineEditor::pickItem(int row, const QString& text)
{
    QList<EntryItem> items;
    if (!guarded([&] { items = findItems(text); }))
        return;
    if (items.isEmpty()) {
        unknownItem(row, text);
        return;
    }
    if (items.size() == 1) {
        placeItem(row, items.first());
        return;
    }
    QList<QStringList> rows;
    for (const EntryItem& item : std::as_const(items))
        rows << itemPickRow(item);
    const std::optional<PickRow> picked =
        TSearchForm::chooseRow(this, rows, pickMode(ItemPickMode));
    // Cancelling the list, or a picked key that matches none of the found items, leaves the line
    // as it was and returns to its name cell.
    const auto chosen = std::find_if(items.cbegin(), items.cend(), [&](const EntryItem& item) {
        return picked && item.guid == picked->guid();
    });
    if (chosen == items.cend()) {
        moveTo(row, Col::Name);
        return;
    }
    placeItem(row, *chosen);
}

bool GoodsLineEditor::countOnItsLine(const QString& itemGuid, int except)
{
    // With the option off, or with no other row holding the item, counted is -1 and the caller
    // places the item normally. `except` keeps the row being typed in from matching itself.
    const int counted =
        m_countOnSameLineCheck->isChecked() ? m_lines->rowWithItem(itemGuid, except) : -1;
    if (counted < 0)
        return false;
    EntryLine line = m_lines->line(counted);
    InvoiceEntry::addOne(line);
    m_lines->setLine(counted, line);
    return true;
}

// The next item is scanned into the row below; an item counted on its line leaves the row free
// for the next one.
void GoodsLineEditor::placeItem(int row, const EntryItem& item)
{
    // When the item is counted on another line, this row's typed text is cleared instead of
    // holding a second copy.
    if (countOnItsLine(item.guid, row)) {
        m_lines->clearLine(row);
        moveTo(row, Col::Name);
        return;
    }
    putItem(row, item);
    // Warnings run after the line is written, so lineStore reads the line as just placed.
    warnOnItemEntry(row, item);
    nextLine(row);
}

void GoodsLineEditor::putItem(int row, const EntryItem& item)
{
    EntryLine line = m_lines->line(row);
    InvoiceEntry::takeItem(line, item, m_settings.mode);
    const QString store = m_headerStore();
    // The current stock is filled only when the option exists, is ticked and the header has a
    // store. If the read fails, the cell keeps what takeItem left there.
    if (m_showStockCheck && m_showStockCheck->isChecked() && !store.isEmpty())
        guarded(
            [&] { line.currentStock = number(InvoiceStockQuantity(m_data, item.guid, store)); });
    m_lines->setLine(row, line);
}

void GoodsLineEditor::unknownItem(int row, const QString& text)
{
    // The row is cleared before any item card opens, so cancelling the card leaves an empty row.
    m_lines->clearLine(row);
    if (m_settings.unknownItem == GoodsLineSettings::UnknownItem::CreateItem)
        createItem(row, text);
    else
        moveTo(row, Col::Name);
}

void GoodsLineEditor::createItem(int row, const QString& text)
{
    ItemCardRequest request;
    request.purpose = ItemCardRequest::Purpose::CreateForInvoice;
    // With the code option ticked, the typed text is handed to the card as the new item's code.
    if (m_byCodeCheck->isChecked())
        request.code = text;
    TMatForm card(m_data, m_home, request, this);
    card.exec();
    std::optional<EntryItem> item;
    // Only a saved card is read back. A cancelled card, or a failed read, returns to the name cell
    // without placing anything.
    if (card.result().saved())
        guarded([&] { item = InvoiceEntry::readItem(m_data, card.result().guid); });
    if (!item) {
        moveTo(row, Col::Name);
        return;
    }
    putItem(row, *item);
    nextLine(row);
}

bool GoodsLineEditor::invoiceStockWarningsApply() const
{
    // Invoice stock warnings need all three conditions: invoice warnings in the settings,
    // m_stockAlerts set, and a plain sale.
    return m_settings.warnings == GoodsLineSettings::Warnings::Invoice && m_stockAlerts &&
           m_settings.mode.isPlainSale();
}

void GoodsLineEditor::warnOnItemEntry(int row, const EntryItem& item)
{
    const QString store = lineStore(row);
    if (store.isEmpty())
        return;
    // Order windows check the posted stock and stop here. Invoice windows go on to
    // InvoiceStockQuantity only when invoiceStockWarningsApply holds.
    if (m_settings.warnings == GoodsLineSettings::Warnings::Order) {
        double posted = 0;
        if (!guarded([&] { posted = PostedStockQuantity(m_data, item.guid, store); }))
            return;
        if (const std::optional<QString> warning =
                InvoiceEntry::orderEntryStockWarning(item, posted, m_settings.mode.saleSide))
            ArMessages::warning(*warning);
        return;
    }
    if (!invoiceStockWarningsApply())
        return;
    double stock = 0;
    if (!guarded([&] { stock = InvoiceStockQuantity(m_data, item.guid, store); }))
        return;
    for (const QString& warning : InvoiceEntry::itemStockWarnings(item, stock))
        ArMessages::warning(warning);
}

bool GoodsLineEditor::checkSufficiency(int row)
{
    const QString store = lineStore(row);
    // Returns true, meaning go on, whenever the check cannot be made: warnings off, no store, no
    // item or a failed read. It returns false only for a short line, and the callers then keep the
    // cursor on their cell.
    if (!invoiceStockWarningsApply() || store.isEmpty())
        return true;
    const std::optional<EntryItem> item = lineItem(row);
    double stock = 0;
    if (!item || !guarded([&] { stock = InvoiceStockQuantity(m_data, item->guid, store); }))
        return true;
    if (!InvoiceEntry::isShort(*item, m_lines->line(row), stock))
        return true;
    ArMessages::warning(InvoiceEntry::NotEnoughStock);
    return false;
}

void GoodsLineEditor::warnAboutPostedStock(int row)
{
    const EntryLine line = m_lines->line(row);
    // This check runs only for sale-side lines with an item and a store chosen on the line itself.
    // The header's store is not used here.
    if (m_settings.mode.saleSide != 1 || !line.hasItem() || line.values.store.isEmpty())
        return;
    const std::optional<EntryItem> item = lineItem(row);
    double posted = 0;
    if (!item ||
        !guarded([&] { posted = PostedStockQuantity(m_data, item->guid, line.values.store); }))
        return;
    if (const std::optional<QString> warning = InvoiceEntry::postedStockWarning(*item, posted))
        ArMessages::warning(*warning);
}

void GoodsLineEditor::quantityEnter(int row)
{
    EntryLine line = m_lines->line(row);
    if (line.hasItem()) {
        InvoiceEntry::totalFromPrice(line);
        m_lines->setLine(row, line);
    }
    // A short line keeps the cursor on Quantity so the amount can be lowered.
    moveTo(row, checkSufficiency(row) ? Col::Price : Col::Quantity);
}

void GoodsLineEditor::priceEnter(int row)
{
    EntryLine line = m_lines->line(row);
    if (line.hasItem()) {
        InvoiceEntry::totalFromPrice(line);
        m_lines->setLine(row, line);
        // The below-purchase-price check runs only on the sale side of invoice windows.
        const bool checked = m_settings.warnings == GoodsLineSettings::Warnings::Invoice &&
                             m_settings.mode.saleSide == 1;
        const std::optional<EntryItem> item = checked ? lineItem(row) : std::nullopt;
        if (item && InvoiceEntry::isBelowPurchasePrice(*item, line))
            ArMessages::warning(InvoiceEntry::PriceBelowPurchase);
    }
    nextLine(row);
}

void GoodsLineEditor::unitEnter(int row)
{
    const std::optional<EntryItem> item = lineItem(row);
    if (item) {
        const PriceList list = InvoiceEntry::modePriceList(m_settings.mode);
        const std::optional<PickRow> picked =
            TSearchForm::chooseRow(this, unitPickRows(*item, list), pickMode(UnitPickMode));
        // Cancelling the list, or a number cell that does not read as an integer, leaves the unit
        // unchanged and moves on to Discount.
        const std::optional<int> unit = picked ? picked->integer(UnitNumberCell) : std::nullopt;
        if (unit) {
            EntryLine line = m_lines->line(row);
            InvoiceEntry::changeUnit(line, *item, *unit, m_settings.mode);
            m_lines->setLine(row, line);
            // A unit change that leaves the line short keeps the cursor on the unit cell.
            if (!checkSufficiency(row)) {
                moveTo(row, Col::UnitName);
                return;
            }
        }
    }
    moveTo(row, Col::Discount);
}

void GoodsLineEditor::lineStoreEnter(int row)
{
    EntryLine line = m_lines->line(row);
    const QString text = line.storeName.trimmed();
    QList<LookupRow> stores;
    // Empty text skips the search and hands chooseLookupRow an empty list. A failed search returns
    // without moving.
    if (!text.isEmpty() && !guarded([&] { stores = InvoiceLookups::findStores(m_data, text); }))
        return;
    const LookupChoice choice = chooseLookupRow(this, stores, pickMode(LineStorePickMode));
    // Any outcome other than Cancelled writes the choice's row name and key to the line.
    if (choice.outcome != LookupChoice::Outcome::Cancelled) {
        line.storeName = choice.row.name;
        line.values.store = choice.row.guid;
        m_lines->setLine(row, line);
    }
    warnAboutPostedStock(row);
    moveTo(row, Col::CurrencyName);
}

void GoodsLineEditor::currencyEnter(int row)
{
    EntryLine line = m_lines->line(row);
    const QString text = line.currencyName.trimmed();
    QList<CurrencyMatch> currencies;
    if (!text.isEmpty() &&
        !guarded([&] { currencies = InvoiceLookups::findCurrencies(m_data, text); }))
        return;
    QList<LookupRow> rows;
    for (const CurrencyMatch& currency : std::as_const(currencies))
        rows << LookupRow{currency.name, currency.guid, number(currency.rate)};
    const LookupChoice choice = chooseLookupRow(this, rows, pickMode(CurrencyPickMode));
    if (choice.outcome != LookupChoice::Outcome::Cancelled) {
        line.currencyName = choice.row.name;
        line.values.currency = choice.row.guid;
        // The rate is taken from the row's number only when a currency was chosen. Other outcomes
        // that are not Cancelled keep the line's rate.
        if (choice.chosen())
            line.values.rate = choice.row.number;
        m_lines->setLine(row, line);
    }
    moveTo(row, Col::Rate);
}

void GoodsLineEditor::rateEnter(int row)
{
    // When the expiry column is hidden (sale side or a return), Enter skips to the next row.
    if (m_grid->isColumnHidden(Col::Expiry))
        nextLine(row);
    else
        moveTo(row, Col::Expiry);
}

void GoodsLineEditor::expiryEnter(int row)
{
    // A cancelled date dialog leaves the expiry as it was and still moves to the next row.
    if (const std::optional<QString> date = TDateDir::askDateText(this)) {
        EntryLine line = m_lines->line(row);
        line.values.expiry = *date;
        m_lines->setLine(row, line);
    }
    nextLine(row);
}

void GoodsLineEditor::deleteLine(int row)
{
    const EntryLine line = m_lines->line(row);
    // Empty lines and read-only documents are left alone without asking.
    if (!line.hasItem() || m_lines->isReadOnly())
        return;
    // A stored line left out of the document is deleted by the next save.
    if (ArMessages::askYesNo(u"هل تريد حذف سطر المادة  "_s + line.name))
        m_lines->clearLine(row);
}

void GoodsLineEditor::showStockToggled(bool shown)
{
    m_grid->setColumnHidden(Col::CurrentStock, !shown);
    refreshCurrentStock();
}

void GoodsLineEditor::refreshCurrentStock()
{
    if (!m_showStockCheck)
        return;
    const QString store = m_headerStore();
    // When the option is unticked or the header has no store, the stock cells are cleared rather
    // than left stale.
    if (!m_showStockCheck->isChecked() || store.isEmpty()) {
        m_lines->changeItemLines([](EntryLine& line) { line.currentStock.clear(); });
        return;
    }
    // Every item line is read in one call, keyed by its item and the header's store.
    QList<StockKey> pairs;
    for (const EntryLine& line : m_lines->lines()) {
        if (line.hasItem())
            pairs << StockKey{line.values.item, store};
    }
    QHash<StockKey, double> stock;
    if (!guarded([&] { stock = InvoiceStockQuantities(m_data, pairs); }))
        return;
    m_lines->changeItemLines([&](EntryLine& line) {
        // An item missing from the result shows 0, the QHash default value.
        line.currentStock = number(stock.value({line.values.item, store}));
    });
}

void GoodsLineEditor::documentStoreChosen()
{
    refreshCurrentStock();
    const int row = m_lines->firstFreeRow();
    // firstFreeRow gives a negative value when no row is free, and the cursor then goes to row 0.
    moveTo(row < 0 ? 0 : row, Col::Name);
}

void GoodsLineEditor::addItem(const QString& itemGuid)
{
    std::optional<EntryItem> item;
    if (!guarded([&] { item = InvoiceEntry::readItem(m_data, itemGuid); }) || !item)
        return;
    // With `except` set to -1 any row may match. An item already present is counted there and
    // nothing more is placed.
    if (countOnItsLine(item->guid, -1))
        return;
    const int free = m_lines->firstFreeRow();
    // With no free row nothing is added. Unlike placeItem, this path gives no stock warnings.
    if (free >= 0)
        putItem(free, *item);
}

void GoodsLineEditor::repriceAll(PriceList list)
{
    // Blank lines add empty keys too. A line whose key is not among the items read keeps its
    // price.
    QStringList keys;
    for (const EntryLine& line : m_lines->lines())
        keys << line.values.item;
    QHash<QString, EntryItem> items;
    if (!guarded([&] { items = InvoiceEntry::readItems(m_data, keys); }))
        return;
    m_lines->changeItemLines([&](EntryLine& line) {
        const auto item = items.constFind(line.values.item);
        if (item != items.cend())
            InvoiceEntry::reprice(line, *item, list);
    });
}
