/*
 * Hands out the stored rows one at a time from a cursor; rewind() puts it back on the first row.
 */
#include "ListReportSource.h"

ListReportSource::ListReportSource(const QStringList& fields, const QList<QVariantList>& rows)
    : m_fields(fields), m_rows(rows)
{
}

bool ListReportSource::next(QVariantList& values)
{
    if (m_next >= m_rows.size())
        return false;
    values = m_rows.at(m_next++);
    return true;
}
