/*
 * Shows one fixed-size button per entry given to setButtons and emits itemChosen with that entry's
 * item guid when the button is clicked. Each new set of buttons and each resize runs placeButtons,
 * which packs the buttons row by row into as many columns as the width allows and raises the
 * minimum height so every row stays visible.
 */
#include "InvoiceQuickPanel.h"

#include <QPushButton>
#include <QResizeEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize ButtonSize(200, 25);
constexpr int ColumnPitch = 210;
constexpr int Margin = 10;

} // namespace

InvoiceQuickPanel::InvoiceQuickPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(u"QuickPanel"_s);
    setFrameShape(QFrame::StyledPanel);
}

void InvoiceQuickPanel::setButtons(const QList<QuickButton>& buttons)
{
    // The earlier buttons are deleted before the new ones are made, so calling this again replaces
    // the set rather than adding to it.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (const QuickButton& quick : buttons) {
        auto* button = new QPushButton(quick.caption, this);
        button->setFixedSize(ButtonSize);
        button->setFocusPolicy(Qt::NoFocus);
        const QString item = quick.itemGuid;
        // The guid is captured by value, so each button keeps its own item after the list passed
        // in is gone.
        connect(button, &QPushButton::clicked, this, [this, item] { emit itemChosen(item); });
        m_buttons << button;
    }
    m_filled = true;
    placeButtons();
}

void InvoiceQuickPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    placeButtons();
}

// Row by row from the leading edge, as many columns as fit.
void InvoiceQuickPanel::placeButtons()
{
    // At least one column even when the panel is narrower than one pitch. Example: width 650 gives
    // 3 columns, so the fourth button (i = 3) goes to column 0 of row 1 at x 10, y 35;
    // right-to-left it is placed at 650 − 10 − 200 = 440.
    const int columns = std::max(1, width() / ColumnPitch);
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        const int column = int(i % columns);
        const int row = int(i / columns);
        const int x = column * ButtonSize.width() + Margin;
        const int left =
            layoutDirection() == Qt::RightToLeft ? width() - x - ButtonSize.width() : x;
        m_buttons.at(i)->move(left, row * ButtonSize.height() + Margin);
        m_buttons.at(i)->show();
    }
    // An empty panel still keeps the height of one row: 25 + 20 = 45.
    const int rows = m_buttons.isEmpty() ? 1 : int((m_buttons.size() + columns - 1) / columns);
    setMinimumHeight(rows * ButtonSize.height() + 2 * Margin);
}
