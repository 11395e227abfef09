/*
 * Builds a row of four buttons, each emitting one of the first, prior, next or last signals. The
 * Keys mode given at construction decides each button's keyboard shortcut.
 */
#include "NavigationButtons.h"

#include "KeyboardButton.h"

#include <QHBoxLayout>
#include <QKeySequence>

using namespace Qt::Literals::StringLiterals;

NavigationButtons::NavigationButtons(Keys keys, QWidget* parent) : QWidget(parent), m_keys(keys)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The buttons are laid out in walking order and named First, Prior, Next and Last.
    row->addWidget(addButton(u"الأول"_s, u"First"_s, QKeySequence(Qt::CTRL | Qt::Key_Home),
                             &NavigationButtons::firstClicked));
    row->addWidget(addButton(u"السابق"_s, u"Prior"_s, QKeySequence(Qt::Key_PageUp),
                             &NavigationButtons::priorClicked));
    row->addWidget(addButton(u"التالي"_s, u"Next"_s, QKeySequence(Qt::Key_PageDown),
                             &NavigationButtons::nextClicked));
    row->addWidget(addButton(u"الأخير"_s, u"Last"_s, QKeySequence(Qt::CTRL | Qt::Key_End),
                             &NavigationButtons::lastClicked));
}

QPushButton* NavigationButtons::addButton(const QString& caption, const QString& name,
                                          QKeySequence shortcut,
                                          void (NavigationButtons::*signal)())
{
    // WithAlt keeps the key of the sequence's first combination and replaces its modifier with
    // Alt: Ctrl+Home becomes Alt+Home and Page Up becomes Alt+PageUp.
    if (m_keys == Keys::WithAlt) {
        // Alt takes the place of Ctrl.
        const QKeyCombination plain = shortcut[0];
        shortcut = QKeySequence(QKeyCombination(Qt::AltModifier, plain.key()));
    }
    // Keys::None passes an empty sequence, so the button gets no shortcut at all.
    return keyboardButton(this, caption, name, m_keys == Keys::None ? QKeySequence() : shortcut,
                          signal);
}
