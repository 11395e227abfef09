/*
 * Each rewind runs the prepared query again and takes the field names from its result record;
 * next() trims text values as it reads them.
 */
#include "QueryReportSource.h"

#include <QSqlRecord>

QueryReportSource::QueryReportSource(Prepare prepare) : m_prepare(std::move(prepare)) {}

void QueryReportSource::rewind()
{
    // The old query is released before a fresh one is prepared and run.
    m_query.reset();
    m_query.emplace(m_prepare());
    m_query->exec();
    const QSqlRecord record = m_query->raw().record();
    m_fields.clear();
    for (int i = 0; i < record.count(); ++i)
        m_fields.append(record.fieldName(i));
}

bool QueryReportSource::next(QVariantList& values)
{
    // next() before any rewind() finds no query and returns false.
    if (!m_query || !m_query->next())
        return false;
    values.resize(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i) {
        const QVariant value = m_query->raw().value(i);
        // Only non-null strings are trimmed; nulls and other types pass through as they are.
        const bool text = value.typeId() == QMetaType::QString && !value.isNull();
        values[i] = text ? QVariant(value.toString().trimmed()) : value;
    }
    return true;
}
