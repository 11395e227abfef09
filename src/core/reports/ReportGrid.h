#pragma once

#include "ReportDefinition.h"

#include <QList>
#include <QString>
#include <QVariant>

// A report read as a grid: columns and rows of values, shown in a window's grid, printed as a
// table, written as JSON rows or as a workbook. Texts stay texts (an item code "0500"); numbers
// are numbers.
struct ReportGrid
{
    struct Column
    {
        QString title;
        QString field; // the JSON name of the column's values
        bool number = false;
        bool hidden = false; // keys: kept for the window, never shown or printed
    };

    QList<Column> columns;
    QList<QVariantList> rows;

    int columnOf(const QString& field) const;
    // The grid as a banded table under the product's header with `title`.
    ReportDefinition printed(const QString& title) const;
};
