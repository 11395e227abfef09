/*
 * Builds and runs the card for one party kind, customer or supplier, on top of PartyStore. The
 * constructor lays out a navigation row, a search-by-name row, the party boxes, the insurer group
 * and the buttons, then fixes the Enter order that the event filter follows. Showing the dialog
 * starts the card. Navigation, number lookup and name search read a Party through guarded and fill
 * the boxes with showParty, while m_guid and m_loadedNumber remember which party is shown. Saving
 * turns the boxes into a PartyEntry with entryOnScreen; in Normal mode the card then starts
 * afresh, otherwise it keeps the saved party in m_result and closes.
 */
#include "UCust.h"

#include "core/db/DbError.h"
#include "core/db/DisplayFormat.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/NavigationButtons.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pick modes handed to the lookup dialogs: the first goes to the name search, the second to the
// insurer box.
constexpr int NameSearchPickMode = 82;
constexpr int InsurerPickMode = 71;

// Both Return and the keypad's Enter count, so either key walks the boxes.
bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

TCustForm::TCustForm(TDataMod& dataModule, PartyKind kind, Mode mode, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_kind(kind), m_mode(mode)
{
    setObjectName(u"CustForm"_s);
    setWindowTitle(kind == PartyKind::Customer ? u"بطاقة زبون"_s : u"بطاقة مورد"_s);
    setLayoutDirection(Qt::RightToLeft);

    auto* top = new QHBoxLayout;
    top->addWidget(createNavigationGroup());
    auto* search = new QHBoxLayout;
    m_searchNameBox = createBox(u"SearchName"_s);
    search->addWidget(new QLabel(u"بحث بالاسم"_s));
    search->addWidget(m_searchNameBox, 1);
    search->addWidget(
        keyboardButton(this, u"بحث"_s, u"SearchButton"_s, {}, &TCustForm::searchClick));
    top->addLayout(search, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(createPartyGroup());
    layout->addWidget(createInsurerGroup());
    layout->addStretch();
    layout->addLayout(createButtonRow());

    // This list is built only after the create functions have set every box pointer. The insurer's
    // edit sits between notes and insurance number, so Enter passes through it even though
    // createBox did not make it.
    m_enterOrder = {m_numberBox,          m_nameBox,          m_addressBox,
                    m_mobileBox,          m_phoneBox,         m_emailBox,
                    m_openingBalanceBox,  m_notesBox,         m_insurerBox->edit(),
                    m_insuranceNumberBox, m_insuranceShareBox};
    // Navigation and New only make sense when browsing; EditLoaded and NewOnly cards handle one
    // party and close on save.
    const bool browsing = mode == Mode::Normal;
    m_navigation->setVisible(browsing);
    m_new->setVisible(browsing);
    // Suppliers have no insurer, so the whole group is hidden; focusAfter skips its boxes because
    // they are then not visible.
    m_insurer->setVisible(kind == PartyKind::Customer);
    // Keeps the layout's own height but makes the width at least 640 pixels.
    resize(sizeHint().expandedTo(QSize(640, 0)));
}

// Every box made here sends its key presses through eventFilter, which is how Enter reaches
// enterPressed.
QLineEdit* TCustForm::createBox(const QString& name)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->installEventFilter(this);
    return box;
}

QGroupBox* TCustForm::createNavigationGroup()
{
    m_searchNumberBox = createBox(u"QNum"_s);
    m_searchNumberBox->setMaximumWidth(90);
    m_navigation = new QGroupBox;
    m_navigation->setObjectName(u"Navigation"_s);
    auto* row = new QHBoxLayout(m_navigation);
    row->addWidget(
        NavigationButtons::forCard(this, NavigationButtons::Keys::Plain, &TCustForm::stepTo));
    row->addSpacing(8);
    row->addWidget(new QLabel(u"الرقم"_s));
    row->addWidget(m_searchNumberBox);
    return m_navigation;
}

QGroupBox* TCustForm::createPartyGroup()
{
    m_numberBox = createBox(u"TNo"_s);
    m_nameBox = createBox(u"TName"_s);
    m_addressBox = createBox(u"TAddr"_s);
    m_mobileBox = createBox(u"TMob"_s);
    m_phoneBox = createBox(u"TPhone"_s);
    m_emailBox = createBox(u"TEMail"_s);
    m_notesBox = createBox(u"TNotes"_s);
    m_openingBalanceBox = createBox(u"TAmountTadoer"_s);
    // These three boxes take the number validator with true; the insurance number box below gets
    // it with false.
    for (QLineEdit* box : {m_mobileBox, m_phoneBox, m_openingBalanceBox})
        box->setValidator(DisplayFormat::numberValidator(true, box));
    m_emailBox->setLayoutDirection(Qt::LeftToRight);

    auto* group = new QGroupBox;
    auto* grid = new QGridLayout(group);
    // Places a caption in the given column and its box in the next one. Captions use columns 0 and
    // 2 and boxes use 1 and 3, and a span of 3 stretches a box across the rest of the row.
    const auto add = [grid](int row, int column, const QString& caption, QLineEdit* box,
                            int span = 1) {
        grid->addWidget(new QLabel(caption), row, column);
        grid->addWidget(box, row, column + 1, 1, span);
    };
    add(0, 0, u"الرقم"_s, m_numberBox);
    add(0, 2, u"الاسم"_s, m_nameBox);
    add(1, 0, u"العنوان"_s, m_addressBox, 3);
    add(2, 0, u"الموبايل"_s, m_mobileBox);
    add(2, 2, u"الهاتف"_s, m_phoneBox);
    add(3, 0, u"E-mail"_s, m_emailBox);
    add(3, 2, u"رصيد افتتاحي"_s, m_openingBalanceBox);
    add(4, 0, u"ملاحظات"_s, m_notesBox, 3);
    // When the dialog widens, column 3 grows twice as fast as column 1.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    return group;
}

QGroupBox* TCustForm::createInsurerGroup()
{
    // The lookup box asks PartyStore for insurers matching the typed text; choosing one moves
    // focus on, as Enter would.
    m_insurerBox = new LookupBox(u"Taameen"_s, InsurerPickMode, [this](const QString& text) {
        return PartyStore::findInsurers(m_data, text);
    });
    m_insurerBox->setCaption(LookupBox::Caption::Name);
    m_insurerBox->button()->setObjectName(u"InsurerButton"_s);
    connect(m_insurerBox, &LookupBox::chosen, this, [this] { focusAfter(m_insurerBox->edit()); });
    m_insuranceNumberBox = createBox(u"TaamNum"_s);
    m_insuranceNumberBox->setValidator(DisplayFormat::numberValidator(false, m_insuranceNumberBox));
    m_insuranceShareBox = createBox(u"TPers"_s);
    m_insuranceShareBox->setValidator(DisplayFormat::numberValidator(true, m_insuranceShareBox));
    m_insuranceShareBox->setMaximumWidth(80);

    m_insurer = new QGroupBox(u"شركة التأمين"_s);
    m_insurer->setObjectName(u"InsurerGroup"_s);
    auto* grid = new QGridLayout(m_insurer);
    grid->addWidget(new QLabel(u"شركة  التأمين"_s), 0, 0);
    grid->addWidget(m_insurerBox, 0, 1, 1, 4);
    grid->addWidget(new QLabel(u"رقم التأمين"_s), 1, 0);
    grid->addWidget(m_insuranceNumberBox, 1, 1);
    grid->addWidget(new QLabel(u"نسبة التحمل"_s), 1, 2);
    auto* share = new QHBoxLayout;
    share->addWidget(m_insuranceShareBox);
    share->addWidget(new QLabel(u"%"_s));
    share->addStretch();
    grid->addLayout(share, 1, 3, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return m_insurer;
}

QLayout* TCustForm::createButtonRow()
{
    m_save = keyboardButton(this, u"حفظ"_s, u"Save"_s, Qt::CTRL | Qt::Key_S, &TCustForm::saveClick);
    m_new = keyboardButton(this, u"جديد"_s, u"New"_s, Qt::CTRL | Qt::Key_N, &TCustForm::newClick);
    return exitRow(this, u"Exit"_s, {m_save, m_new});
}

// Every database read of the card goes through here, so a failure is reported once and callers
// only see false.
template <typename Step> bool TCustForm::guarded(Step step)
{
    return ArMessages::readOrReport(step);
}

// A read failure is reported by guarded and leaves party empty, so it also gives false and leaves
// the card as it was.
bool TCustForm::loadNumber(const QString& number)
{
    std::optional<Party> party;
    guarded([&] { party = PartyStore::byNumber(m_data, m_kind, number); });
    if (party)
        showParty(*party);
    return party.has_value();
}

void TCustForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only shows the program asks for restart the card; a spontaneous show, such as the window
    // system restoring the dialog, keeps what is typed.
    if (!event->spontaneous())
        startCard();
}

void TCustForm::startCard()
{
    // An EditLoaded card keeps the party that loadNumber put there before showing; the other modes
    // open on an empty card.
    if (m_mode != Mode::EditLoaded)
        clearCard();
    m_nameBox->setFocus();
}

void TCustForm::clearCard()
{
    // Clears every line edit under the dialog, the search boxes included.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->clear();
    m_guid.clear();
    m_loadedNumber = 0;
    m_insurerBox->clear();
    // A new party starts with a share of 0. The number box gets the next number for this kind, or
    // stays empty if that read fails.
    m_insuranceShareBox->setText(u"0"_s);
    guarded(
        [this] { m_numberBox->setText(QString::number(PartyStore::nextNumber(m_data, m_kind))); });
}

void TCustForm::showParty(const Party& party)
{
    // The boxes take the text form from entryOf, while m_loadedNumber keeps the stored integer
    // that serves as the card's position.
    const PartyEntry entry = PartyStore::entryOf(party);
    m_guid = party.guid;
    m_loadedNumber = party.number;
    // Mirrors the number in the search box so it shows where the card stands.
    m_searchNumberBox->setText(entry.number);
    m_numberBox->setText(entry.number);
    m_nameBox->setText(entry.name);
    m_addressBox->setText(entry.address);
    m_mobileBox->setText(entry.mobile);
    m_phoneBox->setText(entry.phone);
    m_emailBox->setText(entry.email);
    m_notesBox->setText(entry.notes);
    m_openingBalanceBox->setText(entry.openingBalance);
    m_insurerBox->setValue(entry.insurerGuid, party.insurerName);
    m_insuranceNumberBox->setText(entry.insuranceNumber);
    m_insuranceShareBox->setText(entry.share);
}

// Texts are passed exactly as typed, with no checks here; the insurer is passed by its key, not
// its name.
PartyEntry TCustForm::entryOnScreen() const
{
    PartyEntry entry;
    entry.guid = m_guid;
    entry.kind = m_kind;
    entry.number = m_numberBox->text();
    entry.name = m_nameBox->text();
    entry.address = m_addressBox->text();
    entry.mobile = m_mobileBox->text();
    entry.phone = m_phoneBox->text();
    entry.email = m_emailBox->text();
    entry.notes = m_notesBox->text();
    entry.openingBalance = m_openingBalanceBox->text();
    entry.insurerGuid = m_insurerBox->guid();
    entry.insuranceNumber = m_insuranceNumberBox->text();
    entry.share = m_insuranceShareBox->text();
    return entry;
}

void TCustForm::moveTo(const std::function<std::optional<Party>()>& read)
{
    std::optional<Party> party;
    // The party is shown only when the read succeeded and found one; otherwise the card stays on
    // what it already showed.
    if (guarded([&] { party = read(); }) && party)
        showParty(*party);
}

void TCustForm::stepTo(CardStep step)
{
    moveTo([this, step] {
        // The walk starts from the shown party; on a new card that is number 0 with an empty key.
        return PartyStore::walk(m_data, m_kind, step, CardPosition::shown(m_loadedNumber, m_guid));
    });
}

void TCustForm::goToNumber()
{
    // The typed number is kept before loading because a miss clears every box, the search box
    // included.
    const QString typed = m_searchNumberBox->text();
    if (loadNumber(typed)) {
        m_nameBox->setFocus();
        return;
    }
    // On a miss or a failed read, the card becomes a new one, with the typed number put back and
    // selected for retyping.
    clearCard();
    m_searchNumberBox->setText(typed);
    m_searchNumberBox->selectAll();
}

void TCustForm::searchClick()
{
    QList<LookupRow> rows;
    // A failed read leaves the card untouched.
    if (!guarded([&] { rows = PartyStore::findByName(m_data, m_kind, m_searchNameBox->text()); }))
        return;
    const LookupChoice choice = chooseLookupRow(this, rows, NameSearchPickMode);
    // When no name matches, the card is emptied and focus returns to the search box; a cancelled
    // choice leaves the card as it was.
    if (choice.outcome == LookupChoice::Outcome::NothingFound) {
        clearCard();
        m_searchNameBox->setFocus();
        return;
    }
    if (!choice.chosen())
        return;
    // The lambda captures choice by reference, which holds because moveTo calls it before
    // returning.
    moveTo([&] { return PartyStore::byGuid(m_data, choice.row.guid); });
    m_nameBox->setFocus();
}

void TCustForm::saveClick()
{
    Party saved;
    // PartyRefused carries a message for the user and is shown as information; any other DbError
    // is shown as an error. In both cases the card keeps what was typed.
    try {
        saved = PartyStore::save(m_data, entryOnScreen());
    } catch (const PartyRefused& refusal) {
        ArMessages::information(refusal.message());
        return;
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر حفظ البيانات: "_s + e.message());
        return;
    }
    TDone_Msg_Fm::showDone(this);
    // Normal mode clears the card for the next party. The other modes hand the saved party's key,
    // name and mobile to the caller through result() and close.
    if (m_mode == Mode::Normal) {
        startCard();
        return;
    }
    m_result = {saved.guid, saved.name, saved.mobile};
    accept();
}

void TCustForm::newClick()
{
    clearCard();
    m_nameBox->setFocus();
}

bool TCustForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows Enter, so neither the box nor the dialog's default button sees it.
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        enterPressed(watched);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TCustForm::enterPressed(QObject* box)
{
    // Enter in the search number box loads that number, Enter in the name search box runs the
    // search, and Enter in any other filtered line edit moves on.
    if (box == m_searchNumberBox)
        goToNumber();
    else if (box == m_searchNameBox)
        searchClick();
    else if (auto* edit = qobject_cast<QLineEdit*>(box))
        focusAfter(edit);
}

void TCustForm::focusAfter(QWidget* box)
{
    // indexOf gives -1 for a box outside m_enterOrder, which skips the loop and lands on Save.
    // Example: Enter in notes (index 7) on a supplier card tries the insurer edit, the insurance
    // number and the share, all hidden, and so ends on Save.
    const qsizetype at = m_enterOrder.indexOf(box);
    for (qsizetype i = at + 1; at >= 0 && i < m_enterOrder.size(); ++i) {
        QLineEdit* nextBox = m_enterOrder.at(i);
        if (nextBox->isVisibleTo(this)) {
            nextBox->setFocus();
            nextBox->selectAll();
            return;
        }
    }
    m_save->setFocus();
}
