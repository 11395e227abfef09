#pragma once

#include "ReportPrintContext.h"

#include <QString>

// A text that reads left to right inside a right-to-left label: a date, a time, a negative number.
inline QString leftToRight(const QString& text)
{
    return QChar(0x202A) + text + QChar(0x202C);
}

// A number as a printed label shows it, its minus sign in front of its digits.
inline QString printedNumber(double value)
{
    return leftToRight(ReportPrintContext::format(value, CellFormat::Number));
}
