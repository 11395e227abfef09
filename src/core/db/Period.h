#pragma once

#include <QDate>

// A range of dates, both ends included, as every money figure of a period is read.
struct Period
{
    QDate from;
    QDate to;

    // From the open lower bound of every range (1 January 1800) to `to`.
    static Period until(const QDate& to) { return {QDate(1800, 1, 1), to}; }
    // Every date a document can carry.
    static Period always() { return {QDate(1800, 1, 1), QDate(9999, 12, 31)}; }
};
