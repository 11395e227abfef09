#pragma once

#include "ReportDefinition.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// What a band sees while it prints: the current row, the labels' state, the running totals and
// the page. Hooks read and change it; the renderer keeps it from band to band.
class ReportPrintContext
{
public:
    explicit ReportPrintContext(const QHash<QString, QString>& labelTexts = {});

    // The band's row; NULL for a field the row does not have.
    QVariant value(const QString& field) const;
    // Sets a field of the current row, a new one included (a value computed for the columns).
    void setValue(const QString& field, const QVariant& value);

    // A label's text replaces its template from now on, until set again.
    void setLabel(const QString& name, const QString& text);
    void setLabelVisible(const QString& name, bool visible);
    void setLabelColor(const QString& name, const QColor& color);

    // The running total of a numeric field over the band's scope: its group for a group band and
    // a detail line (the innermost group), else the section.
    double total(const QString& field) const;
    int page() const { return m_page; }
    // 0 while the pages are being counted.
    int pageCount() const { return m_pageCount; }
    // The number the current detail line gets, or the last line's number outside the detail.
    int line() const { return m_line; }

    // The band (or detail line) about to print is left out.
    void suppress() { m_suppressed = true; }

    bool labelVisible(const ReportLabel& label) const;
    // The text a label shows now: the text set for it, else its template expanded.
    QString labelText(const ReportLabel& label) const;
    QColor labelColor(const ReportLabel& label) const;
    // A template with its "{…}" fields filled in.
    QString expand(const QString& text) const;
    // A value as a report prints it.
    static QString format(const QVariant& value, CellFormat format);
    QString cellText(const ReportColumn& column) const;
    QString totalText(const ReportColumn& column) const;

private:
    friend class ReportPass;

    struct LabelState
    {
        std::optional<QString> text;
        bool visible = true;
        QColor color;
    };

    const LabelState* stateOf(const ReportLabel& label) const;
    int fieldIndex(const QString& field) const;
    QVariant resolve(const QString& name) const;

    // Renderer side.
    void beginSection(const QStringList& fields, int groupLevels);
    void loadRow(QVariantList& row);
    void setBand(QVariantList* row, int scope);
    void resetTotals(int fromScope);
    void addToTotals();

    QHash<QString, LabelState> m_labels;
    QHash<QString, int> m_fields; // lower-cased name -> index in the row
    int m_sourceFields = 0;
    QVariantList* m_row = nullptr;
    int m_scope = 0;               // 0: the section, n: the n-th group level
    QList<QList<double>> m_totals; // [scope][field]
    int m_page = 0;
    int m_pageCount = 0;
    int m_line = 0;
    bool m_suppressed = false;
};
