/*
 * Renders a report in two passes: render first runs a ReportPass without a painter to count pages,
 * then a second pass with that count paints on the device. A pass walks each section's rows,
 * closes groups whose keys changed, opens new ones with their headers kept beside their first
 * line, then prints the line. ensureSpace breaks pages against the footer's top, and startPage
 * repeats the page header and the open groups' headers. Each pass builds a new context from the
 * initial labels, so hook state starts fresh.
 */
#include "ReportRenderer.h"

#include "ReportBandPainter.h"
#include "ReportPrintContext.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <stdexcept>

// One walk over the report's data: pagination always, painting when given a painter.
class ReportPass
{
public:
    ReportPass(const ReportDefinition& definition, double pageHeight, int pageCount,
               ReportBandPainter* painter, QPagedPaintDevice* device,
               const ReportProgress& progress)
        : m_definition(definition), m_context(definition.labelTexts), m_pageHeight(pageHeight),
          m_painter(painter), m_device(device), m_progress(progress)
    {
        // The counting pass gets 0, so "{@pages}" reads 0 while counting.
        m_context.m_pageCount = pageCount;
    }

    int run()
    {
        for (const ReportSection& section : m_definition.sections)
            runSection(section);
        // A report with no rows still yields one page with its header and footer.
        if (!m_pageOpen)
            startPage();
        finishPage();
        return m_context.m_page;
    }

private:
    int levels() const { return int(m_section->groups.size()); }
    // Headings and totals rows follow the current section's columns; none before the first.
    const ReportDetail& detail() const
    {
        // Before the first section, page bands get no columns, so they have no headings or totals
        // rows.
        static const ReportDetail none;
        return m_section ? m_section->detail : none;
    }
    double height(const ReportBand& band) const
    {
        return ReportBandPainter::bandHeight(band, detail());
    }

    void runSection(const ReportSection& section)
    {
        m_section = &section;
        if (!section.source)
            throw std::invalid_argument("report section without data");
        if (section.startsNewPage)
            breakPage();
        section.source->rewind();
        m_context.beginSection(section.source->fields(), levels());
        m_groupRows = QList<QVariantList>(levels());
        m_headerShown = QList<bool>(levels());
        m_open = 0;
        QVariantList row;
        while (section.source->next(row)) {
            m_context.loadRow(row);
            // With groups by region then city, a row whose city changes but region does not gives
            // 1: only the city footer prints and only the city group reopens.
            const int changed = firstChangedLevel(row);
            closeGroups(changed);
            const bool hasLine = hasDetail(row);
            openGroups(row, hasLine);
            if (hasLine)
                printLine(row);
        }
        closeGroups(0);
        printBand(section.summary, &row, 0);
        m_context.m_row = nullptr;
    }

    QVariant key(const QVariantList& row, int level) const
    {
        const int index = m_context.fieldIndex(m_section->groups.at(level).keyField);
        return index >= 0 && index < row.size() ? row.at(index) : QVariant();
    }

    int firstChangedLevel(const QVariantList& row) const
    {
        for (int level = 0; level < m_open; ++level)
            if (key(row, level) != key(m_groupRows.at(level), level))
                return level;
        return m_open;
    }

    bool hasDetail(const QVariantList& row) const
    {
        const QString& required = m_section->detail.requiredField;
        if (required.isEmpty())
            return true;
        const int index = m_context.fieldIndex(required);
        // A row with this field NULL opens its groups but adds no line, total or line number.
        return index >= 0 && index < row.size() && !row.at(index).isNull();
    }

    // Headers are kept with the first line that follows them.
    void openGroups(const QVariantList& row, bool hasLine)
    {
        const int from = m_open;
        // A 6 mm line under two shown 10 mm headers needs 26 mm, so the headers move to a new page
        // together with their first line.
        double needed = hasLine ? m_section->detail.lineHeight : 0;
        for (int level = from; level < levels(); ++level) {
            const ReportGroup& group = m_section->groups.at(level);
            // Only the outermost new group breaks; breakPage does nothing on a page that has no
            // content yet.
            if (group.startsNewPage && level == from)
                breakPage();
            m_groupRows[level] = row;
            m_context.resetTotals(level + 1);
            m_headerShown[level] = runHook(group.header, &m_groupRows[level], level + 1);
            if (m_headerShown[level])
                needed += height(group.header);
        }
        ensureSpace(needed);
        for (int level = from; level < levels(); ++level) {
            m_open = level + 1;
            if (m_headerShown[level])
                paintBand(m_section->groups.at(level).header, &m_groupRows[level], level + 1);
        }
    }

    void closeGroups(int from)
    {
        // A group stays open while its footer prints, so a footer pushed to a new page gets
        // the group's header above it.
        while (m_open > from) {
            const int level = m_open - 1;
            printBand(m_section->groups.at(level).footer, &m_groupRows[level], level + 1);
            m_open = level;
        }
    }

    void printLine(QVariantList& row)
    {
        const ReportDetail& lines = m_section->detail;
        m_context.setBand(&row, levels());
        // The number is taken before the hook so the hook can read it; a suppressed line gives it
        // back for the next line.
        ++m_context.m_line;
        if (lines.beforeLine)
            lines.beforeLine(m_context);
        if (m_context.m_suppressed) {
            --m_context.m_line;
            return;
        }
        m_context.addToTotals();
        ensureSpace(lines.lineHeight);
        m_context.setBand(&row, levels());
        if (m_painter)
            m_painter->paintLine(lines, m_y, m_context);
        m_y += lines.lineHeight;
    }

    bool runHook(const ReportBand& band, QVariantList* row, int scope)
    {
        m_context.setBand(row, scope);
        if (band.beforePrint)
            band.beforePrint(m_context);
        return !m_context.m_suppressed;
    }

    void printBand(const ReportBand& band, QVariantList* row, int scope)
    {
        // A band of zero height skips its hook too.
        if (height(band) <= 0 || !runHook(band, row, scope))
            return;
        ensureSpace(height(band));
        paintBand(band, row, scope);
    }

    void paintBand(const ReportBand& band, QVariantList* row, int scope)
    {
        // The caller's row and scope come back afterwards, so a header painted during a page break
        // leaves the current band as it was.
        QVariantList* const current = m_context.m_row;
        const int currentScope = m_context.m_scope;
        m_context.setBand(row, scope);
        if (m_painter)
            m_painter->paintBand(band, detail(), m_y, m_context);
        m_y += height(band);
        m_context.setBand(current, currentScope);
    }

    void ensureSpace(double needed)
    {
        if (!m_pageOpen)
            startPage();
        else if (m_y + needed > m_footerTop && m_y > m_freshTop) {
            finishPage();
            startPage();
        }
    }

    void breakPage()
    {
        if (m_pageOpen && m_y > m_freshTop)
            finishPage();
    }

    void startPage()
    {
        // The device already holds its first page; newPage adds the following ones.
        if (m_context.m_page > 0 && m_device)
            m_device->newPage();
        ++m_context.m_page;
        m_pageOpen = true;
        m_y = 0;
        // Worked out for each page because the footer's height follows the current section's
        // columns.
        m_footerTop = m_pageHeight - height(m_definition.pageFooter);
        pageBand(m_definition.pageHeader);
        for (int level = 0; level < m_open; ++level)
            if (m_headerShown[level] && m_section->groups.at(level).repeatHeader)
                paintBand(m_section->groups.at(level).header, &m_groupRows[level], level + 1);
        // Marks where content starts, letting ensureSpace and breakPage tell a page that has no
        // content yet.
        m_freshTop = m_y;
    }

    void finishPage()
    {
        m_y = m_footerTop;
        pageBand(m_definition.pageFooter);
        m_pageOpen = false;
        // Called after each finished page in both passes; returning false throws ReportCancelled
        // out of run.
        if (m_progress && !m_progress(m_context.m_page, m_context.m_pageCount))
            throw ReportCancelled();
    }

    // Page bands print with the current row, in the scope of the section.
    void pageBand(const ReportBand& band)
    {
        QVariantList* const current = m_context.m_row;
        const int scope = m_context.m_scope;
        // The hook sees the current row in section scope; the previous scope is restored
        // afterwards.
        if (height(band) > 0 && runHook(band, current, 0))
            paintBand(band, current, 0);
        m_context.setBand(current, scope);
    }

    const ReportDefinition& m_definition;
    ReportPrintContext m_context;
    double m_pageHeight;
    ReportBandPainter* m_painter;
    QPagedPaintDevice* m_device;
    const ReportProgress& m_progress;

    const ReportSection* m_section = nullptr;
    QList<QVariantList> m_groupRows;
    QList<bool> m_headerShown;
    int m_open = 0;
    bool m_pageOpen = false;
    double m_y = 0;
    double m_footerTop = 0;
    double m_freshTop = 0;
};

ReportRenderer::ReportRenderer(const ReportDefinition& definition, ReportProgress progress)
    : m_definition(definition), m_progress(std::move(progress))
{
}

int ReportRenderer::countPages(const QSizeF& printableArea)
{
    return ReportPass(m_definition, printableArea.height(), 0, nullptr, nullptr, m_progress).run();
}

int ReportRenderer::render(QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error("the page device cannot be painted on");
    ReportBandPainter bands(painter, m_definition);
    // Both passes take their height from the painter's printable area, so counting and painting
    // break at the same places.
    const int pages = countPages(QSizeF(bands.width(), bands.height()));
    return ReportPass(m_definition, bands.height(), pages, &bands, &device, m_progress).run();
}
