/*
 * Serves a fixed field list and the rows given at construction; rewind() lets the same rows be
 * read again any number of times.
 */
#pragma once

#include "ReportSource.h"

#include <QList>

// Rows held in memory.
class ListReportSource : public ReportSource
{
public:
    ListReportSource(const QStringList& fields, const QList<QVariantList>& rows);

    void rewind() override { m_next = 0; }
    QStringList fields() const override { return m_fields; }
    bool next(QVariantList& values) override;

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    // Index of the row next() returns; it starts at 0, so a new source reads from the first row
    // without a rewind.
    qsizetype m_next = 0;
};
