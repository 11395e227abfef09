/*
 * Builds and reads the shop a run writes into. setUp writes the site's Options.ini, runs the admin
 * tool's init and then demo, and inserts the repair counter's reference rows directly through a
 * SiteConnection. keys reads the keys of items, stores, customers, suppliers and sundry expense
 * kinds in number order. It throws when there are too few of them to write documents, and finds
 * the repair counter rows by their fixed numbers and the RepairMark name.
 */
#include "Shop.h"

#include "AdminProcess.h"
#include "RunOptions.h"
#include "core/db/Guid.h"
#include "core/db/Numbering.h"
#include "core/db/TDataMod.h"

#include <QFile>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace Shop {

namespace {

// The first column of the rows: keys, or texts as they are.
QStringList column(const TDataMod& data, const QString& statement, bool keys = true)
{
    QStringList values;
    DbQuery query = data.query(statement);
    query.exec();
    while (query.next())
        values << (keys ? query.guid(0) : query.text(0));
    return values;
}

// Real parties only: the pseudo parties of returns and the opening stock are fixed keys.
QStringList parties(const TDataMod& data, PartyKind kind)
{
    QStringList keys = column(
        data, u"select guid from Customer00 where Customer=%1 order by nnum"_s.arg(int(kind)));
    // Drops the fixed pseudo-party keys and the none key, so writers only ever pick real parties.
    keys.removeIf([](const QString& key) {
        return key == PseudoParty::SaleReturn || key == PseudoParty::PurchaseReturn ||
               key == PseudoParty::Restaurant || Guid::isNone(key);
    });
    return keys;
}

void requireSome(const QStringList& keys, qsizetype least, const char* what)
{
    if (keys.size() < least)
        throw std::runtime_error(std::string("the shop has too few ") + what);
}

// Each reference row of the repair counter is known by its name.
const QString RepairMark = u"reliability run"_s;

void insert(const TDataMod& data, const QString& statement)
{
    // Each statement has two placeholders, a new key and then RepairMark; all other values are
    // literals in the statement.
    data.query(statement).bindAll(Guid::create(), RepairMark).exec();
}

// A device category with a brand, a model, a fault of the device, a technician, a work and the
// wages item, each named RepairMark.
void addRepairCounter(const TDataMod& data)
{
    // The device is category 901 and the brand 902; repairKeys relies on these numbers and their
    // order.
    insert(data, u"insert into Category00(guid,cname,cnum,nnum)values(?,?,'901',901)"_s);
    insert(data, u"insert into Category00(guid,cname,cnum,nnum)values(?,?,'902',902)"_s);
    // bindAll fills the key, the name, the item number and a further new key for u1guid.
    for (const QString& number : {u"9001"_s, u"9002"_s}) // the model, the wages item
        data.query(u"insert into mat00(guid,matname,matnum,u1guid,unit1,fact2,fact3,CBVirt)"
                   u"values(?,?,?,?,'piece',1,1,1)"_s)
            .bindAll(Guid::create(), RepairMark, number, Guid::create())
            .exec();
    insert(data, u"insert into Fanie_Table00(guid,fname,fnum)values(?,?,1)"_s);
    insert(data, u"insert into Work_Table00(guid,wname,wnum)values(?,?,1)"_s);
    // The fault takes its MatGuid from category 901, so it belongs to the device inserted above.
    data.query(u"insert into Problem00(guid,NotesS,num,MatGuid)select ?,?,1,guid from Category00"
               u" where cnum='901'"_s)
        .bindAll(Guid::create(), RepairMark)
        .exec();
}

// The key of the first row named RepairMark in the given order, normalized with Guid::normalize.
QString marked(const TDataMod& data, const QString& table, const QString& nameColumn,
               const QString& order)
{
    return Guid::normalize(
        scalar(data.db(),
               u"select guid from %1 where %2=? order by %3"_s.arg(table, nameColumn, order),
               RepairMark)
            .toString());
}

RepairKeys repairKeys(const TDataMod& data)
{
    RepairKeys keys;
    const QStringList categories =
        column(data, u"select guid from Category00 where cnum in ('901','902') order by cnum"_s);
    const QStringList items =
        column(data, u"select guid from mat00 where matnum in ('9001','9002') order by matnum"_s);
    // Exactly two rows of each are needed; ordering by cnum and matnum puts the device before the
    // brand and the model before the wages item.
    if (categories.size() != 2 || items.size() != 2)
        throw std::runtime_error("the shop has no repair counter");
    keys.device = categories.at(0);
    keys.brand = categories.at(1);
    keys.model = items.at(0);
    keys.wagesItem = items.at(1);
    keys.fault = marked(data, u"Problem00"_s, u"NotesS"_s, u"num"_s);
    keys.technician = marked(data, u"Fanie_Table00"_s, u"fname"_s, u"fnum"_s);
    keys.work = marked(data, u"Work_Table00"_s, u"wname"_s, u"wnum"_s);
    return keys;
}

} // namespace

ShopKeys keys(const TDataMod& data)
{
    ShopKeys shop;
    shop.items = column(data, u"select guid from Mat00 order by matnum"_s);
    shop.stores = column(data, u"select guid from Depot00 order by nnum"_s);
    shop.customers = parties(data, PartyKind::Customer);
    shop.suppliers = parties(data, PartyKind::Supplier);
    shop.expenseKindNames = column(data, u"select sname from Sundres00 order by snum"_s, false);
    requireSome(shop.items, 1, "items");
    // At least two stores, because the workstations pick among the first two.
    requireSome(shop.stores, 2, "stores");
    requireSome(shop.customers, 1, "customers");
    requireSome(shop.suppliers, 1, "suppliers");
    requireSome(shop.expenseKindNames, 1, "kinds of sundry expense");
    shop.repair = repairKeys(data);
    return shop;
}

ShopKeys keys(const Site& site)
{
    const SiteConnection connection(site);
    return keys(connection.data());
}

Site setUp(const RunOptions& options, const AdminProcess& admin, const QStringList& demo)
{
    const Site site =
        Sites::create(options.engine, options.home, Sites::uniqueDatabaseName(u"vx_torture_"_s));
    // An embedded database file already in the home folder refuses the run instead of writing over
    // it; a server site always gets a new unique database name, so it is not checked.
    if (!site.onServer() && QFile::exists(site.embeddedFile()))
        throw std::runtime_error(site.home.toStdString() +
                                 " already holds a database: give the run a new home folder");
    // init runs before demo, and runOrThrow throws when the admin tool fails.
    admin.runOrThrow(site.home, {u"init"_s});
    admin.runOrThrow(site.home, QStringList{u"demo"_s} + demo);
    // The temporary SiteConnection closes at the end of this statement, so no connection of this
    // process is open when the site is returned.
    addRepairCounter(SiteConnection(site).data());
    return site;
}

} // namespace Shop
