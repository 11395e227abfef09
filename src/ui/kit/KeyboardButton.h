#pragma once

#include <QKeySequence>
#include <QPushButton>
#include <QString>

// A command button of a window worked from the keyboard: it never becomes the default button,
// since Enter belongs to the boxes (move on, look up), and its shortcut, if any, shows as its
// tooltip.
QPushButton* keyboardButton(const QString& caption, const QString& name,
                            const QKeySequence& shortcut = {});

// The same button, calling `slot` of `window` when clicked.
template <typename Window>
QPushButton* keyboardButton(Window* window, const QString& caption, const QString& name,
                            const QKeySequence& shortcut, void (Window::*slot)())
{
    QPushButton* button = keyboardButton(caption, name, shortcut);
    QObject::connect(button, &QPushButton::clicked, window, slot);
    return button;
}
