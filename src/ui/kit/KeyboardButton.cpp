/*
 * Builds the command buttons of the keyboard windows: buttons that never take Enter and show their
 * shortcut as a tooltip, an exit button wired to the dialog's reject, and a footer row that ends
 * with that exit button.
 */
#include "KeyboardButton.h"

#include <QDialog>
#include <QHBoxLayout>

using namespace Qt::Literals::StringLiterals;

QPushButton* keyboardButton(const QString& caption, const QString& name,
                            const QKeySequence& shortcut)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    // Without this, a focused push button in a dialog would become the default and take Enter away
    // from the grids and boxes.
    button->setAutoDefault(false);
    if (!shortcut.isEmpty()) {
        button->setShortcut(shortcut);
        button->setToolTip(shortcut.toString(QKeySequence::NativeText));
    }
    return button;
}

QPushButton* exitButton(QDialog* window, const QString& name)
{
    QPushButton* button = keyboardButton(u"خروج"_s, name);
    // Going through reject() lets a window that overrides reject() decide how it closes.
    QObject::connect(button, &QPushButton::clicked, window, &QDialog::reject);
    return button;
}

QHBoxLayout* exitRow(QDialog* window, const QString& name,
                     std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    // The stretch comes first so the buttons gather at the far end of the row.
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    row->addWidget(exitButton(window, name));
    return row;
}
