#include "KeyboardButton.h"

QPushButton* keyboardButton(const QString& caption, const QString& name,
                            const QKeySequence& shortcut)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    if (!shortcut.isEmpty()) {
        button->setShortcut(shortcut);
        button->setToolTip(shortcut.toString(QKeySequence::NativeText));
    }
    return button;
}
