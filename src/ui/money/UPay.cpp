/*
 * Builds the payments dialog: a party row (kind combo and lookup), an entry row (amount, date,
 * notes), action buttons, an editable grid of the chosen party's payments and three totals.
 * Choosing a party loads its payments and totals, while clearing the party or changing the kind
 * empties both. Pay inserts a new payment and reloads. Change sends every grid row's guid and
 * amount text to Payments::change. Delete removes the current row's payment and blanks that row.
 * Print builds a payment report. Database errors become messages and leave the window as it was.
 */
#include "UPay.h"

#include "core/db/DbError.h"
#include "core/db/DisplayFormat.h"
#include "core/money/PaymentReports.h"
#include "core/money/Payments.h"
#include "core/references/ReferenceLists.h"
#include "core/setup/ProgramGlobals.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/EditableGridModel.h"
#include "ui/kit/EditableGridView.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/ReportPreview.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int PartyPickMode = 13;
// Validation hints stay on screen for five seconds.
constexpr int HintMilliseconds = 5000;

// The order must match the column list in createGrid; rows built in showParty and read in
// changeClick and deleteClick follow it.
enum GridColumn
{
    AmountColumn,
    DateColumn,
    GuidColumn,
    NotesColumn
};

// Both the main Return key and the keypad Enter key count.
bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void showDbError(const DbError& e)
{
    ArMessages::error(u"تعذر حفظ البيانات: "_s + e.message());
}

} // namespace

TPayForm::TPayForm(TDataMod& dataModule, const HomeFolder& /*home*/, ProgramGlobals& globals,
                   QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_globals(globals)
{
    setObjectName(u"PayForm"_s);
    setWindowTitle(u"تسديد دفعات"_s);
    setLayoutDirection(Qt::RightToLeft);
    // The grid is built first because the layout below adds m_grid directly.
    createGrid();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createPartyRow());
    layout->addWidget(createPaymentRow());
    layout->addWidget(createButtons());
    layout->addWidget(m_grid, 1);
    layout->addWidget(createTotals());
    m_partyBox->setFocusAfter(m_amountBox);
    // clearParty runs last because it needs the model and the three total labels built; it leaves
    // every total at "0".
    clearParty();
    resize(720, 560);
}

QWidget* TPayForm::createPartyRow()
{
    m_partyKindCombo = new QComboBox;
    m_partyKindCombo->setObjectName(u"Comp"_s);
    m_partyKindCombo->addItems({u"مورد"_s, u"زبون"_s});
    // Changing the kind drops the chosen party, because it was looked up under the other kind.
    connect(m_partyKindCombo, &QComboBox::currentIndexChanged, this, &TPayForm::clearParty);
    m_partyBox = new LookupBox(u"PName"_s, PartyPickMode, [this](const QString& text) {
        return PartyStore::lookup(m_data, kind(), text);
    });
    m_partyBox->setCaption(LookupBox::Caption::Name);
    // The list and the totals are those of the party in the box, or empty.
    connect(m_partyBox, &LookupBox::cleared, this, &TPayForm::clearList);
    connect(m_partyBox, &LookupBox::chosen, this, &TPayForm::showParty);

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_partyKindCombo);
    layout->addWidget(new QLabel(u"اسم العميل"_s));
    layout->addWidget(m_partyBox, 1);
    return row;
}

QWidget* TPayForm::createPaymentRow()
{
    m_amountBox = new QLineEdit;
    m_amountBox->setObjectName(u"Amount"_s);
    m_amountBox->setValidator(DisplayFormat::numberValidator(true, m_amountBox));
    // The filter turns Enter in the amount box into a move to the next field (see eventFilter).
    m_amountBox->installEventFilter(this);
    m_paymentDate = new QDateEdit(QDate::currentDate());
    m_paymentDate->setObjectName(u"VDate"_s);
    m_paymentDate->setCalendarPopup(true);
    m_paymentDate->setDisplayFormat(DisplayFormat::datePattern());
    m_notesBox = new QLineEdit;
    m_notesBox->setObjectName(u"TNotes"_s);
    try {
        // The note is filled only when a reference rate exists, and then holds that rate formatted
        // as a number.
        if (const std::optional<double> rate = ReferenceLists::referenceCurrencyRate(m_data))
            m_notesBox->setText(DisplayFormat::number(*rate));
    } catch (const DbError&) {
        // The note is only a suggestion: the window works without it.
    }

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(u"قيمة الدفعة"_s));
    layout->addWidget(m_amountBox);
    layout->addWidget(new QLabel(u"تاريخ الدفعة"_s));
    layout->addWidget(m_paymentDate);
    layout->addWidget(new QLabel(u"ملاحظات"_s));
    layout->addWidget(m_notesBox, 1);
    return row;
}

QWidget* TPayForm::createButtons()
{
    // Enter belongs to the boxes and the grid, never to a default button.
    QPushButton* pay =
        keyboardButton(this, u"تسديد المبلغ"_s, u"PayButton"_s, {}, &TPayForm::payClick);
    QPushButton* change =
        keyboardButton(this, u"تعديل الدفعة"_s, u"ChangeButton"_s, {}, &TPayForm::changeClick);
    QPushButton* print =
        keyboardButton(this, u"طباعة"_s, u"PrintButton"_s, {}, &TPayForm::printClick);
    QPushButton* exit = exitButton(this, u"ExitButton"_s);

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {pay, change, print})
        layout->addWidget(b);
    layout->addStretch();
    layout->addWidget(exit);
    return row;
}

void TPayForm::createGrid()
{
    // The column order here matches GridColumn.
    m_model = new EditableGridModel({{u"قيمة الدفعة"_s, true, true},
                                     {u"تاريخ الدفعة"_s},
                                     {u"Guid"_s, false, false, true},
                                     {u"ملاحظات"_s}},
                                    this);
    m_grid = new EditableGridView(m_model, this);
    m_grid->setObjectName(u"PayGrid"_s);
    m_grid->verticalHeader()->show();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setEnterPath({AmountColumn});
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* remove = new QAction(u"حذف دفعة"_s, m_grid);
    remove->setObjectName(u"DeletePayment"_s);
    // Widget context means Delete fires only while the grid has focus; the action is also offered
    // from the grid's context menu.
    remove->setShortcut(Qt::Key_Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    m_grid->addAction(remove);
    connect(remove, &QAction::triggered, this, &TPayForm::deleteClick);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this, remove](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(remove);
        menu.exec(m_grid->viewport()->mapToGlobal(at));
    });
}

QWidget* TPayForm::createTotals()
{
    // All three totals share this framed, sunken look and a minimum width of 110.
    const auto total = [](const QString& name) {
        auto* label = new QLabel;
        label->setObjectName(name);
        label->setMinimumWidth(110);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        return label;
    };
    m_totalLabel = total(u"LAmount"_s);
    m_paidLabel = total(u"LamountPay"_s);
    m_remainingLabel = total(u"LAmountStay"_s);

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(u"اجمالي المبالغ"_s));
    layout->addWidget(m_totalLabel);
    layout->addWidget(new QLabel(u"المبالغ المدفوعة"_s));
    layout->addWidget(m_paidLabel);
    layout->addWidget(new QLabel(u"المبلغ المتبقي"_s));
    layout->addWidget(m_remainingLabel);
    layout->addStretch();
    return row;
}

QString TPayForm::partyGuid() const
{
    return m_partyBox->guid();
}

PartyKind TPayForm::kind() const
{
    // Index 1 means customer and any other index means supplier, matching the order given to
    // addItems.
    return m_partyKindCombo->currentIndex() == 1 ? PartyKind::Customer : PartyKind::Supplier;
}

void TPayForm::openOn(PartyKind kind, const QString& partyGuid, const QString& partyName)
{
    // The cast assumes PartyKind's values follow the combo's order, supplier 0 and customer 1, as
    // kind() reads them back. Setting the kind before the party matters: a changed index triggers
    // clearParty, which would otherwise wipe the party set next.
    m_partyKindCombo->setCurrentIndex(static_cast<int>(kind));
    m_partyBox->setValue(partyGuid, partyName);
    // Loads the list and totals for the party just placed in the box.
    showParty();
}

bool TPayForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the amount box moves focus on and is consumed; all other events go to the dialog's
    // normal filtering.
    if (isEnter(event) && watched == m_amountBox) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The totals are reset to "0" rather than left blank.
void TPayForm::clearList()
{
    m_model->setRows({});
    for (QLabel* total : {m_totalLabel, m_paidLabel, m_remainingLabel})
        total->setText(u"0"_s);
}

void TPayForm::clearParty()
{
    m_partyBox->clear();
    clearList();
}

void TPayForm::showParty()
{
    QList<Payment> payments;
    // A failed read leaves the previous list and totals as they were.
    if (!ArMessages::readOrReport([&] { payments = Payments::list(m_data, partyGuid()); }))
        return;
    QList<QStringList> rows;
    for (const Payment& payment : payments)
        rows.append({DisplayFormat::number(payment.amount), DisplayFormat::date(payment.date),
                     payment.guid, payment.notes});
    m_model->setRows(rows);
    // Totals are read separately from the list, by guid and kind.
    showTotals();
}

void TPayForm::showTotals()
{
    PaymentTotals totals;
    if (!ArMessages::readOrReport([&] { totals = Payments::totals(m_data, partyGuid(), kind()); }))
        return;
    const auto shown = [this](double value) {
        // Each figure passes through Payments::shownTotal with the current kind before it is
        // formatted.
        return DisplayFormat::number(Payments::shownTotal(value, kind()));
    };
    m_totalLabel->setText(shown(totals.owed));
    m_paidLabel->setText(shown(totals.paid));
    m_remainingLabel->setText(shown(totals.remaining));
}

void TPayForm::showHint(QWidget* box, const QString& text)
{
    box->setFocus();
    // The hint appears just under the box's bottom-left corner, after focus moves to the box.
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), text, box, {}, HintMilliseconds);
}

void TPayForm::payClick()
{
    // Without a party the hint points at the lookup's edit box, and nothing is written.
    if (partyGuid().isEmpty()) {
        showHint(m_partyBox->edit(), Payments::NoPartyMessage);
        return;
    }
    // Only text that fails to parse is refused; a parsed 0 goes on to insert.
    const std::optional<double> amount = DisplayFormat::parseNumber(m_amountBox->text());
    if (!amount) {
        showHint(m_amountBox, Payments::NoAmountMessage);
        return;
    }
    try {
        // The notes are trimmed, and the payment is stamped with the current user's guid.
        Payments::insert(m_data, {partyGuid(), kind(), *amount, m_paymentDate->date(),
                                  m_globals.currentUserGuid, m_notesBox->text().trimmed()});
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    TDone_Msg_Fm::showDone(this);
    // Only the amount is cleared; the date and notes stay for the next payment.
    m_amountBox->clear();
    showParty();
}

void TPayForm::changeClick()
{
    // Committing the open editor first makes sure the cell being typed into is included in the
    // changes.
    m_grid->commitOpenEditor();
    QList<PaymentChange> changes;
    for (const QStringList& row : m_model->rows())
        changes.append({row.at(GuidColumn), row.at(AmountColumn)});
    try {
        Payments::change(m_data, changes, m_globals.currentUserGuid);
    } catch (const PaymentRefused& refusal) {
        ArMessages::warning(refusal.message());
        return;
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    // Reloading shows the amounts as stored, and the totals with them.
    showParty();
    TDone_Msg_Fm::showDone(this);
}

void TPayForm::deleteClick()
{
    const int row = m_grid->currentIndex().row();
    const QString guid = m_model->cell(row, GuidColumn);
    // Only a row with a guid can be deleted, and only after a yes.
    if (guid.isEmpty() || !ArMessages::askYesNo(u"هل انت متأكد من حذف الدفعة؟"_s))
        return;
    try {
        Payments::remove(m_data, guid);
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    QList<QStringList> rows = m_model->rows();
    // Instead of reloading, the deleted row stays in place with every cell emptied, so the other
    // rows keep their positions. Its guid is now empty, so deleting it again does nothing.
    rows[row].fill(QString());
    m_model->setRows(rows);
    // Only the totals are read again after a delete.
    showTotals();
}

void TPayForm::printClick()
{
    if (partyGuid().isEmpty()) {
        ArMessages::information(u"حدد اسم العميل"_s);
        return;
    }
    try {
        // The report uses the party's guid, the name shown in the box, the kind and the program's
        // address. A database error while building the report shows a message instead of a
        // preview.
        TReportPreview preview(PaymentReports::payments(m_data, {partyGuid(), m_partyBox->text(),
                                                                 kind(), m_globals.address}),
                               this);
        preview.exec();
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر تجهيز التقرير\n"_s + e.message());
    }
}
