#pragma once

#include "core/db/CardWalk.h"

#include <QWidget>

class QKeySequence;
class QPushButton;

// The four buttons a card walks its list with: "الأول", "السابق", "التالي" and "الأخير".
class NavigationButtons : public QWidget
{
    Q_OBJECT

public:
    enum class Keys
    {
        // Ctrl+Home, Page Up, Page Down and Ctrl+End, for cards whose boxes leave them free.
        Plain,
        // The same with Alt, so that paging and Home/End keep their meaning in boxes and grids.
        WithAlt,
        // No shortcuts: a grid in the window keeps its paging keys.
        None,
    };

    explicit NavigationButtons(Keys keys, QWidget* parent = nullptr);

    // The buttons, wired to the card's one move, which takes the button's step. A card over the
    // database steps with its store's walk (CardWalk), one held in memory with stepInList().
    template <typename Card>
    static NavigationButtons* forCard(Card* card, Keys keys, void (Card::*stepTo)(CardStep))
    {
        auto* buttons = new NavigationButtons(keys);
        const auto wire = [&](void (NavigationButtons::*clicked)(), CardStep step) {
            connect(buttons, clicked, card, [card, stepTo, step] { (card->*stepTo)(step); });
        };
        wire(&NavigationButtons::firstClicked, CardStep::First);
        wire(&NavigationButtons::priorClicked, CardStep::Previous);
        wire(&NavigationButtons::nextClicked, CardStep::Next);
        wire(&NavigationButtons::lastClicked, CardStep::Last);
        return buttons;
    }

signals:
    void firstClicked();
    void priorClicked();
    void nextClicked();
    void lastClicked();

private:
    QPushButton* addButton(const QString& caption, const QString& name, QKeySequence shortcut,
                           void (NavigationButtons::*signal)());

    Keys m_keys;
};
