/*
 * Draws and runs a small frameless, translucent, always-on-top "done" notice: a rounded filled box
 * holding a tick picture and a bold white caption, centred on the free area of its screen. Each
 * show restarts a 25 ms timer from tick 0 at zero opacity. Every tick sets the opacity from
 * alphaAtTick until tick 31, where the timer stops and the dialog accepts itself, about 775 ms
 * after showing. A mouse release on the picture, caught by the event filter, stops the timer and
 * accepts at once; showDone runs the notice modally as a local object.
 */
#include "Done_Msg_UT.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize noticeSize(150, 38);
constexpr int pictureSize = 24;
constexpr int margin = 6;
constexpr int spacing = 4;
// Used both as the pen width of the frame and, halved, as its inset in paintEvent.
constexpr int borderWidth = 3;
constexpr qreal cornerRadius = 9.5;
const QColor fillColour(0, 202, 202);
const QColor borderColour(0, 0, 128);

// numerator / 2, a half going to the even neighbour.
int halfToEven(int numerator)
{
    // Example: 153 gives quotient 76, which is even, so 76.5 becomes 76; 51 gives quotient 25,
    // which is odd, so 25.5 becomes 26.
    const int quotient = numerator / 2;
    return numerator % 2 != 0 && quotient % 2 != 0 ? quotient + 1 : quotient;
}

QPixmap tickPicture()
{
    QPixmap picture(pictureSize, pictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(borderColour, 1.5));
    painter.setBrush(Qt::white);
    // The circle is inset by 1 px on each side so that the 1.5 px pen is not clipped at the
    // pixmap's edge.
    painter.drawEllipse(QRectF(1, 1, pictureSize - 2, pictureSize - 2));
    QPainterPath tick;
    tick.moveTo(6.5, 12.5);
    tick.lineTo(10.5, 16.5);
    tick.lineTo(17.5, 7.5);
    painter.setPen(QPen(QColor(0, 140, 60), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    return picture;
}

// Shrinks the label's font until the caption fits the notice.
void fitFont(QLabel* label, int width)
{
    QFont font = label->font();
    // The font shrinks in steps of 0.5 pt and stops at 6 pt even if the caption is still too wide.
    while (QFontMetrics(font).horizontalAdvance(label->text()) > width && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

} // namespace

TDone_Msg_Fm::TDone_Msg_Fm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // The dialog paints its own rounded box, so the corners outside it must stay see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(noticeSize);

    m_picture = new QLabel(this);
    m_picture->setObjectName(u"picture"_s);
    m_picture->setPixmap(tickPicture());
    m_picture->setFixedSize(pictureSize, pictureSize);
    m_picture->setCursor(Qt::PointingHandCursor);
    // Lets eventFilter see clicks on the picture.
    m_picture->installEventFilter(this);

    auto* caption = new QLabel(u"تمت العملية بنجاح"_s, this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    caption->setPalette(palette);
    caption->setAlignment(Qt::AlignCenter);
    // The room left for the caption: 150 - 2*6 - 24 - 4 = 110 px.
    fitFont(caption, noticeSize.width() - 2 * margin - pictureSize - spacing);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(margin, 0, margin, 0);
    row->setSpacing(spacing);
    row->addWidget(m_picture);
    row->addWidget(caption, 1);

    m_timer.setInterval(tickInterval);
    connect(&m_timer, &QTimer::timeout, this, &TDone_Msg_Fm::onTick);
    centreOnScreen();
}

void TDone_Msg_Fm::showDone(QWidget* parent)
{
    TDone_Msg_Fm notice(parent);
    notice.exec();
}

int TDone_Msg_Fm::alphaAtTick(int tick)
{
    // Examples: tick 5 gives 127.5, rounded to 128; tick 10 gives 255; tick 21 gives 256 - 26 =
    // 230; tick 30 gives 256 - 255 = 1; tick 31 and later give 0.
    if (tick <= 0 || tick >= lastTick)
        return 0;
    if (tick <= 10)
        return halfToEven(tick * 51);
    if (tick <= 20)
        return 255;
    return 256 - halfToEven((tick - 20) * 51);
}

void TDone_Msg_Fm::showEvent(QShowEvent* event)
{
    // Reset on every show, so a notice shown again fades in from the start.
    m_tick = 0;
    setWindowOpacity(0.0);
    m_timer.start();
    QDialog::showEvent(event);
}

void TDone_Msg_Fm::onTick()
{
    ++m_tick;
    // The dialog closes at lastTick, so the opacity is never stepped down to 0 here.
    if (m_tick >= lastTick) {
        m_timer.stop();
        accept();
        return;
    }
    setWindowOpacity(alphaAtTick(m_tick) / 255.0);
}

void TDone_Msg_Fm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(borderColour, borderWidth));
    painter.setBrush(fillColour);
    // With a 3 px pen, an inset of 1.5 px keeps the whole stroke inside the widget.
    const qreal inset = borderWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), cornerRadius,
                            cornerRadius);
}

bool TDone_Msg_Fm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        m_timer.stop();
        accept();
        // Returning true keeps the label from handling the release as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDone_Msg_Fm::centreOnScreen()
{
    // screen() can be null before the window has been placed, so the primary screen is used
    // instead.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    QRect frame(QPoint(), noticeSize);
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
