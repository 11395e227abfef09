/*
 * Brings a connected database to a working state and reads the program's global values from it.
 * provision first checks the catalog and the seeded tables without locking. Only when something is
 * missing does it run the whole script, seed the first-run rows and load the globals in one
 * transaction, then run the upgrade steps, each committing on its own. Every seed checks its table
 * for rows first, so a repeat run writes no second copy. A database holding some but not all of
 * the script's tables is refused rather than completed.
 */
#include "Provisioning.h"

#include "ShopSettings.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"
#include "core/db/Refusal.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"
#include "core/schema/BootScript.h"
#include "core/schema/SchemaUpgrade.h"
#include "core/users/PasswordHash.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace Provisioning {

namespace {

constexpr int AdministratorFlags = 54;

bool hasRows(TDataMod& data, const QString& table)
{
    // A valid value means the query returned at least one row.
    return scalar(data.db(), u"select 1 from "_s + table).isValid();
}

void seedOptionRow(TDataMod& data)
{
    if (hasRows(data, u"Option_Table"_s))
        return;
    // The option row starts with zeros and the null account key.
    data.query(u"insert into Option_Table(EndTimeBasic,EndTimeValue,winingsAcountGuid,"
               u"TablesCount,DeliveryDays)values(:a0,:a1,:a2,:a3,:a4)"_s)
        .bindAll(0, 0, Guid::Null, 0, 0)
        .exec();
}

void seedRootCategory(TDataMod& data)
{
    if (hasRows(data, u"Category00"_s))
        return;
    const QString root = Guid::create();
    data.query(u"insert into Category00(guid,CName,cnum,nnum,notes)values(:a0,:a1,:a2,:a3,:a4)"_s)
        .bindAll(root, u"Root"_s, u"1"_s, 1, QString())
        .exec();
    // The tree node is the root of the category tree: it has the null parent key and parent id -1,
    // and links to the new category through CatGuidGuid.
    data.query(u"insert into TreeView(guid,parentGuid,id,num,levl,TypeNode,CatGuidGuid,ParentId)"
               u"values(:a0,:a1,:a2,:a3,:a4,:a5,:a6,:a7)"_s)
        .bindAll(Guid::create(), Guid::Null, 0, 1, 0, 0, root, -1)
        .exec();
}

void seedAdministrator(TDataMod& data, const QString& adminPassword)
{
    if (hasRows(data, u"users"_s))
        return;
    QStringList columns{u"guid"_s, u"num"_s, u"username"_s, u"password"_s};
    // Columns ch1 to ch54 follow the four fixed ones, so the statement has 58 columns and 58
    // placeholders.
    for (int flag = 1; flag <= AdministratorFlags; ++flag)
        columns << u"ch%1"_s.arg(flag);
    QStringList markers;
    for (int i = 0; i < columns.size(); ++i)
        markers << u"?"_s;
    DbQuery insert = data.query(
        u"insert into users(%1)values(%2)"_s.arg(columns.join(u','), markers.join(u',')));
    // Values are bound in column order: the four fixed values, then 1 for each flag column. The
    // password is trimmed before hashing.
    insert.bindAll(Guid::create(), 1, u"admin"_s, PasswordHash::hash(adminPassword.trimmed()));
    for (int flag = 1; flag <= AdministratorFlags; ++flag)
        insert.bind(1);
    insert.exec();
}

QSet<QString> lowerCased(const QStringList& names)
{
    QSet<QString> lower;
    for (const QString& name : names)
        lower.insert(name.toLower());
    return lower;
}

QSet<QString> existingIndexes(TDataMod& data)
{
    QStringList names;
    // The statement that lists index names comes from the dialect, since each engine keeps them in
    // its own catalog.
    DbQuery query = data.query(data.dialect().indexNames());
    query.exec();
    while (query.next())
        names << query.text(0);
    return lowerCased(names);
}

// True for a new database and for one that lacks an index, an upgrade step or a first-run row;
// false when all is there. Read from the catalog without the writer lock, so that workstations
// starting at once on a ready database never queue behind each other.
bool needsSchemaWork(TDataMod& data, const QString& script)
{
    const BootScript::CreatedObjects created = BootScript::createdObjects(script);
    const QSet<QString> tables = lowerCased(data.db().tables());
    QStringList missing;
    for (const QString& table : created.tables)
        if (!tables.contains(table.toLower()))
            missing << table;
    // If none of the script's tables exist, the database is new; for example 12 missing out of 12
    // gives equal sizes.
    if (missing.size() == created.tables.size())
        return true; // a new database
    // A database with some but not all tables is refused, and the missing names are listed in the
    // message.
    if (!missing.isEmpty())
        throw Refusal(u"قاعدة البيانات ناقصة، لا يوجد فيها الجدول %1. استرجع آخر نسخة "
                      u"احتياطية"_s.arg(missing.join(u"، "_s)));
    const QSet<QString> indexes = existingIndexes(data);
    // Index names are compared in lower case, as the table names are.
    for (const QString& index : created.indexes)
        if (!indexes.contains(index.toLower()))
            return true;
    // SchemaSteps is checked first because recordedSteps reads from it. A count of recorded steps
    // below the last step's number means steps remain.
    if (!tables.contains(u"schemasteps"_s) ||
        SchemaUpgrade::recordedSteps(data).size() < SchemaUpgrade::latestStep())
        return true;
    for (const QString& seeded : {u"Option_Table"_s, u"Category00"_s, u"users"_s})
        if (!hasRows(data, seeded))
            return true;
    return false;
}

} // namespace

void applySchema(TDataMod& data, const QString& script)
{
    // Column placeholders are filled in on the raw script, since that needs the literal
    // create-table text. The dialect then expands the schema markers before the text is split into
    // statements.
    const QString expanded = data.dialect().expandSchema(BootScript::withCopiedColumns(script));
    for (const QString& statement : BootScript::statements(expanded))
        DbQuery(data.db(), statement).exec();
}

void seedFirstRun(TDataMod& data, const QString& adminPassword)
{
    // The order is option row, root category, then administrator; each is skipped when its table
    // already has rows.
    seedOptionRow(data);
    seedRootCategory(data);
    seedAdministrator(data, adminPassword);
}

ProgramGlobals loadGlobals(TDataMod& data)
{
    ProgramGlobals globals;
    const ShopSettings::PriceOptions prices = ShopSettings::readPriceOptions(data);
    globals.autoPublicPrices = prices.autoPublicPrices ? 1 : 0;
    globals.purchasePriceFollowsLast = prices.purchasePriceFollowsLast ? 1 : 0;
    DbQuery options =
        data.query(u"select TablesCount,DeliveryDays,winingsAcountGuid from Option_Table"_s);
    options.exec();
    // Only the first option row is read; with none, these globals keep their defaults.
    if (options.next()) {
        globals.tablesCount = options.integer(0);
        globals.repairDeliveryDays = options.integer(1);
        globals.winingsAccountGuid = options.guid(2);
    }
    const ShopSettings::PrintHeader header = ShopSettings::readPrintHeader(data);
    globals.address = header.address;
    globals.address2 = header.address2;
    globals.botm = header.botm;
    globals.botm1 = header.botm1;
    return globals;
}

ProgramGlobals provision(TDataMod& data, const QString& script, const QString& adminPassword)
{
    // This path only reads, so workstations starting on a ready database take no writer lock.
    if (!needsSchemaWork(data, script))
        return loadGlobals(data);
    Transaction transaction(data.db(), data.dialect());
    applySchema(data, script);
    seedFirstRun(data, adminPassword);
    // Globals are read inside the transaction, so they include the rows just seeded.
    ProgramGlobals globals = loadGlobals(data);
    transaction.commit();
    // The upgrade steps run after the commit, and each opens its own transaction.
    SchemaUpgrade::run(data); // each step in its own transaction
    return globals;
}

} // namespace Provisioning
