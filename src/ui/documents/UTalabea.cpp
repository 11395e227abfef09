/*
 * Runs the order window around one GoodsLineEditor, which the browse bar and the header are wired
 * to. m_guid is the shared state: empty means a new order, which makes the save take the next
 * number and makes executing refuse. Loading goes loadOrder, then showLoaded, which clears the
 * window before filling it. Saving and executing both build the document from the screen and run
 * it through written(); only when that succeeds does afterWrite start a fresh order.
 */
#include "UTalabea.h"

#include "GoodsBrowseBar.h"
#include "GoodsHeader.h"
#include "GoodsLineEditor.h"
#include "InvoiceGridView.h"
#include "InvoiceLinesModel.h"
#include "core/documents/InvoiceLoader.h"
#include "core/documents/Orders.h"
#include "core/setup/ProgramGlobals.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/LookupBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shown when executing while no stored order is on screen.
const QString NoOrderShown = u"حدد الطلبية"_s;

QString windowCaption(const InvoiceMode& mode)
{
    // Only saleSide 1 gives the sale caption; any other value gives the purchase one.
    return mode.saleSide == 1 ? u"طلبية مبيع"_s : u"طلبية شراء"_s;
}

QString executeCaption(const InvoiceMode& mode)
{
    return mode.saleSide == 1 ? u"مبيع"_s : u"شراء"_s;
}

} // namespace

TTalabeaForm::TTalabeaForm(TDataMod& dataModule, const HomeFolder& home, ProgramGlobals& globals,
                           const UserFlags& flags, InvoiceMode mode, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_home(home), m_globals(globals), m_flags(flags),
      m_mode(mode)
{
    setObjectName(u"TalabeaForm"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(windowCaption(mode));
    // The editor is made before the other parts because createHeader hands its grid and discount
    // boxes around; the lambda reads the header's store each time it is called, so later store
    // choices are followed.
    m_editor = new GoodsLineEditor(dataModule, home, GoodsLineSettings::order(mode),
                                   [this] { return headerStore(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createNavigation());
    layout->addWidget(createHeader());
    layout->addLayout(createOptions());
    layout->addWidget(m_editor, 1);
    layout->addLayout(createFooter());
    // Runs last because it uses the header, the editor and the browse bar.
    startNewOrder();
    resize(1200, 680);
}

TTalabeaForm::~TTalabeaForm() = default;

const InvoiceLinesModel& TTalabeaForm::lines() const
{
    return m_editor->lines();
}

QWidget* TTalabeaForm::createNavigation()
{
    m_browseBar = new GoodsBrowseBar(m_data, m_mode);
    connect(m_browseBar, &GoodsBrowseBar::documentReached, this, &TTalabeaForm::loadOrder);
    // No open order left: a new one.
    connect(m_browseBar, &GoodsBrowseBar::listEmpty, this, &TTalabeaForm::newOrder);
    // clearOrder also empties the search number box, so the number that was not found does not
    // stay typed.
    connect(m_browseBar, &GoodsBrowseBar::numberNotFound, this, &TTalabeaForm::clearOrder);
    return m_browseBar;
}

QWidget* TTalabeaForm::createHeader()
{
    m_header = new GoodsHeader(m_data, m_flags, m_mode);
    m_header->setLinesWidget(m_editor->grid());
    m_editor->setDiscountBoxes(m_header->discountPercentBox(), m_header->discountAmountBox());
    // A store chosen in the header is passed on to the editor.
    connect(m_header->storeBox(), &LookupBox::chosen, m_editor,
            &GoodsLineEditor::documentStoreChosen);
    return m_header;
}

QLayout* TTalabeaForm::createOptions()
{
    auto* row = new QHBoxLayout;
    row->addWidget(m_editor->byCodeCheck());
    row->addWidget(m_editor->countOnSameLineCheck());
    row->addStretch();
    return row;
}

QLayout* TTalabeaForm::createFooter()
{
    auto* execute =
        keyboardButton(this, executeCaption(m_mode), u"TB1"_s, {}, &TTalabeaForm::executeOrder);
    // An order is not printed.
    auto* print = keyboardButton(u"طباعة"_s, u"Print"_s);
    print->setEnabled(false);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"اجمالي الفاتورة"_s));
    row->addWidget(m_editor->totalLabel());
    row->addStretch();
    row->addWidget(print);
    row->addWidget(execute);
    row->addWidget(keyboardButton(this, u"حفظ"_s, u"Save"_s, {}, &TTalabeaForm::saveOrder));
    row->addWidget(keyboardButton(this, u"جديد"_s, u"New"_s, {}, &TTalabeaForm::newOrder));
    row->addWidget(exitButton(this, u"Exit"_s));
    return row;
}

void TTalabeaForm::startNewOrder()
{
    // Clearing first empties m_guid, so the proposed number and the remembered party are not
    // overwritten by the previous order's values.
    clearOrder();
    m_header->proposeNumber();
    // The order window reads the remembered party and store, and leaves their file as it is.
    if (m_mode.saleSide == 1)
        m_header->applyRememberedParty(m_home);
    m_browseBar->reset();
    // Keyboard first: the party, then the store, then the lines.
    if (m_header->partyBox()->guid().isEmpty())
        m_header->partyBox()->setFocus();
    else if (headerStore().isEmpty())
        m_header->storeBox()->setFocus();
}

void TTalabeaForm::newOrder()
{
    startNewOrder();
}

void TTalabeaForm::clearOrder()
{
    m_guid.clear();
    m_browseBar->searchNumberBox()->clear();
    m_header->clear();
    m_editor->clear();
}

bool TTalabeaForm::loadOrder(const QString& orderGuid)
{
    std::optional<LoadedInvoice> loaded;
    if (!ArMessages::readOrReport([&] { loaded = LoadInvoice(m_data, orderGuid); }))
        return false;
    // An order of the other side is refused with the same message as a missing one.
    if (!loaded || !(loaded->document.mode == m_mode)) {
        ArMessages::information(u"لا توجد طلبية مفتوحة من نوع هذه النافذة"_s);
        return false;
    }
    showLoaded(*loaded);
    // Must follow showLoaded, which is what sets m_guid.
    m_browseBar->standOn(m_guid);
    return true;
}

void TTalabeaForm::showLoaded(const LoadedInvoice& loaded)
{
    // Clearing first leaves no line or header value of the previous order behind; m_guid is set
    // after the clear, which would otherwise erase it.
    clearOrder();
    const InvoiceHeader& header = loaded.document.header;
    m_guid = header.guid;
    m_browseBar->searchNumberBox()->setText(header.number);
    m_header->showStored(header, loaded.partyName, loaded.storeName);
    m_editor->showLoaded(loaded);
}

QString TTalabeaForm::headerStore() const
{
    return m_header->storeBox()->guid();
}

InvoiceDocument TTalabeaForm::documentOnScreen() const
{
    InvoiceDocument document;
    document.mode = m_mode;
    m_header->writeTo(document.header);
    document.header.guid = m_guid;
    // A new order takes the next free number of its side when it is saved.
    document.header.takeNextNumber = m_guid.isEmpty();
    document.lines = m_editor->documentLines();
    return document;
}

bool TTalabeaForm::written(const std::function<void()>& write)
{
    // Commits a cell still being edited, so documentOnScreen includes the value just typed.
    m_editor->commitOpenEditor();
    try {
        write();
        return true;
    } catch (const InvoiceSaver::Refused& e) {
        ArMessages::refused(e);
        return false;
    }
}

void TTalabeaForm::afterWrite()
{
    TDone_Msg_Fm::showDone(this);
    // Both save and execute leave the window on a new order, with m_guid empty.
    startNewOrder();
}

void TTalabeaForm::saveOrder()
{
    const InvoiceSaver::Options options = InvoiceSaver::Options::fromGlobals(m_globals);
    if (written([&] { Orders::save(m_data, documentOnScreen(), options); }))
        afterWrite();
}

// The order is executed as it stands on screen: what was changed since it was loaded is saved
// with it, in the same transaction.
void TTalabeaForm::executeOrder()
{
    // An order that was never saved has no key to execute; it must be saved or loaded first.
    if (m_guid.isEmpty()) {
        ArMessages::information(NoOrderShown);
        return;
    }
    const InvoiceSaver::Options options = InvoiceSaver::Options::fromGlobals(m_globals);
    if (written([&] { Orders::execute(m_data, documentOnScreen(), options); }))
        afterWrite();
}

void TTalabeaForm::reject()
{
    // Answering No keeps the window open with the order as it is.
    if (ArMessages::askYesNo(u"هل انت متاكد من الخروج"_s))
        QDialog::reject();
}
