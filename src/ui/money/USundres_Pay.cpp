/*
 * Edits the sundry expense bills in a grid of seven columns: number, kind name, amount, date,
 * notes, and the hidden kind and bill keys. The grid reports Enter, and enterPressed routes it by
 * column. On the kind name it looks the kind up, on the amount it moves to the date, on the date
 * it opens the date dialog, and on the notes it goes to the next row's kind. Editing a kind name
 * clears its kind key, so a key only stays beside a name that a lookup set. Save writes every row
 * back through billOf and hands all of them to saveBills with the user and today's date; a refusal
 * points at a grid row. Delete removes a stored bill after a question and empties its row in
 * place.
 */
#include "USundres_Pay.h"

#include "USundres.h"
#include "core/money/Sundries.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/EditableGridModel.h"
#include "ui/kit/EditableGridView.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/UDateDir.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pick mode passed to the pick list when several kinds match.
constexpr int KindPickMode = 15;

// The order must match the column specs in createGrid, the row built in loadGrid and billOf.
// emptyRow also relies on it, clearing from KindColumn through BillGuidColumn.
enum GridColumn
{
    NumberColumn,
    KindColumn,
    AmountColumn,
    DateColumn,
    NotesColumn,
    KindGuidColumn,
    BillGuidColumn
};

// Maps one grid row to a bill by column. The number goes through toInt(), so an empty cell gives
// 0, and every other field keeps its text as typed.
ExpenseBill billOf(const QStringList& row)
{
    return {.number = row.at(NumberColumn).toInt(),
            .kindName = row.at(KindColumn),
            .kindGuid = row.at(KindGuidColumn),
            .amount = row.at(AmountColumn),
            .date = row.at(DateColumn),
            .notes = row.at(NotesColumn),
            .guid = row.at(BillGuidColumn)};
}

} // namespace

TSundres_Pay_Form::TSundres_Pay_Form(TDataMod& dataModule, const QString& userGuid,
                                     bool mayOpenKinds, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_userGuid(userGuid)
{
    setObjectName(u"Sundres_Pay_Form"_s);
    setWindowTitle(u"مصاريف نثرية"_s);
    setLayoutDirection(Qt::RightToLeft);
    createGrid();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(createButtons(mayOpenKinds));
    resize(760, 520);
}

void TSundres_Pay_Form::createGrid()
{
    // The date is only ever chosen in the date dialog, so its cell takes no typing.
    m_model = new EditableGridModel({{.header = u"الرقم"_s},
                                     {.header = u"اسم النثرية"_s, .editable = true},
                                     {.header = u"القيمة"_s, .editable = true, .numeric = true},
                                     {.header = u"التاريخ"_s},
                                     {.header = u"ملاحظات"_s, .editable = true},
                                     {.header = u"SGuid"_s, .hidden = true},
                                     {.header = u"Guid"_s, .hidden = true}},
                                    this);
    m_model->setGrowing(EditableGridModel::numberedAfter(NumberColumn));
    m_grid = new EditableGridView(m_model, this);
    m_grid->setObjectName(u"STRGLab"_s);
    // Enter acts by column (lookup, date dialog) once the editor has closed.
    m_grid->setEnterMode(KeyboardGridView::EnterMode::Report);
    connect(m_grid, &KeyboardGridView::enterPressed, this, &TSundres_Pay_Form::enterPressed);
    // A retyped kind name never keeps the key of the kind it replaced.
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                // Only changes whose column range covers KindColumn clear keys. For example, a
                // change to columns 2 to 4 returns here, while one over columns 0 to 6 clears the
                // kind key of every row in it.
                if (topLeft.column() > KindColumn || bottomRight.column() < KindColumn)
                    return;
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    m_model->setCell(row, KindGuidColumn, {});
            });

    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The action belongs to the grid, and its shortcut is widget-scoped, so Delete deletes a bill
    // only while the grid has focus.
    auto* remove = new QAction(u"حذف"_s, m_grid);
    remove->setObjectName(u"DeleteBill"_s);
    remove->setShortcut(Qt::Key_Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    m_grid->addAction(remove);
    connect(remove, &QAction::triggered, this, &TSundres_Pay_Form::deleteClick);
    // The context menu reuses the same action, so the menu and the Delete key both go to
    // deleteClick. That method acts on the current row, not on the point clicked.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this, remove](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(remove);
        menu.exec(m_grid->viewport()->mapToGlobal(at));
    });
}

QLayout* TSundres_Pay_Form::createButtons(bool mayOpenKinds)
{
    auto* kinds = new QToolButton;
    kinds->setObjectName(u"KindsButton"_s);
    kinds->setText(u"»"_s);
    kinds->setToolTip(u"نثريات"_s);
    kinds->setFocusPolicy(Qt::NoFocus);
    // When the user may not open kinds, the button stays visible but disabled.
    kinds->setEnabled(mayOpenKinds);
    connect(kinds, &QToolButton::clicked, this, &TSundres_Pay_Form::openKinds);

    // Enter belongs to the grid, never to a default button.
    QHBoxLayout* row = exitRow(this, u"Exit"_s,
                               {keyboardButton(this, u"حفظ"_s, u"Save"_s, Qt::CTRL | Qt::Key_S,
                                               &TSundres_Pay_Form::saveClick)});
    // Index 0 puts the chevron first in the exit row, before Save.
    row->insertWidget(0, kinds);
    return row;
}

void TSundres_Pay_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        loadGrid();
}

void TSundres_Pay_Form::loadGrid()
{
    QList<ExpenseBill> bills;
    // If the read fails, it is reported and the grid opens with no stored bills.
    ArMessages::readOrReport([&] { bills = Sundries::bills(m_data); });
    QList<QStringList> rows;
    rows.reserve(bills.size());
    for (const ExpenseBill& bill : bills)
        rows.append({QString::number(bill.number), bill.kindName, bill.amount, bill.date,
                     bill.notes, bill.kindGuid, bill.guid});
    m_model->setRows(rows);
    m_grid->setFocus();
    // The cursor starts on the kind of the last row, where a new bill is typed.
    m_grid->moveTo(m_model->rowCount() - 1, KindColumn);
}

void TSundres_Pay_Form::enterPressed(const QModelIndex& index)
{
    const int row = index.row();
    switch (index.column()) {
    case KindColumn:
        lookUpKind(row);
        break;
    case AmountColumn:
        m_grid->moveTo(row, DateColumn);
        break;
    case DateColumn:
        chooseDate(row);
        break;
    case NotesColumn:
        m_grid->moveTo(row + 1, KindColumn);
        break;
    // The number and hidden columns are not part of the Enter path, so Enter on them returns to
    // the kind.
    default:
        m_grid->moveTo(row, KindColumn);
        break;
    }
}

void TSundres_Pay_Form::lookUpKind(int row)
{
    QList<LookupRow> found;
    // On a failed search, the message has been shown and the row is left as it was.
    if (!ArMessages::runOrReport(u"تعذر البحث"_s, [&] {
            found = Sundries::findKinds(m_data, m_model->cell(row, KindColumn));
        }))
        return;
    // No rows gives NothingFound, one row is taken as Found, and several open the pick list, whose
    // Escape or empty row gives Cancelled.
    const LookupChoice choice = chooseLookupRow(this, found, KindPickMode);
    if (choice.outcome == LookupChoice::Outcome::Cancelled) {
        // Cancelled keeps the typed name and leaves the cursor on it to retype.
        m_grid->moveTo(row, KindColumn);
        return;
    }
    if (choice.chosen()) {
        // The name is set before the key: if the model reports the name change, the handler in
        // createGrid clears the key, so the other order would lose the new key.
        m_model->setCell(row, KindColumn, choice.row.name);
        m_model->setCell(row, KindGuidColumn, choice.row.guid);
    } else {
        // Its bill key goes too: the save then leaves a stored bill as it is.
        emptyRow(row);
    }
    m_grid->moveTo(row, AmountColumn);
}

void TSundres_Pay_Form::chooseDate(int row)
{
    const std::optional<QString> chosen = TDateDir::askDateText(this);
    // Closing the date dialog without a date leaves the cell and the cursor as they were.
    if (!chosen)
        return;
    m_model->setCell(row, DateColumn, *chosen);
    m_grid->moveTo(row, NotesColumn);
}

void TSundres_Pay_Form::emptyRow(int row)
{
    // The number column is kept: row 3 keeps its "3" and loses every other cell, including both
    // keys.
    for (int column = KindColumn; column <= BillGuidColumn; ++column)
        m_model->setCell(row, column, {});
}

void TSundres_Pay_Form::saveClick()
{
    m_grid->commitOpenEditor();
    QList<ExpenseBill> bills;
    for (const QStringList& row : m_model->rows())
        bills.append(billOf(row));
    try {
        // A refusal from saveBills is caught below with its message and its row.
        if (!ArMessages::runOrReport(u"تعذر الحفظ، لم يحفظ شيء"_s, [&] {
                Sundries::saveBills(m_data, bills, m_userGuid, QDate::currentDate());
            }))
            return;
    } catch (const ExpenseBillRefused& refusal) {
        ArMessages::warning(refusal.message());
        // gridRow() is taken as one-based: a refusal for row 4 moves the cursor to index 3.
        m_grid->moveTo(refusal.gridRow() - 1, KindColumn);
        return;
    }
    TDone_Msg_Fm::showDone(this);
    loadGrid();
}

void TSundres_Pay_Form::deleteClick()
{
    const int row = m_grid->currentIndex().row();
    // With no current index, row() is -1, and nothing is deleted.
    if (row < 0)
        return;
    const QString guid = m_model->cell(row, BillGuidColumn);
    // A row with no bill key was never stored, so it is emptied without a question.
    if (!guid.isEmpty()) {
        if (!ArMessages::askYesNo(u"هل انت متأكد من حذف الفاتورة؟"_s))
            return;
        if (!ArMessages::runOrReport(u"تعذر حذف الفاتورة"_s,
                                     [&] { Sundries::removeBill(m_data, guid); }))
            return;
    }
    // Emptied in place rather than read again, so that bills typed and not saved yet stay.
    emptyRow(row);
}

void TSundres_Pay_Form::openKinds()
{
    // The kinds dialog runs modally on the stack; this grid is not reloaded when it closes.
    TSundres_Form kinds(m_data, this);
    kinds.exec();
}
