/*
 * Runs the backup, restore, schema upgrade, renumbering and fingerprint commands, each after
 * checking its arguments, and prints what each maintenance call returns as JSON. restore and
 * match-numbers go ahead only when --yes is given.
 */
#include "MaintenanceCommands.h"

#include "AdminOutput.h"
#include "core/db/TDataMod.h"
#include "core/maintenance/Backup.h"
#include "core/maintenance/Fingerprint.h"
#include "core/maintenance/InvoiceNumbers.h"
#include "core/schema/SchemaUpgrade.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace MaintenanceCommands {

namespace {

using namespace AdminOutput;

void printTables(const QString& file, const QList<Backup::TableRows>& tables)
{
    // The tables become one object keyed by table name; a name repeated in the list keeps only its
    // last row count.
    QJsonObject rows;
    for (const Backup::TableRows& table : tables)
        rows.insert(table.table, table.rows);
    // The file is printed as an absolute path, whatever form was given.
    printJson({{u"file"_s, QFileInfo(file).absoluteFilePath()}, {u"tables"_s, rows}});
}

// FILE and, where `withYes`, "--yes" in any order.
bool fileArgument(const QStringList& args, bool withYes, QString& file)
{
    // Works on a copy so the one --yes can be taken out wherever it stands: ["f.bak", "--yes"] and
    // ["--yes", "f.bak"] both leave f.bak.
    QStringList rest = args;
    if (withYes && !rest.removeOne(u"--yes"_s))
        return false;
    // What remains must be one argument not starting with "--", so a second --yes, an unknown
    // option or a --yes passed to backup is a usage error.
    if (rest.size() != 1 || rest.first().startsWith(u"--"_s))
        return false;
    file = rest.first();
    return true;
}

} // namespace

int backup(TDataMod& data, const ProgramGlobals&, QStringList args)
{
    QString file;
    if (!fileArgument(args, false, file))
        return fail(u"usage: vantorixa-admin backup FILE"_s, ExitUsage);
    printTables(file, Backup::write(data, file));
    return ExitDone;
}

int restore(TDataMod& data, const ProgramGlobals&, QStringList args)
{
    QString file;
    if (!fileArgument(args, true, file))
        return fail(u"usage: vantorixa-admin restore FILE --yes (every row is replaced)"_s,
                    ExitUsage);
    printTables(file, Backup::restore(data, file));
    return ExitDone;
}

int upgrade(TDataMod& data, const ProgramGlobals&, QStringList args)
{
    if (!args.isEmpty())
        return fail(u"usage: vantorixa-admin upgrade"_s, ExitUsage);
    QJsonArray applied;
    for (const int step : SchemaUpgrade::run(data))
        applied.append(step);
    printJson({{u"applied"_s, applied}});
    return ExitDone;
}

int matchNumbers(TDataMod& data, const ProgramGlobals&, QStringList args)
{
    // Only the exact list ["--yes"] is accepted; anything more or less is a usage error.
    if (args != QStringList{u"--yes"_s})
        return fail(u"usage: vantorixa-admin match-numbers --yes (documents are renumbered)"_s,
                    ExitUsage);
    printJson({{u"changed"_s, InvoiceNumbers::match(data)}});
    return ExitDone;
}

int fingerprint(TDataMod& data, const ProgramGlobals&, QStringList args)
{
    if (!args.isEmpty())
        return fail(u"usage: vantorixa-admin fingerprint"_s, ExitUsage);
    for (const Fingerprint::Table& table : Fingerprint::read(data)) {
        QJsonObject sums;
        // Each table's column sums become a nested object keyed by column.
        for (auto it = table.sums.cbegin(); it != table.sums.cend(); ++it)
            sums.insert(it.key(), it.value());
        printJson({{u"table"_s, table.name}, {u"rows"_s, table.rows}, {u"sums"_s, sums}});
    }
    return ExitDone;
}

} // namespace MaintenanceCommands
