#pragma once

#include <QStyledItemDelegate>
#include <functional>

class QKeyEvent;

// The cell delegate of the grids worked from the keyboard: Enter in an editor writes its text
// back, closes it and calls `onEnter`, so that the grid moves on or looks the text up instead of
// leaving the cursor where it was. Cells that `digits` marks take digits only.
class EnterCommitsDelegate : public QStyledItemDelegate
{
public:
    enum class Digits
    {
        Any,
        Whole,
        Decimal
    };
    using DigitsOf = std::function<Digits(const QModelIndex&)>;

    EnterCommitsDelegate(std::function<void()> onEnter, QObject* parent, DigitsOf digits = {});

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

    static bool isEnter(const QKeyEvent* event);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    std::function<void()> m_onEnter;
    DigitsOf m_digits;
};
