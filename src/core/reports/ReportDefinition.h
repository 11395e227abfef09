#pragma once

#include "ReportSource.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

class ReportPrintContext;

// A banded report described as data: what each band shows and where, in millimetres.
//
// Positions run from the band's leading edge: in a right-to-left report x = 0 is the right edge,
// and Qt::AlignLeft / Qt::AlignRight are mirrored unless Qt::AlignAbsolute is given, as in widgets.
//
// Texts of labels are templates: "{field}" is the band's row value, "{sum:field}" the running
// total of that field over the band's scope (its group for a group band, else the section),
// "{@page}", "{@pages}" the page number and count, "{@line}" the number of the detail line in its
// section. Field names are case-insensitive.

// Runs before a band (or a detail line) prints; it may read and change the row, set labels and
// suppress the band. State a hook keeps belongs in the context: the renderer walks the data twice
// (once to count the pages) and starts every walk from the report's initial labels.
using BandHook = std::function<void(ReportPrintContext&)>;

struct ReportStyle
{
    double pointSize = 0; // 0: the report's font size
    bool bold = false;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter;
    bool frame = false;
    QColor fill = {}; // invalid: no fill
};

struct ReportLabel
{
    QString text = {};
    // Width or height 0 reaches to the band's far edge; a negative x counts from the far edge
    // (x = -40 with width 40 ends at the trailing edge).
    QRectF rect = {};
    ReportStyle style = {};
    // Callers and hooks set the text, visibility and colour by this name.
    QString name = {};
};

struct ReportBand
{
    double height = 0; // of the labels; headings and totals rows come below
    QList<ReportLabel> labels = {};
    // The detail columns' titles under the labels: one row, two when a column has an `over` title.
    bool columnHeadings = false;
    // One row with the totals of the detail columns that ask for them.
    bool columnTotals = false;
    BandHook beforePrint = {};
};

enum class CellFormat
{
    Text,
    Number, // shortest general form, written left to right
    Date
};

struct ReportColumn
{
    QString title = {};
    QString field = {}; // a row field or "@line"
    double share = 1;   // of the page width, relative to the other columns
    CellFormat format = CellFormat::Text;
    // A title over this column and its neighbours with the same `over`.
    QString over = {};
    bool total = false;
    Qt::Alignment alignment = {}; // none: text at the leading edge, numbers and dates centred
};

struct ReportDetail
{
    QList<ReportColumn> columns = {};
    double lineHeight = 6;
    bool gridLines = true;
    // A row whose field here is NULL only opens its groups: a group with no lines (left join).
    QString requiredField = {};
    BandHook beforeLine = {};
};

struct ReportGroup
{
    QString keyField = {}; // a new group starts where its value changes
    ReportBand header = {};
    ReportBand footer = {};
    bool repeatHeader = true; // at the top of each page the group continues on
    bool startsNewPage = false;
};

// One walk over one data source: its groups (outermost first), detail lines and summary.
struct ReportSection
{
    std::shared_ptr<ReportSource> source = {};
    QList<ReportGroup> groups = {};
    ReportDetail detail = {};
    ReportBand summary = {};
    bool startsNewPage = false;
};

struct ReportDefinition
{
    QString title = {};
    QPageLayout page{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                     QPageLayout::Millimeter};
    bool rightToLeft = true;
    QString fontFamily = QStringLiteral("Noto Sans Arabic");
    double fontSize = 10;

    ReportBand pageHeader = {};
    ReportBand pageFooter = {};
    QList<ReportSection> sections = {};

    // Label texts set before printing, by label name.
    QHash<QString, QString> labelTexts = {};
};
