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

QStringList column(const TDataMod& data, const QString& statement)
{
    QStringList keys;
    DbQuery query = data.query(statement);
    query.exec();
    while (query.next())
        keys << query.guid(0);
    return keys;
}

QStringList texts(const TDataMod& data, const QString& statement)
{
    QStringList texts;
    DbQuery query = data.query(statement);
    query.exec();
    while (query.next())
        texts << query.text(0);
    return texts;
}

// Real parties only: the pseudo parties of returns and the opening stock are fixed keys.
QStringList parties(const TDataMod& data, PartyKind kind)
{
    QStringList keys = column(
        data, u"select guid from Customer00 where Customer=%1 order by nnum"_s.arg(int(kind)));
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

} // namespace

ShopKeys keys(const TDataMod& data)
{
    ShopKeys shop;
    shop.items = column(data, u"select guid from Mat00 order by matnum"_s);
    shop.stores = column(data, u"select guid from Depot00 order by nnum"_s);
    shop.customers = parties(data, PartyKind::Customer);
    shop.suppliers = parties(data, PartyKind::Supplier);
    shop.expenseKindNames = texts(data, u"select sname from Sundres00 order by snum"_s);
    requireSome(shop.items, 1, "items");
    requireSome(shop.stores, 2, "stores");
    requireSome(shop.customers, 1, "customers");
    requireSome(shop.suppliers, 1, "suppliers");
    requireSome(shop.expenseKindNames, 1, "kinds of sundry expense");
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
    if (!site.onServer() && QFile::exists(site.embeddedFile()))
        throw std::runtime_error(site.home.toStdString() +
                                 " already holds a database: give the run a new home folder");
    admin.runOrThrow(site.home, {u"init"_s});
    admin.runOrThrow(site.home, QStringList{u"demo"_s} + demo);
    return site;
}

} // namespace Shop
