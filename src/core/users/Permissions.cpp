/*
 * Holds the fixed table of numbered permission flags, each with its label and the menu entries it
 * governs, and the per-user bit set read from the users table's ch columns. flags() builds the
 * table once, and flag() and governedEntries() look it up. UserFlags::enables decides an entry
 * from every flag that lists it, and readUserFlags fills a UserFlags from one user row.
 */
#include "Permissions.h"

#include "MenuCodes.h"
#include "core/db/DbQuery.h"
#include "core/db/TDataMod.h"

#include <QSqlRecord>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace Permissions {

const QList<Flag>& flags()
{
    // flag() reads flag n at index n-1, so the rows must stay in number order with no gaps,
    // numbered 1 to FlagCount.
    static const QList<Flag> table{
        {1,
         u"النسخ الاحتياطي"_s,
         {MenuCode::BackupMenu, MenuCode::BackupToDisk, MenuCode::RestoreFromDisk}},
        {2, u"بطاقة مورد"_s, {MenuCode::SupplierCard, PartyChevron}},
        {3, u"بطاقة زبون"_s, {MenuCode::CustomerCard, PartyChevron}},
        {4, u"بطاقة مادة"_s, {MenuCode::ItemCard}},
        {5, u"بطاقة صنف"_s, {MenuCode::CategoryCard}},
        {6, u"بطاقة مستودع"_s, {MenuCode::StoreCard, StoreChevron}},
        {7, u"اضافة نثريات"_s, {MenuCode::ExpenseKinds}},
        {8, u"العملة"_s, {MenuCode::Currencies}},
        {9, u"بضاعة اول مدة"_s, {MenuCode::OpeningStock}},
        {10, u"تسديد دفعات"_s, {MenuCode::InstallmentPayments}},
        {11, u"تدوير ارصدة"_s, {MenuCode::BalanceCarryOver}},
        {12, u"فاتورة شراء"_s, {MenuCode::PurchaseInvoice}},
        {13, u"فاتورة مبيع"_s, {MenuCode::SaleInvoice}},
        {14, u"مرتجع مبيع"_s, {MenuCode::SaleReturn}},
        {15, u"مرتجع شراء"_s, {MenuCode::PurchaseReturn}},
        {16, u"فواتير نثرية"_s, {MenuCode::SundryInvoices}},
        {17, u"كميات مواد"_s, {MenuCode::ItemQuantities}},
        {18, u"حسابات"_s, {MenuCode::PartyAccount}},
        {19, u"فواتير آجلة"_s, {MenuCode::DeferredInvoices}},
        {20, u"حركة الصندوق"_s, {MenuCode::CashBoxMovement}},
        {21, u"تقرير مبيعات"_s, {MenuCode::YearlySalesReport}},
        {22, u"تقرير مشتريات"_s, {MenuCode::GeneralPurchasesReport}},
        {23, u"تقرير الارباح"_s, {MenuCode::ProfitReport}},
        {24, u"تنبيهات"_s, {MenuCode::ToggleStockAlerts}},
        {25,
         u"سماحيات المستخدمين"_s,
         {MenuCode::UserPermissions, u"AboutMaintenance"_s, u"AboutDataTransfer"_s}},
        {26, u"اكثر/اقل مبيع"_s, {MenuCode::MostLeastMovedItems}},
        {27, u"المواد المنتهية الصلاحية"_s, {MenuCode::ExpiredItems}},
        {28, u"زيادة/انقاص رأس المل"_s, {MenuCode::CashBoxAdjustment}},
        {29, u"حركة المادة"_s, {MenuCode::ItemMovement}},
        {30, u"حركة مناقلة"_s, {MenuCode::StoreTransfer}},
        {31, u"طلبية شراء"_s, {MenuCode::PurchaseOrder}},
        {32, u"طلبية مبيع"_s, {MenuCode::SaleOrder}},
        {33, u"شجرة المواد"_s, {MenuCode::ItemTree}},
        {34, u"معلومات المخزن"_s, {MenuCode::ShopInformation}},
        {35, u"بحث عن بطاقة صيانة"_s, {MenuCode::RepairCardSearch}},
        {36, u"بطاقة اعطال"_s, {MenuCode::RepairFaults}},
        {37, u"بطاقة فني"_s, {MenuCode::RepairTechnicians}},
        {38, u"بطاقة اعمال"_s, {MenuCode::RepairWorks}},
        {39, u"تقارير صيانات"_s, {MenuCode::RepairReportsMenu}},
        {40, u"اعدادات"_s, {MenuCode::RepairSettings}},
        {41, u"التنبيهات"_s, {MenuCode::ToggleRepairAlerts}},
        {42, u"بطاقة صيانة جديدية"_s, {MenuCode::NewRepairCard}},
        {43, u"زيادة/انقاص اسعار المواد"_s, {MenuCode::ItemPriceChange}},
        {44, u"تصنيع"_s, {MenuCode::ManufacturingMenu}},
        {45, u"ربط حساب"_s, {MenuCode::LinkAccounts}},
        {46, u"شركات التأمين"_s, {MenuCode::Insurers}},
        {47, u"تعديل اسعار حسب الدولار"_s, {MenuCode::DollarPriceUpdate}},
        {48, u"بحث"_s, {MenuCode::CategoryItemSearch}},
        {49, u"طباعة اسعار المواد"_s, {MenuCode::PriceListPrint}},
        {50, u"تقرير مورد زبون"_s, {MenuCode::SupplierCustomerStatement}},
        {51, u"قيمة البضاعة الحالية"_s, {MenuCode::CurrentStockValue}},
        {52, u"مبالغ شركات التأمين"_s, {MenuCode::InsurerAmounts}},
        {53, u"اعدادات عامة"_s, {MenuCode::GeneralSettings}},
        {54, u"مواد تالفة"_s, {MenuCode::DamagedItems}},
        {55, u"تقرير بالكميات السالبة"_s, {MenuCode::NegativeQuantities}},
        {56, u"تصدير كميات اكسل"_s, {MenuCode::QuantitiesToExcel}},
    };
    return table;
}

const Flag& flag(int number)
{
    // A number outside 1..FlagCount throws instead of reading past the table.
    if (number < 1 || number > FlagCount)
        throw std::out_of_range("no such permission flag");
    return flags().at(number - 1);
}

QStringList governedEntries()
{
    // An entry listed by several flags, such as PartyChevron, appears once, at the position where
    // it is first met.
    QStringList entries;
    for (const Flag& f : flags())
        for (const QString& entry : f.entries)
            if (!entries.contains(entry))
                entries << entry;
    return entries;
}

} // namespace Permissions

bool UserFlags::allows(int flag) const
{
    // Bit n holds flag n, and bit 0 is never set or read; numbers out of range read as not
    // allowed.
    return flag >= 1 && flag <= Permissions::FlagCount && m_bits.test(static_cast<size_t>(flag));
}

void UserFlags::set(int flag, bool allowed)
{
    // Numbers out of range are ignored without any error.
    if (flag >= 1 && flag <= Permissions::FlagCount)
        m_bits.set(static_cast<size_t>(flag), allowed);
}

bool UserFlags::enables(const QString& entry) const
{
    // Every flag that lists the entry must allow it, so PartyChevron, under flags 2 and 3, needs
    // both; an entry that no flag lists gives false.
    bool governed = false;
    for (const Permissions::Flag& f : Permissions::flags()) {
        if (!f.entries.contains(entry))
            continue;
        governed = true;
        if (!allows(f.number))
            return false;
    }
    return governed;
}

UserFlags readUserFlags(TDataMod& data, const QString& userGuid)
{
    UserFlags flags;
    DbQuery user = data.query(u"select * from users where guid=?"_s);
    user.bind(userGuid).exec();
    // An unknown user gets a UserFlags with every flag off.
    if (!user.next())
        return flags;
    const QSqlRecord record = user.raw().record();
    for (int n = 1; n <= Permissions::FlagCount; ++n) {
        // Columns are looked up by name, so a row without some chN column leaves that flag off
        // instead of failing; any nonzero value allows the flag.
        const int column = record.indexOf(u"ch%1"_s.arg(n));
        flags.set(n, column >= 0 && user.integer(column) != 0);
    }
    return flags;
}
