/*
 * Turns the text typed in a lookup box into a chosen row. chooseLookupRow() decides what the
 * finder's rows mean. LookupBox runs the finder on Enter or on its button, shows the result and
 * keeps the chosen row's key in m_guid. setValue() sets the key and the edit's text together,
 * while typing drops only the key through dropKey(), so guid() is empty after any typing. The
 * signals tell the window which way the lookup ended.
 */
#include "LookupBox.h"

#include "ArDialogs.h"
#include "USearchG.h"
#include "core/db/PickRow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

LookupChoice chooseLookupRow(QWidget* parent, const QList<LookupRow>& rows, int pickMode)
{
    // No rows gives the default LookupChoice: NothingFound with an empty row.
    if (rows.isEmpty())
        return {};
    // A single row is taken without showing the pick list.
    if (rows.size() == 1)
        return {LookupChoice::Outcome::Found, rows.first()};
    // Several rows go to the pick list; an empty optional means the list was left.
    const std::optional<PickRow> picked =
        TSearchForm::chooseRow(parent, PartyStore::pickRows(rows), pickMode);
    // A confirmed empty row carries no key: the same as leaving the list.
    if (!picked || picked->guid().isEmpty())
        return {LookupChoice::Outcome::Cancelled, {}};
    // The picked row is rebuilt from the pick row's name, key and number, not taken from `rows`.
    return {LookupChoice::Outcome::Picked, {picked->name(), picked->guid(), picked->number()}};
}

LookupBox::LookupBox(const QString& name, int pickMode, Finder finder, QWidget* parent)
    : QWidget(parent), m_pickMode(pickMode), m_finder(std::move(finder))
{
    setObjectName(name + u"Box"_s);
    m_edit = new QLineEdit;
    m_edit->setObjectName(name);
    // The filter lets eventFilter() see Enter in the edit before the edit handles it.
    m_edit->installEventFilter(this);
    m_button = new QToolButton;
    m_button->setObjectName(name + u"Button"_s);
    m_button->setText(u"..."_s);
    // NoFocus keeps the focus in the edit when the button is clicked.
    m_button->setFocusPolicy(Qt::NoFocus);
    connect(m_button, &QToolButton::clicked, this, &LookupBox::lookUp);
    // textEdited is sent only for the user's edits, not for setText(), so setValue() keeps its key
    // while typing drops it.
    connect(m_edit, &QLineEdit::textEdited, this, &LookupBox::dropKey);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(m_edit, 1);
    row->addWidget(m_button);
    // Focus given to the box goes to the edit.
    setFocusProxy(m_edit);
}

QString LookupBox::text() const
{
    return m_edit->text();
}

void LookupBox::setValue(const QString& guid, const QString& text)
{
    m_guid = guid;
    m_edit->setText(text);
}

void LookupBox::clear()
{
    setValue({}, {});
}

void LookupBox::lookUp()
{
    QList<LookupRow> rows;
    // When runOrReport() returns false, the lookup stops with box and key untouched.
    if (!ArMessages::runOrReport(u"تعذر البحث"_s, [&] { rows = m_finder(m_edit->text()); }))
        return;
    const LookupChoice choice = chooseLookupRow(this, rows, m_pickMode);
    // Leaving the pick list keeps both the text and the key as they were.
    if (choice.outcome == LookupChoice::Outcome::Cancelled)
        return;
    // Only NothingFound reaches here. cleared() goes out before nothingFound(), the order the
    // signals promise.
    if (!choice.chosen()) {
        clear();
        emit cleared();
        emit nothingFound();
        return;
    }
    // The key and text are set before chosen() is emitted, so its handlers can already read
    // guid().
    setValue(choice.row.guid, shownText(choice));
    emit chosen(choice.row);
    // m_focusAfter is a QPointer, so a target that has been deleted reads as null and is skipped.
    if (m_focusAfter)
        m_focusAfter->setFocus();
}

QString LookupBox::shownText(const LookupChoice& choice) const
{
    // For NumberNameOrJoined, a Found row falls through to shownAs(); only a Picked row gets the
    // joined form.
    switch (m_caption) {
    case Caption::Name:
        return choice.row.name;
    case Caption::NumberNameOrJoined:
        if (choice.outcome == LookupChoice::Outcome::Picked)
            return PickRow(choice.row.pickCells()).joinedNumberName();
        break;
    case Caption::NumberName:
        break;
    }
    return choice.row.shownAs();
}

bool LookupBox::eventFilter(QObject* watched, QEvent* event)
{
    // Both Return and the keypad's Enter start a lookup.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lookUp();
            // Returning true stops the key press here, so neither the edit nor its parents get it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LookupBox::dropKey()
{
    // cleared() is sent only when a key was actually held, so further typing sends it once.
    if (m_guid.isEmpty())
        return;
    m_guid.clear();
    emit cleared();
}
