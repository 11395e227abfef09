/*
 * Wraps one prepared QSqlQuery on the program's connection, so a statement is parsed once and run
 * many times with positional values. Each public method binds its values, executes, walks the
 * result and calls finish(), which releases the result set before the next run.
 */
#include "BareQuery.h"

#include "core/db/DbError.h"
#include "core/db/TDataMod.h"

#include <QSqlError>
#include <QSqlRecord>

BareQuery::BareQuery(const TDataMod& data, const QString& statement) : m_query(data.db())
{
    // Forward-only lets the driver hand rows over without keeping them for scrolling back.
    m_query.setForwardOnly(true);
    if (!m_query.prepare(statement))
        throw DbError(m_query.lastError().text(), statement);
}

void BareQuery::exec(const QVariantList& values)
{
    // Values bind by position, so their order must match the statement's ? marks.
    for (qsizetype i = 0; i < values.size(); ++i)
        m_query.bindValue(int(i), values.at(i));
    if (!m_query.exec())
        throw DbError(m_query.lastError().text(), m_query.lastQuery());
}

int BareQuery::run(const QVariantList& values)
{
    exec(values);
    const int columns = m_query.record().count();
    int rows = 0;
    while (m_query.next()) {
        // Each value is fetched and dropped, so a run costs reading every column, not just
        // stepping the rows.
        for (int column = 0; column < columns; ++column)
            m_query.value(column);
        ++rows;
    }
    m_query.finish();
    return rows;
}

int BareQuery::run(std::initializer_list<QVariant> values)
{
    return run(QVariantList(values));
}

QVariant BareQuery::value(std::initializer_list<QVariant> values)
{
    exec(QVariantList(values));
    // An empty result gives an invalid QVariant.
    const QVariant first = m_query.next() ? m_query.value(0) : QVariant();
    m_query.finish();
    return first;
}

QList<QVariantList> BareQuery::rows(const QVariantList& values)
{
    exec(values);
    const int columns = m_query.record().count();
    QList<QVariantList> result;
    while (m_query.next()) {
        QVariantList row;
        for (int column = 0; column < columns; ++column)
            row << m_query.value(column);
        result << row;
    }
    m_query.finish();
    return result;
}
