#pragma once

#include "ReportDefinition.h"

#include <QFont>
#include <QList>

class QPainter;
class ReportPrintContext;

// Paints bands and detail lines of one report on a painter whose device is a page. Takes
// millimetres from the top of the page's printable area and from the band's leading edge.
class ReportBandPainter
{
public:
    ReportBandPainter(QPainter& painter, const ReportDefinition& definition);

    // Millimetres of the printable area.
    double width() const { return m_width; }
    double height() const { return m_height; }

    void paintBand(const ReportBand& band, const ReportDetail& detail, double top,
                   const ReportPrintContext& context);
    void paintLine(const ReportDetail& detail, double top, const ReportPrintContext& context);

    // The height of a band with its headings and totals rows.
    static double bandHeight(const ReportBand& band, const ReportDetail& detail);
    static int headingRows(const ReportDetail& detail);

private:
    struct Cell
    {
        QRectF rect; // millimetres, from the leading edge
        QString text;
        Qt::Alignment alignment;
        bool leftToRight = false;
    };

    QList<QRectF> columnRects(const ReportDetail& detail, double top, double height) const;
    void paintLabel(const ReportLabel& label, const QRectF& band,
                    const ReportPrintContext& context);
    void paintHeadings(const ReportDetail& detail, double top);
    void paintTotals(const ReportDetail& detail, double top, const ReportPrintContext& context);
    void paintCell(const Cell& cell, const QFont& font, const QColor& color, bool frame);
    void paintFrame(const QRectF& rect);
    QFont font(double pointSize, bool bold) const;
    QRectF toDevice(const QRectF& rect) const;
    Qt::Alignment visual(Qt::Alignment alignment) const;
    static Qt::Alignment columnAlignment(const ReportColumn& column);

    QPainter& m_painter;
    const ReportDefinition& m_definition;
    double m_dotsPerMmX;
    double m_dotsPerMmY;
    double m_width;
    double m_height;
};
