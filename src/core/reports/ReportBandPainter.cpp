/*
 * Paints report bands, column headings, detail lines and totals, with all layout done in
 * millimetres; toDevice converts each rectangle to device dots and mirrors it horizontally for a
 * right-to-left report. Column widths are shares of the full page width. Every cell goes through
 * paintCell, which draws the optional frame, elides text that may not fit, anchors right-to-left
 * runs, and makes leading and trailing alignment absolute. Each drawing call sets the pen and font
 * it needs, so callers need not restore them.
 */
#include "ReportBandPainter.h"

#include "ReportPrintContext.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace {

// Dividing logical DPI by 25.4 gives dots per millimetre; 300 dpi gives about 11.81.
constexpr double MmPerInch = 25.4;
// CellPadding and FrameWidth are in millimetres and are scaled to device dots where they are used.
constexpr double CellPadding = 1.0;
constexpr double FrameWidth = 0.2;
const QColor FrameColor(90, 90, 90);
const QColor HeadingFill(232, 232, 232);
constexpr char16_t RightToLeftMark = 0x200F;

// The print preview replays each run of text on its own, left to right, so a neutral character
// at the end of a right-to-left run (the space before a number, an ellipsis) would jump to the
// run's other end. A right-to-left mark after it, and at both ends, keeps it where it belongs;
// printing and PDF look the same either way.
QString anchoredRightToLeft(const QString& text)
{
    QString out{QChar(RightToLeftMark)};
    // Starting as if after right-to-left text gives a leading space a mark too. A strong
    // left-to-right letter stops the marks until the next right-to-left letter. Digits change
    // neither state, so a space after digits that followed Arabic text still gets a mark.
    bool afterRightToLeft = true;
    for (const QChar c : text) {
        out += c;
        if (c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
            afterRightToLeft = true;
        else if (c.direction() == QChar::DirL)
            afterRightToLeft = false;
        else if (c.isSpace() && afterRightToLeft)
            out += QChar(RightToLeftMark);
    }
    return out + QChar(RightToLeftMark);
}

double orFar(double size, double offset, double far)
{
    // A size of 0 or less means "to the band's far edge": a label at offset 30 in a 190 mm band
    // gets 160 mm.
    return size > 0 ? size : far - offset;
}

} // namespace

ReportBandPainter::ReportBandPainter(QPainter& painter, const ReportDefinition& definition)
    : m_painter(painter), m_definition(definition),
      m_dotsPerMmX(painter.device()->logicalDpiX() / MmPerInch),
      m_dotsPerMmY(painter.device()->logicalDpiY() / MmPerInch),
      m_width(painter.device()->width() / m_dotsPerMmX),
      m_height(painter.device()->height() / m_dotsPerMmY)
{
    m_painter.setLayoutDirection(definition.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

int ReportBandPainter::headingRows(const ReportDetail& detail)
{
    // Any over-title gives two heading rows; bandHeight and paintHeadings both depend on this
    // count.
    for (const ReportColumn& column : detail.columns)
        if (!column.over.isEmpty())
            return 2;
    return 1;
}

double ReportBandPainter::bandHeight(const ReportBand& band, const ReportDetail& detail)
{
    // A 10 mm band with two heading rows and totals, at a 5 mm line height, is 10 + 2×5 + 5 = 25
    // mm.
    double height = band.height;
    if (band.columnHeadings)
        height += headingRows(detail) * detail.lineHeight;
    if (band.columnTotals)
        height += detail.lineHeight;
    return height;
}

void ReportBandPainter::paintBand(const ReportBand& band, const ReportDetail& detail, double top,
                                  const ReportPrintContext& context)
{
    // Labels are placed within the band's own height; headings and then totals are drawn below it,
    // in the order bandHeight counts them.
    const QRectF area(0, top, m_width, band.height);
    for (const ReportLabel& label : band.labels)
        paintLabel(label, area, context);
    double y = top + band.height;
    if (band.columnHeadings) {
        paintHeadings(detail, y);
        y += headingRows(detail) * detail.lineHeight;
    }
    if (band.columnTotals)
        paintTotals(detail, y, context);
}

void ReportBandPainter::paintLine(const ReportDetail& detail, double top,
                                  const ReportPrintContext& context)
{
    const QList<QRectF> rects = columnRects(detail, top, detail.lineHeight);
    const QFont plain = font(0, false);
    for (qsizetype i = 0; i < rects.size(); ++i) {
        const ReportColumn& column = detail.columns.at(i);
        // Any format other than text is drawn left to right, so numbers and dates keep their minus
        // sign and digit order.
        paintCell({rects.at(i), context.cellText(column), columnAlignment(column),
                   column.format != CellFormat::Text},
                  plain, Qt::black, detail.gridLines);
    }
}

QList<QRectF> ReportBandPainter::columnRects(const ReportDetail& detail, double top,
                                             double height) const
{
    double shares = 0;
    for (const ReportColumn& column : detail.columns)
        shares += column.share;
    QList<QRectF> rects;
    double x = 0;
    for (const ReportColumn& column : detail.columns) {
        // Widths are proportional: shares 1, 2 and 1 on a 200 mm page give 50, 100 and 50 mm. If
        // all shares are 0, every column is zero wide. x runs left to right here; toDevice mirrors
        // it.
        const double width = shares > 0 ? m_width * column.share / shares : 0;
        rects.append(QRectF(x, top, width, height));
        x += width;
    }
    return rects;
}

void ReportBandPainter::paintLabel(const ReportLabel& label, const QRectF& band,
                                   const ReportPrintContext& context)
{
    if (!context.labelVisible(label))
        return;
    const QString text = context.labelText(label);
    // A label without text is still drawn when it has a frame or a fill, so empty boxes still
    // print.
    if (text.isEmpty() && !label.style.frame && !label.style.fill.isValid())
        return;
    // A negative x counts back from the band's far edge: -40 in a 190 mm band is 150.
    const double x = label.rect.x() < 0 ? band.width() + label.rect.x() : label.rect.x();
    const QRectF rect(band.x() + x, band.y() + label.rect.y(),
                      orFar(label.rect.width(), x, band.width()),
                      orFar(label.rect.height(), label.rect.y(), band.height()));
    if (label.style.fill.isValid())
        m_painter.fillRect(toDevice(rect), label.style.fill);
    paintCell({rect, text, label.style.alignment, false},
              font(label.style.pointSize, label.style.bold), context.labelColor(label),
              label.style.frame);
}

void ReportBandPainter::paintHeadings(const ReportDetail& detail, double top)
{
    const int rows = headingRows(detail);
    const double row = detail.lineHeight;
    const QList<QRectF> rects = columnRects(detail, top, rows * row);
    const QFont bold = font(0, true);
    for (qsizetype i = 0; i < rects.size(); ++i) {
        const ReportColumn& column = detail.columns.at(i);
        QRectF title = rects.at(i);
        // A column with an over-title draws its own title in the lower row. The first column of
        // each run of equal over-titles draws the shared cell across the whole run in the upper
        // row.
        if (!column.over.isEmpty()) {
            title.setTop(top + row);
            // Only adjacent columns share an over-cell; the same over-title after a different one
            // starts a new cell.
            const bool startsRun = i == 0 || detail.columns.at(i - 1).over != column.over;
            if (startsRun) {
                QRectF over(title.x(), top, 0, row);
                for (qsizetype j = i; j < rects.size() && detail.columns.at(j).over == column.over;
                     ++j)
                    over.setWidth(over.width() + rects.at(j).width());
                m_painter.fillRect(toDevice(over), HeadingFill);
                paintCell({over, column.over, Qt::AlignCenter, false}, bold, Qt::black,
                          detail.gridLines);
            }
        }
        m_painter.fillRect(toDevice(title), HeadingFill);
        paintCell({title, column.title, Qt::AlignCenter, false}, bold, Qt::black, detail.gridLines);
    }
}

void ReportBandPainter::paintTotals(const ReportDetail& detail, double top,
                                    const ReportPrintContext& context)
{
    const QList<QRectF> rects = columnRects(detail, top, detail.lineHeight);
    const QFont bold = font(0, true);
    for (qsizetype i = 0; i < rects.size(); ++i) {
        const ReportColumn& column = detail.columns.at(i);
        if (column.total)
            paintCell({rects.at(i), context.totalText(column), columnAlignment(column), true}, bold,
                      Qt::black, detail.gridLines);
    }
}

void ReportBandPainter::paintCell(const Cell& cell, const QFont& font, const QColor& color,
                                  bool frame)
{
    if (frame)
        paintFrame(cell.rect);
    if (cell.text.isEmpty())
        return;
    // Padding is horizontal only; the vertical position comes from the alignment.
    const QRectF inner = toDevice(cell.rect.adjusted(CellPadding, 0, -CellPadding, 0));
    m_painter.setFont(font);
    m_painter.setPen(color);
    const QFontMetricsF metrics(font, m_painter.device());
    // Most cells are short numbers that fit whatever their glyphs: no need to measure them.
    QString text = cell.text.size() * metrics.maxWidth() <= inner.width()
                       ? cell.text
                       : metrics.elidedText(cell.text, Qt::ElideRight, inner.width());
    // The marks are added after eliding, so they do not take part in the width check.
    if (m_definition.rightToLeft && !cell.leftToRight)
        text = anchoredRightToLeft(text);
    Qt::Alignment alignment = visual(cell.alignment);
    // Without a vertical flag, text is centred vertically.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    const int direction = cell.leftToRight ? Qt::TextForceLeftToRight : 0;
    m_painter.drawText(inner, int(alignment) | Qt::TextSingleLine | direction, text);
}

void ReportBandPainter::paintFrame(const QRectF& rect)
{
    QPen pen(FrameColor);
    // The frame width is scaled by the horizontal dots per millimetre.
    pen.setWidthF(FrameWidth * m_dotsPerMmX);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(toDevice(rect));
}

QFont ReportBandPainter::font(double pointSize, bool bold) const
{
    QFont font(m_definition.fontFamily);
    // A size of 0 or less falls back to the definition's font size.
    font.setPointSizeF(pointSize > 0 ? pointSize : m_definition.fontSize);
    font.setBold(bold);
    return font;
}

QRectF ReportBandPainter::toDevice(const QRectF& rect) const
{
    // Mirroring maps x to width − x − w: a 20 mm cell at x 0 on a 210 mm page lands at 190.
    const double x = m_definition.rightToLeft ? m_width - rect.x() - rect.width() : rect.x();
    return QRectF(x * m_dotsPerMmX, rect.y() * m_dotsPerMmY, rect.width() * m_dotsPerMmX,
                  rect.height() * m_dotsPerMmY);
}

// Leading and trailing become right and left in a right-to-left report; the result is absolute,
// so the painter does not mirror it again for a left-to-right number.
Qt::Alignment ReportBandPainter::visual(Qt::Alignment alignment) const
{
    Qt::Alignment out = alignment | Qt::AlignAbsolute;
    if (!m_definition.rightToLeft || (alignment & Qt::AlignAbsolute))
        return out;
    // Qt's AlignLeading equals AlignLeft and AlignTrailing equals AlignRight, so this swap also
    // resolves leading and trailing alignment for a right-to-left report.
    if (alignment & Qt::AlignLeft)
        out = (out & ~Qt::AlignLeft) | Qt::AlignRight;
    else if (alignment & Qt::AlignRight)
        out = (out & ~Qt::AlignRight) | Qt::AlignLeft;
    return out;
}

Qt::Alignment ReportBandPainter::columnAlignment(const ReportColumn& column)
{
    // A column without its own alignment puts text at the leading side and centres everything
    // else.
    if (column.alignment)
        return column.alignment;
    return column.format == CellFormat::Text ? Qt::AlignLeading : Qt::AlignHCenter;
}
