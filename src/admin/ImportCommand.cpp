/*
 * Checks the import command line before any database work, then reads the named workbooks and
 * passes them to the data import, printing the row counts it reports. parse needs at least one
 * workbook and the --yes tick. run reads every sheet before calling DataImport::run, so a workbook
 * that cannot be read throws before the import starts.
 */
#include "ImportCommand.h"

#include "AdminOptions.h"
#include "AdminOutput.h"
#include "core/maintenance/DataImport.h"
#include "core/reports/WorkbookReader.h"
#include "core/setup/ProgramGlobals.h"

#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace ImportCommand {

namespace {

using namespace AdminOutput;
using AdminOptions::Option;

const QString Usage = u"usage: vantorixa-admin import [--items F.xlsx] [--customers F.xlsx]"
                      u" [--suppliers F.xlsx] --yes"_s;

// Prints the problem with the usage line and returns nullopt, so parse can return its result
// directly.
std::nullopt_t usage(const QString& problem)
{
    fail(u"import: %1; %2"_s.arg(problem, Usage), ExitUsage);
    return std::nullopt;
}

// The first sheet of the file; nothing given, an empty sheet.
WorkbookSheet sheetOf(const QString& file)
{
    // A workbook not named gives an empty sheet rather than an error.
    if (file.isEmpty())
        return {};
    try {
        return WorkbookReader::firstSheet(file);
    } catch (const WorkbookNotRead& e) {
        // Rethrows with the file name in front of the message and the detail kept, so the error
        // line says which of the up to three workbooks failed.
        throw WorkbookNotRead(file + u": "_s + e.message(), e.detail());
    }
}

} // namespace

std::optional<Files> parse(const QStringList& arguments)
{
    const QList<Option> known{{u"items"_s, u"F.xlsx"_s},
                              {u"customers"_s, u"F.xlsx"_s},
                              {u"suppliers"_s, u"F.xlsx"_s},
                              AdminOptions::tickOption(u"yes"_s)};
    const auto options = AdminOptions::parse(u"import"_s, known, arguments, Usage);
    if (!options)
        return std::nullopt;
    const Files files{options->value(u"items"_s), options->value(u"customers"_s),
                      options->value(u"suppliers"_s)};
    if (files.items.isEmpty() && files.customers.isEmpty() && files.suppliers.isEmpty())
        return usage(u"name at least one workbook"_s);
    if (!options->contains(u"yes"_s))
        return usage(u"add --yes to write the data"_s);
    return files;
}

int run(TDataMod& data, const ProgramGlobals& globals, const Files& files)
{
    DataImport::Request request;
    request.items = sheetOf(files.items);
    request.customers = sheetOf(files.customers);
    request.suppliers = sheetOf(files.suppliers);
    request.userGuid = globals.currentUserGuid;
    const DataImport::Written written = DataImport::run(data, request);
    printJson({{u"newItems"_s, written.newItems},
               {u"existingItems"_s, written.existingItems},
               {u"openingLines"_s, written.openingLines},
               {u"customers"_s, written.customers},
               {u"suppliers"_s, written.suppliers},
               {u"openingStock"_s, written.openingStock}});
    return ExitDone;
}

} // namespace ImportCommand
