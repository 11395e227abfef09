#pragma once

#include "ReportSource.h"
#include "core/db/DbQuery.h"

#include <functional>
#include <optional>

// The rows of one query, run afresh by every rewind(). Texts come trimmed; field names are the
// query's column names.
class QueryReportSource : public ReportSource
{
public:
    // Returns the statement with its parameters bound, not yet run.
    using Prepare = std::function<DbQuery()>;

    explicit QueryReportSource(Prepare prepare);

    void rewind() override;
    QStringList fields() const override { return m_fields; }
    bool next(QVariantList& values) override;

private:
    Prepare m_prepare;
    std::optional<DbQuery> m_query;
    QStringList m_fields;
};
