/*
 * Builds two tabbed grids of parties with open balances, suppliers first and customers second.
 * Each grid is backed by a TextTableModel holding name, formatted balance and a hidden guid. Every
 * show reads both lists again through Payments::deferredParties. Activating a row, or choosing the
 * context menu action, opens TPayForm on that party modally and refreshes both lists after it
 * closes.
 */
#include "ULaterBill.h"

#include "UPay.h"
#include "core/db/DisplayFormat.h"
#include "core/money/Payments.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/TextTableModel.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The order must match the header list in createTab; the guid column is hidden but openPayments
// reads it.
enum Column
{
    NameColumn,
    BalanceColumn,
    GuidColumn
};

} // namespace

TLaterBill_Form::TLaterBill_Form(TDataMod& dataModule, const HomeFolder& home,
                                 ProgramGlobals& globals, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_home(home), m_globals(globals)
{
    setObjectName(u"LaterBill_Form"_s);
    setWindowTitle(u"الفواتير الاجلة"_s);
    setLayoutDirection(Qt::RightToLeft);

    auto* tabs = new QTabWidget;
    tabs->setObjectName(u"PageControl"_s);
    m_suppliers = createTab(PartyKind::Supplier);
    m_customers = createTab(PartyKind::Customer);
    tabs->addTab(m_suppliers.view, u"فواتير شراء للدفع"_s);
    tabs->addTab(m_customers.view, u"فواتير مبيع للتحصيل"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    // Enter opens the payments window of the current row, never a default button.
    layout->addLayout(exitRow(this, u"ExitButton"_s));
    resize(640, 560);
}

TLaterBill_Form::Tab TLaterBill_Form::createTab(PartyKind kind)
{
    const QString name = kind == PartyKind::Customer ? u"اسم الزبون"_s : u"اسم المورد"_s;
    // The model is parented to the dialog, and the view gains its parent when it is added to the
    // tab widget.
    Tab tab{new TextTableModel({name, u"القيمة المترتبة"_s, u"guid"_s}, this), new QTableView};
    tab.view->setObjectName(kind == PartyKind::Customer ? u"CustomersGrid"_s : u"SuppliersGrid"_s);
    tab.view->setModel(tab.model);
    tab.view->setColumnHidden(GuidColumn, true);
    tab.view->setSelectionBehavior(QAbstractItemView::SelectRows);
    tab.view->setSelectionMode(QAbstractItemView::SingleSelection);
    tab.view->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    tab.view->horizontalHeader()->setSectionResizeMode(BalanceColumn,
                                                       QHeaderView::ResizeToContents);
    // Each row is the font's line height plus 8 pixels tall.
    tab.view->verticalHeader()->setDefaultSectionSize(tab.view->fontMetrics().height() + 8);
    // Enter and a double click on a row open its party's payments.
    connect(tab.view, &QAbstractItemView::activated, this,
            [this, kind](const QModelIndex& index) { openPayments(kind, index.row()); });

    auto* pay = new QAction(u"تسديد دفعات"_s, tab.view);
    pay->setObjectName(u"PayAction"_s);
    // The row is taken when the action fires, not when the menu opens. openPayments ignores rows
    // whose guid cell is empty.
    connect(pay, &QAction::triggered, this,
            [this, kind, view = tab.view] { openPayments(kind, view->currentIndex().row()); });
    tab.view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tab.view, &QWidget::customContextMenuRequested, this,
            [this, pay, view = tab.view](const QPoint& at) {
                // The menu lives on the stack, and exec blocks until it closes, so it is destroyed
                // right after.
                QMenu menu(this);
                menu.addAction(pay);
                menu.exec(view->viewport()->mapToGlobal(at));
            });
    return tab;
}

const TLaterBill_Form::Tab& TLaterBill_Form::tab(PartyKind kind) const
{
    return kind == PartyKind::Customer ? m_customers : m_suppliers;
}

QTableView* TLaterBill_Form::grid(PartyKind kind) const
{
    return tab(kind).view;
}

const TextTableModel& TLaterBill_Form::model(PartyKind kind) const
{
    return *tab(kind).model;
}

// Unlike the other forms' show handlers, this one refreshes on every show, spontaneous ones
// included.
void TLaterBill_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    refresh();
}

void TLaterBill_Form::refresh()
{
    // Suppliers are read first. A failed read returns at once: if suppliers fail, neither tab
    // changes; if customers fail, the suppliers tab is already refreshed and the customers tab
    // keeps its old rows.
    for (const PartyKind kind : {PartyKind::Supplier, PartyKind::Customer}) {
        QList<QStringList> rows;
        const bool read = ArMessages::readOrReport([&] {
            for (const PartyBalanceRow& party : Payments::deferredParties(m_data, kind))
                rows.append({party.name, DisplayFormat::number(party.balance), party.guid});
        });
        if (!read)
            return;
        // tab() is const but holds the model by pointer, so its rows can still be replaced.
        tab(kind).model->setRows(rows);
    }
}

void TLaterBill_Form::openPayments(PartyKind kind, int row)
{
    const TextTableModel& rows = model(kind);
    const QString guid = rows.cell(row, GuidColumn);
    if (guid.isEmpty())
        return;
    // A new payments window is built for each opening, sharing this dialog's data module, home
    // folder and globals.
    TPayForm payments(m_data, m_home, m_globals, this);
    payments.openOn(kind, guid, rows.cell(row, NameColumn));
    payments.exec();
    // Refreshing after the modal window closes shows balances changed by payments made there.
    refresh();
}
