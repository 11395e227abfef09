#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;

// The small "done" notice after a save: fades in, stays, fades out and closes by itself.
// Clicking its picture closes it at once.
class TDone_Msg_Fm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int tickInterval = 25;
    static constexpr int lastTick = 31;

    explicit TDone_Msg_Fm(QWidget* parent = nullptr);

    // Shows the notice modally until it has faded out.
    static void showDone(QWidget* parent = nullptr);

    // Opacity (0..255) after `tick` timer ticks: in over ticks 1-10, opaque over 11-20, out over
    // 21-30. Halves round to even.
    static int alphaAtTick(int tick);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTick();
    void centreOnScreen();

    QTimer m_timer;
    QLabel* m_picture = nullptr;
    int m_tick = 0;
};
