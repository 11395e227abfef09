#pragma once

#include "core/reports/ReportDefinition.h"

#include <QDate>
#include <QList>
#include <QString>
#include <variant>

class TDataMod;

// What each insurer owes for a period ("مبالغ شركات التأمين"): its opening balance plus its share
// of every insured invoice dated in the period.
namespace InsurerAmountsReport {

struct Request
{
    QString insurerGuid; // empty: every insurer
    QDate from;
    QDate to;
};

struct Line
{
    QString name;
    double amount = 0; // to three decimals
};

struct Amounts
{
    QList<Line> lines; // in insurer-number order
    double total = 0;
};

QString title();

// The insurers' amounts, or the message for the user when there is no insurer to print.
// An invoice's share is round3(TPers × base / 100), where the base is the insurer base of the
// invoice value (the header percentage, which holds the share itself, not applied).
std::variant<Amounts, QString> read(const TDataMod& data, const Request& request);
ReportDefinition build(const Amounts& amounts, const Request& request);
// read() and build() in one.
std::variant<ReportDefinition, QString> prepare(const TDataMod& data, const Request& request);

} // namespace InsurerAmountsReport
