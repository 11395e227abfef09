#pragma once

#include "ui/documents/InvoiceGridView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <utility>

// Types `text` into a box key by key, as a keyboard of any script does: each character reaches the
// box as the text of a key press, so that the box's validator sees it.
inline void typeText(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// The line grid of an invoice or order window, worked from the keyboard.
struct LineGridKeys
{
    InvoiceGridView* grid = nullptr;

    // Keys go to the cell editor once typing has opened it.
    QWidget* keyTarget() const
    {
        QWidget* editor = grid->indexWidget(grid->currentIndex());
        return editor ? editor : grid;
    }

    void type(const QString& text) const
    {
        for (const QChar c : text)
            QTest::keyClick(keyTarget(), char(c.toLatin1()));
    }

    // Enter, and the step the grid hands it to.
    void enter() const
    {
        QTest::keyClick(keyTarget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    std::pair<int, int> cursor() const
    {
        return {grid->currentIndex().row(), grid->currentIndex().column()};
    }

    QString cell(int row, int column) const
    {
        return grid->model()->index(row, column).data().toString();
    }
};
