#pragma once

#include <QList>
#include <QSqlQuery>
#include <QVariant>
#include <initializer_list>

class TDataMod;

// The benchmark's reference: one statement prepared once on the program's connection and run
// again with new values, its rows read straight from the driver.
class BareQuery
{
public:
    BareQuery(const TDataMod& data, const QString& statement);

    // Runs the statement with `values` and reads every row; returns the number of rows.
    int run(std::initializer_list<QVariant> values = {});
    int run(const QVariantList& values);
    // The first column of the first row.
    QVariant value(std::initializer_list<QVariant> values);
    // Every row, every column.
    QList<QVariantList> rows(const QVariantList& values);

private:
    void exec(const QVariantList& values);

    QSqlQuery m_query;
};
