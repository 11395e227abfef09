#pragma once

#include <QStringList>
#include <QVariantList>

// The rows a report section walks, in print order, each row's values in field order. Rows of one
// group must be adjacent: the data comes sorted by the group keys.
class ReportSource
{
public:
    virtual ~ReportSource() = default;

    // Starts (again) at the first row. A report is walked twice: once to count its pages.
    virtual void rewind() = 0;
    // Valid after rewind().
    virtual QStringList fields() const = 0;
    // The next row; false after the last.
    virtual bool next(QVariantList& values) = 0;
};
