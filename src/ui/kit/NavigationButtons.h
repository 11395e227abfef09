#pragma once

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

    // The buttons, wired to the card's four moves.
    template <typename Card>
    static NavigationButtons* forCard(Card* card, Keys keys, void (Card::*first)(),
                                      void (Card::*prior)(), void (Card::*next)(),
                                      void (Card::*last)())
    {
        auto* buttons = new NavigationButtons(keys);
        connect(buttons, &NavigationButtons::firstClicked, card, first);
        connect(buttons, &NavigationButtons::priorClicked, card, prior);
        connect(buttons, &NavigationButtons::nextClicked, card, next);
        connect(buttons, &NavigationButtons::lastClicked, card, last);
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
