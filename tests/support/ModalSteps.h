#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Acts on the next modal dialog once it is shown: a window under test opens it from a step the
// test cannot return from until the dialog closes.
inline void whenModal(const std::function<void(QWidget*)>& act, int tries = 100)
{
    QTimer::singleShot(0, [act, tries] {
        if (QWidget* modal = QApplication::activeModalWidget())
            act(modal);
        else if (tries > 0)
            whenModal(act, tries - 1);
    });
}
