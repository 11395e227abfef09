#pragma once

#include "Site.h"

#include <QStringList>

class AdminProcess;
class TDataMod;
struct RunOptions;

// The reference rows of the repair counter the run adds to the shop.
struct RepairKeys
{
    QString device;
    QString brand;
    QString model;
    QString fault;
    QString technician;
    QString work;
    QString wagesItem;
};

// The keys the writers put into their documents, in number order.
struct ShopKeys
{
    QStringList items;
    QStringList stores;
    QStringList customers;
    QStringList suppliers;
    QStringList expenseKindNames; // as the sundry bills' grid names them
    RepairKeys repair;
};

namespace Shop {

ShopKeys keys(const TDataMod& data);
// Opens the site's database in this process for the read and closes it again.
ShopKeys keys(const Site& site);

// The shop a run works on: the home folder's Options.ini for the run's engine (a new server
// database on PostgreSQL), the database created and provisioned by `init`, then filled by `demo`
// with the given options and given a repair counter. Throws AdminFailed or std::runtime_error.
Site setUp(const RunOptions& options, const AdminProcess& admin, const QStringList& demo);

} // namespace Shop
