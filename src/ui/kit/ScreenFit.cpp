/*
 * Helps tall dialogs fit small screens: scrolling() wraps a layout in a scroll area, and
 * limitToScreen() caps a dialog's size to the screen.
 */
#include "ScreenFit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>

namespace ScreenFit {

QScrollArea* scrolling(QLayout* content)
{
    auto* inner = new QWidget;
    inner->setLayout(content);
    // The margins are zeroed so the scroll area adds no space of its own around the fields.
    content->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea;
    area->setWidget(inner);
    // Resizable lets the inner widget stretch to the area's width.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The area is at least as wide as the content, so only vertical scrolling is needed.
    area->setMinimumWidth(inner->sizeHint().width());
    return area;
}

void limitToScreen(QDialog* window)
{
    // A window not yet on a screen uses the primary screen; with no screen at all, nothing
    // changes.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // 95% of the free area, rounded: 1366x728 gives 1298x692.
    const QSize free = screen->availableSize() * 0.95;
    const QSize wanted = window->sizeHint();
    window->resize(std::min(wanted.width(), free.width()),
                   std::min(wanted.height(), free.height()));
}

} // namespace ScreenFit
