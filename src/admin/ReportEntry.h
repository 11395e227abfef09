#pragma once

#include "AdminOptions.h"
#include "core/reports/ReportDefinition.h"
#include "core/reports/Workbook.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>

class TDataMod;
class HomeFolder;
struct ProgramGlobals;

// One report of `vantorixa-admin report`: how it is printed, and where the window writes one, its
// workbook (--out FILE.xlsx) and its rows as JSON (--json).
struct ReportEntry
{
    using Values = AdminOptions::Values;

    QString name;
    QString title;
    // Beyond --out and --json.
    QList<AdminOptions::Option> options;
    std::function<ReportDefinition(const TDataMod&, const Values&)> build;
    // Set for a report printed as the workstation prints it (its files, the print header);
    // replaces `build`.
    std::function<ReportDefinition(const TDataMod&, const HomeFolder&, const ProgramGlobals&,
                                   const Values&)>
        buildForWorkstation = {};
    // One object per printed line or grid row, then one with the totals.
    std::function<QList<QJsonObject>(const TDataMod&, const Values&)> json = {};
    std::function<Workbook(const TDataMod&, const Values&)> workbook = {};
};
