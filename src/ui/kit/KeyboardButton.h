#pragma once

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QString>
#include <initializer_list>

class QDialog;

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

// "خروج": closes `window` through its reject().
QPushButton* exitButton(QDialog* window, const QString& name);

// The row of command buttons at the foot of a window: a stretch, `buttons` in order, then "خروج"
// named `name`.
QHBoxLayout* exitRow(QDialog* window, const QString& name,
                     std::initializer_list<QPushButton*> buttons = {});

// The row at the foot of a card: "حفظ" (Ctrl+S), "جديد" (Ctrl+N) and "خروج", named Save, New and
// Exit.
template <typename Card>
QHBoxLayout* cardButtonRow(Card* card, void (Card::*save)(), void (Card::*create)())
{
    return exitRow(card, QStringLiteral("Exit"),
                   {keyboardButton(card, QStringLiteral("حفظ"), QStringLiteral("Save"),
                                   Qt::CTRL | Qt::Key_S, save),
                    keyboardButton(card, QStringLiteral("جديد"), QStringLiteral("New"),
                                   Qt::CTRL | Qt::Key_N, create)});
}
