/*
 * Edits stock transfers between two stores as a card: a header with the source store, destination
 * store, date and notes above a grid of item lines held by TransferLinesModel. The navigation
 * buttons and the number box fetch stored transfers through Transfers, loadTransfer fills the
 * header and the grid, and showReadOnly locks both when the loaded transfer carries a reason.
 * Enter in the grid walks through name, quantity, unit and notes, looking up items and offering
 * unit choices on the way. saveClick hands documentOnScreen to Transfers::save and, on success,
 * starts a new transfer.
 */
#include "UTrans.h"

#include "TransferLinesModel.h"
#include "core/db/DisplayFormat.h"
#include "core/documents/InvoiceEntry.h"
#include "core/documents/InvoiceLookups.h"
#include "core/documents/InvoiceSaver.h"
#include "core/setup/ProgramGlobals.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/KeyboardGridView.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/NavigationButtons.h"
#include "ui/kit/USearchG.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

using Col = TransferLinesModel::Column;

// Pick modes handed to the lookup boxes and to TSearchForm, one for each choice list.
constexpr int SourceStorePickMode = 18;
constexpr int DestinationStorePickMode = 19;
constexpr int ItemPickMode = 20;
constexpr int UnitPickMode = 21;

// A row of the item choice list: name, key, code and the unit that placeItem would give the line,
// picked the same way through inUseOrFirst.
QStringList itemPickRow(const EntryItem& item)
{
    const int unit = item.units.inUseOrFirst(item.defaultUnit);
    return {item.name, item.guid, item.code, item.units.name(unit)};
}

// One row per unit the item card shows: name, key, its number.
QList<QStringList> unitPickRows(const EntryItem& item)
{
    QList<QStringList> rows;
    // Units are numbered 1 to 3 and unused ones are left out; the number in the third column is
    // what unitEnter reads back.
    for (int unit = 1; unit <= 3; ++unit) {
        if (item.units.inUse(unit))
            rows << QStringList{item.units.name(unit), item.units.guid(unit),
                                QString::number(unit)};
    }
    return rows;
}

} // namespace

TTrans_Form::TTrans_Form(TDataMod& dataModule, const ProgramGlobals& globals, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_globals(globals)
{
    setObjectName(u"Trans_Form"_s);
    setWindowTitle(u"مناقلة"_s);
    setLayoutDirection(Qt::RightToLeft);

    m_readOnlyLabel = new QLabel;
    m_readOnlyLabel->setObjectName(u"ReadOnlyNotice"_s);
    m_readOnlyLabel->setStyleSheet(u"color: white; background: #c62828; padding: 4px;"_s);
    // Hidden until showReadOnly receives a reason.
    m_readOnlyLabel->hide();

    m_save =
        keyboardButton(this, u"حفظ"_s, u"Save"_s, Qt::CTRL | Qt::Key_S, &TTrans_Form::saveClick);
    QPushButton* create =
        keyboardButton(this, u"جديد"_s, u"New"_s, Qt::CTRL | Qt::Key_N, &TTrans_Form::newTransfer);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(createNavigation());
    layout->addWidget(createHeader());
    layout->addWidget(m_readOnlyLabel);
    layout->addWidget(createGrid(), 1);
    layout->addLayout(exitRow(this, u"Exit"_s, {m_save, create}));
    resize(900, 620);
    // Starts on an empty transfer; newTransfer needs every widget built above.
    newTransfer();
}

QLayout* TTrans_Form::createNavigation()
{
    m_searchNumberBox = new QLineEdit;
    m_searchNumberBox->setObjectName(u"QNum"_s);
    m_searchNumberBox->setValidator(DisplayFormat::numberValidator(false, m_searchNumberBox));
    m_searchNumberBox->setMaximumWidth(90);
    // Enter in the number box jumps to that transfer, or to a new one when none matches.
    connect(m_searchNumberBox, &QLineEdit::returnPressed, this, &TTrans_Form::goToNumber);

    auto* navigation = new QHBoxLayout;
    // With Alt, so that the grid keeps its paging keys.
    navigation->addWidget(
        NavigationButtons::forCard(this, NavigationButtons::Keys::WithAlt, &TTrans_Form::stepTo));
    navigation->addSpacing(12);
    navigation->addWidget(new QLabel(u"رقم المناقلة"_s));
    navigation->addWidget(m_searchNumberBox);
    navigation->addStretch();
    return navigation;
}

QWidget* TTrans_Form::createHeader()
{
    m_fromStoreBox = new LookupBox(u"TDepName1"_s, SourceStorePickMode, [this](const QString& t) {
        return InvoiceLookups::findStores(m_data, t);
    });
    m_toStoreBox =
        new LookupBox(u"TDepName2"_s, DestinationStorePickMode,
                      [this](const QString& t) { return InvoiceLookups::findStores(m_data, t); });
    for (LookupBox* box : {m_fromStoreBox, m_toStoreBox})
        box->setCaption(LookupBox::Caption::Name);
    m_transferDate = new QDateEdit;
    m_transferDate->setObjectName(u"TransDate"_s);
    m_transferDate->setCalendarPopup(true);
    // The C locale renders the date pattern independently of the user's locale.
    m_transferDate->setLocale(QLocale::c());
    m_transferDate->setDisplayFormat(DisplayFormat::datePattern());
    m_notesBox = new QLineEdit;
    m_notesBox->setObjectName(u"Notes"_s);

    m_fromStoreBox->setFocusAfter(m_toStoreBox);
    // Choosing the destination store, or pressing Enter in the notes, jumps to the name cell of
    // the first line.
    connect(m_toStoreBox, &LookupBox::chosen, this, [this] { moveTo(0, Col::Name); });
    connect(m_notesBox, &QLineEdit::returnPressed, this, [this] { moveTo(0, Col::Name); });

    // The header is kept as one widget so that showReadOnly can disable all four fields at once.
    m_header = new QWidget;
    auto* fields = new QFormLayout(m_header);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addRow(u"من المستودع"_s, m_fromStoreBox);
    fields->addRow(u"الى المستودع"_s, m_toStoreBox);
    fields->addRow(u"التاريخ"_s, m_transferDate);
    fields->addRow(u"ملاجظات"_s, m_notesBox);
    return m_header;
}

KeyboardGridView* TTrans_Form::createGrid()
{
    m_lines = new TransferLinesModel(this);
    m_grid = new KeyboardGridView;
    m_grid->setObjectName(u"STRTrans"_s);
    m_grid->setModel(m_lines);
    m_grid->setEnterMode(KeyboardGridView::EnterMode::Report);
    m_grid->setEraseKeys(KeyboardGridView::EraseKeys::RowAndCell);
    m_grid->setOwnKeys(KeyboardGridView::OwnKeys::NotEditingPlain);
    // Quantity cells accept decimal digits only; every other cell takes any text.
    m_grid->setDigits([](const QModelIndex& index) {
        return index.column() == Col::Quantity ? EnterCommitsDelegate::Digits::Decimal
                                               : EnterCommitsDelegate::Digits::Any;
    });
    m_grid->setRowDeletionMenu(true);
    // A row may be deleted only on an editable transfer, and only when it holds an item.
    m_grid->setRowDeletable(
        [this](int row) { return !m_lines->isReadOnly() && m_lines->line(row).hasItem(); });
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at one font line plus 8 pixels high.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    for (int column = 0; column < Col::ColumnCount; ++column)
        m_grid->setColumnHidden(column, TransferLinesModel::isKeyColumn(column));
    const std::pair<int, int> widths[] = {
        {Col::Number, 45}, {Col::Quantity, 90}, {Col::UnitName, 90}, {Col::Notes, 200}};
    for (const auto& [column, width] : widths)
        m_grid->setColumnWidth(column, width);
    m_grid->horizontalHeader()->setSectionResizeMode(Col::Name, QHeaderView::Stretch);
    // Enter in the grid is handled by gridEnter, and row deletion requests by deleteLine.
    connect(m_grid, &KeyboardGridView::enterPressed, this, &TTrans_Form::gridEnter);
    connect(m_grid, &KeyboardGridView::deleteRowRequested, this, &TTrans_Form::deleteLine);
    return m_grid;
}

void TTrans_Form::newTransfer()
{
    // An empty key and number zero mark the card as unsaved; stepTo passes both as the shown
    // position, and the save sends the empty key.
    m_guid.clear();
    m_number = 0;
    m_fromStoreBox->clear();
    m_toStoreBox->clear();
    m_transferDate->setDate(QDate::currentDate());
    m_notesBox->clear();
    m_searchNumberBox->clear();
    m_lines->setLines({});
    // An empty reason unlocks the header, the lines and the save button.
    showReadOnly({});
    m_fromStoreBox->setFocus();
    m_grid->setCurrentIndex(m_lines->index(0, Col::Name));
}

bool TTrans_Form::loadTransfer(const QString& guid)
{
    std::optional<LoadedTransfer> loaded;
    // A failed read, or no transfer under that key, leaves the screen untouched and returns false.
    if (!ArMessages::readOrReport([&] { loaded = Transfers::load(m_data, guid); }) || !loaded)
        return false;
    const TransferDocument& document = loaded->document;
    m_guid = document.guid;
    m_number = loaded->number;
    m_fromStoreBox->setValue(document.from, loaded->fromName);
    m_toStoreBox->setValue(document.to, loaded->toName);
    m_transferDate->setDate(document.date);
    m_notesBox->setText(document.notes);
    // The number box follows the transfer that was loaded.
    m_searchNumberBox->setText(QString::number(loaded->number));
    QList<TransferGridLine> rows;
    for (const LoadedTransferLine& stored : std::as_const(loaded->lines)) {
        const TransferLine& line = stored.line;
        // Each row keeps its stored line key, which ties it to the stored line when the transfer
        // is saved again.
        rows.append({.item = line.item,
                     .lineGuid = line.guid,
                     .name = stored.itemName,
                     .quantity = line.quantity,
                     .unit = line.unit,
                     .unitName = stored.unitName,
                     .notes = line.notes});
    }
    m_lines->setLines(rows);
    showReadOnly(loaded->readOnlyReason);
    m_grid->setCurrentIndex(m_lines->index(0, Col::Name));
    return true;
}

void TTrans_Form::showReadOnly(const QString& reason)
{
    m_readOnlyReason = reason;
    // Any non-empty reason locks the card; the banner text is set even when the banner stays
    // hidden.
    const bool readOnly = !reason.isEmpty();
    m_lines->setReadOnly(readOnly);
    m_header->setEnabled(!readOnly);
    m_save->setEnabled(!readOnly);
    m_readOnlyLabel->setText(u"للعرض فقط: "_s + reason);
    m_readOnlyLabel->setVisible(readOnly);
}

void TTrans_Form::stepTo(CardStep step)
{
    std::optional<QString> key;
    if (!ArMessages::readOrReport(
            [&] { key = Transfers::step(m_data, step, CardPosition::shown(m_number, m_guid)); }))
        return;
    // Past either end the transfer shown stays.
    if (key)
        loadTransfer(*key);
}

void TTrans_Form::goToNumber()
{
    const std::optional<double> number = DisplayFormat::parseNumber(m_searchNumberBox->text());
    // Only a whole number from 1 to the int maximum is looked up, which also keeps the int
    // conversion in range; for example 2.5, 0 or text yields no key and a new transfer.
    const bool whole = number && *number >= 1 && *number <= std::numeric_limits<int>::max() &&
                       *number == std::floor(*number);
    std::optional<QString> key;
    // A failed read returns without touching the screen, unlike a number that simply matches
    // nothing.
    if (whole &&
        !ArMessages::readOrReport([&] { key = Transfers::findByNumber(m_data, int(*number)); }))
        return;
    // A number without a transfer starts a new one, as the other cards do.
    if (!key || !loadTransfer(*key))
        newTransfer();
}

TransferDocument TTrans_Form::documentOnScreen() const
{
    // m_guid is empty for a new transfer and is set by loadTransfer for a stored one.
    return {m_guid,
            m_fromStoreBox->guid(),
            m_toStoreBox->guid(),
            m_transferDate->date(),
            m_notesBox->text(),
            m_lines->documentLines()};
}

void TTrans_Form::saveClick()
{
    // The open cell editor is committed first, so the value still being typed counts.
    m_grid->commitOpenEditor();
    if (!m_readOnlyReason.isEmpty())
        return;
    // A refusal arrives as InvoiceSaver::Refused thrown out of runOrReport and is shown through
    // ArMessages::refused; on either failure the card stays as it is so it can be corrected.
    try {
        if (!ArMessages::runOrReport(u"تعذر حفظ المناقلة، لم يحفظ شيء"_s, [this] {
                Transfers::save(m_data, documentOnScreen(),
                                InvoiceSaver::Options::fromGlobals(m_globals));
            }))
            return;
    } catch (const InvoiceSaver::Refused& refusal) {
        ArMessages::refused(refusal);
        return;
    }
    TDone_Msg_Fm::showDone(this);
    // After a successful save the card starts over on a new transfer.
    newTransfer();
}

void TTrans_Form::moveTo(int row, int column)
{
    // The row is clamped to the model's fixed RowCount, so Enter on the last line's notes stays on
    // the last row: row RowCount becomes RowCount - 1.
    m_grid->moveTo(std::clamp(row, 0, TransferLinesModel::RowCount - 1), column);
    m_grid->setFocus();
}

void TTrans_Form::gridEnter(const QModelIndex& index)
{
    const int row = index.row();
    const bool readOnly = m_lines->isReadOnly();
    // Enter moves from name to quantity, unit and notes, then to the next row's name. On a
    // read-only card it only moves and skips the item and unit lookups. Any other column sends it
    // back to the row's name.
    switch (index.column()) {
    case Col::Name:
        if (readOnly)
            moveTo(row, Col::Quantity);
        else
            itemEnter(row);
        break;
    case Col::Quantity:
        moveTo(row, Col::UnitName);
        break;
    case Col::UnitName:
        if (readOnly)
            moveTo(row, Col::Notes);
        else
            unitEnter(row);
        break;
    case Col::Notes:
        moveTo(row + 1, Col::Name);
        break;
    default:
        moveTo(row, Col::Name);
        break;
    }
}

void TTrans_Form::itemEnter(int row)
{
    const TransferGridLine line = m_lines->line(row);
    // typed marks a name that was edited by hand and not yet resolved to an item; placeItem clears
    // it.
    if (!line.typed) {
        // The name shown is the line's own item: nothing to look up.
        if (line.hasItem())
            moveTo(row, Col::Quantity);
        // An empty row that was not typed stays on the name cell.
        return;
    }
    QList<EntryItem> items;
    if (!ArMessages::readOrReport(
            [&] { items = InvoiceEntry::findItems(m_data, line.name.trimmed(), true); }))
        return;
    if (items.isEmpty()) {
        // The row's stored line, if any, goes with it: the save deletes what is not listed.
        m_lines->clearLine(row);
        moveTo(row, Col::Quantity);
        return;
    }
    // A single match is placed without asking.
    if (items.size() == 1) {
        placeItem(row, items.first());
        return;
    }
    QList<QStringList> rows;
    for (const EntryItem& item : std::as_const(items))
        rows << itemPickRow(item);
    // With several matches the user picks one; a cancel, or a row matching none of the items
    // found, returns to the name cell for another try.
    const std::optional<PickRow> picked = TSearchForm::chooseRow(this, rows, ItemPickMode);
    // The picked key is matched back to the items found; with no pick the lambda never matches, so
    // chosen is the end.
    const auto chosen = std::find_if(items.cbegin(), items.cend(), [&](const EntryItem& item) {
        return picked && item.guid == picked->guid();
    });
    if (chosen == items.cend()) {
        moveTo(row, Col::Name);
        return;
    }
    placeItem(row, *chosen);
}

void TTrans_Form::placeItem(int row, const EntryItem& item)
{
    // Starts from the row's current line, so its quantity, notes and stored line key are kept;
    // only the item, name and unit change.
    TransferGridLine line = m_lines->line(row);
    const int unit = item.units.inUseOrFirst(item.defaultUnit);
    line.item = item.guid;
    line.name = item.name;
    line.unit = item.units.guid(unit);
    line.unitName = item.units.name(unit);
    // With typed cleared, the next Enter on the name moves on without a new lookup.
    line.typed = false;
    m_lines->setLine(row, line);
    moveTo(row, Col::Quantity);
}

void TTrans_Form::unitEnter(int row)
{
    const QString itemGuid = m_lines->line(row).item;
    std::optional<EntryItem> item;
    // A line with no item reads nothing and offers no units; focus still moves on to the notes.
    if (!itemGuid.isEmpty() &&
        !ArMessages::readOrReport([&] { item = InvoiceEntry::readItem(m_data, itemGuid); }))
        return;
    if (item) {
        const std::optional<PickRow> picked =
            TSearchForm::chooseRow(this, unitPickRows(*item), UnitPickMode);
        // The unit number comes from the picked row's third column, where unitPickRows put it, and
        // is checked against the item's units again before use.
        const std::optional<int> unit = picked ? picked->integer(2) : std::nullopt;
        // A cancelled pick or an unused unit leaves the line's unit unchanged.
        if (unit && item->units.inUse(*unit)) {
            TransferGridLine line = m_lines->line(row);
            line.unit = item->units.guid(*unit);
            line.unitName = item->units.name(*unit);
            m_lines->setLine(row, line);
        }
    }
    moveTo(row, Col::Notes);
}

void TTrans_Form::deleteLine(int row)
{
    // A negative row or a read-only card deletes nothing.
    if (row < 0 || m_lines->isReadOnly())
        return;
    const TransferGridLine line = m_lines->line(row);
    // A row without an item has nothing to delete and asks nothing.
    if (!line.hasItem())
        return;
    // A stored line left off the grid is deleted, and its stock given back, by the next save.
    if (ArMessages::askYesNo(u"هل تريد حذف سطر المادة  "_s + line.name))
        m_lines->clearLine(row);
}
