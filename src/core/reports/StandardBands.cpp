/*
 * Builds the page header, page footer and figure table that reports share, each as a plain value
 * the caller puts into its own ReportDefinition. The figure table brings its own in-memory data
 * source, so its rows come from the figures given, in their order.
 */
#include "StandardBands.h"

#include "ListReportSource.h"

using namespace Qt::Literals::StringLiterals;

namespace StandardBands {

namespace {

constexpr double BoxWidth = 40;

ReportStyle centred(double pointSize, bool bold)
{
    return {.pointSize = pointSize, .bold = bold, .alignment = Qt::AlignCenter};
}

} // namespace

ReportBand pageHeader(const QString& title)
{
    ReportStyle box;
    box.frame = true;
    // The empty framed label and the two texts share one x and width, so the 14-high frame
    // encloses both texts, stacked at 0.5 to 7.5 and 7.5 to 13.5. The title sits below them, from
    // 15 to 24, inside the band height of 26.
    return {.height = 26,
            .labels = {{u""_s, QRectF(-BoxWidth, 0, BoxWidth, 14), box},
                       {u"Vantorixa"_s, QRectF(-BoxWidth, 0.5, BoxWidth, 7), centred(13, true)},
                       {u"KOLV"_s, QRectF(-BoxWidth, 7.5, BoxWidth, 6), centred(9, false)},
                       {title, QRectF(0, 15, 0, 9), centred(14, true), u"title"_s}}};
}

ReportBand pageFooter()
{
    return {.height = 7,
            .labels = {{u"صفحة {@page} من {@pages}"_s, QRectF(0, 1, 0, 6), centred(8, false)}}};
}

ReportSection figureTable(const QList<Figure>& figures)
{
    // Each row holds the caption first and the value second, matching the field list "caption",
    // "value" that the columns below name.
    QList<QVariantList> rows;
    for (const Figure& figure : figures)
        rows.append({figure.caption, figure.value});
    return {.source =
                std::make_shared<ListReportSource>(QStringList{u"caption"_s, u"value"_s}, rows),
            .groups = {{.header = {.height = 2, .columnHeadings = true}}},
            .detail = {.columns = {{u"البيان"_s, u"caption"_s, 2},
                                   {u"المبلغ"_s, u"value"_s, 1, CellFormat::Number}},
                       .lineHeight = 8}};
}

} // namespace StandardBands
