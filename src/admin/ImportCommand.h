#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class TDataMod;
struct ProgramGlobals;

// import [--items F.xlsx] [--customers F.xlsx] [--suppliers F.xlsx] --yes : moves a shop's data
// in from its workbooks as the data transfer window does, and prints one object with the rows
// written: {"newItems", "existingItems", "openingLines", "customers", "suppliers",
// "openingStock"}. A bad file or cell is refused (exit 1, one line naming it) with nothing
// written; a wrong command line, or one without --yes, exits 2 before the database is opened.
namespace ImportCommand {

struct Files
{
    QString items;
    QString customers;
    QString suppliers;
};

// The workbooks named, or nothing after a usage line on standard error.
std::optional<Files> parse(const QStringList& arguments);

int run(TDataMod& data, const ProgramGlobals& globals, const Files& files);

} // namespace ImportCommand
