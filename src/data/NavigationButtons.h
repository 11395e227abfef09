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
        // Ctrl+Home, Page Up, Page Down and Ctrl+End, for cards whose boxes leave those keys free.
        Shortcuts,
        // No shortcuts: a grid in the window keeps its paging keys.
        None,
    };

    explicit NavigationButtons(Keys keys, QWidget* parent = nullptr);

signals:
    void firstClicked();
    void priorClicked();
    void nextClicked();
    void lastClicked();

private:
    QPushButton* addButton(const QString& caption, const QString& name,
                           const QKeySequence& shortcut, void (NavigationButtons::*signal)());

    Keys m_keys;
};
